"""The board tile: its outline by kind, the land's ground, the level marks.

A tile's silhouette tells its kind (cut corners for culture, soft round
corners for food, a riveted plate for industry, a gilded frame for wonders,
a claw-marked frame for beasts, hollow corners for wars, a hazard-striped
frame for bomb sites); the ground strip at its foot tells the land; the pips
along the top and the rings around the emblem tell the level.
"""
import math
from svgkit import INK, Doc, circle, el, fmt, g, line, path, poly, rect, star_points

X0, Y0, X1, Y1 = 6, 6, 122, 122
CX, CY = 64, 63          # centre of the emblem

# Land palettes: sky at the top of the tile, ground at its foot.
LANDS = {
    1: dict(name="plains", sky=("#e4f3c4", "#a9d27a"), ground="#5f9a3e", ground2="#7fbf52"),
    2: dict(name="highlands", sky=("#ece1cc", "#c4ad88"), ground="#76685a", ground2="#f4f1ea"),
    3: dict(name="coast", sky=("#d6f0f7", "#93cde2"), ground="#2e7aa6", ground2="#e9f8ff"),
    4: dict(name="desert", sky=("#fbeec2", "#efcc84"), ground="#c98f3e", ground2="#e7b35f"),
}

KIND_COLOUR = {
    "culture": "#6a4a9e", "food": "#c07a1e", "industry": "#4f6272", "wonder": "#c89b2c",
    "beast": "#7a2e1e", "war": "#8e1b1b", "bomb": "#e8c21a", "skilltile": "#1f6f7f",
}
MEDAL_LIGHT = {"culture": "#f1e9ff", "food": "#fff3d6", "industry": "#eef3f7", "skilltile": "#e6f7f8"}

SHAPE_OF = {"culture": "chamfer", "food": "round", "industry": "plate", "wonder": "round14",
            "beast": "round14", "war": "hollow", "bomb": "plate", "skilltile": "round"}


def outline(shape, inset=0.0):
    """Closed outline of a tile shape, shrunk by `inset` units."""
    x0, y0, x1, y1 = X0 + inset, Y0 + inset, X1 - inset, Y1 - inset
    if shape == "chamfer":
        c = max(2.0, 20 - inset * 0.6)
        return (f"M{fmt(x0 + c)} {fmt(y0)} L{fmt(x1 - c)} {fmt(y0)} L{fmt(x1)} {fmt(y0 + c)} L{fmt(x1)} {fmt(y1 - c)} "
                f"L{fmt(x1 - c)} {fmt(y1)} L{fmt(x0 + c)} {fmt(y1)} L{fmt(x0)} {fmt(y1 - c)} L{fmt(x0)} {fmt(y0 + c)} Z")
    if shape == "hollow":
        r = max(2.0, 18 - inset)
        return (f"M{fmt(x0 + r)} {fmt(y0)} L{fmt(x1 - r)} {fmt(y0)} A{fmt(r)} {fmt(r)} 0 0 0 {fmt(x1)} {fmt(y0 + r)} "
                f"L{fmt(x1)} {fmt(y1 - r)} A{fmt(r)} {fmt(r)} 0 0 0 {fmt(x1 - r)} {fmt(y1)} L{fmt(x0 + r)} {fmt(y1)} "
                f"A{fmt(r)} {fmt(r)} 0 0 0 {fmt(x0)} {fmt(y1 - r)} L{fmt(x0)} {fmt(y0 + r)} "
                f"A{fmt(r)} {fmt(r)} 0 0 0 {fmt(x0 + r)} {fmt(y0)} Z")
    r = {"round": 24, "plate": 8, "round14": 14}[shape] - inset
    r = max(r, 2.0)
    return (f"M{fmt(x0 + r)} {fmt(y0)} L{fmt(x1 - r)} {fmt(y0)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x1)} {fmt(y0 + r)} "
            f"L{fmt(x1)} {fmt(y1 - r)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x1 - r)} {fmt(y1)} L{fmt(x0 + r)} {fmt(y1)} "
            f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x0)} {fmt(y1 - r)} L{fmt(x0)} {fmt(y0 + r)} "
            f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x0 + r)} {fmt(y0)} Z")


def outline_polygon(shape, inset=0.0, steps=6):
    """The same outline as points (convex shapes only), for clipping."""
    x0, y0, x1, y1 = X0 + inset, Y0 + inset, X1 - inset, Y1 - inset
    if shape == "chamfer":
        c = max(2.0, 20 - inset * 0.6)
        return [(x0 + c, y0), (x1 - c, y0), (x1, y0 + c), (x1, y1 - c), (x1 - c, y1), (x0 + c, y1), (x0, y1 - c), (x0, y0 + c)]
    r = {"round": 24, "plate": 8, "round14": 14, "hollow": 4}[shape] - inset
    r = max(r, 1.0)
    pts = []
    for (cx, cy, a0) in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def clip(subject, clipper):
    """Sutherland-Hodgman: `subject` polygon clipped to the convex `clipper` (clockwise in screen space)."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p1, p2, a, b):
        dx, dy = p2[0] - p1[0], p2[1] - p1[1]
        ex, ey = b[0] - a[0], b[1] - a[1]
        den = dx * ey - dy * ex
        if abs(den) < 1e-9:
            return p2
        t = ((a[0] - p1[0]) * ey - (a[1] - p1[1]) * ex) / den
        return (p1[0] + t * dx, p1[1] + t * dy)

    out = subject
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(cross(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(cross(s, e, a, b))
            s = e
    return out


def ground_profile(land):
    """Top edge of the ground strip, as points from left to right (y down)."""
    pts = []
    n = 48
    for i in range(n + 1):
        x = X0 - 2 + (X1 - X0 + 4) * i / n
        t = (x - X0) / (X1 - X0)
        if land == 1:      # rolling hills
            y = 94 - 8 * math.sin(t * math.pi * 2.2 + 0.6) ** 2
        elif land == 2:    # sharp peaks
            peaks = [(0.18, 76), (0.5, 70), (0.82, 78)]
            y = 108
            for px, py in peaks:
                y = min(y, py + abs(t - px) * 150)
        elif land == 3:    # waves
            y = 95 + 4 * math.sin(t * math.pi * 6)
        else:              # dunes, steep on one side
            ph = (t * 2.2) % 1.0
            y = 98 - (13 * (ph / 0.7) if ph < 0.7 else 13 * (1 - (ph - 0.7) / 0.3))
        pts.append((x, y))
    return pts


def ground(d, shape, land, clip_shape=None):
    """The land's ground strip at the tile's foot, clipped to the tile."""
    L = LANDS[land]
    clipper = outline_polygon(clip_shape or shape, 1.5, 8)
    prof = ground_profile(land)
    poly_pts = prof + [(X1 + 2, Y1 + 2), (X0 - 2, Y1 + 2)]
    body = poly_pts and clip(poly_pts, clipper)
    fill = d.linear([(0, L["ground"]), (100, shade(L["ground"], 0.7))])
    s = poly(body, fill=fill)
    if land == 1:      # grass tufts
        for x in (26, 58, 94):
            y = [p for p in prof if p[0] >= x][0][1]
            s += path(f"M{x - 4} {fmt(y + 3)} L {x - 2} {fmt(y - 4)} L {x} {fmt(y + 2)} L {x + 3} {fmt(y - 5)} L {x + 5} {fmt(y + 3)}",
                      fill=L["ground2"], stroke=shade(L["ground"], 0.6), sw=1.2)
    elif land == 2:    # snow caps
        for px, py in [(0.18, 76), (0.5, 70), (0.82, 78)]:
            x = X0 + px * (X1 - X0)
            caps = clip([(x, py), (x + 6, py + 9), (x + 2, py + 7), (x - 1, py + 10), (x - 6, py + 9)], clipper)
            if caps:
                s += poly(caps, fill=L["ground2"])
    elif land == 3:    # foam lines
        for yy in (104, 113):
            seg = [(x, yy + 2.5 * math.sin(x / 6.0)) for x in range(20, 110, 4)]
            s += path("M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in seg), stroke=L["ground2"], sw=2,
                      opacity=0.8)
    else:              # ripples
        for yy in (105, 113):
            s += path(f"M30 {yy} C 44 {yy - 3}, 58 {yy - 3}, 70 {yy}", stroke=L["ground2"], sw=2)
            s += path(f"M76 {yy + 2} C 86 {yy - 1}, 96 {yy - 1}, 104 {yy + 2}", stroke=L["ground2"], sw=2)
    return s


def shade(hexcol, f):
    hexcol = hexcol.lstrip("#")
    r, gg, b = (int(hexcol[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, gg, b = (int(c * f) for c in (r, gg, b))
    else:
        r, gg, b = (int(c + (255 - c) * (f - 1)) for c in (r, gg, b))
    return f"#{r:02x}{gg:02x}{b:02x}"


def pips(kind, level):
    """Level marks along the top: diamonds (culture), dots (food), squares (industry)."""
    n = max(1, min(level, 5))
    gap = 14
    w = n * gap + 6
    s = rect(64 - w / 2, 12, w, 15, rx=7.5, fill="#1e1410", opacity=0.75)
    for i in range(n):
        x = 64 - (n - 1) * gap / 2 + i * gap
        if kind == "culture":
            s += poly([(x, 13.5), (x + 5.5, 19.5), (x, 25.5), (x - 5.5, 19.5)], fill="#fff0b8", stroke="#fff8e0", sw=0.8)
        elif kind == "industry":
            s += rect(x - 4.5, 15, 9, 9, fill="#fff0b8", stroke="#fff8e0", sw=0.8)
        else:
            s += circle(x, 19.5, 5, fill="#fff0b8", stroke="#fff8e0", sw=0.8)
    return s


def medallion(d, kind, level):
    """The disc behind the emblem; its rings and studs grow with the level."""
    col = KIND_COLOUR[kind]
    s = ""
    if level >= 5:
        rays = []
        for i in range(16):
            a = math.radians(i * 22.5)
            b1, b2 = a - 0.09, a + 0.09
            rays.append(poly([(CX + 30 * math.cos(b1), CY + 30 * math.sin(b1)), (CX + 47 * math.cos(a), CY + 47 * math.sin(a)),
                              (CX + 30 * math.cos(b2), CY + 30 * math.sin(b2))], fill="#ffe27a", stroke=INK, sw=1.2))
        s += "".join(rays)
    light = d.radial([(0, "#ffffff"), (100, MEDAL_LIGHT.get(kind, "#ffffff"))], cx="45%", cy="40%", r="60%")
    if level >= 2:
        ring_w = {2: 3.5, 3: 6, 4: 6, 5: 7}[min(level, 5)]
        s += circle(CX, CY, 32 + ring_w / 2, fill=col, stroke=INK, sw=2)
        if level >= 3:
            s += circle(CX, CY, 32 + ring_w / 2, stroke="#ffffff", sw=1, opacity=0.5)
    s += circle(CX, CY, 31, fill=light, stroke=INK, sw=2, opacity=0.93)
    if level >= 4:
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            rr = 32 + {4: 3, 5: 3.5}[min(level, 5)]
            s += circle(CX + rr * math.cos(a), CY + rr * math.sin(a), 2.4, fill="#ffe27a", stroke=INK, sw=1)
    return s


def frame(shape, colour):
    s = path(outline(shape, 3.5), stroke=colour, sw=5)
    s += path(outline(shape, 6.5), stroke=INK, sw=1.2, opacity=0.6)
    s += path(outline(shape, 0.5), stroke=INK, sw=3)
    return s


def base(d, shape, top, bottom):
    """Drop shadow and background of a tile."""
    s = g(path(outline(shape), fill="#000000"), transform="translate(0 3)", opacity=0.28)
    s += path(outline(shape), fill=d.linear([(0, top), (100, bottom)]))
    return s


def rivets(positions, r=3.5):
    s = ""
    for x, y in positions:
        s += circle(x, y, r, fill="#d9dee3", stroke=INK, sw=1.3) + circle(x - 1, y - 1, 1.2, fill="#ffffff")
    return s


def place(emblem, scale, cx=CX, cy=CY):
    return g(emblem, transform=f"translate({cx} {cy}) scale({scale})")


def level_scale(level):
    return {1: 0.74, 2: 0.8, 3: 0.86, 4: 0.92, 5: 0.98}[min(level, 5)]
