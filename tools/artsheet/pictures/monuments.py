"""Sixteen wonders, oldest first, each with its own skyline (local box -32..32, ground at y 30)."""
import math
from svgkit import INK, circle, ellipse, g, line, path, poly, rect, star_points

STONE = "#b9b4aa"


def stonehenge(d):
    st = d.linear([(0, "#d3cec4"), (100, "#8c877e")])
    s = ""
    for x, h in ((-30, 34), (-7, 44), (16, 34)):
        top = 30 - h
        s += rect(x, top + 6, 6, h - 6, fill=st, stroke=INK, sw=2.2)
        s += rect(x + 10, top + 6, 6, h - 6, fill=st, stroke=INK, sw=2.2)
        s += rect(x - 2, top, 20, 7, rx=1.5, fill=st, stroke=INK, sw=2.2)
    return s


def pyramids(d):
    s = poly([(-34, 30), (-17, 2), (0, 30)], fill="#d9ad5e", stroke=INK, sw=2.2)
    s += poly([(-8, 30), (12, -24), (34, 30)], fill="#efc777", stroke=INK, sw=2.5)
    s += poly([(12, -24), (34, 30), (18, 30)], fill="#c08f3e", stroke=INK, sw=2)
    for y in (-6, 10):
        s += line(12 - (y + 24) * 0.37, y, 12 + (y + 24) * 0.15, y, stroke="#a87a2e", sw=1.4)
    return s


def ziggurat(d):
    s = ""
    for i, (w, y) in enumerate(((32, 18), (24, 6), (16, -6), (9, -16))):
        s += rect(-w, y, 2 * w, 12 if i < 3 else 10, fill=["#d8b27a", "#cfa66c", "#c49a60", "#b88f56"][i], stroke=INK, sw=2)
        for x in range(-w + 5, w - 2, 9):
            s += circle(x, y, 4, fill="#4f9a3a", stroke=INK, sw=1.2)
    s += rect(-4, 6, 8, 24, fill="#a37c48", stroke=INK, sw=1.5)
    return s


def lighthouse(d):
    s = ""
    for i in range(8):
        a = math.radians(-90 + (i - 3.5) * 22)
        s += line(0, -22, 30 * math.cos(a), -22 + 30 * math.sin(a), stroke="#ffcf3a", sw=2.5)
    s += poly([(-16, 30), (-12, 8), (12, 8), (16, 30)], fill="#e9dfc8", stroke=INK, sw=2.2)
    s += poly([(-10, 8), (-7, -8), (7, -8), (10, 8)], fill="#dcd0b4", stroke=INK, sw=2.2)
    s += poly([(-6, -8), (-5, -16), (5, -16), (6, -8)], fill="#cfc2a4", stroke=INK, sw=2)
    s += path("M0 -32 C 8 -26, 6 -18, 0 -16 C -6 -18, -8 -26, 0 -32 Z", fill="#ff8a1e", stroke=INK, sw=1.8)
    s += rect(-3, 16, 6, 8, fill="#4a3a2a")
    return s


def great_wall(d):
    s = path("M-34 10 L -20 2 L -6 8 L 8 -4 L 22 2 L 34 -6 L 34 10 L 22 18 L 8 12 L -6 24 L -20 18 L -34 26 Z",
             fill="#c9b48c", stroke=INK, sw=2.2)
    for i in range(7):
        x = -31 + i * 10
        y = [2, 4, 6, 2, -2, 0, -4][i]
        s += rect(x, y - 5, 4, 5, fill="#c9b48c", stroke=INK, sw=1.5)
    s += rect(1, -18, 14, 20, fill="#b59d72", stroke=INK, sw=2.2)
    for x in (1, 6, 11):
        s += rect(x, -23, 4, 5, fill="#b59d72", stroke=INK, sw=1.5)
    s += path("M5 2 L 5 -6 A 3 3 0 0 1 11 -6 L 11 2 Z", fill="#3a2a20")
    s += path("M-34 30 C -20 20, -6 26, 8 22 C 20 18, 28 22, 34 20 L 34 30 Z", fill="#6f9a4a", stroke=INK, sw=1.8)
    return s


def colosseum(d):
    s = path("M-32 30 L -32 -8 C -20 -14, 20 -14, 32 -4 L 32 30 Z", fill="#dcc49a", stroke=INK, sw=2.5)
    s += path("M10 -11 L 14 -18 L 20 -16 L 24 -10", fill="#dcc49a", stroke=INK, sw=2)
    for row, y in enumerate((-2, 10, 22)):
        for i in range(6):
            x = -28 + i * 10
            h = 7 if row < 2 else 8
            s += path(f"M{x} {y + h} L {x} {y + 2} A 3.5 3.5 0 0 1 {x + 7} {y + 2} L {x + 7} {y + h} Z", fill="#5a4330")
        s += line(-32, y - 2.5, 32, y - 2.5, stroke=INK, sw=1.4)
    return s


def moai(d):
    st = d.linear([(0, "#9c948a"), (100, "#5e5852")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = ""
    for dx, sc in ((-14, 0.75), (8, 1.0)):
        head = ("M-10 30 L -10 -2 L -12 -20 C -12 -28, 8 -30, 10 -22 L 10 -12 L 16 -4 L 12 -2 L 12 6 "
                "L 14 10 L 10 14 L 10 30 Z")
        body = path(head, fill=st, stroke=INK, sw=2.5) + line(-2, -12, 8, -12, stroke=INK, sw=3) + \
            path("M4 8 L 11 8", stroke=INK, sw=2) + rect(-13, -30, 24, 7, rx=2, fill="#a6523a", stroke=INK, sw=2)
        s += g(body, transform=f"translate({dx} {30 - 30 * sc}) scale({sc})")
    return s


def onion_dome(d):
    m = d.linear([(0, "#ffffff"), (100, "#d6dbe6")])
    s = ""
    for x in (-28, 28):
        s += rect(x - 3, -14, 6, 44, fill=m, stroke=INK, sw=2)
        s += path(f"M{x - 4} -14 C {x - 4} -20, {x} -22, {x} -25 C {x} -22, {x + 4} -20, {x + 4} -14 Z", fill=m, stroke=INK, sw=1.6)
    s += rect(-20, 4, 40, 26, fill=m, stroke=INK, sw=2.5)
    s += path("M-7 30 L -7 16 C -7 10, 0 6, 0 4 C 0 6, 7 10, 7 16 L 7 30 Z", fill="#5a6a8a", stroke=INK, sw=2)
    s += rect(-11, 0, 22, 5, fill=m, stroke=INK, sw=2)
    s += path("M-14 0 C -20 -14, -8 -20, 0 -30 C 8 -20, 20 -14, 14 0 Z", fill=m, stroke=INK, sw=2.5)
    s += line(0, -30, 0, -36, stroke=INK, sw=2)
    for x in (-15, 15):
        s += path(f"M{x - 5} 4 C {x - 6} -2, {x} -4, {x} -7 C {x} -4, {x + 6} -2, {x + 5} 4 Z", fill=m, stroke=INK, sw=1.6)
    return s


def gothic(d):
    st = d.linear([(0, "#e4dccb"), (100, "#a79c85")])
    s = ""
    for x in (-22, 22):
        s += rect(x - 9, -10, 18, 40, fill=st, stroke=INK, sw=2.2)
        s += poly([(x - 9, -10), (x, -34), (x + 9, -10)], fill="#7d7466", stroke=INK, sw=2.2)
        s += path(f"M{x - 3} 4 L {x - 3} -2 A 3 4 0 0 1 {x + 3} -2 L {x + 3} 4 Z", fill="#3a3050")
    s += rect(-13, 0, 26, 30, fill=st, stroke=INK, sw=2.2)
    s += poly([(-13, 0), (0, -14), (13, 0)], fill="#8a8172", stroke=INK, sw=2)
    s += circle(0, 8, 6.5, fill="#6a4a9e", stroke=INK, sw=1.8)
    for i in range(4):
        a = math.radians(i * 45)
        s += line(-6.5 * math.cos(a), 8 - 6.5 * math.sin(a), 6.5 * math.cos(a), 8 + 6.5 * math.sin(a), stroke="#e8d070", sw=1.2)
    s += path("M-5 30 L -5 22 L 0 16 L 5 22 L 5 30 Z", fill="#3a3050", stroke=INK, sw=1.5)
    return s


def leaning_tower(d):
    m = d.linear([(0, "#ffffff"), (100, "#d8d2c2")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = ""
    for i in range(6):
        y = 22 - i * 9
        w = 12 if i < 5 else 9
        s += rect(-w, y - 9 if i else y - 8, 2 * w, 9 if i else 16, fill=m, stroke=INK, sw=2)
        for x in range(-w + 2, w - 2, 5):
            s += path(f"M{x} {y - 1} L {x} {y - 5} A 1.5 1.5 0 0 1 {x + 3} {y - 5} L {x + 3} {y - 1} Z", fill="#7a7060")
    return g(s, transform="translate(0 4) rotate(9 0 26)")


def big_ben(d):
    st = d.linear([(0, "#e9cf8e"), (100, "#a98640")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = rect(-10, -6, 20, 36, fill=st, stroke=INK, sw=2.2)
    for x in (-6, -1, 4):
        s += line(x + 1, 2, x + 1, 28, stroke="#8a6a2e", sw=1.2)
    s += rect(-12, -22, 24, 16, fill=st, stroke=INK, sw=2.2)
    s += circle(0, -14, 7, fill="#fff8e0", stroke=INK, sw=1.8)
    s += line(0, -14, 0, -19, stroke=INK, sw=1.5) + line(0, -14, 4, -13, stroke=INK, sw=1.5)
    s += poly([(-10, -22), (0, -38), (10, -22)], fill="#5b6a58", stroke=INK, sw=2)
    s += rect(-30, 16, 20, 14, fill=st, stroke=INK, sw=1.8) + rect(10, 16, 22, 14, fill=st, stroke=INK, sw=1.8)
    return s


def eiffel(d):
    iron = "#8a6a4a"
    s = path("M-26 30 C -14 10, -6 -8, -3 -32 L 3 -32 C 6 -8, 14 10, 26 30 L 16 30 C 10 22, 4 20, 0 20 "
             "C -4 20, -10 22, -16 30 Z", fill=iron, stroke=INK, sw=2.2)
    s += rect(-15, 4, 30, 4, fill="#6b4f36", stroke=INK, sw=1.5)
    s += rect(-8, -12, 16, 3.5, fill="#6b4f36", stroke=INK, sw=1.4)
    for y0, y1, w0, w1 in ((8, 20, 13, 16), (-9, 4, 6, 12)):
        s += line(-w0, y0, w1 - 4, y1 - 2, stroke="#c9a27a", sw=1.2) + line(w0, y0, -(w1 - 4), y1 - 2, stroke="#c9a27a", sw=1.2)
    s += line(0, -32, 0, -38, stroke=INK, sw=2)
    return s


def liberty(d):
    cu = d.linear([(0, "#9fd6bf"), (100, "#4f9a80")])
    s = rect(-14, 14, 28, 16, fill="#cdbd9a", stroke=INK, sw=2)
    s += path("M-9 14 C -10 0, -10 -8, -7 -12 L 6 -12 C 9 -6, 10 4, 9 14 Z", fill=cu, stroke=INK, sw=2.2)
    s += path("M5 -10 L 13 -24 L 16 -30 L 19 -28 L 11 -9 Z", fill=cu, stroke=INK, sw=2)
    s += path("M17 -30 C 22 -34, 20 -40, 17 -42 C 15 -38, 12 -35, 17 -30 Z", fill="#ff9a2a", stroke=INK, sw=1.5)
    s += circle(-1, -17, 5.5, fill=cu, stroke=INK, sw=2)
    for a in (-150, -120, -90, -60, -30):
        r = math.radians(a)
        s += line(-1 + 5 * math.cos(r), -17 + 5 * math.sin(r), -1 + 10 * math.cos(r), -17 + 10 * math.sin(r), stroke=INK, sw=2)
    s += rect(-13, -4, 7, 9, fill="#7fc2a8", stroke=INK, sw=1.5, transform="rotate(-15 -10 0)")
    return s


def opera(d):
    s = path("M-34 30 L 34 30 L 34 24 L -34 24 Z", fill="#d9cfbd", stroke=INK, sw=2)
    shells = [(-28, 24, -12, -8, 4), (-10, 24, 2, -22, 16), (10, 24, 18, -14, 28)]
    for x0, y0, xm, ym, x1 in shells:
        s += path(f"M{x0} {y0} C {x0 + 2} {ym + 10}, {xm - 6} {ym}, {xm} {ym} C {xm + 2} {ym + 14}, {x1} {y0 - 6}, {x1 + 4} {y0} Z",
                  fill="#ffffff", stroke=INK, sw=2.2)
        s += path(f"M{xm} {ym} C {xm + 1} {ym + 12}, {x1 - 4} {y0 - 4}, {x1} {y0}", stroke="#c2c9d6", sw=1.5)
    for x in range(-30, 34, 12):
        s += path(f"M{x} 34 C {x + 3} 31, {x + 6} 31, {x + 9} 34", stroke="#ffffff", sw=1.6)
    return s


def skyline(d):
    gl = d.linear([(0, "#a9d2f0"), (100, "#4a7fae")], x1="0%", y1="0%", x2="100%", y2="0%")
    s = ""
    for x, w, top in ((-30, 14, -4), (14, 16, -12), (-12, 22, -28)):
        s += rect(x, top, w, 30 - top, fill=gl, stroke=INK, sw=2.2)
        for yy in range(top + 4, 28, 6):
            s += line(x + 3, yy, x + w - 3, yy, stroke="#e6f4ff", sw=1.4, opacity=0.8)
    s += poly([(-6, -28), (-1, -34), (4, -28)], fill="#4a7fae", stroke=INK, sw=1.6)
    s += line(-1, -34, -1, -41, stroke=INK, sw=2)
    s += circle(-1, -41, 1.8, fill="#ff4a3a")
    return s


def space_station(d):
    panel = d.linear([(0, "#3f6fb8"), (100, "#1f3f78")])
    s = path("M-34 34 C -20 18, 20 18, 34 34 Z", fill="#6fa8d6", stroke=INK, sw=2)
    s += path("M-26 30 C -14 24, 4 24, 14 28", stroke="#bfe6ff", sw=1.6)
    for x in (-32, 14):
        s += rect(x, -20, 18, 12, fill=panel, stroke=INK, sw=1.8)
        s += line(x + 6, -20, x + 6, -8, stroke="#9fc4ff", sw=1) + line(x + 12, -20, x + 12, -8, stroke="#9fc4ff", sw=1)
        s += line(x, -14, x + 18, -14, stroke="#9fc4ff", sw=1)
    s += line(-14, -14, 14, -14, stroke=INK, sw=3)
    s += rect(-7, -22, 14, 16, rx=4, fill="#e6e9ee", stroke=INK, sw=2)
    s += circle(0, -14, 3, fill="#4a7fae", stroke=INK, sw=1.2)
    s += line(0, -22, 0, -30, stroke=INK, sw=1.8) + circle(0, -31, 2, fill="#ffcf3a", stroke=INK, sw=1)
    for x, y in ((-26, -30), (22, -2), (28, -32), (-20, 2)):
        s += path(f"M{x} {y - 3} L {x + 1} {y - 1} L {x + 3} {y} L {x + 1} {y + 1} L {x} {y + 3} L {x - 1} {y + 1} "
                  f"L {x - 3} {y} L {x - 1} {y - 1} Z", fill="#ffffff")
    return s


WONDERS = [stonehenge, pyramids, ziggurat, lighthouse, great_wall, colosseum, moai, onion_dome,
           gothic, leaning_tower, big_ben, eiffel, liberty, opera, skyline, space_station]
WONDER_NAMES = ["standing stones", "pyramids", "terraced ziggurat", "lighthouse", "great wall", "amphitheatre",
                "stone heads", "domed mausoleum", "gothic cathedral", "leaning tower", "clock tower",
                "iron tower", "torch statue", "shell opera house", "skyscrapers", "space station"]
