#!/usr/bin/env python3
"""Draws the two pages of the battle's help window from the game's own pictures.

    python3 tools/artsheet/pictures/help_pages.py

reads the block, bar, skill, hero, technology and era pictures under
assets/Pictures (run make_pictures.py first when those change) and writes

- assets/UI/GameHelp/help_page_1.svg: moving, swapping and combining blocks,
  and what food, industry and culture do;
- assets/UI/GameHelp/help_page_2.svg: technologies and eras, skills, heroes,
  winning and losing;
- assets/UI/GameHelp/help_captions.json: the captions of both pages in Chinese
  and English, with the plate each one is written on.

The pages are 1920 x 1080 units (the help window shows them at 1.7768 : 1).
SDL_image draws no SVG text, so the captions are labels the game lays over the
plates; the plates and the captions come from the same table below.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svgkit import circle, g, path, rect, write  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))
PICTURES = os.path.join(ASSETS, "Pictures")
W, H = 1920, 1080

GOLD = "#d9b86a"
PLATE = "#1d1816"
PANEL = "#3a302a"
PANEL_EDGE = "#8a7350"
CELL = "#6f9a4a"
CELL_EDGE = "#4d7233"
ARROW = "#ffd54a"

_uid = [0]


def picture(rel, x, y, w, h):
    """The picture at Pictures/rel drawn into the box (x, y, w, h), its ids made unique."""
    with open(os.path.join(PICTURES, rel), encoding="utf-8") as f:
        text = f.read()
    head = re.search(r"<svg[^>]*>", text)
    vb = re.search(r'viewBox="([-\d.]+) ([-\d.]+) ([\d.]+) ([\d.]+)"', head.group(0))
    vw, vh = float(vb.group(3)), float(vb.group(4))
    body = text[head.end():text.rindex("</svg>")]
    _uid[0] += 1
    prefix = f"p{_uid[0]}_"
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
    s = min(w / vw, h / vh)
    ox, oy = x + (w - vw * s) / 2, y + (h - vh * s) / 2
    return g(body, transform=f"translate({ox:.1f} {oy:.1f}) scale({s:.4f})")


def cell(x, y, size=150, dashed=False):
    if dashed:
        return rect(x + 6, y + 6, size - 12, size - 12, fill="#5b7d3c", stroke=ARROW, sw=5, rx=18, opacity=0.9)
    return rect(x + 6, y + 6, size - 12, size - 12, fill=CELL, stroke=CELL_EDGE, sw=4, rx=18)


def arrow(x1, y1, x2, y2, bend=0, both=False, width=12):
    """A thick arrow from (x1, y1) to (x2, y2), bowed up by bend units."""
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2 - bend
    body = path(f"M{x1} {y1} Q{mx} {my} {x2} {y2}", stroke=ARROW, sw=width)

    def head(tx, ty, fx, fy):
        dx, dy = tx - fx, ty - fy
        n = (dx * dx + dy * dy) ** 0.5 or 1
        dx, dy = dx / n, dy / n
        px, py = -dy, dx
        size = width * 2.6
        pts = [(tx + dx * size * 0.4, ty + dy * size * 0.4), (tx - dx * size + px * size * 0.75, ty - dy * size + py * size * 0.75),
               (tx - dx * size - px * size * 0.75, ty - dy * size - py * size * 0.75)]
        return path("M" + " L".join(f"{a:.1f} {b:.1f}" for a, b in pts) + " Z", fill=ARROW)

    body += head(x2, y2, mx, my)
    if both:
        body += head(x1, y1, mx, my)
    return body


def cross(cx, cy, r):
    return (path(f"M{cx - r} {cy - r} L{cx + r} {cy + r} M{cx + r} {cy - r} L{cx - r} {cy + r}",
                 stroke="#d8402c", sw=22))


def panel(x, y, w, h):
    return rect(x, y, w, h, fill=PANEL, stroke=PANEL_EDGE, sw=4, rx=26)


def page_frame(captions):
    """Background, frame and a plate under every caption."""
    # The page is shown on a dark veil: no square corners outside the rounded frame.
    body = rect(14, 14, W - 28, H - 28, fill="#2a221e", rx=30)
    body += rect(14, 14, W - 28, H - 28, fill="none", stroke=GOLD, sw=6, rx=30)
    for c in captions:
        x, y, w, h = c["box"]
        body += rect(x - 14, y - 8, w + 28, h + 16, fill=PLATE, stroke="#6e5b3e", sw=3, rx=16)
    return body


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f"{body}</svg>\n")


# Captions: box (x, y, width, height) in page units from the top left, the largest font size, both texts.
PAGE_ONE_CAPTIONS = [
    {"box": [660, 40, 600, 80], "size": 56, "zh": "怎样玩", "en": "How to play"},
    {"box": [70, 500, 520, 120], "size": 34,
     "zh": "移动：把方块拖到可及范围内的空格", "en": "Move: drag a block to an empty cell within its reach"},
    {"box": [700, 500, 520, 120], "size": 34,
     "zh": "交换：拖到另一个方块上，两块互换", "en": "Swap: drop it on another block and the two change places"},
    {"box": [1330, 500, 520, 120], "size": 34,
     "zh": "合成：三个以上同种同级的方块相连，合成高一级", "en": "Combine: three or more alike blocks that touch become one of the next level"},
    {"box": [270, 700, 320, 250], "size": 32,
     "zh": "粮食：每次移动都会消耗，低于零太久就失败", "en": "Food: every move eats some; below zero too long and the game is lost"},
    {"box": [900, 700, 320, 250], "size": 32,
     "zh": "工业：用来施展技能", "en": "Industry: pays for skills"},
    {"box": [1530, 700, 320, 250], "size": 32,
     "zh": "文化：积累起来研究新科技", "en": "Culture: adds up to new technologies"},
]

PAGE_TWO_CAPTIONS = [
    {"box": [660, 40, 600, 80], "size": 56, "zh": "文明的进程", "en": "Leading a civilisation"},
    {"box": [80, 440, 820, 110], "size": 32,
     "zh": "科技与时代：文化足够时点击文化栏选择科技；回合推进时代，棋盘随之扩大",
     "en": "Technologies and eras: click the culture slot when it glows to choose one; the turns bring new eras and a bigger board"},
    {"box": [1020, 440, 820, 110], "size": 32,
     "zh": "技能：把技能从底栏拖到方块上，花费工业",
     "en": "Skills: drag a skill from the bar onto a block; it costs industry"},
    {"box": [80, 860, 820, 100], "size": 32,
     "zh": "英雄（英雄模式）：每个时代选一位英雄，拖到棋盘上作用于周围的格子",
     "en": "Heroes (Hero Mode): pick one each era and drag it onto the board to act on the cells around it"},
    {"box": [1020, 860, 390, 100], "size": 32,
     "zh": "胜利：研究出最后一项科技", "en": "Win: discover the last technology"},
    {"box": [1450, 860, 390, 100], "size": 32,
     "zh": "失败：粮食长期低于零", "en": "Lose: food stays below zero"},
]


def page_one():
    c = PAGE_ONE_CAPTIONS
    body = page_frame([])
    for x in (40, 670, 1300):
        body += panel(x, 150, 580, 500)
    body += page_frame_plates(c)
    # Move: a block and the empty cell it goes to.
    for i in range(3):
        for j in range(2):
            body += cell(105 + 150 * i, 185 + 150 * j, dashed=(i == 2 and j == 1))
    body += picture("Blocks/block_00.svg", 117, 347, 126, 126)
    body += arrow(180, 330, 480, 400, bend=120)
    # Swap: two blocks change places.
    for i in range(3):
        body += cell(735 + 150 * i, 300)
    body += picture("Blocks/block_16.svg", 747, 312, 126, 126)
    body += picture("Blocks/block_64.svg", 1047, 312, 126, 126)
    body += arrow(810, 290, 1110, 290, bend=110, both=True)
    # Combine: three alike blocks, then one of the next level.
    for i in range(2):
        for j in range(2):
            body += cell(1330 + 130 * i, 200 + 130 * j, size=130)
    for (i, j) in ((0, 0), (1, 1), (0, 1)):
        body += picture("Blocks/block_16.svg", 1340 + 130 * i, 210 + 130 * j, 110, 110)
    body += arrow(1605, 330, 1680, 330, width=14)
    body += cell(1700, 255, size=150)
    body += picture("Blocks/block_17.svg", 1712, 267, 126, 126)
    # The three resources with the bar's icons.
    for n, x in ((72, 40), (73, 670), (74, 1300)):
        body += panel(x, 680, 580, 290)
        body += rect(x + 30, 740, 170, 170, fill="none", stroke=GOLD, sw=4, rx=24)
        body += picture(f"Blocks/block_{n}.svg", x + 45, 755, 140, 140)
    body += page_frame_plates(c[4:])
    return svg(body)


def page_frame_plates(captions):
    body = ""
    for cap in captions:
        x, y, w, h = cap["box"]
        body += rect(x - 14, y - 8, w + 28, h + 16, fill=PLATE, stroke="#6e5b3e", sw=3, rx=16)
    return body


def page_two():
    c = PAGE_TWO_CAPTIONS
    body = page_frame([])
    for (x, y, h) in ((40, 150, 430), (980, 150, 430), (40, 600, 390), (980, 600, 390)):
        body += panel(x, y, 900, h)
    body += page_frame_plates(c)
    # Technologies lead to a new era.
    for k, n in enumerate((1, 5, 12)):
        body += picture(f"Techs/tech_{n:02d}.svg", 90 + 130 * k, 200, 120, 120)
    body += picture("Blocks/block_74.svg", 160, 330, 90, 90)
    body += arrow(480, 270, 540, 270, width=12)
    body += rect(556, 176, 328, 188, fill="none", stroke=GOLD, sw=5, rx=10)
    body += picture("Eras/era_2.svg", 560, 180, 320, 180)
    # A skill from the bar onto a block.
    for k, n in enumerate((48, 52, 70)):
        body += picture("Panels/slot_frame.svg", 1030 + 130 * k, 260, 120, 120)
        body += picture(f"Blocks/block_{n}.svg", 1042 + 130 * k, 272, 96, 96)
    body += picture("Blocks/block_73.svg", 1060, 180, 60, 60)
    body += arrow(1230, 250, 1600, 270, bend=90)
    body += cell(1610, 230, size=160)
    body += picture("Blocks/block_00.svg", 1624, 244, 132, 132)
    # A hero onto the board, acting on the cells around it.
    for k, n in enumerate((0, 5)):
        body += picture("Panels/slot_frame.svg", 90 + 150 * k, 680, 130, 130)
        body += picture(f"Heroes/hero_{n:02d}.svg", 100 + 150 * k, 690, 110, 110)
    for i in range(3):
        for j in range(2):
            body += cell(520 + 110 * i, 625 + 110 * j, size=110)
    body += rect(512, 617, 346, 236, fill="none", stroke=ARROW, sw=6, rx=14)
    body += picture("Heroes/hero_00.svg", 640, 635, 90, 90)
    body += arrow(280, 670, 630, 675, bend=70)
    # Winning and losing.
    body += picture("Effects/rocket_tower.svg", 1080, 615, 260, 230)
    body += picture("Effects/rocket.svg", 1240, 625, 120, 210)
    body += picture("Blocks/block_72.svg", 1560, 650, 180, 180)
    body += cross(1650, 740, 80)
    return svg(body)


def main():
    out = os.path.join(ASSETS, "UI", "GameHelp")
    write(out, "help_page_1.svg", page_one())
    write(out, "help_page_2.svg", page_two())
    captions = {"pages": [PAGE_ONE_CAPTIONS, PAGE_TWO_CAPTIONS]}
    write(out, "help_captions.json", json.dumps(captions, indent=1, ensure_ascii=False) + "\n")
    print("help pages: 2")


if __name__ == "__main__":
    main()
