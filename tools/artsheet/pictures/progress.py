"""Technology pictures and hero portraits."""
import json
import math
import os
import emblems as E
import hazards as H
import monuments as M
import skills as S
import tiles as T
from svgkit import INK, INK_W, Doc, circle, ellipse, g, line, path, poly, rect, star_points

# ------------------------------------------------------ new tech emblems ----

def bolt(d):
    return poly([(6, -32), (-18, 4), (-2, 4), (-8, 32), (18, -6), (2, -6), (10, -32)], fill="#ffd93a", stroke=INK, sw=INK_W)


def television(d):
    s = line(-10, -22, -18, -34, stroke=INK, sw=3) + line(10, -22, 18, -34, stroke=INK, sw=3)
    s += rect(-30, -22, 60, 44, rx=8, fill="#8a5a2a", stroke=INK, sw=INK_W)
    s += rect(-24, -16, 38, 32, rx=6, fill=d.radial([(0, "#bfe8ff"), (100, "#3a7aa8")]), stroke=INK, sw=2)
    s += circle(22, -8, 3, fill="#e8d8b8", stroke=INK, sw=1.2) + circle(22, 4, 3, fill="#e8d8b8", stroke=INK, sw=1.2)
    s += line(-20, 22, -24, 30, stroke=INK, sw=3) + line(20, 22, 24, 30, stroke=INK, sw=3)
    return s


def radio_tower(d):
    s = path("M-16 32 L 0 -20 L 16 32", stroke=INK, sw=4) + path("M-16 32 L 0 -20 L 16 32", stroke="#c0392b", sw=2)
    for y in (-4, 10, 24):
        w = (y + 20) * 16 / 52
        s += line(-w, y, w, y, stroke=INK, sw=2.5)
    s += circle(0, -22, 4, fill="#ffd93a", stroke=INK, sw=1.5)
    for r in (8, 14, 20):
        s += path(f"M{-r * 0.8:.1f} {-22 - r * 0.6:.1f} A {r} {r} 0 0 1 {r * 0.8:.1f} {-22 - r * 0.6:.1f}", stroke=INK, sw=2.5)
    return s


def car(d):
    body = d.linear([(0, "#e05a4a"), (100, "#9a2a1e")])
    s = path("M-32 12 L -32 0 L -20 -2 L -10 -16 L 12 -16 L 22 -2 L 32 2 L 32 12 Z", fill=body, stroke=INK, sw=INK_W)
    s += path("M-7 -13 L 0 -13 L 0 -3 L -14 -3 Z", fill="#bfe8ff", stroke=INK, sw=1.5)
    s += path("M4 -13 L 10 -13 L 17 -3 L 4 -3 Z", fill="#bfe8ff", stroke=INK, sw=1.5)
    for x in (-18, 18):
        s += circle(x, 13, 8, fill="#2a2a2a", stroke=INK, sw=2) + circle(x, 13, 3, fill="#c9ced4")
    return s


def globe_net(d):
    s = circle(0, 0, 28, fill=d.radial([(0, "#9fe0ff"), (100, "#2a6aa8")], cx="40%", cy="35%", r="70%"), stroke=INK, sw=INK_W)
    s += ellipse(0, 0, 12, 28, stroke="#e6f6ff", sw=2) + line(-28, 0, 28, 0, stroke="#e6f6ff", sw=2)
    s += path("M-24 -14 C -8 -10, 8 -10, 24 -14 M-24 14 C -8 10, 8 10, 24 14", stroke="#e6f6ff", sw=2)
    pts = [(-20, -22), (22, -18), (26, 20), (-24, 22), (0, -30)]
    for i, (x, y) in enumerate(pts):
        x2, y2 = pts[(i + 1) % len(pts)]
        s += line(x, y, x2, y2, stroke="#ffd93a", sw=2)
    for x, y in pts:
        s += circle(x, y, 4, fill="#ffd93a", stroke=INK, sw=1.5)
    return s


def dna(d):
    s = ""
    for i in range(9):
        y = -28 + i * 7
        x = 14 * math.sin(i * 0.8)
        s += line(-x, y, x, y, stroke="#9aa6b2", sw=2.5)
    pa = "M0 -28 " + " ".join(f"L {14 * math.sin(k * 0.1):.1f} {-28 + k * 0.7:.1f}" for k in range(0, 81, 3))
    pb = "M0 -28 " + " ".join(f"L {-14 * math.sin(k * 0.1):.1f} {-28 + k * 0.7:.1f}" for k in range(0, 81, 3))
    s += path(pa, stroke=INK, sw=6) + path(pa, stroke="#4ab8e0", sw=3)
    s += path(pb, stroke=INK, sw=6) + path(pb, stroke="#e05a8a", sw=3)
    return s


def robot(d):
    metal = d.linear([(0, "#e0e6ec"), (100, "#8a96a2")])
    s = line(0, -22, 0, -32, stroke=INK, sw=3) + circle(0, -32, 3.5, fill="#e05a4a", stroke=INK, sw=1.5)
    s += rect(-22, -22, 44, 34, rx=8, fill=metal, stroke=INK, sw=INK_W)
    s += circle(-9, -7, 6, fill="#7fe0ff", stroke=INK, sw=2) + circle(9, -7, 6, fill="#7fe0ff", stroke=INK, sw=2)
    s += rect(-10, 3, 20, 5, rx=2, fill=INK)
    s += rect(-4, 12, 8, 6, fill="#8a96a2", stroke=INK, sw=1.5)
    s += rect(-26, 18, 52, 14, rx=5, fill=metal, stroke=INK, sw=2.5)
    s += rect(-27, -12, 5, 14, rx=2, fill="#c9ced4", stroke=INK, sw=1.5) + rect(22, -12, 5, 14, rx=2, fill="#c9ced4", stroke=INK, sw=1.5)
    return s


def chip(d):
    s = ""
    for k in range(5):
        p = -16 + k * 8
        s += line(p, -30, p, 30, stroke=INK, sw=3.5) + line(-30, p, 30, p, stroke=INK, sw=3.5)
        s += line(p, -30, p, 30, stroke="#d4a017", sw=1.6) + line(-30, p, 30, p, stroke="#d4a017", sw=1.6)
    s += rect(-22, -22, 44, 44, rx=5, fill="#2a3a4a", stroke=INK, sw=INK_W)
    s += rect(-12, -12, 24, 24, rx=3, fill="#4a6a8a", stroke="#7fe0ff", sw=2)
    s += path("M-6 0 L -1 -6 L 2 2 L 7 -4", stroke="#7fe0ff", sw=2.5)
    return s


def calendar_disc(d):
    stone = d.radial([(0, "#e0d6c0"), (100, "#9a8a6a")])
    s = ""
    for k in range(16):
        a = math.radians(k * 22.5)
        s += poly([(24 * math.cos(a - 0.12), 24 * math.sin(a - 0.12)), (33 * math.cos(a), 33 * math.sin(a)),
                   (24 * math.cos(a + 0.12), 24 * math.sin(a + 0.12))], fill="#d4a017", stroke=INK, sw=1.2)
    s += circle(0, 0, 25, fill=stone, stroke=INK, sw=INK_W)
    s += circle(0, 0, 17, stroke="#6a5a3a", sw=2)
    for k in range(12):
        a = math.radians(k * 30)
        s += line(17 * math.cos(a), 17 * math.sin(a), 23 * math.cos(a), 23 * math.sin(a), stroke="#6a5a3a", sw=2)
    s += circle(0, 0, 9, fill="#ffd93a", stroke=INK, sw=2)
    return s


def book_stack(d):
    s = ""
    for k, (col, dx) in enumerate((("#7b2d3b", -2), ("#2d4f7b", 3), ("#3b7b2d", -1))):
        y = 18 - k * 14
        s += rect(-26 + dx, y - 6, 52, 13, rx=3, fill=col, stroke=INK, sw=2.5)
        s += rect(-22 + dx, y - 3, 40, 7, fill="#f6ecd6")
    s += g(E.book(d), transform="translate(0 -26) scale(0.5)")
    return s


def conveyor(d):
    s = rect(-32, 10, 64, 10, rx=5, fill="#5a6a7a", stroke=INK, sw=2.5)
    for x in (-24, -8, 8, 24):
        s += circle(x, 15, 3.5, fill="#c9ced4", stroke=INK, sw=1.2)
    for x in (-26, -2, 22):
        s += rect(x - 8, -6, 16, 16, rx=2, fill="#c98d4c", stroke=INK, sw=2)
    s += path(E.gear_path(0, -22, 12, 9, 8, 3), fill="#c9ced4", stroke=INK, sw=2, fill_rule="evenodd")
    s += line(-32, 26, 32, 26, stroke=INK, sw=3)
    return s


def water_wheel(d):
    s = S.cart_wheel(d)
    for x, y in ((-30, 24), (-22, 30), (-34, 14)):
        s += path(f"M{x} {y - 4} C {x + 3} {y}, {x + 3} {y + 3}, {x} {y + 3} C {x - 3} {y + 3}, {x - 3} {y}, {x} {y - 4} Z",
                  fill="#5ab8e6", stroke=INK, sw=1)
    s += path("M-34 32 C -20 26, 20 38, 34 30", stroke="#2e7aa6", sw=4)
    return s


def single_sword(d):
    return H.sword(d, 30)


def wheat_three(d):
    return E.food_emblem(d, 1, 3)


TECH_EMBLEM = {
    1: S.bow, 2: wheat_three, 3: S.quill_scroll, 4: E.book, 5: E.anvil, 6: S.cart_wheel, 7: M.pyramids,
    8: E.stone_hammer, 9: E.temple, 10: S.white_flag, 11: S.watering_can, 12: single_sword, 13: E.scroll,
    14: S.barn, 15: water_wheel, 16: S.upgrade(3), 17: calendar_disc, 18: S.horseshoe, 19: E.gears,
    20: E.cathedral, 21: E.factory, 22: lambda d: E.food_emblem(d, 2, 4), 23: S.ship, 24: S.locomotive,
    25: H.bear, 26: lambda d: E.food_emblem(d, 4, 3), 27: book_stack, 28: S.airplane, 29: bolt,
    30: conveyor, 31: television, 32: radio_tower, 33: car, 34: S.sow, 35: globe_net, 36: dna,
    37: S.decontaminate, 38: robot, 39: S.rocket, 40: chip, 41: M.space_station,
}

ERA_TONES = [("#f3d7a8", "#c98d5a"), ("#d6ecf7", "#6fa8d0"), ("#dfe9d0", "#7fa06a"), ("#fbe0c0", "#e08a5a"),
             ("#e8dccb", "#9a8470"), ("#f0d0c8", "#8a4a5a"), ("#c8d4f4", "#3a4a8a")]


def tech_picture(n, era, name):
    d = Doc()
    top, bottom = ERA_TONES[max(0, min(era, 6))]
    s = rect(4, 6, 120, 120, rx=18, fill="#000000", opacity=0.3)
    s += rect(4, 4, 120, 120, rx=18, fill=d.linear([(0, top), (100, bottom)]), stroke=INK, sw=3)
    s += circle(64, 60, 44, fill=d.radial([(0, ("#ffffff", 0.85)), (100, ("#ffffff", 0.0))]))
    s += rect(10, 10, 108, 108, rx=13, stroke="#ffffff", sw=1.5, opacity=0.6)
    s += T.place(TECH_EMBLEM[n](d), 1.12, 64, 60)
    # era marks: one small cog per technology era, so eras read without colour
    k = era + 1
    for i in range(k):
        x = 64 - (k - 1) * 7 + i * 14
        s += poly(star_points(x, 110, 5.5, 2.5, 4), fill="#fff6d0", stroke=INK, sw=1.2)
    return d.render(s)


# ----------------------------------------------------------- heroes ----

SKIN = ["#f2cfae", "#d9a77c", "#a8724a", "#7a4f30", "#e8bc94"]
HAIR = ["#2a1a10", "#6a3a1a", "#c9a04a", "#9a9a9a", "#1a1a1a", "#8a2a1a"]


def headgear(kind, col):
    """Hats and helmets: the first thing that tells heroes apart."""
    if kind == "hood":
        return path("M-24 6 C -26 -24, 26 -24, 24 6 L 18 -4 C 14 -16, -14 -16, -18 -4 Z", fill=col, stroke=INK, sw=2.5)
    if kind == "helmet":
        return path("M-22 -2 C -22 -26, 22 -26, 22 -2 Z", fill="#b8c0ca", stroke=INK, sw=2.5) + \
            path("M0 -24 C 6 -32, 16 -32, 20 -26", stroke="#c0392b", sw=5) + rect(-24, -4, 48, 5, rx=2, fill="#9aa4ae", stroke=INK, sw=1.5)
    if kind == "crown":
        return poly([(-18, -8), (-20, -26), (-10, -16), (0, -30), (10, -16), (20, -26), (18, -8)], fill="#ffd24a", stroke=INK, sw=2.5)
    if kind == "laurel":
        s = ""
        for side in (-1, 1):
            for k in range(5):
                a = math.radians(200 + k * 22) if side < 0 else math.radians(-20 - k * 22)
                x, y = 20 * math.cos(a), -4 + 16 * math.sin(a)
                s += ellipse(x, y, 5, 2.5, fill="#6fae3a", stroke=INK, sw=1, transform=f"rotate({math.degrees(a) + 90:.0f} {x:.1f} {y:.1f})")
        return s
    if kind == "wide_hat":
        return ellipse(0, -12, 32, 7, fill=col, stroke=INK, sw=2.5) + path("M-15 -12 C -15 -32, 15 -32, 15 -12 Z", fill=col, stroke=INK, sw=2.5) + \
            rect(-15, -16, 30, 4, fill="#c0392b")
    if kind == "cap":
        return path("M-20 -6 C -20 -28, 20 -28, 20 -6 Z", fill=col, stroke=INK, sw=2.5) + path("M10 -8 L 32 -4 L 20 -2 Z", fill=col, stroke=INK, sw=2)
    if kind == "hard_hat":
        return path("M-21 -6 C -21 -30, 21 -30, 21 -6 Z", fill="#ffcf2a", stroke=INK, sw=2.5) + rect(-26, -8, 52, 6, rx=3, fill="#ffcf2a", stroke=INK, sw=2) + \
            line(0, -26, 0, -8, stroke=INK, sw=2) + circle(0, -18, 4, fill="#ffffff", stroke=INK, sw=1.2)
    if kind == "top_hat":
        return ellipse(0, -10, 26, 5, fill="#1e1e24", stroke=INK, sw=2) + rect(-14, -40, 28, 30, fill="#1e1e24", stroke=INK, sw=2) + \
            rect(-14, -16, 28, 5, fill="#b8322a")
    if kind == "turban":
        return path("M-22 -4 C -26 -30, 26 -30, 22 -4 C 12 -10, -12 -10, -22 -4 Z", fill=col, stroke=INK, sw=2.5) + \
            path("M-18 -12 C -6 -20, 6 -20, 18 -12", stroke="#ffffff", sw=2, opacity=0.6) + circle(0, -16, 4, fill="#c0392b", stroke=INK, sw=1.2)
    if kind == "beret":
        return ellipse(-4, -16, 24, 9, fill=col, stroke=INK, sw=2.5, transform="rotate(-10 -4 -16)") + line(-4, -25, -2, -30, stroke=INK, sw=2.5)
    if kind == "goggles":
        return path("M-20 -8 C -20 -28, 20 -28, 20 -8 Z", fill=col, stroke=INK, sw=2.5) + \
            circle(-8, -14, 6, fill="#7fe0ff", stroke=INK, sw=2) + circle(8, -14, 6, fill="#7fe0ff", stroke=INK, sw=2)
    if kind == "headband":
        return rect(-20, -12, 40, 6, rx=2, fill=col, stroke=INK, sw=1.8) + poly([(18, -10), (28, -2), (24, -12)], fill=col, stroke=INK, sw=1.5)
    if kind == "hazmat":
        return path("M-25 8 C -28 -30, 28 -30, 25 8 C 20 -6, -20 -6, -25 8 Z", fill="#ffd21e", stroke=INK, sw=2.5) + \
            rect(-16, -10, 32, 14, rx=6, fill="#7fe0ff", stroke=INK, sw=2, opacity=0.55)
    return ""   # bare head: hair only


def portrait(d, skin, hair, hat, hat_col, cloth, beard=False, brows_angry=False, glasses=False):
    s = path("M-8 10 L 0 22 L 8 10", fill="#ffffff", stroke=INK, sw=1.8)
    s += rect(-6, 2, 12, 10, fill=skin, stroke=INK, sw=2)
    if hat not in ("hood", "hazmat", "turban"):
        s += path("M-20 -2 C -22 -24, 22 -24, 20 -2 C 18 -10, -18 -10, -20 -2 Z", fill=hair, stroke=INK, sw=2)
    s += ellipse(0, -4, 17, 19, fill=skin, stroke=INK, sw=2.5)
    if hat not in ("hood", "hazmat", "turban", "helmet", "hard_hat", "top_hat", "cap", "wide_hat"):
        s += path("M-17 -6 C -18 -22, 18 -22, 17 -6 C 12 -14, -12 -14, -17 -6 Z", fill=hair, stroke=INK, sw=2)
    if beard:
        s += path("M-16 -2 C -14 18, 14 18, 16 -2 C 10 8, -10 8, -16 -2 Z", fill=hair, stroke=INK, sw=1.8)
    s += circle(-6.5, -5, 2.2, fill=INK) + circle(6.5, -5, 2.2, fill=INK)
    if brows_angry:
        s += line(-11, -12, -3, -9, stroke=INK, sw=2.2) + line(11, -12, 3, -9, stroke=INK, sw=2.2)
    else:
        s += line(-10, -10, -3, -10.5, stroke=INK, sw=2) + line(10, -10, 3, -10.5, stroke=INK, sw=2)
    if glasses:
        s += circle(-6.5, -5, 5, stroke=INK, sw=1.8) + circle(6.5, -5, 5, stroke=INK, sw=1.8) + line(-1.5, -5, 1.5, -5, stroke=INK, sw=1.5)
    if not beard:
        s += path("M-5 5 C -2 8, 2 8, 5 5", stroke=INK, sw=2)
    s += headgear(hat, hat_col)
    return s


def palette(d):
    s = path("M0 -26 C 22 -26, 32 -10, 28 6 C 24 18, 10 14, 6 20 C 2 28, -12 28, -22 18 C -34 6, -26 -26, 0 -26 Z",
             fill="#e8c89a", stroke=INK, sw=INK_W)
    for (x, y, c) in ((-12, -12, "#c0392b"), (2, -16, "#2d6fbb"), (14, -8, "#3b9b2d"), (-18, 4, "#ffd24a")):
        s += circle(x, y, 5, fill=c, stroke=INK, sw=1.2)
    s += ellipse(8, 10, 5, 4, fill="#fff6e0", stroke=INK, sw=1.2)
    return s


def coins(d):
    s = ""
    for k, (x, y) in enumerate(((-12, 14), (8, 16), (-2, 2), (14, -6))):
        s += ellipse(x, y, 13, 6, fill="#ffd24a", stroke=INK, sw=2) + ellipse(x, y - 3, 13, 6, fill="#ffe27a", stroke=INK, sw=2)
    return s


def hourglass(d):
    s = rect(-20, -30, 40, 6, rx=2, fill="#8a5a2a", stroke=INK, sw=2) + rect(-20, 24, 40, 6, rx=2, fill="#8a5a2a", stroke=INK, sw=2)
    s += path("M-14 -24 L 14 -24 C 14 -8, 3 -4, 3 0 C 3 4, 14 8, 14 24 L -14 24 C -14 8, -3 4, -3 0 C -3 -4, -14 -8, -14 -24 Z",
              fill="#dff4ff", stroke=INK, sw=2.5)
    s += path("M-9 -16 L 9 -16 C 6 -8, 2 -6, 0 -2 C -2 -6, -6 -8, -9 -16 Z", fill="#f0c050")
    s += path("M0 4 L 10 22 L -10 22 Z", fill="#f0c050")
    return s


def lightbulb(d):
    s = path("M0 -30 C 16 -30, 22 -16, 18 -6 C 14 2, 8 6, 8 14 L -8 14 C -8 6, -14 2, -18 -6 C -22 -16, -16 -30, 0 -30 Z",
             fill="#fff08a", stroke=INK, sw=INK_W)
    s += rect(-8, 14, 16, 12, rx=2, fill="#b8c0ca", stroke=INK, sw=2) + line(-8, 20, 8, 20, stroke=INK, sw=1.5)
    s += path("M-5 6 L -5 -6 L 0 -12 L 5 -6 L 5 6", stroke="#d4a017", sw=2)
    return s


def crook(d):
    s = path("M6 32 L 6 -12 C 6 -30, -20 -30, -20 -14", stroke=INK, sw=7) + path("M6 32 L 6 -12 C 6 -30, -20 -30, -20 -14", stroke="#a8733a", sw=3.5)
    return s


# number: (headgear, colour, cloth, skin, hair, beard, angry, glasses, attribute, background)
HEROES = {
    0: ("hood", "#3b6a2d", "#4a7a3a", 1, 1, False, True, False, S.bow),
    1: ("wide_hat", "#c0392b", "#e08a3a", 0, 2, True, False, False, lambda d: E.drumstick(d)),
    2: ("wide_hat", "#d9b26a", "#6a8a3a", 2, 0, False, False, False, lambda d: E.food_emblem(d, 1, 3)),
    3: ("headband", "#8a2a1a", "#6a4a3a", 1, 4, True, False, False, E.gears),
    4: ("laurel", "#6fae3a", "#f4f0e6", 0, 3, True, False, False, E.book),
    5: ("hazmat", "#ffd21e", "#e0c21a", 4, 0, False, False, False, lambda d: H.trefoil(0, 0, 26)),
    6: ("crown", "#ffd24a", "#8e1b1b", 4, 0, True, True, False, H.war_swords),
    7: ("laurel", "#6fae3a", "#ffffff", 2, 3, False, False, False, S.white_flag),
    8: ("top_hat", "#1e1e24", "#3a3a6a", 0, 3, False, False, True, hourglass),
    9: ("beret", "#2d4f7b", "#6a7a8a", 1, 1, False, False, True, E.temple),
    10: ("none", "#000000", "#5a3a8a", 3, 4, False, False, True, S.upgrade(3)),
    11: ("cap", "#6a4a2a", "#8a6a3a", 1, 5, True, False, False, S.cart_wheel),
    12: ("beret", "#8e1b5a", "#c06a9a", 4, 2, False, False, False, E.scroll),
    13: ("hard_hat", "#ffcf2a", "#4a5a6a", 2, 0, True, False, False, E.stone_hammer),
    14: ("top_hat", "#1e1e24", "#2a2a30", 0, 3, False, False, False, E.factory),
    15: ("turban", "#e6d2a6", "#b88a3a", 2, 0, False, False, False, lambda d: E.food_emblem(d, 2, 4)),
    16: ("goggles", "#5a3a8a", "#4a3a6a", 4, 5, False, False, False, lightbulb),
    17: ("hood", "#5a3a8a", "#6a4a9e", 3, 3, True, False, True, S.quill_scroll),
    18: ("wide_hat", "#8a6a3a", "#a8c86a", 2, 1, False, False, False, crook),
    19: ("headband", "#3a3a3a", "#5a3a2a", 3, 4, True, True, False, E.anvil),
    20: ("helmet", "#b8c0ca", "#6a2a2a", 1, 0, True, True, False, H.war_spear_shield),
    21: ("beret", "#c0392b", "#2d4f7b", 0, 5, False, False, False, palette),
    22: ("hard_hat", "#ffffff", "#2d6fbb", 2, 0, False, False, True, E.atom),
    23: ("turban", "#2d6fbb", "#c98a2a", 3, 0, True, False, False, coins),
    24: ("crown", "#ffd24a", "#6a4a9e", 0, 2, False, False, False, E.cathedral),
}
HERO_TONES = ["#3f8f9f", "#8a5a2a", "#5a8a3a", "#5a6a7a", "#6a4a9e"]


def hero_picture(n):
    d = Doc()
    hat, hat_col, cloth, skin, hair, beard, angry, glasses, attr = HEROES[n]
    tone = HERO_TONES[n % len(HERO_TONES)]
    s = circle(64, 67, 58, fill="#000000", opacity=0.3)
    s += circle(64, 64, 59, fill=d.linear([(0, "#f2d28a"), (100, "#9a6a20")]), stroke=INK, sw=3)
    s += circle(64, 64, 52, fill=d.radial([(0, T.shade(tone, 1.6)), (100, tone)], cx="45%", cy="35%", r="65%"), stroke=INK, sw=2)
    # shoulders, cut to the round frame (the reader has no clip paths, so clip by hand)
    sc, px, py = 1.25, 52, 70
    def bez(p0, p1, p2, p3, n=12):
        return [tuple((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t * t * c + t ** 3 * e
                      for a, b, c, e in zip(p0, p1, p2, p3)) for t in (i / n for i in range(n + 1))]
    local = bez((-40, 40), (-38, 18), (-22, 10), (0, 10)) + bez((0, 10), (22, 10), (38, 18), (40, 40))[1:] + [(40, 60), (-40, 60)]
    placed = [(px + x * sc, py + y * sc) for x, y in local]
    disc = [(64 + 51 * math.cos(a), 64 + 51 * math.sin(a)) for a in (2 * math.pi * k / 72 for k in range(72))]
    s += poly(T.clip(placed, disc), fill=cloth, stroke=INK, sw=INK_W)
    s += T.place(portrait(d, SKIN[skin], HAIR[hair], hat, hat_col, cloth, beard, angry, glasses), sc, px, py)
    s += circle(64, 64, 52, stroke=INK, sw=2.5)
    s += circle(96, 90, 21, fill="#fff6e0", stroke=INK, sw=2.5)
    s += T.place(attr(d), 0.52, 96, 90)
    return d.render(s)


def load_rows(root, name):
    p = os.path.join(root, "..", "Json", name)
    try:
        rows = json.load(open(p, encoding="utf-8"))
        return rows if isinstance(rows, list) else []
    except (OSError, ValueError):
        return []
