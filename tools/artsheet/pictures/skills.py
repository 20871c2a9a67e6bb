"""Skill emblems (local box -32..32): one tool per skill, drawn on a round badge."""
import math
import emblems as E
from svgkit import INK, INK_W, circle, ellipse, g, line, path, poly, rect, star_points


def sow(d):
    s = path("M-26 30 C -20 14, 20 14, 26 30 Z", fill="#7a4f2a", stroke=INK, sw=2.5)
    s += path("M0 18 C 0 6, 0 0, 0 -6", stroke=INK, sw=5) + path("M0 18 C 0 6, 0 0, 0 -6", stroke="#4f8a2a", sw=2.5)
    s += path("M0 -2 C -14 -4, -20 -14, -20 -22 C -10 -20, -2 -12, 0 -2 Z", fill="#7fc24a", stroke=INK, sw=2)
    s += path("M0 -6 C 12 -8, 18 -18, 18 -26 C 8 -24, 0 -16, 0 -6 Z", fill="#9ad45a", stroke=INK, sw=2)
    s += g(rect(-3, -9, 6, 18, fill="#ffffff", stroke=INK, sw=1.5) + rect(-9, -3, 18, 6, fill="#ffffff", stroke=INK, sw=1.5),
           transform="translate(22 -20)")
    s += rect(19, -23, 6, 6, fill="#ffffff")
    return s


def bow(d):
    s = path("M-8 -30 C 18 -20, 18 20, -8 30", stroke=INK, sw=7) + path("M-8 -30 C 18 -20, 18 20, -8 30", stroke="#9a5a2a", sw=3.5)
    s += line(-8, -30, -8, 30, stroke="#f0e6c8", sw=1.5)
    s += line(-28, 0, 26, 0, stroke=INK, sw=4.5) + line(-28, 0, 26, 0, stroke="#d8b27a", sw=2)
    s += poly([(26, -6), (34, 0), (26, 6)], fill="#b8bcc2", stroke=INK, sw=1.8)
    s += poly([(-28, 0), (-34, -6), (-24, -6), (-20, 0), (-24, 6), (-34, 6)], fill="#c0392b", stroke=INK, sw=1.5)
    return s


def quill_scroll(d):
    s = g(E.scroll(d), transform="translate(-4 8) scale(0.75)")
    s += path("M26 -30 C 10 -24, 0 -8, -4 8 L 0 8 C 8 -4, 20 -16, 26 -30 Z", fill="#ffffff", stroke=INK, sw=2.2)
    s += line(-4, 8, 20, -22, stroke="#b0b6c0", sw=1.2)
    s += line(-4, 8, -8, 16, stroke=INK, sw=2.5)
    return s


def horseshoe(d):
    iron = d.linear([(0, "#e0e6ec"), (100, "#7d8893")])
    s = path("M-22 26 L -24 0 C -24 -20, -12 -30, 0 -30 C 12 -30, 24 -20, 24 0 L 22 26 L 12 26 L 13 0 "
             "C 13 -12, 7 -18, 0 -18 C -7 -18, -13 -12, -13 0 L -12 26 Z", fill=iron, stroke=INK, sw=INK_W)
    for x, y in ((-18, 14), (-19, 0), (-16, -14), (18, 14), (19, 0), (16, -14)):
        s += circle(x, y, 1.8, fill=INK)
    return s


def wonder_build(d):
    s = poly([(-28, 28), (0, -8), (28, 28)], fill="#efc777", stroke=INK, sw=2.5)
    s += poly([(0, -8), (28, 28), (12, 28)], fill="#c08f3e", stroke=INK, sw=1.8)
    s += poly(star_points(14, -20, 12, 5), fill="#ffe04a", stroke=INK, sw=2)
    s += g(rect(-2.5, -8, 5, 16, fill="#ffffff", stroke=INK, sw=1.4) + rect(-8, -2.5, 16, 5, fill="#ffffff", stroke=INK, sw=1.4),
           transform="translate(-20 -18)")
    s += rect(-22.5, -20.5, 5, 5, fill="#ffffff")
    return s


def chevrons(n, gold="#ffd54a"):
    s = ""
    h = 14
    top = -((n - 1) * 12 + h) / 2 - 2
    for i in range(n):
        y = top + i * 12
        s += poly([(0, y), (22, y + h), (22, y + h + 8), (0, y + 8 - 2), (-22, y + h + 8), (-22, y + h)],
                  fill=gold, stroke=INK, sw=2.2)
    return s


def upgrade(level_to):
    def draw(d):
        s = chevrons(level_to - 1)
        for i in range(level_to):
            x = (i - (level_to - 1) / 2) * 11
            s += circle(x, 26, 4, fill="#ffffff", stroke=INK, sw=1.5)
        return s
    return draw


def white_flag(d):
    s = line(-18, 30, -18, -30, stroke=INK, sw=5) + line(-18, 30, -18, -30, stroke="#9a6a3a", sw=2.5)
    s += path("M-16 -28 C -4 -34, 6 -20, 26 -26 L 26 0 C 6 6, -4 -8, -16 -2 Z", fill="#ffffff", stroke=INK, sw=2.5)
    s += path("M-2 -16 C 4 -22, 10 -18, 14 -12", stroke="#7fae4a", sw=2.5)
    s += ellipse(4, -18, 3, 1.6, fill="#7fae4a", transform="rotate(-30 4 -18)")
    s += ellipse(10, -15, 3, 1.6, fill="#7fae4a", transform="rotate(20 10 -15)")
    s += circle(-18, -31, 3, fill="#d4a017", stroke=INK, sw=1.2)
    return s


def great_hunt(d):
    s = ""
    for i, (x, y) in enumerate(((-22, -22), (2, -22), (-22, 2), (2, 2))):
        s += rect(x, y, 20, 20, rx=3, fill="#7a2e1e" if i == 0 else "#e8d8c0", stroke=INK, sw=2)
    for a in (-45, 45):
        sp = line(0, 30, 0, -26, stroke=INK, sw=5) + line(0, 30, 0, -26, stroke="#a8733a", sw=2.5)
        sp += poly([(0, -36), (5, -24), (-5, -24)], fill="#c9ced4", stroke=INK, sw=1.8)
        s += g(sp, transform=f"rotate({a})")
    return s


def ship(d):
    s = path("M-30 10 L 30 10 L 22 24 L -22 24 Z", fill="#8a5a2a", stroke=INK, sw=2.5)
    s += line(-2, 10, -2, -30, stroke=INK, sw=3)
    s += path("M0 -28 C 16 -20, 22 -6, 24 6 L 0 6 Z", fill="#fff8e8", stroke=INK, sw=2.2)
    s += path("M-4 -22 C -14 -14, -18 -4, -22 6 L -4 6 Z", fill="#f0e6d0", stroke=INK, sw=2.2)
    s += poly([(-2, -30), (10, -27), (-2, -24)], fill="#c0392b", stroke=INK, sw=1.2)
    s += path("M-32 30 C -26 26, -20 26, -14 30 C -8 26, -2 26, 4 30 C 10 26, 16 26, 22 30 C 26 27, 30 27, 32 29", stroke="#2e7aa6", sw=2.5)
    return s


def watering_can(d):
    tin = d.linear([(0, "#9fd0e6"), (100, "#3f7fa0")])
    s = path("M-22 -8 L 8 -8 L 6 24 L -20 24 Z", fill=tin, stroke=INK, sw=INK_W)
    s += path("M-20 -4 C -32 -4, -32 16, -20 16", stroke=INK, sw=4)
    s += path("M6 12 L 24 -10 L 28 -6 L 8 18 Z", fill=tin, stroke=INK, sw=2.2)
    s += ellipse(27, -9, 5, 3, fill="#cfe8f2", stroke=INK, sw=1.8, transform="rotate(40 27 -9)")
    s += path("M-20 -8 C -16 -18, 4 -18, 8 -8", stroke=INK, sw=3)
    for x, y in ((30, 2), (34, 8), (28, 10)):
        s += path(f"M{x} {y - 3} C {x + 2} {y}, {x + 2} {y + 2}, {x} {y + 2} C {x - 2} {y + 2}, {x - 2} {y}, {x} {y - 3} Z",
                  fill="#5ab8e6", stroke=INK, sw=1)
    s += g(E.wheat_stalk(d, 0, 0.45, 0, 0, leaves=False), transform="translate(-8 -30)")
    return s


def airplane(d):
    s = path("M-4 -30 C 0 -34, 4 -30, 4 -26 L 4 -6 L 30 8 L 30 14 L 4 6 L 3 22 L 12 28 L 12 32 L 0 29 "
             "L -12 32 L -12 28 L -3 22 L -4 6 L -30 14 L -30 8 L -4 -6 Z", fill="#e6ebf0", stroke=INK, sw=2.5)
    s += path("M-4 -24 C -2 -27, 2 -27, 4 -24", stroke="#4a7fae", sw=3)
    return g(s, transform="rotate(35)")


def gather(d, kind):
    """Inward arrows: the skill-made block pulls in its kind around it."""
    s = ""
    for a in range(0, 360, 90):
        ar = poly([(0, -33), (6, -27), (2.5, -27), (2.5, -21), (-2.5, -21), (-2.5, -27), (-6, -27)],
                  fill="#ffffff", stroke=INK, sw=1.5)
        s += g(ar, transform=f"rotate({a + 45}) scale(1 -1) translate(0 54)")
    return s


def decontaminate(d):
    from hazards import trefoil
    s = path("M0 -32 L 26 -22 C 26 4, 16 22, 0 32 C -16 22, -26 4, -26 -22 Z", fill="#5fae6a", stroke=INK, sw=INK_W)
    s += trefoil(0, -2, 16)
    s += line(-20, 18, 20, -22, stroke=INK, sw=7) + line(-20, 18, 20, -22, stroke="#ffffff", sw=3.5)
    return s


def rocket(d):
    body = d.linear([(0, "#ffffff"), (100, "#b8c0ca")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = path("M-8 22 C -12 28, -8 34, 0 36 C 8 34, 12 28, 8 22 Z", fill="#ff9a2a", stroke=INK, sw=1.8)
    s += path("M-4 22 C -6 26, -3 30, 0 31 C 3 30, 6 26, 4 22 Z", fill="#ffe06a")
    s += path("M-10 10 L -20 22 L -20 26 L -8 20 Z", fill="#c0392b", stroke=INK, sw=2)
    s += path("M10 10 L 20 22 L 20 26 L 8 20 Z", fill="#c0392b", stroke=INK, sw=2)
    s += path("M0 -34 C 12 -24, 12 -6, 10 22 L -10 22 C -12 -6, -12 -24, 0 -34 Z", fill=body, stroke=INK, sw=INK_W)
    s += circle(0, -8, 5, fill="#4a7fae", stroke=INK, sw=2)
    s += path("M-6 -24 C -2 -28, 2 -28, 6 -24", stroke="#c0392b", sw=3)
    return s


SKILL_EMBLEMS = {
    0: (sow, "sowing: a food block on an empty cell"),
    1: (bow, "hunt: removes one beast"),
    2: (quill_scroll, "chronicle: save the game"),
    3: (horseshoe, "horse: reach 4 for one block"),
    4: (wonder_build, "build a wonder"),
    5: (upgrade(2), "upgrade a level-1 block to level 2"),
    6: (white_flag, "truce: a war ends six turns sooner"),
    7: (upgrade(3), "upgrade a block to level 3"),
    9: (great_hunt, "great hunt: beasts of a whole quarter"),
    10: (ship, "ship: reach 6 for one block"),
    11: (watering_can, "irrigation: a level-3 food block"),
    12: (airplane, "flight: reach any cell"),
    13: (upgrade(4), "upgrade a block to level 4"),
    15: (decontaminate, "clean-up: clears a bomb site"),
    16: (rocket, "rocket launch"),
}


def cart_wheel(d):
    wood = "#9a6a3a"
    s = circle(0, 0, 28, stroke=INK, sw=9) + circle(0, 0, 28, stroke=wood, sw=5)
    for a in range(0, 180, 30):
        r = math.radians(a)
        s += line(-26 * math.cos(r), -26 * math.sin(r), 26 * math.cos(r), 26 * math.sin(r), stroke=INK, sw=5)
        s += line(-26 * math.cos(r), -26 * math.sin(r), 26 * math.cos(r), 26 * math.sin(r), stroke=wood, sw=2.5)
    s += circle(0, 0, 7, fill="#6a4220", stroke=INK, sw=2.2) + circle(0, 0, 2.5, fill="#d4a017")
    return s


def locomotive(d):
    boiler = d.linear([(0, "#5a6a7a"), (100, "#232b33")])
    s = rect(-30, 22, 62, 4, fill="#6a5a4a", stroke=INK, sw=1.5)
    s += rect(-26, -6, 34, 20, rx=8, fill=boiler, stroke=INK, sw=2.5)
    s += rect(8, -18, 20, 32, rx=2, fill="#b8322a", stroke=INK, sw=2.5)
    s += rect(12, -13, 11, 9, fill="#ffe08a", stroke=INK, sw=1.5)
    s += rect(5, -21, 26, 4, fill="#3a2a22", stroke=INK, sw=1.5)
    s += path("M-20 -6 L -22 -18 L -12 -18 L -14 -6 Z", fill="#3a3a40", stroke=INK, sw=2)
    s += circle(-16, -26, 5, fill="#d8d8d8", stroke=INK, sw=1.4) + circle(-8, -31, 4, fill="#e6e6e6", stroke=INK, sw=1.4)
    s += poly([(-26, 8), (-34, 18), (-26, 18)], fill="#8a8a8a", stroke=INK, sw=1.5)
    for x, r in ((-18, 6), (-4, 6), (18, 8)):
        s += circle(x, 16 + (6 - r) * 0 - (r - 6), r, fill="#c9ced4", stroke=INK, sw=2) + circle(x, 16 - (r - 6), 2, fill=INK)
    s += line(-18, 16, 18, 14, stroke=INK, sw=2)
    return s


def barn(d):
    red = d.linear([(0, "#d0503a"), (100, "#8a2a1a")])
    s = path("M-28 30 L -28 -4 L -14 -24 L 14 -24 L 28 -4 L 28 30 Z", fill=red, stroke=INK, sw=INK_W)
    s += path("M-32 -2 L -14 -28 L 14 -28 L 32 -2", stroke="#f4ead6", sw=4)
    s += rect(-11, 6, 22, 24, fill="#f4ead6", stroke=INK, sw=2)
    s += line(-11, 6, 11, 30, stroke=INK, sw=2) + line(11, 6, -11, 30, stroke=INK, sw=2)
    s += rect(-6, -16, 12, 9, fill="#f4ead6", stroke=INK, sw=1.8)
    s += g(E.wheat_stalk(d, 0, 0.4, 0, 0, leaves=False), transform="translate(24 6)")
    return s


SKILL_EMBLEMS[3] = (cart_wheel, "cart: reach 4 for one block")
SKILL_EMBLEMS[10] = (locomotive, "train: reach 6 for one block")
SKILL_EMBLEMS[11] = (barn, "farmstead: a level-3 food block")
