"""Beasts (one per land), wars (one weapon per era) and bomb sites (six)."""
import math
from svgkit import INK, INK_W, circle, ellipse, g, line, path, poly, rect

# --------------------------------------------------------------- beasts ----

def wolf(d):
    fur = d.linear([(0, "#a3a6ad"), (100, "#5b5e66")])
    s = poly([(0, 30), (-11, 20), (-25, 4), (-27, -12), (-23, -33), (-10, -19), (0, -21), (10, -19), (23, -33),
              (27, -12), (25, 4), (11, 20)], fill=fur, stroke=INK, sw=INK_W)
    s += poly([(-20, -26), (-13, -19), (-20, -14)], fill="#d08a8a") + poly([(20, -26), (13, -19), (20, -14)], fill="#d08a8a")
    s += poly([(0, 30), (-10, 12), (-7, -2), (7, -2), (10, 12)], fill="#e3e3e6", stroke=INK, sw=1.8)
    s += poly([(-18, -10), (-6, -6), (-9, -1), (-17, -4)], fill="#ffd23a", stroke=INK, sw=1.5)
    s += poly([(18, -10), (6, -6), (9, -1), (17, -4)], fill="#ffd23a", stroke=INK, sw=1.5)
    s += circle(-11, -4.5, 1.8, fill=INK) + circle(11, -4.5, 1.8, fill=INK)
    s += ellipse(0, 11, 5.5, 3.8, fill=INK)
    s += poly([(-6, 22), (-4, 28), (-2, 22)], fill="#ffffff", stroke=INK, sw=1) + poly([(6, 22), (4, 28), (2, 22)], fill="#ffffff", stroke=INK, sw=1)
    return s


def bear(d):
    fur = d.radial([(0, "#9a6a3e"), (100, "#4e2f16")], cx="50%", cy="40%", r="60%")
    s = circle(-19, -18, 9, fill=fur, stroke=INK, sw=2.5) + circle(19, -18, 9, fill=fur, stroke=INK, sw=2.5)
    s += circle(-19, -18, 4, fill="#c49a6a") + circle(19, -18, 4, fill="#c49a6a")
    s += circle(0, 4, 26, fill=fur, stroke=INK, sw=INK_W)
    s += ellipse(0, 14, 13, 10, fill="#d8b486", stroke=INK, sw=2)
    s += ellipse(0, 9, 5.5, 4, fill=INK)
    s += path("M0 13 L 0 18 M -6 20 C -3 22, 3 22, 6 20", stroke=INK, sw=2)
    s += path("M-15 -6 L -5 -2", stroke=INK, sw=3) + path("M15 -6 L 5 -2", stroke=INK, sw=3)
    s += circle(-9, 1, 2.6, fill="#ffdf6a", stroke=INK, sw=1) + circle(9, 1, 2.6, fill="#ffdf6a", stroke=INK, sw=1)
    return s


def crocodile(d):
    hide = d.linear([(0, "#7fae4a"), (100, "#3e6a26")])
    s = path("M-32 4 C -30 -12, -16 -18, -2 -14 L 30 -8 C 33 -6, 33 -2, 29 -1 L -32 4 Z", fill=hide, stroke=INK, sw=INK_W)
    s += path("M-32 6 L 28 6 C 31 7, 31 12, 27 13 C 8 16, -18 18, -32 14 Z", fill=hide, stroke=INK, sw=INK_W)
    s += path("M-28 4.5 L 28 2 L 27 6 L -28 6 Z", fill="#8a1f1f")
    for i in range(7):
        x = -20 + i * 7
        s += poly([(x, 2.5), (x + 2.5, 2.5), (x + 1.2, 7)], fill="#ffffff", stroke=INK, sw=0.8)
        s += poly([(x + 3, 6.5), (x + 5.5, 6.5), (x + 4.2, 2.5)], fill="#ffffff", stroke=INK, sw=0.8)
    s += circle(-14, -16, 7, fill=hide, stroke=INK, sw=2.5)
    s += ellipse(-14, -16, 3.5, 4.5, fill="#ffd23a", stroke=INK, sw=1) + ellipse(-14, -16, 1, 3.5, fill=INK)
    for x in (-4, 4, 12):
        s += ellipse(x, -12, 3, 1.6, fill="#2f5218")
    s += circle(26, -8, 1.6, fill=INK)
    return s


def scorpion(d):
    shell = d.linear([(0, "#c47a3a"), (100, "#7a3e14")])
    s = ""
    for side in (-1, 1):
        for i, y in enumerate((2, 8, 14, 20)):
            s += path(f"M{side * 7} {y} L {side * (19 + i)} {y - 4 + i * 2} L {side * (24 + i)} {y + 4 + i * 2}", stroke=INK, sw=2.6)
        s += path(f"M{side * 6} 22 C {side * 14} 26, {side * 18} 24, {side * 20} 18", stroke=INK, sw=4.5)
        s += path(f"M{side * 20} 18 C {side * 30} 18, {side * 32} 28, {side * 24} 32 C {side * 22} 26, {side * 18} 24, {side * 20} 18 Z",
                  fill=shell, stroke=INK, sw=2)
        s += path(f"M{side * 20} 18 C {side * 14} 22, {side * 14} 30, {side * 22} 30", stroke=INK, sw=2)
    s += ellipse(0, 10, 10, 14, fill=shell, stroke=INK, sw=2.5)
    s += ellipse(0, 24, 7, 5, fill=shell, stroke=INK, sw=2.2)
    segs = [(0, -6), (2, -13), (6, -20), (12, -25), (19, -27)]
    for x, y in segs:
        s += circle(x, y, 5, fill=shell, stroke=INK, sw=2)
    s += path("M22 -30 C 28 -30, 30 -24, 26 -18 L 24 -23 Z", fill="#2a1a10", stroke=INK, sw=1.5)
    s += line(-5, 4, 5, 4, stroke="#5a2a0a", sw=1.5) + line(-6, 10, 6, 10, stroke="#5a2a0a", sw=1.5) + line(-5, 16, 5, 16, stroke="#5a2a0a", sw=1.5)
    return s


BEASTS = [wolf, bear, crocodile, scorpion]
BEAST_NAMES = ["wolf", "bear", "crocodile", "scorpion"]

# ----------------------------------------------------------------- wars ----

def club(d, angle):
    wood = d.linear([(0, "#b07a42"), (100, "#6a4220")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = path("M-3 30 L -5 -4 C -12 -14, -10 -28, 0 -32 C 10 -28, 12 -14, 5 -4 L 3 30 Z", fill=wood, stroke=INK, sw=2.5)
    for x, y in ((-7, -16), (6, -22), (7, -10), (-3, -26)):
        s += poly([(x, y - 3), (x + (3 if x > 0 else -3) * 1.8, y), (x, y + 3)], fill="#d9d2c3", stroke=INK, sw=1.3)
    s += rect(-4, 18, 8, 4, fill="#5a3a1a")
    return g(s, transform=f"rotate({angle})")


def war_clubs(d):
    return club(d, -28) + club(d, 28)


def war_spear_shield(d):
    s = line(-24, 30, 24, -28, stroke=INK, sw=6) + line(-24, 30, 24, -28, stroke="#9a6a3a", sw=3)
    s += poly([(24, -28), (20, -18), (28, -20), (30, -34)], fill="#d9b25a", stroke=INK, sw=2)
    shield = d.radial([(0, "#f0c66a"), (100, "#9a6a1a")], cx="40%", cy="35%", r="70%")
    s += circle(-4, 4, 20, fill=shield, stroke=INK, sw=INK_W)
    s += circle(-4, 4, 14, stroke="#7a4a12", sw=2)
    s += circle(-4, 4, 5, fill="#e8e0c8", stroke=INK, sw=2)
    return s


def sword(d, angle):
    blade = d.linear([(0, "#ffffff"), (100, "#9aa6b2")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = path("M-3.5 14 L -3.5 -26 L 0 -33 L 3.5 -26 L 3.5 14 Z", fill=blade, stroke=INK, sw=2.2)
    s += line(0, -24, 0, 10, stroke="#7a8694", sw=1.2)
    s += rect(-11, 13, 22, 5, rx=2, fill="#d4a017", stroke=INK, sw=2)
    s += rect(-2.5, 18, 5, 10, fill="#6a3a1a", stroke=INK, sw=1.8)
    s += circle(0, 30, 3.5, fill="#d4a017", stroke=INK, sw=1.8)
    return g(s, transform=f"rotate({angle})")


def war_swords(d):
    return sword(d, -40) + sword(d, 40)


def war_helm(d):
    steel = d.linear([(0, "#e4e8ec"), (60, "#9aa4ae"), (100, "#5e6872")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = path("M-20 26 L -22 -8 C -22 -24, -12 -30, 0 -30 C 12 -30, 22 -24, 22 -8 L 20 26 Z", fill=steel, stroke=INK, sw=INK_W)
    s += rect(-18, -6, 36, 6, rx=2, fill="#2a2a30")
    s += line(0, 0, 0, 24, stroke=INK, sw=2.5)
    for y in (6, 12, 18):
        s += circle(-8, y, 1.6, fill="#2a2a30") + circle(8, y, 1.6, fill="#2a2a30")
    s += path("M0 -30 C 4 -38, 14 -40, 20 -34 C 14 -34, 8 -30, 4 -28 Z", fill="#b8322a", stroke=INK, sw=1.8)
    return s


def musket(d, angle):
    wood = "#8a5a2a"
    s = path("M-3 30 L -5 16 L -2.5 4 L -2.5 -26 L 2.5 -26 L 2.5 4 L 6 14 L 4 30 Z", fill=wood, stroke=INK, sw=2)
    s += rect(-1.5, -30, 3, 30, fill="#6e7882", stroke=INK, sw=1.2)
    s += poly([(-1, -30), (0, -40), (1, -30)], fill="#d0d6dc", stroke=INK, sw=1)
    s += rect(-4, 4, 8, 4, fill="#d4a017", stroke=INK, sw=1.2)
    return g(s, transform=f"rotate({angle})")


def war_muskets(d):
    return musket(d, -32) + musket(d, 32)


def war_tank(d):
    olive = d.linear([(0, "#8a9a5a"), (100, "#4a5a2a")])
    s = line(6, -12, 34, -16, stroke=INK, sw=6) + line(6, -12, 34, -16, stroke="#6a7a3a", sw=3)
    s += path("M-14 -4 L -10 -18 L 12 -18 L 16 -4 Z", fill=olive, stroke=INK, sw=2.5)
    s += path("M-30 -4 L 30 -4 L 34 8 L -34 8 Z", fill=olive, stroke=INK, sw=2.5)
    s += rect(-32, 8, 64, 16, rx=8, fill="#3a3a32", stroke=INK, sw=2.5)
    for x in (-22, -11, 0, 11, 22):
        s += circle(x, 16, 5, fill="#8a8a7a", stroke=INK, sw=1.5)
    s += circle(2, -11, 3, fill="#d4c070", stroke=INK, sw=1)
    return s


WARS = [war_clubs, war_spear_shield, war_swords, war_helm, war_muskets, war_tank]
WAR_NAMES = ["clubs", "spear and shield", "crossed swords", "knight's helm", "crossed muskets", "tank"]

# ----------------------------------------------------------- bomb sites ----

def trefoil(cx, cy, r, fg="#1e1a14", bg="#ffd21e", ring=True):
    s = circle(cx, cy, r, fill=bg, stroke=INK, sw=2) if ring else ""
    r1, r2 = r * 0.22, r * 0.82
    for a0 in (-120, 0, 120):
        a1, a2 = math.radians(a0 - 30 - 90), math.radians(a0 + 30 - 90)
        p = (f"M{cx + r1 * math.cos(a1):.2f} {cy + r1 * math.sin(a1):.2f} L {cx + r2 * math.cos(a1):.2f} {cy + r2 * math.sin(a1):.2f} "
             f"A {r2:.2f} {r2:.2f} 0 0 1 {cx + r2 * math.cos(a2):.2f} {cy + r2 * math.sin(a2):.2f} "
             f"L {cx + r1 * math.cos(a2):.2f} {cy + r1 * math.sin(a2):.2f} A {r1:.2f} {r1:.2f} 0 0 0 {cx + r1 * math.cos(a1):.2f} {cy + r1 * math.sin(a1):.2f} Z")
        s += path(p, fill=fg)
    s += circle(cx, cy, r * 0.15, fill=fg)
    return s


def crater(d, cy=18, rx=30, ry=11):
    pit = d.radial([(0, "#120c08"), (70, "#3a2a1e"), (100, "#6a5240")])
    return ellipse(0, cy, rx + 3, ry + 3, fill="#7a6a58", stroke=INK, sw=2.2) + ellipse(0, cy, rx - 3, ry - 3, fill=pit)


def smoke(puffs, colour="#8a8580"):
    return "".join(circle(x, y, r, fill=colour, stroke=INK, sw=1.5, opacity=0.92) for x, y, r in puffs)


def bomb_crater(d):
    return crater(d) + trefoil(0, -8, 18)


def bomb_mushroom(d):
    fire = d.linear([(0, "#ffe08a"), (50, "#ff8a2a"), (100, "#b8321a")])
    s = crater(d, 24, 28, 8)
    s += path("M-7 22 C -6 8, -5 -2, -7 -10 L 7 -10 C 5 -2, 6 8, 7 22 Z", fill=fire, stroke=INK, sw=2)
    s += smoke([(-18, -18, 9), (18, -18, 9), (-8, -26, 11), (10, -27, 10), (0, -16, 10)], "#e0a050")
    s += ellipse(0, -10, 20, 4, fill="#c86a2a", stroke=INK, sw=1.8)
    return s


def bomb_ruin(d):
    s = crater(d, 24, 28, 7)
    s += path("M-24 24 L -24 -10 L -16 -18 L -12 -8 L -4 -22 L 2 -12 L 8 -16 L 14 -4 L 20 -10 L 24 4 L 24 24 Z",
              fill="#8a7f74", stroke=INK, sw=2.5)
    for x, y in ((-18, -4), (-6, -4), (6, 2), (-18, 10), (-6, 10), (6, 12), (16, 12)):
        s += rect(x, y, 7, 7, fill="#2a1e16")
    s += smoke([(18, -22, 6), (24, -30, 5), (14, -32, 4)])
    return s


def bomb_fire(d):
    s = crater(d, 20, 30, 10)
    for x, h in ((-14, 24), (0, 34), (14, 26)):
        s += path(f"M{x - 9} 18 C {x - 10} {18 - h * 0.5}, {x - 2} {18 - h * 0.6}, {x} {18 - h} "
                  f"C {x + 2} {18 - h * 0.6}, {x + 10} {18 - h * 0.5}, {x + 9} 18 Z", fill="#ff8a1e", stroke=INK, sw=2)
        s += path(f"M{x - 4} 18 C {x - 4} {18 - h * 0.3}, {x} {18 - h * 0.4}, {x} {18 - h * 0.6} "
                  f"C {x + 1} {18 - h * 0.4}, {x + 4} {18 - h * 0.3}, {x + 4} 18 Z", fill="#ffe06a")
    return s


def barrel(d, x, y, angle):
    s = rect(-10, -14, 20, 28, rx=3, fill="#d4b21e", stroke=INK, sw=2.2)
    s += line(-10, -6, 10, -6, stroke=INK, sw=1.8) + line(-10, 6, 10, 6, stroke=INK, sw=1.8)
    s += trefoil(0, 0, 5.5, bg="#d4b21e", ring=False)
    return g(s, transform=f"translate({x} {y}) rotate({angle})")


def bomb_barrels(d):
    s = ellipse(4, 24, 28, 7, fill="#7fd14a", stroke=INK, sw=2, opacity=0.95)
    s += barrel(d, -12, 6, 0) + barrel(d, 14, 14, 80)
    s += ellipse(22, 22, 4, 2, fill="#5aa82a")
    return s


def bomb_sign(d):
    s = crater(d, 22, 28, 8)
    s += rect(-2.5, -6, 5, 30, fill="#7a5a3a", stroke=INK, sw=1.8)
    s += poly([(0, -34), (22, 2), (-22, 2)], fill="#ffd21e", stroke=INK, sw=3)
    s += trefoil(0, -9, 10, ring=False)
    return s


BOMBS = [bomb_crater, bomb_mushroom, bomb_ruin, bomb_fire, bomb_barrels, bomb_sign]
BOMB_NAMES = ["crater with fallout sign", "mushroom cloud", "ruined building", "burning crater",
              "leaking barrels", "warning sign in crater"]


def war_cannon(d):
    bronze = d.linear([(0, "#3a3a3a"), (50, "#7a7a7a"), (100, "#2a2a2a")])
    s = g(rect(-8, -9, 44, 18, rx=7, fill=bronze, stroke=INK, sw=2.5) + rect(32, -10, 6, 20, rx=2, fill="#4a4a4a", stroke=INK, sw=2),
          transform="translate(-14 -4) rotate(-22)")
    s += path("M-26 22 L -18 4 L 8 4 L 14 22 Z", fill="#8a5a2a", stroke=INK, sw=2.5)
    s += circle(-6, 20, 11, fill="#6a4220", stroke=INK, sw=2.5)
    for a in range(0, 180, 45):
        r = math.radians(a)
        s += line(-6 - 9 * math.cos(r), 20 - 9 * math.sin(r), -6 + 9 * math.cos(r), 20 + 9 * math.sin(r), stroke=INK, sw=1.8)
    s += circle(22, 24, 5, fill="#2a2a2a", stroke=INK, sw=1.5) + circle(30, 26, 5, fill="#2a2a2a", stroke=INK, sw=1.5)
    s += circle(26, 18, 5, fill="#2a2a2a", stroke=INK, sw=1.5)
    return s


WARS = [war_clubs, war_spear_shield, war_swords, war_muskets, war_cannon, war_tank]
WAR_NAMES = ["clubs", "spear and shield", "crossed swords", "crossed muskets", "cannon", "tank"]
