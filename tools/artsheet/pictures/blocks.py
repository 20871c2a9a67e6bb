"""The board's picture sheet: one SVG per sheet index."""
import emblems as E
import tiles as T
from svgkit import INK, Doc, circle, g, line, path, poly, rect

INDEX = {}   # sheet index -> (file, meaning)


def culture_tile(land, level, style=None):
    d = Doc()
    shape = T.SHAPE_OF["culture"]
    if level >= 4:
        # The grand buildings stand on their own style; the ground shows the style's land.
        land = style
    L = T.LANDS[land]
    s = T.base(d, shape, *L["sky"])
    s += T.ground(d, shape, land)
    s += T.medallion(d, "culture", level)
    s += T.place(E.culture_emblem(d, level, style or 1), T.level_scale(level))
    s += T.frame(shape, T.KIND_COLOUR["culture"])
    s += T.pips("culture", level)
    return d.render(s)


def food_tile(land, level):
    d = Doc()
    shape = T.SHAPE_OF["food"]
    if land == 0:
        s = T.base(d, shape, "#fff2c8", "#f0c66e")
        s += T.medallion(d, "food", level)
        s += T.place(E.cornucopia(d), 1.0)
    else:
        L = T.LANDS[land]
        s = T.base(d, shape, *L["sky"])
        s += T.ground(d, shape, land)
        s += T.medallion(d, "food", level)
        s += T.place(E.food_emblem(d, land, level), T.level_scale(level))
    s += T.frame(shape, T.KIND_COLOUR["food"])
    s += T.pips("food", level)
    return d.render(s)


def industry_tile(level):
    d = Doc()
    shape = T.SHAPE_OF["industry"]
    s = T.base(d, shape, "#d3d9df", "#8996a2")
    # tread-plate marks
    for x in range(18, 118, 16):
        for y in range(34, 118, 16):
            s += line(x - 3, y + 3, x + 3, y - 3, stroke="#ffffff", sw=1.6, opacity=0.35)
    s += T.medallion(d, "industry", level)
    s += T.place(E.industry_emblem(d, level), T.level_scale(level))
    s += T.frame(shape, T.KIND_COLOUR["industry"])
    s += T.pips("industry", level)
    s += T.rivets([(15, 15), (113, 15), (15, 113), (113, 113)])
    return d.render(s)


def build(out):
    files = {}
    for land in range(1, 5):
        for level in range(1, 4):
            files[4 * (land - 1) + level - 1] = (culture_tile(land, level), f"culture level {level}, land {land}")
    for style in (1, 2):
        files[4 * style - 1] = (culture_tile(style, 4, style), f"culture level 4, style {style}")
        files[4 * style + 7] = (culture_tile(style, 5, style), f"culture level 5 and higher, style {style}")
    for land in range(1, 5):
        for level in range(1, 5):
            files[4 * land + 11 + level] = (food_tile(land, level), f"food level {level}, land {land}")
    files[69] = (food_tile(0, 5), "food level 5 and higher")
    for level in range(1, 6):
        files[63 + level] = (industry_tile(level), f"industry level {level}")
    return build_more(files)


# ---------------------------------------------------------------- others ----
import math  # noqa: E402
import hazards as H  # noqa: E402
import monuments as M  # noqa: E402
import skills as S  # noqa: E402
from svgkit import ellipse, star_points  # noqa: E402


def wonder_tile(i):
    d = Doc()
    shape = T.SHAPE_OF["wonder"]
    s = T.base(d, shape, "#fff4c8", "#f2b760")
    glow = d.radial([(0, ("#ffffff", 0.95)), (100, ("#ffffff", 0.0))], cx="50%", cy="45%", r="50%")
    s += circle(64, 58, 50, fill=glow)
    # sun rays
    for k in range(12):
        a = math.radians(k * 30 + 15)
        s += poly([(64 + 14 * math.cos(a - 0.12), 58 + 14 * math.sin(a - 0.12)), (64 + 62 * math.cos(a), 58 + 62 * math.sin(a)),
                   (64 + 14 * math.cos(a + 0.12), 58 + 14 * math.sin(a + 0.12))], fill="#ffffff", opacity=0.35)
    ground = T.clip([(0, 98), (40, 95), (90, 97), (128, 94), (128, 128), (0, 128)], T.outline_polygon(shape, 1.5))
    s += poly(ground, fill=d.linear([(0, "#d9b877"), (100, "#a88446")]))
    s += T.place(M.WONDERS[i](d), 1.28, 64, 60)
    s += T.frame(shape, T.KIND_COLOUR["wonder"])
    # gilded corner stars mark a wonder at a glance
    for x, y in ((17, 17), (111, 17), (17, 111), (111, 111)):
        s += poly(star_points(x, y, 7, 3, 4, -90), fill="#fff1a0", stroke=INK, sw=1.3)
    return d.render(s)


def beast_tile(land):
    d = Doc()
    shape = T.SHAPE_OF["beast"]
    L = T.LANDS[land]
    s = T.base(d, shape, *L["sky"])
    s += T.ground(d, shape, land)
    s += poly(star_points(64, 62, 46, 34, 12, -90), fill="#5a140e", stroke=INK, sw=2, opacity=0.9)
    s += circle(64, 62, 34, fill=d.radial([(0, "#d8563a"), (100, "#7a1c12")]), stroke=INK, sw=2)
    s += T.place(H.BEASTS[land - 1](d), 0.98, 64, 62)
    # claw marks across the top-left corner
    for k in range(3):
        s += path(f"M{14 + k * 8} {34 - k * 2} C {20 + k * 8} {26 - k * 2}, {26 + k * 8} {20 - k * 2}, {32 + k * 8} {12 - k * 2}",
                  stroke="#3a0a06", sw=3.5, opacity=0.85)
    s += T.frame(shape, T.KIND_COLOUR["beast"])
    return d.render(s)


def war_tile(era):
    d = Doc()
    shape = T.SHAPE_OF["war"]
    s = T.base(d, shape, "#6a1a14", "#2a0c08")
    # flames along the foot, kept between the hollow corners
    for k in range(5):
        x = 36 + k * 14
        h = 20 + (k % 2) * 10
        s += path(f"M{x - 9} 121 C {x - 9} {121 - h * 0.6}, {x - 2} {121 - h * 0.7}, {x} {121 - h} "
                  f"C {x + 2} {121 - h * 0.7}, {x + 9} {121 - h * 0.6}, {x + 9} 121 Z", fill="#e0601e", opacity=0.85)
    s += T.place(H.WARS[era](d), 1.15, 64, 62)
    s += T.frame(shape, T.KIND_COLOUR["war"])
    return d.render(s)


def bomb_tile(i):
    d = Doc()
    shape = T.SHAPE_OF["bomb"]
    s = g(path(T.outline(shape), fill="#000000"), transform="translate(0 3)", opacity=0.28)
    s += path(T.outline(shape), fill="#f2cc1e")
    outer = T.outline_polygon(shape, 0.5)
    for k in range(-8, 9):
        x = k * 18
        stripe = T.clip([(x, 0), (x + 9, 0), (x + 9 + 128, 128), (x + 128, 128)], outer)
        if stripe:
            s += poly(stripe, fill="#1e1a14")
    s += path(T.outline(shape, 13), fill=d.radial([(0, "#8a7a6a"), (100, "#3e342c")], cx="50%", cy="55%", r="60%"),
              stroke=INK, sw=2.5)
    s += T.place(H.BOMBS[i](d), 0.95, 64, 64)
    s += path(T.outline(shape, 0.5), stroke=INK, sw=3)
    return d.render(s)


def skill_badge(n):
    d = Doc()
    s = circle(64, 67, 56, fill="#000000", opacity=0.28)
    s += circle(64, 64, 57, fill=d.linear([(0, "#3f8f9f"), (100, "#173f4a")]), stroke=INK, sw=3)
    s += circle(64, 64, 47, fill=d.radial([(0, "#ffffff"), (100, "#a9d6dd")], cx="45%", cy="40%", r="60%"), stroke=INK, sw=2.5)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        s += circle(64 + 52 * math.cos(a), 64 + 52 * math.sin(a), 2.2, fill="#d8f2f5", stroke=INK, sw=0.8)
    s += T.place(S.SKILL_EMBLEMS[n][0](d), 1.12, 64, 64)
    return d.render(s)


def skill_tile(kind, level):
    """The skill-made blocks (gathering food, gathering culture) are tiles of their kind."""
    d = Doc()
    shape = T.SHAPE_OF[kind]
    top, bottom = ("#e6fbf6", "#8fd3c4")
    s = T.base(d, shape, top, bottom)
    s += T.medallion(d, kind, level)
    s += T.place(S.gather(d, kind), 1.0)
    em = E.food_emblem(d, 1, 2) if kind == "food" else E.book(d)
    s += T.place(em, 0.66)
    s += T.frame(shape, T.KIND_COLOUR[kind])
    s += path(T.outline(shape, 9), stroke="#1f6f7f", sw=2, stroke_dasharray="6 4")
    s += T.pips(kind, level)
    return d.render(s)


def resource_icon(kind):
    d = Doc()
    s = circle(64, 66, 50, fill="#000000", opacity=0.25)
    col = {"food": "#c07a1e", "industry": "#4f6272", "culture": "#6a4a9e"}[kind]
    s += circle(64, 64, 52, fill=col, stroke=INK, sw=3)
    s += circle(64, 64, 44, fill=d.radial([(0, "#ffffff"), (100, T.MEDAL_LIGHT[kind])]), stroke=INK, sw=2)
    if kind == "food":
        em = E.wheat_stalk(d, -24, 0.9, -3) + E.wheat_stalk(d, 24, 0.9, 3) + E.wheat_stalk(d, 0, 1.0, 0, -2, leaves=False) + \
            rect(-9, 14, 18, 7, rx=2, fill="#c0392b", stroke=INK, sw=2)
    elif kind == "industry":
        em = E.gears(d)
    else:
        em = E.book(d)
    s += T.place(em, 1.15, 64, 64)
    return d.render(s)


def build_more(files):
    for land in range(1, 5):
        files[31 + land] = (beast_tile(land), f"beast on land {land} ({H.BEAST_NAMES[land - 1]})")
    for era in range(6):
        files[36 + era] = (war_tile(era), f"war in era index {era} ({H.WAR_NAMES[era]})")
    for i in range(6):
        files[42 + i] = (bomb_tile(i), f"bomb site variant {i + 1} ({H.BOMB_NAMES[i]})")
    for n in range(1, 17):
        if n == 8:
            files[55] = (skill_tile("food", 2), "skill 8 icon; also the gathering food block it makes (level 2)")
        elif n == 14:
            files[61] = (skill_tile("culture", 4), "skill 14 icon; also the gathering culture block it makes (level 4)")
        else:
            files[47 + n] = (skill_badge(n), f"skill {n} icon ({S.SKILL_EMBLEMS[n][1]})")
    files[70] = (skill_badge(0), f"skill 0 icon ({S.SKILL_EMBLEMS[0][1]})")
    files[72] = (resource_icon("food"), "food resource icon")
    files[73] = (resource_icon("industry"), "industry resource icon")
    files[74] = (resource_icon("culture"), "culture resource icon")
    for i in range(16):
        meaning = f"wonder level {i}" if i < 15 else "wonder level 15 and higher"
        files[80 + i] = (wonder_tile(i), f"{meaning} ({M.WONDER_NAMES[i]})")
    return files
