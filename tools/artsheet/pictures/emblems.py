"""Emblems drawn in a local box of -32..32 (y down), placed by the callers.

Each emblem is a bold silhouette with a dark outline, so that it still reads
at 48 pixels and without colour.
"""
import math
from svgkit import (INK, INK_W, Doc, circle, ellipse, el, fmt, g, gear_path, line, path,
                    poly, rect, star_points)

# ---------------------------------------------------------------- food ----

def wheat_stalk(d, angle=0, scale=1.0, dx=0, dy=0, leaves=True):
    gold = d.linear([(0, "#fbe08a"), (100, "#e0a42c")])
    s = line(0, 30, 0, -22, stroke=INK, sw=5.5) + line(0, 30, 0, -22, stroke="#a8791f", sw=2.5)
    if leaves:
        s += path("M0 16 C -10 10, -16 2, -18 -6 C -10 -2, -4 6, 0 12 Z", fill="#8fb34a", stroke=INK, sw=2)
        s += path("M0 22 C 10 16, 15 8, 17 0 C 9 4, 3 12, 0 18 Z", fill="#8fb34a", stroke=INK, sw=2)
    for i in range(4):
        y = -2 - i * 7.5
        s += ellipse(-4.2, y, 3.6, 6.2, fill=gold, stroke=INK, sw=1.8, transform=f"rotate(-28 -4.2 {fmt(y)})")
        s += ellipse(4.2, y, 3.6, 6.2, fill=gold, stroke=INK, sw=1.8, transform=f"rotate(28 4.2 {fmt(y)})")
    s += ellipse(0, -31, 3.6, 6.5, fill=gold, stroke=INK, sw=1.8)
    # awns
    for x2 in (-9, 0, 9):
        s += line(0, -34, x2, -42, stroke=INK, sw=1.5)
    return g(s, transform=f"translate({fmt(dx)} {fmt(dy)}) rotate({angle} 0 30) scale({scale})")


def apple(d, dx=0, dy=0, scale=1.0):
    red = d.radial([(0, "#ff8a70"), (60, "#e0402f"), (100, "#a11f16")], cx="38%", cy="35%", r="70%")
    s = path("M0 -14 C 10 -22, 26 -14, 24 4 C 22 22, 10 28, 0 24 C -10 28, -22 22, -24 4 "
             "C -26 -14, -10 -22, 0 -14 Z", fill=red, stroke=INK, sw=INK_W)
    s += path("M0 -14 C 0 -20, 2 -26, 5 -29", stroke=INK, sw=3.5)
    s += path("M3 -22 C 8 -32, 18 -30, 20 -26 C 14 -20, 8 -20, 3 -22 Z", fill="#7fb241", stroke=INK, sw=2)
    s += ellipse(-11, -4, 4, 7, fill="#ffffff", opacity=0.55, transform="rotate(25 -11 -4)")
    return g(s, transform=f"translate({fmt(dx)} {fmt(dy)}) scale({scale})")


def fish(d, dx=0, dy=0, scale=1.0, flip=False):
    body = d.linear([(0, "#b9dcf0"), (55, "#5d94bf"), (100, "#2f5f8c")], x1="0%", y1="100%", x2="0%", y2="0%")
    s = path("M-20 0 L -32 -13 L -29 0 L -32 13 Z", fill="#4a7faa", stroke=INK, sw=2.5)
    s += path("M-6 -11 C -2 -20, 8 -20, 10 -13 Z", fill="#4a7faa", stroke=INK, sw=2)
    s += path("M-22 0 C -12 -15, 12 -17, 28 0 C 12 17, -12 15, -22 0 Z", fill=body, stroke=INK, sw=INK_W)
    s += path("M12 -9 C 8 -3, 8 3, 12 9", stroke=INK, sw=2)
    s += circle(18, -3, 3.2, fill="#ffffff", stroke=INK, sw=1.5) + circle(18.6, -3, 1.5, fill=INK)
    s += path("M-12 2 C -4 6, 4 6, 10 3", stroke="#ffffff", sw=2, opacity=0.7)
    flip_t = " scale(-1 1)" if flip else ""
    return g(s, transform=f"translate({fmt(dx)} {fmt(dy)}) scale({scale}){flip_t}")


def drumstick(d, dx=0, dy=0, scale=1.0, angle=0):
    meat = d.radial([(0, "#e7985a"), (70, "#b45a25"), (100, "#7d3713")], cx="45%", cy="35%", r="65%")
    s = line(-2, 6, -20, 24, stroke=INK, sw=11) + line(-2, 6, -20, 24, stroke="#f6edd6", sw=6)
    s += circle(-24, 21, 5.5, fill="#f6edd6", stroke=INK, sw=2.2) + circle(-17, 28, 5.5, fill="#f6edd6", stroke=INK, sw=2.2)
    s += line(-2, 6, -20, 24, stroke="#f6edd6", sw=5)
    s += path("M-8 8 C -20 -8, -6 -32, 14 -28 C 32 -24, 34 -2, 20 8 C 10 14, 0 14, -8 8 Z",
              fill=meat, stroke=INK, sw=INK_W)
    s += path("M2 -20 C 10 -24, 18 -22, 22 -16", stroke="#ffd9b0", sw=3, opacity=0.8)
    return g(s, transform=f"translate({fmt(dx)} {fmt(dy)}) rotate({angle}) scale({scale})")


def basket(d, items):
    wicker = d.linear([(0, "#d69a52"), (100, "#8e5a26")])
    s = items
    s += path("M-29 4 L 29 4 L 22 31 L -22 31 Z", fill=wicker, stroke=INK, sw=INK_W)
    for y in (12, 20, 27):
        s += line(-26 + (y - 4) * 0.25, y, 26 - (y - 4) * 0.25, y, stroke="#6b3f17", sw=2)
    for x in (-14, -4, 6, 16):
        s += line(x, 5, x * 0.8, 30, stroke="#6b3f17", sw=1.6)
    s += rect(-32, -1, 64, 8, rx=4, fill="#a86b30", stroke=INK, sw=2.5)
    return s


def food_emblem(d, land, level):
    """Food of a land: 1 wheat (plains), 2 apples (highlands), 3 fish (coast),
    4 meat (desert herds); the level sets how many and, at 4, a full basket."""
    if land == 1:
        if level == 1:
            return wheat_stalk(d)
        if level == 2:
            return wheat_stalk(d, -16, 0.95, -4) + wheat_stalk(d, 16, 0.95, 4)
        if level == 3:
            s = wheat_stalk(d, -24, 0.9, -3) + wheat_stalk(d, 24, 0.9, 3) + wheat_stalk(d, 0, 1.0, 0, -2, leaves=False)
            s += rect(-9, 14, 18, 7, rx=2, fill="#c0392b", stroke=INK, sw=2)
            return s
        items = "".join(wheat_stalk(d, a, 0.75, a * 0.35, -12, leaves=False) for a in (-30, -15, 0, 15, 30))
        return basket(d, items)
    if land == 2:
        if level == 1:
            return apple(d, 0, 2, 1.0)
        if level == 2:
            return apple(d, -13, 4, 0.68) + apple(d, 13, 4, 0.68)
        if level == 3:
            return apple(d, -14, 10, 0.6) + apple(d, 14, 10, 0.6) + apple(d, 0, -10, 0.6)
        return basket(d, apple(d, -14, -4, 0.52) + apple(d, 14, -4, 0.52) + apple(d, 0, -14, 0.52))
    if land == 3:
        if level == 1:
            return fish(d, 0, 0, 1.0)
        if level == 2:
            return fish(d, -2, -11, 0.78) + fish(d, 2, 12, 0.78, flip=True)
        if level == 3:
            return fish(d, 0, -17, 0.68) + fish(d, 0, 0, 0.68, flip=True) + fish(d, 0, 17, 0.68)
        items = g(fish(d, 0, 0, 0.6), transform="translate(-8 -10) rotate(-60)") + \
            g(fish(d, 0, 0, 0.6), transform="translate(10 -10) rotate(-120)")
        return basket(d, items)
    # land 4
    if level == 1:
        return drumstick(d, 2, 0, 1.0)
    if level == 2:
        return drumstick(d, -6, 2, 0.72, -20) + drumstick(d, 12, 8, 0.72, 30)
    if level == 3:
        return drumstick(d, -12, 10, 0.62, -15) + drumstick(d, 14, 10, 0.62, 20) + drumstick(d, 2, -10, 0.62, 0)
    return basket(d, drumstick(d, -10, -8, 0.55, -20) + drumstick(d, 12, -10, 0.55, 30))


def cornucopia(d):
    """Horn of plenty: every land's food spilling out, for the top food level."""
    horn = d.linear([(0, "#f6d27e"), (100, "#b0701f")], x1="0%", y1="0%", x2="100%", y2="100%")
    s = wheat_stalk(d, 38, 0.72, 8, -18, leaves=False)
    s += wheat_stalk(d, 62, 0.66, 10, -14, leaves=False)
    s += path("M-30 26 C -36 4, -16 -16, 4 -17 L 21 9 C 4 10, -12 18, -30 26 Z", fill=horn, stroke=INK, sw=INK_W)
    s += path("M-30 26 C -37 25, -38 17, -31 16", stroke=INK, sw=3)
    for t in (0.25, 0.5, 0.75):
        ax, ay = -30 + t * 34, 26 - t * 43 + (1 - t) * t * -10
        bx, by = -30 + t * 51, 26 - t * 17
        s += path(f"M{ax:.1f} {ay:.1f} L {bx:.1f} {by:.1f}", stroke="#7a4a12", sw=2.2)
    s += ellipse(12.5, -4, 7.5, 15, fill="#4a2a0c", stroke=INK, sw=2.5, transform="rotate(-34 12.5 -4)")
    s += g(fish(d, 0, 0, 0.5), transform="translate(22 14) rotate(-10)")
    s += apple(d, 20, -14, 0.48)
    return s


# ------------------------------------------------------------- culture ----

def scroll(d):
    paper = d.linear([(0, "#fff6d8"), (100, "#e6cf94")])
    roll = d.linear([(0, "#e8c98a"), (50, "#b8894a"), (100, "#e8c98a")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = rect(-20, -15, 40, 30, fill=paper, stroke=INK, sw=INK_W)
    for y in (-7, -1, 5):
        s += line(-13, y, 13, y, stroke="#8a6a3e", sw=2)
    s += rect(-27, -19, 9, 38, rx=4, fill=roll, stroke=INK, sw=2.5)
    s += rect(18, -19, 9, 38, rx=4, fill=roll, stroke=INK, sw=2.5)
    s += circle(10, 12, 6, fill="#c0392b", stroke=INK, sw=2)
    return g(s, transform="rotate(-14) scale(1.05)")


def book(d):
    page = d.linear([(0, "#ffffff"), (100, "#efe2bf")])
    s = path("M0 -12 C -8 -18, -22 -18, -31 -14 L -31 20 C -22 16, -8 16, 0 22 "
             "C 8 16, 22 16, 31 20 L 31 -14 C 22 -18, 8 -18, 0 -12 Z", fill="#7b2d3b", stroke=INK, sw=INK_W,
             transform="translate(0 3)")
    s += path("M0 -12 C -8 -18, -20 -18, -27 -15 L -27 16 C -20 13, -8 13, 0 18 Z", fill=page, stroke=INK, sw=2)
    s += path("M0 -12 C 8 -18, 20 -18, 27 -15 L 27 16 C 20 13, 8 13, 0 18 Z", fill=page, stroke=INK, sw=2)
    for i in range(4):
        y = -8 + i * 6
        s += path(f"M-22 {y} C -16 {y - 2}, -8 {y - 2}, -4 {y}", stroke="#8a7a5e", sw=1.6)
        s += path(f"M4 {y} C 8 {y - 2}, 16 {y - 2}, 22 {y}", stroke="#8a7a5e", sw=1.6)
    s += path("M12 -16 L 12 4 L 16 0 L 20 4 L 20 -16", fill="#d4a017", stroke=INK, sw=1.8)
    return s


def amphora(d):
    clay = d.linear([(0, "#e58a55"), (55, "#c45a2e"), (100, "#8b3a1a")], x1="0%", y1="0%", x2="100%", y2="0%")
    body = ("M-8 -30 L 8 -30 L 6 -24 C 6 -18, 20 -14, 22 -2 C 24 12, 12 22, 8 26 L 12 30 L -12 30 "
            "L -8 26 C -12 22, -24 12, -22 -2 C -20 -14, -6 -18, -6 -24 Z")
    s = path("M6 -22 C 20 -27, 24 -16, 15 -10", stroke=INK, sw=6) + path("M6 -22 C 20 -27, 24 -16, 15 -10", stroke="#c45a2e", sw=2.5)
    s += path("M-6 -22 C -20 -27, -24 -16, -15 -10", stroke=INK, sw=6) + path("M-6 -22 C -20 -27, -24 -16, -15 -10", stroke="#c45a2e", sw=2.5)
    s += path(body, fill=clay)
    s += rect(-19, -5, 38, 10, fill="#2a1d16")
    zig = "M-18 0 " + " ".join(f"L {x} {(-3 if i % 2 == 0 else 3)}" for i, x in enumerate(range(-14, 20, 4)))
    s += path(zig, stroke="#f3d9a4", sw=1.8)
    s += line(-14, 14, 14, 14, stroke="#2a1d16", sw=2)
    s += path(body, stroke=INK, sw=INK_W)
    s += ellipse(-12, -8, 2.5, 6, fill="#ffffff", opacity=0.35)
    return s


def roof(y, w, fill, h=10):
    return path(f"M{-w} {y} C {-w * 0.75} {y - 1}, {-w * 0.55} {y - h * 0.5}, {-w * 0.42} {y - h} "
                f"L {w * 0.42} {y - h} C {w * 0.55} {y - h * 0.5}, {w * 0.75} {y - 1}, {w} {y} "
                f"L {w * 0.8} {y + 3} L {-w * 0.8} {y + 3} Z", fill=fill, stroke=INK, sw=2.5)


def temple(d):
    marble = d.linear([(0, "#fffaf0"), (100, "#d8cdb2")])
    s = poly([(-31, -12), (0, -30), (31, -12)], fill=marble, stroke=INK, sw=INK_W)
    s += poly([(-20, -15), (0, -26), (20, -15)], fill="#d9ccae", stroke=INK, sw=1.5)
    s += rect(-29, -12, 58, 7, fill=marble, stroke=INK, sw=2.5)
    for x in (-24, -11.5, 1, 13.5):
        s += rect(x + 1, -5, 8.5, 26, fill=marble, stroke=INK, sw=2)
        s += line(x + 5.25, -2, x + 5.25, 18, stroke="#b9ad92", sw=1.5)
    s += rect(-31, 21, 62, 5, fill=marble, stroke=INK, sw=2)
    s += rect(-34, 26, 68, 5, fill=marble, stroke=INK, sw=2)
    return s


def pagoda(d):
    wall = "#c2412f"
    tile = d.linear([(0, "#4f9c91"), (100, "#23605a")])
    s = line(0, -34, 0, -22, stroke=INK, sw=3)
    for cy in (-32, -28):
        s += circle(0, cy, 2.6, fill="#e2b23a", stroke=INK, sw=1.2)
    s += rect(-10, -16, 20, 8, fill=wall, stroke=INK, sw=2)
    s += roof(-16, 18, tile, 8)
    s += rect(-14, -2, 28, 10, fill=wall, stroke=INK, sw=2)
    s += roof(-2, 25, tile, 9)
    s += rect(-18, 12, 36, 14, fill=wall, stroke=INK, sw=2)
    s += rect(-5, 15, 10, 11, fill="#3a1a12")
    s += roof(12, 32, tile, 10)
    s += rect(-26, 26, 52, 5, fill="#b9a98a", stroke=INK, sw=2)
    return s


def cathedral(d):
    stone = d.linear([(0, "#f7efe0"), (100, "#cdbf9e")])
    gold = d.radial([(0, "#fff0a6"), (70, "#e3b23c"), (100, "#a97a12")], cx="40%", cy="30%", r="70%")
    s = ""
    for x in (-27, 27):
        s += rect(x - 6, -12, 12, 40, fill=stone, stroke=INK, sw=2.5)
        s += path(f"M{x - 6} -12 A 6 7 0 0 1 {x + 6} -12 Z", fill=gold, stroke=INK, sw=2)
        s += line(x, -19, x, -25, stroke=INK, sw=2)
        s += rect(x - 2, -6, 4, 8, rx=2, fill="#3a2a4a")
    s += rect(-21, 4, 42, 24, fill=stone, stroke=INK, sw=2.5)
    s += rect(-14, -8, 28, 12, fill=stone, stroke=INK, sw=2.5)
    for x in (-10, -3, 4):
        s += rect(x + 1, -6, 4, 8, fill="#c7b995")
    s += path("M-17 -8 A 17 19 0 0 1 17 -8 Z", fill=gold, stroke=INK, sw=INK_W)
    s += path("M-6 -22 C -4 -14, -4 -12, -4 -9", stroke="#fff3b8", sw=2, opacity=0.8)
    s += rect(-3, -31, 6, 5, fill=gold, stroke=INK, sw=1.5)
    s += line(0, -31, 0, -37, stroke=INK, sw=2.2) + line(-3, -34, 3, -34, stroke=INK, sw=2.2)
    s += path("M-6 28 L -6 17 A 6 6 0 0 1 6 17 L 6 28 Z", fill="#3a2a4a", stroke=INK, sw=2)
    s += circle(-13, 14, 3, fill="#3a2a4a") + circle(13, 14, 3, fill="#3a2a4a")
    return s


def palace(d):
    wall = d.linear([(0, "#d45a40"), (100, "#9a2e1f")])
    gold = d.linear([(0, "#ffd86b"), (100, "#c98a12")])
    s = rect(-33, 10, 66, 21, fill=wall, stroke=INK, sw=2.5)
    for x in (-20, 0, 20):
        s += path(f"M{x - 5} 31 L {x - 5} 21 A 5 5 0 0 1 {x + 5} 21 L {x + 5} 31 Z", fill="#2a1410", stroke=INK, sw=1.5)
    s += rect(-35, 6, 70, 5, fill="#e8dcc0", stroke=INK, sw=2)
    s += rect(-22, -8, 44, 14, fill="#b8362a", stroke=INK, sw=2)
    for x in (-17, -9, -1, 7, 15):
        s += rect(x, -6, 3, 12, fill="#7a1f16")
    s += roof(-8, 33, gold, 9)
    s += rect(-14, -19, 28, 8, fill="#b8362a", stroke=INK, sw=2)
    s += roof(-19, 25, gold, 9)
    s += line(-14, -28, 14, -28, stroke=INK, sw=2.5)
    s += circle(-15, -29, 2.5, fill=gold, stroke=INK, sw=1.2) + circle(15, -29, 2.5, fill=gold, stroke=INK, sw=1.2)
    return s


def culture_emblem(d, level, style):
    if level == 1:
        return scroll(d)
    if level == 2:
        return book(d)
    if level == 3:
        return amphora(d)
    if level == 4:
        return temple(d) if style == 1 else pagoda(d)
    return cathedral(d) if style == 1 else palace(d)

# ------------------------------------------------------------ industry ----

def stone_hammer(d):
    wood = d.linear([(0, "#c98d4c"), (100, "#7a4a1c")], x1="0%", y1="0%", x2="100%", y2="0%")
    stone = d.radial([(0, "#c9c4bb"), (100, "#6f6a62")], cx="35%", cy="30%", r="75%")
    s = g(rect(-4, -10, 8, 46, rx=3, fill=wood, stroke=INK, sw=2.5), transform="rotate(38)")
    s += poly([(-2, -30), (16, -32), (28, -22), (26, -8), (10, -4), (-4, -12)], fill=stone, stroke=INK, sw=INK_W,
              transform="translate(-4 4)")
    s += path("M8 -22 L 16 -12 M 12 -24 L 20 -14", stroke="#5b4025", sw=2.5)
    return s


def anvil(d):
    steel = d.linear([(0, "#8894a0"), (100, "#3a434d")])
    wood = d.linear([(0, "#c98d4c"), (100, "#7a4a1c")])
    s = path("M-26 -2 L 14 -2 C 24 -2, 30 -6, 33 -11 C 32 0, 24 8, 14 8 L 8 8 L 8 16 L 19 26 L -19 26 "
             "L -9 16 L -9 8 L -26 8 Z", fill=steel, stroke=INK, sw=INK_W)
    s += line(-22, 1, 12, 1, stroke="#c5ced8", sw=2)
    s += g(rect(-3, -12, 6, 30, rx=2, fill=wood, stroke=INK, sw=2) +
           rect(-11, -22, 22, 11, rx=2, fill=steel, stroke=INK, sw=2.5), transform="translate(-4 -10) rotate(-35)")
    s += circle(18, -18, 2, fill="#ffcf4a") + circle(24, -12, 1.6, fill="#ffcf4a") + circle(14, -24, 1.4, fill="#ffcf4a")
    return s


def gears(d):
    steel = d.radial([(0, "#e2e8ee"), (100, "#7d8a96")], cx="40%", cy="35%", r="70%")
    brass = d.radial([(0, "#ffe49a"), (100, "#b8862a")], cx="40%", cy="35%", r="70%")
    s = path(gear_path(-6, 6, 24, 18, 10, 7), fill=steel, stroke=INK, sw=2.5, fill_rule="evenodd")
    s += path(gear_path(17, -16, 14, 10, 8, 4), fill=brass, stroke=INK, sw=2.2, fill_rule="evenodd")
    s += circle(-6, 6, 12, stroke="#5d6873", sw=2)
    return s


def factory(d):
    brick = d.linear([(0, "#c4583a"), (100, "#7e2f1c")])
    s = circle(22, -30, 6, fill="#b8b8b8", stroke=INK, sw=1.5, opacity=0.9)
    s += circle(14, -34, 4.5, fill="#cfcfcf", stroke=INK, sw=1.5, opacity=0.9)
    s += rect(16, -26, 10, 30, fill=brick, stroke=INK, sw=2.5)
    s += line(16, -20, 26, -20, stroke=INK, sw=1.5)
    s += path("M-31 30 L -31 -4 L -19 -14 L -19 -4 L -7 -14 L -7 -4 L 5 -14 L 5 -4 L 31 -4 L 31 30 Z",
              fill=brick, stroke=INK, sw=INK_W)
    for x in (-26, -14, -2, 10, 20):
        s += rect(x, 4, 7, 8, fill="#ffe08a", stroke=INK, sw=1.5)
    s += rect(-6, 17, 12, 13, fill="#3a2a22", stroke=INK, sw=1.5)
    return s


def atom(d):
    core = d.radial([(0, "#fff6c0"), (60, "#f0a030"), (100, "#b0500a")], cx="40%", cy="35%", r="70%")
    s = ""
    for a in (0, 60, 120):
        s += ellipse(0, 0, 31, 11, stroke=INK, sw=7, transform=f"rotate({a})")
    for a in (0, 60, 120):
        s += ellipse(0, 0, 31, 11, stroke="#7fd6ff", sw=3.2, transform=f"rotate({a})")
    for a in (20, 140, 260):
        x, y = 31 * math.cos(math.radians(a)), 11 * math.sin(math.radians(a))
        s += g(circle(x, y, 4, fill="#ffffff", stroke=INK, sw=1.8), transform=f"rotate({a // 2})")
    s += circle(0, 0, 8.5, fill=core, stroke=INK, sw=2.5)
    return s


def industry_emblem(d, level):
    return [stone_hammer, anvil, gears, factory, atom][level - 1](d)
