"""Large pictures: the lands' ground, the board, era backgrounds, cell overlays, panels."""
import math
import random
from svgkit import INK, Doc, circle, ellipse, g, line, path, poly, rect, star_points
import hazards as H


def wave_line(w, base, amps, phase=0.0, step=16):
    pts = []
    for i in range(0, w + step, step):
        t = i / w
        y = base + sum(a * math.sin(t * math.pi * f + phase * (k + 1)) for k, (a, f) in enumerate(amps))
        pts.append((i, y))
    return pts


def ridge(w, h, base, amps, fill, phase=0.0, step=16, **kw):
    pts = wave_line(w, base, amps, phase, step) + [(w, h), (0, h)]
    return poly(pts, fill=fill, **kw)


# ------------------------------------------------------------ the lands ----

LAND_LOOK = {
    1: ("#8fc463", "#6fa848", "#a9d77c"),   # plains
    2: ("#a8937a", "#8a7660", "#c2ae94"),   # highlands
    3: ("#7cc0cf", "#5aa3b8", "#e6d7a6"),   # coast
    4: ("#e8c47e", "#d2a65c", "#f4dba4"),   # desert
}


def land_picture(land):
    """Ground under one quarter of the board (5 x 5 cells of 100 units)."""
    d = Doc(500, 500)
    base, dark, light = LAND_LOOK[land]
    rnd = random.Random(land * 7919)
    s = rect(0, 0, 500, 500, fill=d.linear([(0, light), (100, base)], x1="0%", y1="0%", x2="100%", y2="100%"))
    if land == 1:
        for _ in range(60):
            x, y = rnd.uniform(5, 495), rnd.uniform(5, 495)
            s += path(f"M{x - 5:.0f} {y + 3:.0f} L {x - 2:.0f} {y - 5:.0f} L {x:.0f} {y + 2:.0f} L {x + 3:.0f} {y - 6:.0f} L {x + 6:.0f} {y + 3:.0f}",
                      stroke=dark, sw=2, opacity=0.7)
        for _ in range(18):
            x, y = rnd.uniform(10, 490), rnd.uniform(10, 490)
            s += circle(x, y, 3, fill=rnd.choice(["#fff6a0", "#ffffff", "#f4b0c8"]), opacity=0.8)
    elif land == 2:
        for _ in range(26):
            x, y, r = rnd.uniform(10, 490), rnd.uniform(10, 490), rnd.uniform(6, 16)
            s += poly([(x - r, y + r * 0.5), (x - r * 0.4, y - r * 0.6), (x + r * 0.6, y - r * 0.5), (x + r, y + r * 0.4)],
                      fill=dark, opacity=0.55)
        for _ in range(12):
            x, y = rnd.uniform(20, 480), rnd.uniform(20, 480)
            s += poly([(x - 14, y + 10), (x, y - 12), (x + 14, y + 10)], fill="#6f5f4e", opacity=0.5)
            s += poly([(x - 4, y - 5), (x, y - 12), (x + 4, y - 5)], fill="#f4f1ea", opacity=0.6)
    elif land == 3:
        s += poly([(0, 0), (500, 0), (500, 140), (0, 200)], fill=LAND_LOOK[3][2], opacity=0.9)
        for k in range(9):
            y = 240 + k * 30
            pts = wave_line(500, y, [(5, 6)], phase=k)
            s += path("M" + " L".join(f"{x:.0f} {yy:.1f}" for x, yy in pts), stroke="#e9f8ff", sw=3, opacity=0.5)
        s += path("M0 200 C 120 180, 260 170, 500 140", stroke="#ffffff", sw=6, opacity=0.6)
    else:
        for k in range(10):
            y = 30 + k * 50
            s += path(f"M-10 {y} C 120 {y - 25}, 240 {y + 20}, 510 {y - 10}", stroke=dark, sw=4, opacity=0.45)
        for _ in range(6):
            x, y = rnd.uniform(40, 460), rnd.uniform(40, 460)
            s += g(path("M0 14 L 0 -12 M 0 -2 C -8 -2, -8 -10, -8 -12 M 0 2 C 8 2, 8 -6, 8 -8", stroke="#5e8a3a", sw=4),
                   transform=f"translate({x:.0f} {y:.0f})", opacity=0.7)
    # faint wells where the 5 x 5 cells sit
    for cy in range(5):
        for cx in range(5):
            s += rect(cx * 100 + 6, cy * 100 + 6, 88, 88, rx=14, fill="#000000", opacity=0.07)
            s += rect(cx * 100 + 6, cy * 100 + 6, 88, 88, rx=14, stroke="#ffffff", sw=2, opacity=0.25)
    return d.render(s)


def board_back():
    """The whole board before it is explored: dim fog over the 10 x 10 cells."""
    d = Doc(1000, 1000)
    s = rect(0, 0, 1000, 1000, fill=d.radial([(0, "#4a4238"), (100, "#2a241e")]))
    rnd = random.Random(5)
    for _ in range(40):
        s += circle(rnd.uniform(0, 1000), rnd.uniform(0, 1000), rnd.uniform(30, 90), fill="#6a6258", opacity=0.12)
    for cy in range(10):
        for cx in range(10):
            s += rect(cx * 100 + 8, cy * 100 + 8, 84, 84, rx=14, stroke="#8a8070", sw=2, opacity=0.35)
    return d.render(s)


def board_frame():
    """Carved frame around the board (1000 units inside, 36 of frame each side); hollow middle."""
    d = Doc(1072, 1072)
    wood = d.linear([(0, "#a8773f"), (50, "#7a4f24"), (100, "#5a3616")], x1="0%", y1="0%", x2="100%", y2="100%")
    outer = "M6 26 A20 20 0 0 1 26 6 L 1046 6 A20 20 0 0 1 1066 26 L 1066 1046 A20 20 0 0 1 1046 1066 L 26 1066 A20 20 0 0 1 6 1046 Z"
    inner = "M36 36 L 36 1036 L 1036 1036 L 1036 36 Z"
    s = path(outer + " " + inner, fill=wood, fill_rule="evenodd", stroke=INK, sw=4)
    s += rect(22, 22, 1028, 1028, rx=10, stroke="#e2b46a", sw=3, opacity=0.7)
    s += rect(36, 36, 1000, 1000, stroke=INK, sw=3)
    for x, y in ((21, 21), (1051, 21), (21, 1051), (1051, 1051)):
        s += circle(x, y, 12, fill="#e2b23a", stroke=INK, sw=2.5)
        s += poly(star_points(x, y, 8, 3.5, 4), fill="#fff1a0")
    for k in range(1, 10):
        for x, y in ((36 + k * 100, 21), (36 + k * 100, 1051), (21, 36 + k * 100), (1051, 36 + k * 100)):
            s += circle(x, y, 4, fill="#e2b46a", stroke=INK, sw=1.2)
    return d.render(s)


def cell_shade():
    d = Doc(100, 100)
    return d.render(rect(3, 3, 94, 94, rx=14, fill="#0a0806", opacity=0.55))


def cell_empty():
    d = Doc(100, 100)
    return d.render(rect(5, 5, 90, 90, rx=14, fill="#000000", opacity=0.08) +
                    rect(5, 5, 90, 90, rx=14, stroke="#ffffff", sw=2, opacity=0.35))


def area_frame():
    d = Doc(100, 100)
    s = rect(3, 3, 94, 94, rx=10, stroke=INK, sw=6)
    s += rect(3, 3, 94, 94, rx=10, stroke="#ffe45a", sw=3.5)
    s += rect(3, 3, 94, 94, rx=10, fill="#ffe45a", opacity=0.12)
    return d.render(s)


def lock_icon():
    d = Doc(128, 128)
    body = d.linear([(0, "#ffe08a"), (100, "#c08a1a")])
    s = path("M40 62 L 40 42 C 40 24, 88 24, 88 42 L 88 62", stroke=INK, sw=18)
    s += path("M40 62 L 40 42 C 40 24, 88 24, 88 42 L 88 62", stroke="#b8c0ca", sw=10)
    s += rect(26, 58, 76, 58, rx=12, fill=body, stroke=INK, sw=5)
    s += circle(64, 80, 9, fill=INK) + poly([(58, 84), (70, 84), (67, 102), (61, 102)], fill=INK)
    s += rect(32, 63, 64, 6, rx=3, fill="#ffffff", opacity=0.4)
    return d.render(s)


def label_backing():
    d = Doc(96, 48)
    s = rect(3, 5, 90, 40, rx=20, fill="#000000", opacity=0.3)
    s += rect(3, 3, 90, 40, rx=20, fill=d.linear([(0, "#fff8e6"), (100, "#e8d6aa")]), stroke=INK, sw=3)
    return d.render(s)


# ---------------------------------------------------------------- eras ----

W, HH = 1920, 1080


def sky(d, top, bottom):
    return rect(0, 0, W, HH, fill=d.linear([(0, top), (100, bottom)]))


def sun(x, y, r, colour, glow=True):
    s = ""
    if glow:
        for k in range(3):
            s += circle(x, y, r * (1.6 + k * 0.5), fill=colour, opacity=0.12)
    return s + circle(x, y, r, fill=colour)


def cloud(x, y, sc, colour="#ffffff", op=0.85):
    return g(circle(0, 0, 40, fill=colour) + circle(45, -15, 50, fill=colour) + circle(95, 0, 38, fill=colour) +
             rect(0, 0, 95, 38, fill=colour), transform=f"translate({x} {y}) scale({sc})", opacity=op)


def era_picture(era):
    d = Doc(W, HH)
    rnd = random.Random(era + 100)
    if era == 0:   # Ancient: dawn over the river valley, pyramids and standing stones
        s = sky(d, "#f7b267", "#fde2b0") + sun(1500, 360, 90, "#fff1c0")
        s += ridge(W, HH, 620, [(40, 3), (20, 7)], "#c98d5a", 0.4)
        s += poly([(260, 700), (470, 420), (680, 700)], fill="#b9753f") + poly([(470, 420), (680, 700), (560, 700)], fill="#9a5e30")
        s += poly([(620, 700), (760, 520), (900, 700)], fill="#b9753f")
        s += ridge(W, HH, 720, [(25, 5), (12, 11)], "#a8693a", 1.1)
        for x in (1250, 1330, 1410):
            s += rect(x, 640, 34, 120, fill="#6a5a4a") + rect(x - 12, 626, 118 if x == 1250 else 0, 20, fill="#6a5a4a")
        s += ridge(W, HH, 840, [(18, 4), (8, 13)], "#7a4f2a", 2.0)
        s += path("M0 930 C 400 900, 800 960, 1200 920 C 1500 890, 1700 930, 1920 910 L 1920 1080 L 0 1080 Z", fill="#5a9ab8", opacity=0.8)
    elif era == 1:  # Classical: temple on a hill over a blue sea
        s = sky(d, "#7fc3ec", "#dff1fb") + sun(380, 260, 80, "#fff8d0")
        s += cloud(900, 220, 1.3) + cloud(1400, 320, 1.0)
        s += rect(0, 700, W, 380, fill="#3f8fc0")
        for k in range(6):
            s += path(f"M0 {740 + k * 50} " + " ".join(f"L {x} {740 + k * 50 + 6 * math.sin(x / 40 + k)}" for x in range(0, W + 40, 40)),
                      stroke="#bfe4f7", sw=3, opacity=0.5)
        s += path("M1000 1080 C 1100 760, 1500 600, 1920 640 L 1920 1080 Z", fill="#8aa85a")
        tx, ty = 1450, 600
        s += poly([(tx - 170, ty), (tx, ty - 90), (tx + 170, ty)], fill="#f4efe2", stroke="#8a8070", sw=4)
        s += rect(tx - 160, ty, 320, 22, fill="#efe8d6")
        for k in range(7):
            s += rect(tx - 150 + k * 48, ty + 22, 22, 120, fill="#f4efe2")
        s += rect(tx - 175, ty + 142, 350, 18, fill="#e2dbc8") + rect(tx - 190, ty + 160, 380, 16, fill="#d6cfbb")
        for x in (1150, 1250, 1750):
            s += rect(x - 5, 690, 10, 60, fill="#5a4a30") + circle(x, 680, 36, fill="#6a8a3a")
    elif era == 2:  # Middle Ages: castle on green hills
        s = sky(d, "#9fc6d6", "#e8efe6") + cloud(300, 200, 1.4, op=0.9) + cloud(1300, 160, 1.1, op=0.9)
        s += ridge(W, HH, 600, [(50, 2), (25, 5)], "#8fb07a", 0.2)
        cx, cy = 1350, 560
        s += rect(cx - 200, cy, 400, 160, fill="#a8a090") + rect(cx - 60, cy - 120, 120, 120, fill="#a8a090")
        for x in (cx - 230, cx + 170):
            s += rect(x, cy - 80, 60, 240, fill="#9a9282") + poly([(x - 10, cy - 80), (x + 30, cy - 160), (x + 70, cy - 80)], fill="#7a3a32")
        for k in range(8):
            s += rect(cx - 200 + k * 52, cy - 22, 30, 22, fill="#a8a090")
        s += path(f"M{cx - 30} {cy + 160} L {cx - 30} {cy + 100} A 30 30 0 0 1 {cx + 30} {cy + 100} L {cx + 30} {cy + 160} Z", fill="#3a3028")
        s += line(cx, cy - 120, cx, cy - 200, stroke="#4a3a2a", sw=6) + poly([(cx, cy - 200), (cx + 70, cy - 185), (cx, cy - 170)], fill="#b8322a")
        s += ridge(W, HH, 760, [(30, 3), (15, 8)], "#6f9a5a", 1.3)
        wx, wy = 420, 700
        s += poly([(wx - 40, wy + 120), (wx - 25, wy), (wx + 25, wy), (wx + 40, wy + 120)], fill="#d8c8a8")
        for a in (20, 110, 200, 290):
            r = math.radians(a)
            s += line(wx, wy, wx + 130 * math.cos(r), wy + 130 * math.sin(r), stroke="#6a5a40", sw=10)
        s += ridge(W, HH, 900, [(20, 4), (10, 9)], "#5a8a4a", 2.2)
    elif era == 3:  # Age of Discovery: tall ships at sunset
        s = sky(d, "#f08a5d", "#ffd59a") + sun(960, 620, 120, "#fff0b0")
        s += rect(0, 640, W, 440, fill="#2f6f8f")
        for k in range(8):
            y = 670 + k * 50
            s += path(f"M0 {y} " + " ".join(f"L {x} {y + 5 * math.sin(x / 50 + k)}" for x in range(0, W + 50, 50)),
                      stroke="#ffd59a", sw=3, opacity=0.35)
        for x, sc in ((400, 1.0), (1400, 0.7), (1700, 0.5)):
            ship = path("M-160 0 L 160 0 L 120 60 L -130 60 Z", fill="#4a2a1a")
            for mx, h in ((-70, 220), (20, 280), (100, 200)):
                ship += line(mx, 0, mx, -h, stroke="#3a2010", sw=8)
                ship += path(f"M{mx - 60} {-h + 30} C {mx - 40} {-h + 60}, {mx + 40} {-h + 60}, {mx + 60} {-h + 30} L {mx + 60} {-40} "
                             f"C {mx + 40} {-20}, {mx - 40} {-20}, {mx - 60} {-40} Z", fill="#f6ecd6")
            s += g(ship, transform=f"translate({x} 660) scale({sc})")
        s += path("M1500 640 C 1600 560, 1800 540, 1920 560 L 1920 640 Z", fill="#5a7a4a")
    elif era == 4:  # Industrial: factories under smoky skies
        s = sky(d, "#b89a7a", "#e8d6b8") + sun(400, 300, 70, "#fff0c8", glow=False)
        for k in range(14):
            s += cloud(rnd.uniform(0, W), rnd.uniform(80, 420), rnd.uniform(0.8, 1.8), "#8a7a6a", 0.35)
        s += ridge(W, HH, 700, [(20, 3)], "#8a7a68", 0.5)
        for k in range(9):
            x = 120 + k * 210
            h = rnd.uniform(140, 220)
            s += rect(x, 760 - h, 170, h + 40, fill="#6a3a2a")
            for j in range(4):
                s += poly([(x + j * 42, 760 - h), (x + j * 42 + 42, 760 - h - 30), (x + j * 42 + 42, 760 - h)], fill="#5a2e20")
            s += rect(x + 120, 760 - h - 180, 30, 180, fill="#4a2a1e")
            s += cloud(x + 100, 760 - h - 220, 0.6, "#7a706a", 0.6)
            for j in range(3):
                s += rect(x + 20 + j * 45, 800 - h * 0.5, 24, 30, fill="#ffcf6a", opacity=0.8)
        s += rect(0, 880, W, 200, fill="#4a3a30")
        s += line(0, 930, W, 930, stroke="#2a2018", sw=8) + line(0, 970, W, 970, stroke="#2a2018", sw=8)
        for x in range(0, W, 60):
            s += rect(x, 922, 18, 56, fill="#6a5040")
    elif era == 5:  # Atomic: a dusk city, cooling towers, aircraft
        s = sky(d, "#3a2a4a", "#e0765a") + sun(1550, 700, 110, "#ffb070")
        for x in (250, 480):
            s += path(f"M{x - 90} 820 C {x - 60} 700, {x - 60} 620, {x - 70} 520 L {x + 70} 520 C {x + 60} 620, {x + 60} 700, {x + 90} 820 Z",
                      fill="#6a5a6a")
            s += cloud(x - 60, 470, 0.9, "#c8b8c8", 0.7)
        for k in range(16):
            x = 700 + k * 75
            h = rnd.uniform(150, 420)
            s += rect(x, 820 - h, 62, h, fill="#2a2030")
            for j in range(int(h // 40)):
                if rnd.random() < 0.5:
                    s += rect(x + 12, 840 - h + j * 40, 12, 16, fill="#ffd27a", opacity=0.85)
        for x, y in ((500, 250), (900, 180), (1300, 300)):
            s += g(path("M-40 0 L 40 0 L 50 -6 L 40 6 L -40 6 Z M-10 0 L 10 -30 L 18 -30 L 10 0 Z M-10 6 L 10 36 L 18 36 L 10 6 Z",
                        fill="#1a1420"), transform=f"translate({x} {y}) rotate(-8)")
        s += rect(0, 820, W, 260, fill="#1a1420")
    else:           # Information: night skyline, satellites and a rising rocket
        s = sky(d, "#0a1030", "#2a3a7a")
        for _ in range(120):
            s += circle(rnd.uniform(0, W), rnd.uniform(0, 650), rnd.uniform(1, 3), fill="#ffffff", opacity=rnd.uniform(0.4, 1))
        s += circle(1600, 220, 70, fill="#e8ecf6") + circle(1630, 200, 70, fill="#2a3a7a", opacity=0.0)
        for k in range(22):
            x = k * 90
            h = rnd.uniform(200, 560)
            s += rect(x, 900 - h, 74, h, fill="#141a3a", stroke="#4a6ad0", sw=2)
            for j in range(int(h // 36)):
                if rnd.random() < 0.6:
                    s += rect(x + 10 + (j % 2) * 30, 920 - h + j * 36, 18, 10, fill="#7fe0ff", opacity=0.8)
        s += path("M300 100 C 500 60, 700 60, 900 100", stroke="#7fe0ff", sw=2, opacity=0.5)
        rk = path("M0 -60 C 16 -40, 16 -10, 14 30 L -14 30 C -16 -10, -16 -40, 0 -60 Z", fill="#e8ecf0") + \
            path("M-10 30 C -14 60, 0 90, 0 110 C 0 90, 14 60, 10 30 Z", fill="#ffb04a")
        s += g(rk, transform="translate(400 360) rotate(20)")
        s += rect(0, 900, W, 180, fill="#0a0e24")
        for x in range(0, W, 120):
            s += line(x, 960, x + 60, 960, stroke="#4a6ad0", sw=3, opacity=0.6)
    # a soft vignette so the board and bars stand out
    s += rect(0, 0, W, HH, fill=d.radial([(0, ("#000000", 0.0)), (70, ("#000000", 0.0)), (100, ("#000000", 0.35))]))
    return d.render(s)


# -------------------------------------------------------------- panels ----

def panel(w, h, title_bar=True, tone=("#3c3430", "#241e1b"), ribbon=56):
    """A dark window with a gilded inner line and star corners; with title_bar,
    a gold ribbon across the top (x 20-80 % of the width, y 2 to 2 + ribbon)
    on which the game writes the window's title in dark letters."""
    d = Doc(w, h)
    s = rect(8, 12, w - 16, h - 16, rx=26, fill="#000000", opacity=0.35)
    s += rect(6, 6, w - 12, h - 14, rx=26, fill=d.linear([(0, tone[0]), (100, tone[1])]), stroke=INK, sw=5)
    s += rect(18, 18, w - 36, h - 38, rx=18, stroke="#d9b870", sw=3, opacity=0.8)
    if title_bar:
        s += rect(w * 0.2, 2, w * 0.6, ribbon, rx=min(24, ribbon / 2 - 4), fill=d.linear([(0, "#e9c46a"), (100, "#b0822a")]),
                  stroke=INK, sw=4)
    for x, y in ((30, 30), (w - 30, 30), (30, h - 40), (w - 30, h - 40)):
        s += poly(star_points(x, y, 10, 4, 4), fill="#e9c46a", stroke=INK, sw=1.5)
    return d.render(s)


def card(w=360, h=520):
    d = Doc(w, h)
    s = rect(8, 12, w - 16, h - 16, rx=22, fill="#000000", opacity=0.35)
    s += rect(6, 6, w - 12, h - 14, rx=22, fill=d.linear([(0, "#fbf2dc"), (100, "#e6d2a6")]), stroke=INK, sw=5)
    s += rect(18, 18, w - 36, h - 38, rx=14, stroke="#a8823a", sw=2.5)
    s += rect(w / 2 - 110, 34, 220, 220, rx=18, fill="#2a2420", opacity=0.12)
    return d.render(s)


def slot_row(w=1400, h=208):
    """One save slot of the slot screen: a sunken dark plaque with a faint
    gilded line, a shade darker than the window it lies on."""
    d = Doc(w, h)
    s = rect(4, 6, w - 8, h - 8, rx=20, fill="#000000", opacity=0.3)
    s += rect(3, 3, w - 6, h - 9, rx=20, fill=d.linear([(0, "#1b1512"), (100, "#2a221e")]), stroke=INK, sw=4)
    s += rect(11, 11, w - 22, h - 25, rx=14, stroke="#d9b870", sw=2, opacity=0.45)
    return d.render(s)


def slot_row_lit(w=1400, h=208):
    """The highlight laid over a slot under the pointer: a bright gold rim."""
    d = Doc(w, h)
    s = rect(4, 4, w - 8, h - 10, rx=20, stroke="#ffd36b", sw=6)
    s += rect(11, 11, w - 22, h - 25, rx=14, stroke="#fff1c0", sw=2, opacity=0.6)
    return d.render(s)


def bottom_bar(w=1920, h=220):
    d = Doc(w, h)
    s = rect(0, 14, w, h - 14, fill=d.linear([(0, "#4a3a2e"), (100, "#221a14")]))
    s += rect(0, 8, w, 12, fill=d.linear([(0, "#e9c46a"), (100, "#9a6a20")]))
    s += line(0, 8, w, 8, stroke=INK, sw=4) + line(0, 20, w, 20, stroke=INK, sw=3)
    for x in range(40, w, 160):
        s += circle(x, 14, 4, fill="#fff1a0", stroke=INK, sw=1.2)
    return d.render(s)


def slot_frame():
    d = Doc(128, 128)
    s = rect(6, 6, 116, 116, rx=20, fill="#000000", opacity=0.3, stroke="#d9b870", sw=4)
    return d.render(s)


def tooltip(w=480, h=240):
    d = Doc(w, h)
    s = rect(6, 8, w - 12, h - 12, rx=16, fill="#000000", opacity=0.3)
    s += rect(4, 4, w - 8, h - 12, rx=16, fill="#2c2522", opacity=0.95, stroke="#d9b870", sw=3)
    return d.render(s)


def hero_empty():
    d = Doc(128, 128)
    s = circle(64, 64, 56, fill="#000000", opacity=0.3) + circle(64, 64, 56, stroke="#d9b870", sw=4, stroke_dasharray="10 7")
    s += path("M64 30 C 50 30, 44 42, 46 54 C 48 64, 56 70, 64 70 C 72 70, 80 64, 82 54 C 84 42, 78 30, 64 30 Z "
              "M34 104 C 36 84, 48 76, 64 76 C 80 76, 92 84, 94 104 Z", fill="#d9b870", opacity=0.45)
    return d.render(s)
