"""Small helpers for writing the game's SVG pictures.

Everything written here must render in SDL_image's SVG reader: plain shapes,
paths, groups with transforms and opacity, and gradients whose coordinates are
percentages (bare fractions would be read as user units and come out flat).
No text, styles, filters, masks, patterns or clip paths.
"""
import math
import os

INK = "#2a1d16"        # outline colour shared by every emblem
INK_W = 3              # outline width at the 128-unit base size


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>\n"


def g(body, transform=None, opacity=None, **kw):
    return f"<g {attrs(transform=transform, opacity=opacity, **kw)}>\n{body}</g>\n"


def path(d, fill="none", stroke=None, sw=None, **kw):
    return el("path", d=d, fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin="round" if stroke else None,
              stroke_linecap="round" if stroke else None, **kw)


def circle(cx, cy, r, fill="none", stroke=None, sw=None, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=None, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=sw, **kw)


def rect(x, y, w, h, fill="none", stroke=None, sw=None, rx=None, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke,
              stroke_width=sw, stroke_linejoin="round" if stroke else None, **kw)


def poly(points, fill="none", stroke=None, sw=None, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return el("polygon", points=pts, fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin="round" if stroke else None, **kw)


def line(x1, y1, x2, y2, stroke=INK, sw=INK_W, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw,
              stroke_linecap="round", **kw)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear_path(cx, cy, r_out, r_in, teeth, hole=0):
    """A cog outline (with an optional hole, drawn even-odd)."""
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, r in ((-0.30, r_in), (-0.18, r_out), (0.18, r_out), (0.30, r_in)):
            pts.append((cx + r * math.cos(a + da * step * 1.6), cy + r * math.sin(a + da * step * 1.6)))
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z"
    if hole:
        d += f" M{fmt(cx + hole)} {fmt(cy)} A{fmt(hole)} {fmt(hole)} 0 1 0 {fmt(cx - hole)} {fmt(cy)}" \
             f" A{fmt(hole)} {fmt(hole)} 0 1 0 {fmt(cx + hole)} {fmt(cy)} Z"
    return d


class Doc:
    """One SVG document: collects gradient definitions and the body."""

    def __init__(self, w=128, h=128):
        self.w, self.h = w, h
        self.defs = []
        self.count = 0

    def _id(self):
        self.count += 1
        return f"g{self.count}"

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%", user=None):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        if user:
            x1, y1, x2, y2 = user
        s = "".join(self._stop(o, c) for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"{units}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx="50%", cy="50%", r="50%", fx=None, fy=None):
        gid = self._id()
        s = "".join(self._stop(o, c) for o, c in stops)
        f = f' fx="{fx}" fy="{fy}"' if fx else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(offset, colour):
        if isinstance(colour, tuple):
            c, a = colour
            return f'<stop offset="{offset}%" stop-color="{c}" stop-opacity="{a}"/>'
        return f'<stop offset="{offset}%" stop-color="{colour}"/>'

    def render(self, body):
        d = ""
        if self.defs:
            d = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n"
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n{d}{body}</svg>\n')


def write(root, rel, text):
    p = os.path.join(root, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8") as f:
        f.write(text)
    return p
