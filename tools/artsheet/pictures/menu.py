"""The main menu's pictures: the backdrop, the title in each language, item
plaques, buttons, the slider knob."""
import math
import random
from svgkit import INK, Doc, circle, g, line, path, poly, rect, star_points
from scenes import W, HH, ridge, sun

GOLD = "#e9c46a"
GOLD_DARK = "#b0822a"
GOLD_LIGHT = "#fff1c0"


# ------------------------------------------------------------ backdrop ----

def skyline(rnd):
    """Monuments of every era along the horizon, oldest on the left: dark
    silhouettes against the dusk."""
    ink, base = "#2b2238", 760
    s = ""
    s += poly([(60, base), (130, base - 60), (200, base)], fill=ink)                 # mound
    for x in (230, 262, 294):                                                      # standing stones
        s += rect(x, base - 70, 22, 70, fill=ink)
    s += rect(226, base - 82, 94, 14, fill=ink)
    s += poly([(330, base), (460, base - 170), (590, base)], fill=ink)               # pyramids
    s += poly([(540, base), (610, base - 90), (680, base)], fill=ink)
    tx = 760                                                                        # temple
    s += poly([(tx - 70, base - 120), (tx, base - 160), (tx + 70, base - 120)], fill=ink)
    for k in range(5):
        s += rect(tx - 62 + k * 28, base - 118, 12, 118, fill=ink)
    cx = 950                                                                        # castle
    s += rect(cx - 80, base - 110, 160, 110, fill=ink) + rect(cx - 28, base - 170, 56, 60, fill=ink)
    for x in (cx - 104, cx + 80):
        s += rect(x, base - 150, 24, 150, fill=ink) + poly([(x - 6, base - 150), (x + 12, base - 190), (x + 30, base - 150)], fill=ink)
    for k in range(6):
        s += rect(cx - 80 + k * 28, base - 124, 16, 16, fill=ink)
    wx, wy = 1110, base - 120                                                       # windmill
    s += poly([(wx - 20, base), (wx - 12, wy), (wx + 12, wy), (wx + 20, base)], fill=ink)
    for a in (30, 120, 210, 300):
        r = math.radians(a)
        s += line(wx, wy, wx + 80 * math.cos(r), wy + 80 * math.sin(r), stroke=ink, sw=9)
    for k, h in enumerate((150, 190, 130)):                                         # factory chimneys
        x = 1220 + k * 46
        s += rect(x, base - h, 20, h, fill=ink)
        for j in range(3):
            s += circle(x + 14 + j * 22, base - h - 20 - j * 26, 14 + j * 6, fill="#6c5a70", opacity=0.45 - j * 0.1)
    s += rect(1200, base - 70, 160, 70, fill=ink)
    for x, h, w in ((1420, 260, 60), (1490, 330, 70), (1570, 220, 54), (1630, 290, 64)):   # skyscrapers
        s += rect(x, base - h, w, h, fill=ink)
        for j in range(int(h / 34)):
            for i in range(int(w / 20)):
                if rnd.random() < 0.45:
                    s += rect(x + 6 + i * 18, base - h + 14 + j * 34, 8, 12, fill="#ffd98a", opacity=0.75)
    rx = 1780                                                                        # rocket on its tower
    s += rect(rx + 36, base - 300, 12, 300, fill=ink)
    for j in range(8):
        s += line(rx + 36, base - 20 - j * 36, rx + 48, base - 38 - j * 36, stroke=ink, sw=4)
    s += path(f"M{rx} {base - 40} L {rx} {base - 240} C {rx} {base - 300}, {rx + 14} {base - 330}, {rx + 14} {base - 330} "
              f"C {rx + 14} {base - 330}, {rx + 28} {base - 300}, {rx + 28} {base - 240} L {rx + 28} {base - 40} Z", fill=ink)
    s += poly([(rx, base - 90), (rx - 22, base - 30), (rx, base - 40)], fill=ink)
    s += poly([(rx + 28, base - 90), (rx + 50, base - 30), (rx + 28, base - 40)], fill=ink)
    return s


def menu_background():
    d = Doc(W, HH)
    rnd = random.Random(4242)
    s = rect(0, 0, W, HH, fill=d.linear([(0, "#1c1a3a"), (45, "#5a3a6a"), (72, "#d9825a"), (100, "#f4c27a")]))
    for _ in range(90):                                                              # first stars
        x, y = rnd.uniform(0, W), rnd.uniform(0, 380)
        s += circle(x, y, rnd.uniform(1.2, 2.8), fill="#fff6d8", opacity=rnd.uniform(0.3, 0.9))
    s += sun(1320, 700, 110, "#ffe2a0")
    for x, y, w in ((120, 430, 420), (1380, 360, 360), (700, 300, 260)):            # thin evening clouds
        s += rect(x, y, w, 14, rx=7, fill="#f1a77a", opacity=0.35)
        s += rect(x + 60, y + 22, w * 0.6, 10, rx=5, fill="#f1a77a", opacity=0.25)
    s += ridge(W, HH, 700, [(40, 2), (18, 6)], "#6a4a68", 0.8)
    s += skyline(rnd)
    s += rect(0, 758, W, 322, fill=d.linear([(0, "#3a2c44"), (100, "#1a1424")]))
    s += ridge(W, HH, 800, [(18, 3), (9, 9)], "#2e2338", 1.7)
    for k in range(7):                                                              # river of light
        y = 860 + k * 30
        s += path(f"M{720 - k * 40} {y} C {900} {y - 8}, {1100} {y + 8}, {1300 + k * 60} {y}", stroke="#ffcf8a", sw=4, opacity=0.25 - k * 0.025)
    # A soft darkening where the items stand, so their labels read.
    s += rect(560, 0, 800, HH, fill=d.linear([(0, ("#000000", 0)), (50, ("#000000", 0.35)), (100, ("#000000", 0))],
                                               x1="0%", y1="0%", x2="100%", y2="0%"))
    return d.render(s)


# -------------------------------------------------------------- titles ----

# Letters drawn as strokes in a 100 x 140 cell.
LETTERS = {
    "E": "M72 12 L14 12 L14 128 L72 128 M14 70 L60 70",
    "P": "M14 128 L14 12 L52 12 C 90 12, 90 76, 52 76 L14 76",
    "O": "M48 12 C 96 12, 96 128, 48 128 C 0 128, 0 12, 48 12 Z",
    "C": "M82 32 C 68 4, 10 4, 10 70 C 10 136, 68 136, 82 108",
    "H": "M14 12 L14 128 M82 12 L82 128 M14 70 L82 70",
    "S": "M80 30 C 72 8, 16 6, 16 38 C 16 70, 82 66, 82 100 C 82 138, 22 136, 12 112",
}

# Characters drawn as brush strokes in a 140 x 140 cell.
CHARACTERS = {
    "文": "M70 6 L80 24 M14 42 L126 42 M104 50 C 88 96, 58 120, 14 134 M36 54 C 60 100, 96 122, 130 132",
    "明": "M10 30 L10 112 M10 30 L50 30 L50 112 M10 70 L50 70 M10 110 L50 110 "
          "M72 14 L72 94 C 72 114, 66 126, 56 134 M72 14 L124 14 L124 124 C 124 134, 114 136, 104 130 "
          "M72 52 L124 52 M72 88 L124 88",
    "纪": "M40 8 L16 42 L42 46 L12 86 L48 78 M10 124 L50 108 "
          "M64 22 L122 22 L122 66 L68 66 L68 116 C 68 132, 76 134, 92 134 L130 134 L130 112",
    "元": "M34 18 L106 18 M10 56 L130 56 M58 56 C 56 100, 40 122, 14 134 "
          "M88 56 L88 118 C 88 132, 96 134, 110 134 L132 134 L132 112",
}


def carved(d, strokes, sw):
    """Gold strokes with a dark edge and a light top, as if cut into the plaque."""
    return (path(strokes, stroke=INK, sw=sw + 10) +
            path(strokes, stroke=GOLD_DARK, sw=sw + 2) +
            path(strokes, stroke=GOLD, sw=sw) +
            g(path(strokes, stroke=GOLD_LIGHT, sw=max(2, sw * 0.25)), transform="translate(-2 -3)", opacity=0.6))


def banner(d, w, h):
    """The plaque behind the title: a deep night-blue board with a gilded rim and ribbon ends."""
    s = ""
    for side in (1, -1):
        x0 = 40 if side == 1 else w - 40
        s += poly([(x0, h * 0.35), (x0 - side * 36, h * 0.5), (x0, h * 0.65), (x0 + side * 90, h * 0.65), (x0 + side * 90, h * 0.35)],
                  fill="#7a2a2a", stroke=INK, sw=4)
    s += rect(70, 24, w - 140, h - 48, rx=40, fill="#000000", opacity=0.35)
    s += rect(64, 16, w - 128, h - 44, rx=40, fill=d.linear([(0, "#2c3b63"), (100, "#141b33")]), stroke=INK, sw=6)
    s += rect(80, 32, w - 160, h - 76, rx=30, stroke=GOLD, sw=4, opacity=0.9)
    for x, y in ((104, 56), (w - 104, 56), (104, h - 72), (w - 104, h - 72)):
        s += poly(star_points(x, y, 14, 5, 4), fill=GOLD, stroke=INK, sw=1.5)
    for side in (-1, 1):                                                            # laurel sprigs under the rim
        for k in range(4):
            x = w / 2 + side * (40 + k * 44)
            s += g(path("M0 0 C 10 -12, 26 -12, 34 0 C 26 7, 10 7, 0 0 Z", fill="#8fb07a", stroke=INK, sw=2),
                   transform=f"translate({x:.0f} {h - 18}) rotate({side * 16}) scale({side} 1)")
    return s


def title(lang):
    w, h = 1200, 330
    d = Doc(w, h)
    s = banner(d, w, h)
    if lang == "english":
        word, cell, gap, sc = "EPOCHS", 100, 40, 1.12
    else:
        word, cell, gap, sc = "文明纪元", 140, 44, 1.12
    glyphs = LETTERS if lang == "english" else CHARACTERS
    total = (len(word) * cell + (len(word) - 1) * gap) * sc
    x = (w - total) / 2
    y = (h - 40 - 140 * sc) / 2 + 8
    body = ""
    for k, ch in enumerate(word):
        body += g(carved(d, glyphs[ch], 16 if lang == "english" else 15),
                  transform=f"translate({x + k * (cell + gap) * sc:.1f} {y:.1f}) scale({sc})")
    s += body
    return d.render(s)


# ------------------------------------------------------ items and buttons ----

def menu_item(w=480, h=92):
    """A dark stone plaque with a gilded rim: the main menu's items."""
    d = Doc(w, h)
    s = rect(6, 8, w - 12, h - 12, rx=22, fill="#000000", opacity=0.35)
    s += rect(4, 4, w - 8, h - 12, rx=22, fill=d.linear([(0, "#4a3a5a"), (100, "#221a2e")]), stroke=INK, sw=4)
    s += rect(12, 11, w - 24, h - 26, rx=16, stroke=GOLD, sw=2.5, opacity=0.85)
    for x in (30, w - 30):
        s += poly(star_points(x, (h - 8) / 2, 9, 3.5, 4), fill=GOLD, stroke=INK, sw=1.2)
    return d.render(s)


def button(w=360, h=88):
    """A parchment plaque: buttons of the settings panel, with dark labels."""
    d = Doc(w, h)
    s = rect(5, 8, w - 10, h - 10, rx=20, fill="#000000", opacity=0.3)
    s += rect(3, 3, w - 6, h - 10, rx=20, fill=d.linear([(0, "#fbeccb"), (100, "#d9bd86")]), stroke=INK, sw=4)
    s += rect(10, 9, w - 20, h - 22, rx=14, stroke=GOLD_DARK, sw=2, opacity=0.8)
    return d.render(s)


def round_button(glyph):
    """A round gold badge with a dark sign: close, left, right, settings."""
    d = Doc(96, 96)
    s = circle(49, 51, 44, fill="#000000", opacity=0.3)
    s += circle(48, 48, 44, fill=d.radial([(0, "#fbe7a8"), (70, GOLD), (100, GOLD_DARK)], cx="40%", cy="35%", r="70%"),
                stroke=INK, sw=4)
    s += circle(48, 48, 36, stroke="#fff6d8", sw=2, opacity=0.6)
    if glyph == "close":
        s += path("M32 32 L64 64 M64 32 L32 64", stroke=INK, sw=9)
    elif glyph == "left":
        s += poly([(60, 26), (30, 48), (60, 70)], fill=INK, stroke=INK, sw=4)
    elif glyph == "right":
        s += poly([(36, 26), (66, 48), (36, 70)], fill=INK, stroke=INK, sw=4)
    else:  # settings: a cog
        from svgkit import gear_path
        s += path(gear_path(48, 48, 30, 22, 8, hole=9), fill=INK)
        s += el_hole(48, 48, 9)
    return d.render(s)


def el_hole(cx, cy, r):
    return circle(cx, cy, r, fill=GOLD)


def slider_knob():
    d = Doc(44, 44)
    s = circle(23, 24, 19, fill="#000000", opacity=0.35)
    s += circle(22, 22, 19, fill=d.radial([(0, "#fff6d8"), (60, GOLD), (100, GOLD_DARK)], cx="40%", cy="35%", r="70%"),
                stroke=INK, sw=3)
    return d.render(s)


def age_rating():
    """The age-rating mark of the menu: "8+" in white strokes on a green badge."""
    d = Doc(160, 160)
    s = rect(6, 8, 150, 150, fill="#000000", rx=26, opacity=0.3)
    s += rect(4, 4, 150, 150, fill=d.linear([(0, "#4fb04f"), (100, "#2d7a33")]), stroke="#ffffff", sw=6, rx=26)
    s += rect(14, 14, 130, 130, stroke="#d8f2cf", sw=2, rx=18, opacity=0.7)
    # The eight: two loops, the upper one smaller.
    s += circle(62, 56, 19, stroke="#ffffff", sw=12)
    s += circle(62, 101, 24, stroke="#ffffff", sw=12)
    # The plus.
    s += path("M100 78 L138 78 M119 59 L119 97", stroke="#ffffff", sw=12)
    return d.render(s)
# --------------------------------------------------------------- login ----

def first_village(ink):
    """The first era along the horizon: standing stones on the left, round huts
    with a fire and its smoke on the right, a lone tree between."""
    base = 800
    s = ""
    for x, h in ((300, 86), (340, 104), (380, 92), (420, 80)):                      # a ring of stones
        s += rect(x, base - h, 26, h, rx=6, fill=ink)
    s += rect(334, base - 118, 72, 16, rx=5, fill=ink)
    s += poly([(520, base), (590, base - 54), (660, base)], fill=ink)                 # a barrow
    tx = 760                                                                        # the tree
    s += rect(tx - 7, base - 90, 14, 90, fill=ink)
    for dx, dy, r in ((0, -120, 42), (-34, -96, 30), (34, -98, 32)):
        s += circle(tx + dx, base + dy, r, fill=ink)
    for x, r in ((1230, 58), (1340, 70), (1450, 52)):                               # round huts with roofs
        s += rect(x - r, base - r * 0.9, r * 2, r * 0.9, fill=ink)
        s += poly([(x - r - 12, base - r * 0.85), (x, base - r * 1.9), (x + r + 12, base - r * 0.85)], fill=ink)
    fx = 1560                                                                       # the fire and its smoke
    s += poly([(fx - 20, base), (fx, base - 46), (fx + 20, base)], fill="#f2a34a")
    s += poly([(fx - 10, base), (fx, base - 26), (fx + 10, base)], fill="#ffe08a")
    for j in range(4):
        s += circle(fx + 10 + j * 18, base - 80 - j * 46, 16 + j * 7, fill="#7a5a7a", opacity=0.4 - j * 0.08)
    return s


def login_title(d, w=1200, h=330):
    """The title plaque of the login screen: the game's name in both languages,
    "文明纪元" above "EPOCHS", carved as on the menu's title."""
    s = banner(d, w, h)
    cn, cn_cell, cn_gap, cn_sc = "文明纪元", 140, 44, 0.78
    total = (len(cn) * cn_cell + (len(cn) - 1) * cn_gap) * cn_sc
    x = (w - total) / 2
    for k, ch in enumerate(cn):
        s += g(carved(d, CHARACTERS[ch], 15), transform=f"translate({x + k * (cn_cell + cn_gap) * cn_sc:.1f} 48) scale({cn_sc})")
    en, en_cell, en_gap, en_sc = "EPOCHS", 100, 40, 0.46
    total = (len(en) * en_cell + (len(en) - 1) * en_gap) * en_sc
    x = (w - total) / 2
    for k, ch in enumerate(en):
        s += g(carved(d, LETTERS[ch], 16), transform=f"translate({x + k * (en_cell + en_gap) * en_sc:.1f} 176) scale({en_sc})")
    return s


def login_background():
    """The login screen: dawn over the first era, the sun coming up behind the
    village on the right, and the game's title on its plaque at the top. The
    middle is left clear for the login button and the busy ring, the dark
    ground below for the status line."""
    d = Doc(W, HH)
    rnd = random.Random(1717)
    s = rect(0, 0, W, HH, fill=d.linear([(0, "#10162e"), (38, "#2c2a58"), (62, "#7a4468"), (80, "#d9825a"), (100, "#f4c27a")]))
    for _ in range(110):                                                             # the last stars
        x, y = rnd.uniform(0, W), rnd.uniform(0, 460)
        s += circle(x, y, rnd.uniform(1.2, 2.8), fill="#fff6d8", opacity=rnd.uniform(0.25, 0.9))
    s += sun(1400, 780, 120, "#ffdf9a")                                            # rising right of the login button
    for x, y, w in ((140, 560, 380), (1420, 520, 340), (1080, 620, 240)):            # thin dawn clouds
        s += rect(x, y, w, 14, rx=7, fill="#f1a77a", opacity=0.35)
        s += rect(x + 50, y + 22, w * 0.6, 10, rx=5, fill="#f1a77a", opacity=0.25)
    s += ridge(W, HH, 740, [(46, 1.5), (20, 5)], "#5e3c64", 0.4)
    s += ridge(W, HH, 780, [(24, 2.5), (12, 7)], "#3f2d4c", 1.2)
    s += first_village("#241c30")
    s += rect(0, 798, W, 282, fill=d.linear([(0, "#2a2036"), (100, "#0f0b16")]))
    s += ridge(W, HH, 830, [(16, 3), (8, 8)], "#1f1829", 2.1)
    for k in range(6):                                                              # the sun's path on the ground
        y = 850 + k * 32
        s += path(f"M{1200 - k * 50} {y} C {1340} {y - 8}, {1460} {y + 8}, {1600 + k * 50} {y}", stroke="#ffcf8a", sw=4,
                  opacity=0.22 - k * 0.03)
    s += g(login_title(d), transform="translate(360 60)")
    return d.render(s)
