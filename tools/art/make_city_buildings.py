#!/usr/bin/env python3
"""Writes the city buildings' pictures, their art manifest and their layouts from one pattern.

Every building type of "city_house" is drawn in three looks (timber, stone, and gilded stone with slate roofs) from
isometric boxes, roofs and props, and shown in five appearance stages: stages 1, 3 and 5 show the three looks, stages 2
and 4 the look below them with banners raised. A building's layout is "<picture>_<style>_<stage>": a root whose first
child holds the sprites that the city lifts into the slot's batch (the building, its level badge and the upgrade
arrow), then the tap area and the level and arrow anchors. The scaffold layouts, the reveal and the slot grounds are
written here too.

    tools/art/make_city_buildings.py       # rewrites content/art/buildings/ and the building layouts
"""
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "content" / "art" / "buildings"
LAYOUTS = ROOT / "content" / "layouts"
SHEET = "Zpv_Imperial/Zpv_Imperial_22"
# The overlay's pictures: a sheet the city loads with its style.
OVERLAY_SHEET = "Zpv_Imperial/Zpv_Imperial_23"
OVERLAY_ICONS = [
    ("build_icon_biaozhi_bubing.png", "🗡️"), ("build_icon_biaozhi_qibing.png", "🐎"),
    ("build_icon_biaozhi_huoqiangbing.png", "🎯"), ("build_icon_biaozhi_paobing.png", "💣"),
    ("build_icon_biaozhi_trap.png", "🪤"), ("build_icon_biaozhi_hospital.png", "🩹"),
    ("build_icon_biaozhi_reserch.png", "📖"), ("build_icon_biaozhi_upgrade.png", "⏫"),
    ("build_icon_biaozhi_build.png", "🔨"),
]
STYLE = 2
STAGES = 5

# Looks: walls (light, dark), roof (light, dark), trim, window.
LOOKS = [
    dict(wall=("#c8925a", "#8a5a30"), roof=("#b8894a", "#7a5428"), trim="#5a3a1c", win="#3a2412",
         base=("#9a8a70", "#6a5c48"), timber=True),
    dict(wall=("#d8cdb4", "#9a8e76"), roof=("#c05a38", "#7e3018"), trim="#6a5a48", win="#2c2a3a",
         base=("#a89c84", "#6e6452"), timber=False),
    dict(wall=("#eee6d4", "#aaa08c"), roof=("#4a6aa8", "#243a6a"), trim="#c8a040", win="#1c2444",
         base=("#c0b49a", "#7e725c"), timber=False),
]
FLAGS = ["#c83a2a", "#2a5ac8", "#e0b030"]


class Iso:
    """An isometric plot of half-width s whose bottom corner is at (cx, base) in the picture (y down)."""

    def __init__(self, width, height, s=None):
        self.w, self.h = width, height
        self.s = s if s is not None else width / 2
        self.cx = width / 2
        self.base = height
        self.parts = []
        # The highest point drawn, so that the picture can be cut to what it shows.
        self.top = height

    def reach(self, y):
        self.top = min(self.top, y)

    def p(self, a, b, z=0.0):
        s = self.s
        y = self.base - s / 2 * (a + b) - z
        self.reach(y)
        return (self.cx + s * (a - b), y)

    @staticmethod
    def pts(points):
        return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)

    def poly(self, points, fill, stroke="#2a1a0a", width=1.2, extra=""):
        self.parts.append(f'<polygon points="{self.pts(points)}" fill="{fill}" stroke="{stroke}" '
                          f'stroke-width="{width}" stroke-linejoin="round" {extra}/>')

    def raw(self, text):
        self.parts.append(text)

    def shadow(self, a0, a1, b0, b1, grow=0.06):
        pts = [self.p(a0 - grow, b0 - grow), self.p(a1 + grow, b0 - grow), self.p(a1 + grow, b1 + grow),
               self.p(a0 - grow, b1 + grow)]
        self.parts.append(f'<polygon points="{self.pts(pts)}" fill="#1a1206" opacity="0.28" filter="url(#blur)"/>')

    def ground(self, a0, a1, b0, b1, fill, edge):
        pts = [self.p(a0, b0), self.p(a1, b0), self.p(a1, b1), self.p(a0, b1)]
        self.poly(pts, fill, edge, 1.4)

    def box(self, a0, a1, b0, b1, z0, z1, light, dark, top=None, stroke="#2a1a0a"):
        # The two faces that look at the viewer, then the top.
        self.poly([self.p(a0, b0, z0), self.p(a0, b1, z0), self.p(a0, b1, z1), self.p(a0, b0, z1)], light, stroke)
        self.poly([self.p(a0, b0, z0), self.p(a1, b0, z0), self.p(a1, b0, z1), self.p(a0, b0, z1)], dark, stroke)
        self.poly([self.p(a0, b0, z1), self.p(a1, b0, z1), self.p(a1, b1, z1), self.p(a0, b1, z1)],
                  top or light, stroke)

    def timber(self, a0, a1, b0, b1, z0, z1, colour):
        # Beams across both faces of a timber-framed storey.
        for t in (0.2, 0.5, 0.8):
            b = b0 + (b1 - b0) * t
            self.line(self.p(a0, b, z0), self.p(a0, b, z1), colour, 2.2)
            a = a0 + (a1 - a0) * t
            self.line(self.p(a, b0, z0), self.p(a, b0, z1), colour, 2.2)
        zm = (z0 + z1) / 2
        self.line(self.p(a0, b0, zm), self.p(a0, b1, zm), colour, 2.0)
        self.line(self.p(a0, b0, zm), self.p(a1, b0, zm), colour, 2.0)

    def walls(self, a0, a1, b0, b1, h, look):
        """A storey of the look's walls from the ground to h, timber-framed in a timber look."""
        self.box(a0, a1, b0, b1, 0, h, look["wall"][0], look["wall"][1])
        if look["timber"]:
            self.timber(a0, a1, b0, b1, 0, h, look["trim"])

    def line(self, p0, p1, colour, width=1.5):
        self.parts.append(f'<line x1="{p0[0]:.1f}" y1="{p0[1]:.1f}" x2="{p1[0]:.1f}" y2="{p1[1]:.1f}" '
                          f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')

    def pyramid(self, a0, a1, b0, b1, z, h, light, dark):
        am, bm = (a0 + a1) / 2, (b0 + b1) / 2
        apex = self.p(am, bm, z + h)
        self.poly([self.p(a0, b0, z), self.p(a0, b1, z), apex], light)
        self.poly([self.p(a0, b0, z), self.p(a1, b0, z), apex], dark)

    def gable(self, a0, a1, b0, b1, z, h, light, dark, along_a=True):
        """A roof whose ridge runs along a (or b) at the middle of the other axis."""
        if along_a:
            bm = (b0 + b1) / 2
            r0, r1 = self.p(a0, bm, z + h), self.p(a1, bm, z + h)
            self.poly([self.p(a0, b0, z), self.p(a1, b0, z), r1, r0], dark)
            self.poly([self.p(a0, b0, z), r0, self.p(a0, b1, z)], light)
        else:
            am = (a0 + a1) / 2
            r0, r1 = self.p(am, b0, z + h), self.p(am, b1, z + h)
            self.poly([self.p(a0, b0, z), self.p(a0, b1, z), r1, r0], light)
            self.poly([self.p(a0, b0, z), r0, self.p(a1, b0, z)], dark)

    def window_a(self, a, b, z, wb, hz, colour, frame):
        # A window on the face a = const (the left face).
        self.poly([self.p(a, b, z), self.p(a, b + wb, z), self.p(a, b + wb, z + hz), self.p(a, b, z + hz)], colour,
                  frame, 1.2)

    def window_b(self, a, b, z, wa, hz, colour, frame):
        self.poly([self.p(a, b, z), self.p(a + wa, b, z), self.p(a + wa, b, z + hz), self.p(a, b, z + hz)], colour,
                  frame, 1.2)

    def windows(self, a0, a1, b0, b1, z0, z1, look, rows=1):
        span_z = (z1 - z0) / rows
        for r in range(rows):
            z = z0 + span_z * r + span_z * 0.3
            hz = span_z * 0.45
            for t in (0.25, 0.6):
                self.window_a(a0, b0 + (b1 - b0) * t, z, (b1 - b0) * 0.15, hz, look["win"], look["trim"])
                self.window_b(a0 + (a1 - a0) * t, b0, z, (a1 - a0) * 0.15, hz, look["win"], look["trim"])

    def door(self, a0, b0, b1, colour="#4a2a12"):
        bm = (b0 + b1) / 2
        self.poly([self.p(a0, bm - 0.05), self.p(a0, bm + 0.05), self.p(a0, bm + 0.05, 22), self.p(a0, bm - 0.05, 22)],
                  colour)

    def flag(self, a, b, z, colour, size=1.0):
        x, y = self.p(a, b, z)
        h = 34 * size
        self.reach(y - h - 6 * size)
        self.line((x, y), (x, y - h), "#3a2a1a", 2.2)
        self.parts.append(f'<path d="M {x:.1f} {y - h:.1f} q {9 * size:.1f} {-5 * size:.1f} {20 * size:.1f} 0 '
                          f'q {-4 * size:.1f} {6 * size:.1f} 0 {12 * size:.1f} q {-11 * size:.1f} {5 * size:.1f} '
                          f'{-20 * size:.1f} 0 z" fill="{colour}" stroke="#2a1a0a" stroke-width="1"/>')

    def battlements(self, a0, a1, b0, b1, z, h, light, dark, n=4):
        for i in range(n):
            t0, t1 = i / n, (i + 0.5) / n
            self.box(a0, a0 + 0.06, b0 + (b1 - b0) * t0, b0 + (b1 - b0) * t1, z, z + h, light, dark)
        for i in range(n):
            t0, t1 = i / n, (i + 0.5) / n
            self.box(a0 + (a1 - a0) * t0, a0 + (a1 - a0) * t1, b0, b0 + 0.06, z, z + h, light, dark)

    def tower(self, a, b, r, z, h, look, roof_h=40, flag=None):
        self.box(a - r, a + r, b - r, b + r, z, z + h, look["wall"][0], look["wall"][1])
        self.window_a(a - r, b - r * 0.3, z + h * 0.55, r * 0.6, h * 0.18, look["win"], look["trim"])
        self.pyramid(a - r - 0.02, a + r + 0.02, b - r - 0.02, b + r + 0.02, z + h, roof_h, look["roof"][0],
                     look["roof"][1])
        if flag:
            self.flag(a, b, z + h + roof_h, flag, 0.8)

    def circle(self, a, b, z, r, fill, stroke="#2a1a0a"):
        x, y = self.p(a, b, z)
        self.parts.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r:.1f}" ry="{r / 2:.1f}" fill="{fill}" '
                          f'stroke="{stroke}" stroke-width="1.2"/>')

    def svg(self):
        defs = ('<defs><filter id="blur" x="-0.2" y="-0.2" width="1.4" height="1.4">'
                '<feGaussianBlur stdDeviation="4"/></filter></defs>')
        body = "\n  ".join(self.parts)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n  {defs}\n  {body}\n</svg>\n')


def paved(d, look, a0=0.06, a1=0.94, b0=0.06, b1=0.94):
    d.ground(a0, a1, b0, b1, look["base"][0], look["base"][1])


# --- the buildings ---------------------------------------------------------------------------------------------------


def keep(d, look, band):
    paved(d, look, 0.04, 0.96, 0.04, 0.96)
    d.shadow(0.2, 0.85, 0.2, 0.85)
    h = 90 + band * 25
    d.walls(0.25, 0.8, 0.25, 0.8, h, look)
    d.windows(0.25, 0.8, 0.25, 0.8, 10, h, look, rows=2)
    d.door(0.25, 0.25, 0.8)
    d.battlements(0.25, 0.8, 0.25, 0.8, h, 12, look["wall"][0], look["wall"][1], n=5)
    d.box(0.38, 0.68, 0.38, 0.68, h, h + 50 + band * 10, look["wall"][0], look["wall"][1])
    d.pyramid(0.36, 0.7, 0.36, 0.7, h + 50 + band * 10, 60 + band * 10, look["roof"][0], look["roof"][1])
    if band >= 1:
        d.tower(0.16, 0.16, 0.08, 0, h + 30, look, 40, FLAGS[band])
        d.tower(0.16, 0.86, 0.08, 0, h + 10, look, 36)
        d.tower(0.86, 0.16, 0.08, 0, h + 10, look, 36)
    else:
        d.box(0.12, 0.2, 0.12, 0.2, 0, 40, look["wall"][0], look["wall"][1])
    d.flag(0.53, 0.53, h + 110 + band * 20, FLAGS[band], 1.3)


def embassy(d, look, band):
    paved(d, look)
    d.shadow(0.2, 0.85, 0.25, 0.8)
    h = 60 + band * 12
    d.box(0.25, 0.82, 0.25, 0.78, 0, h, look["wall"][0], look["wall"][1])
    # A row of columns before the hall.
    for t in (0.3, 0.42, 0.54, 0.66):
        d.box(0.17, 0.2, t, t + 0.04, 0, h - 6, "#f2ead8", "#b0a48c")
    d.box(0.15, 0.82, 0.25, 0.78, h - 8, h, look["wall"][0], look["wall"][1], top=look["trim"])
    d.gable(0.15, 0.82, 0.25, 0.78, h, 40 + band * 6, look["roof"][0], look["roof"][1], along_a=False)
    d.windows(0.25, 0.82, 0.25, 0.78, 6, h - 10, look)
    # The alliance banners on either side.
    for b in (0.2, 0.82):
        x, y = d.p(0.12, b, 0)
        d.reach(y - 92 - band * 10)
        d.line((x, y), (x, y - 90 - band * 10), "#3a2a1a", 2.4)
        d.raw(f'<rect x="{x:.1f}" y="{y - 86 - band * 10:.1f}" width="16" height="34" fill="#2a5ac8" '
              f'stroke="#e0b030" stroke-width="1.5"/>')


def academy(d, look, band):
    paved(d, look)
    d.shadow(0.2, 0.85, 0.2, 0.85)
    h = 55 + band * 15
    d.walls(0.22, 0.82, 0.22, 0.82, h, look)
    d.windows(0.22, 0.82, 0.22, 0.82, 6, h, look)
    d.door(0.22, 0.22, 0.82)
    # The observatory dome.
    x, y = d.p(0.52, 0.52, h)
    r = 44 + band * 6
    d.reach(y - r - 24)
    d.raw(f'<path d="M {x - r:.1f} {y:.1f} A {r:.1f} {r:.1f} 0 0 1 {x + r:.1f} {y:.1f} '
          f'A {r:.1f} {r / 2:.1f} 0 0 1 {x - r:.1f} {y:.1f} z" fill="{look["roof"][0]}" stroke="#2a1a0a" '
          f'stroke-width="1.4"/>')
    d.raw(f'<path d="M {x:.1f} {y - r:.1f} A {r:.1f} {r:.1f} 0 0 1 {x + r:.1f} {y:.1f} '
          f'A {r:.1f} {r / 2:.1f} 0 0 1 {x:.1f} {y + r / 2:.1f} z" fill="{look["roof"][1]}" opacity="0.6"/>')
    d.raw(f'<rect x="{x - 5:.1f}" y="{y - r - 10:.1f}" width="26" height="8" fill="#8a7a5a" stroke="#2a1a0a" '
          f'transform="rotate(-25 {x:.1f} {y - r:.1f})"/>')
    if band >= 1:
        d.tower(0.86, 0.3, 0.06, 0, h + 20, look, 30, FLAGS[band])


def storehouse(d, look, band):
    paved(d, look)
    d.shadow(0.25, 0.85, 0.2, 0.85)
    h = 50 + band * 10
    d.walls(0.32, 0.85, 0.22, 0.85, h, look)
    d.gable(0.32, 0.85, 0.22, 0.85, h, 38, look["roof"][0], look["roof"][1], along_a=True)
    d.poly([d.p(0.32, 0.4), d.p(0.32, 0.66), d.p(0.32, 0.66, 36), d.p(0.32, 0.4, 36)], "#5a3a1c")
    # Crates and barrels in the yard.
    for a, b in ((0.12, 0.2), (0.12, 0.34), (0.2, 0.15)):
        d.box(a, a + 0.1, b, b + 0.1, 0, 18, "#b07a40", "#7a4e22")
    for a, b in ((0.14, 0.62), (0.14, 0.76), (0.24, 0.7)):
        d.circle(a, b, 20, 9, "#8a5a2a")
        x, y = d.p(a, b, 0)
        d.raw(f'<rect x="{x - 9:.1f}" y="{y - 20:.1f}" width="18" height="20" fill="#9a6a34" stroke="#2a1a0a"/>')
    if band >= 2:
        d.flag(0.6, 0.5, h + 38, FLAGS[band])


def trading_post(d, look, band):
    paved(d, look)
    d.shadow(0.25, 0.8, 0.25, 0.8)
    h = 48 + band * 10
    d.box(0.4, 0.82, 0.3, 0.82, 0, h, look["wall"][0], look["wall"][1])
    d.gable(0.4, 0.82, 0.3, 0.82, h, 34, look["roof"][0], look["roof"][1], along_a=False)
    d.windows(0.4, 0.82, 0.3, 0.82, 6, h, look)
    # The striped market awning and its stall.
    d.box(0.14, 0.34, 0.3, 0.7, 0, 22, "#c8a060", "#8a6a3a")
    for i in range(4):
        b0 = 0.3 + i * 0.1
        colour = "#d84a3a" if i % 2 == 0 else "#f2e8d0"
        d.poly([d.p(0.12, b0, 34), d.p(0.12, b0 + 0.1, 34), d.p(0.36, b0 + 0.1, 44), d.p(0.36, b0, 44)], colour)
    for a, b, c in ((0.2, 0.38, "#e0b030"), (0.22, 0.55, "#6ab04a"), (0.18, 0.62, "#c84a2a")):
        d.circle(a, b, 24, 7, c)
    # A cart by the door.
    d.box(0.16, 0.28, 0.08, 0.22, 8, 20, "#9a6a34", "#6a4420")
    d.circle(0.22, 0.07, 8, 8, "#4a3018")


def hospital(d, look, band):
    paved(d, look)
    d.shadow(0.2, 0.85, 0.2, 0.85)
    h = 50 + band * 12
    d.walls(0.22, 0.84, 0.25, 0.8, h, look)
    d.gable(0.22, 0.84, 0.25, 0.8, h, 36, look["roof"][0], look["roof"][1], along_a=True)
    d.windows(0.22, 0.84, 0.25, 0.8, 6, h, look)
    d.door(0.22, 0.25, 0.8)
    # The red cross on its white banner.
    x, y = d.p(0.22, 0.52, h - 8)
    d.raw(f'<g transform="translate({x - 16:.1f} {y - 6:.1f}) skewY(-26.5)">'
          f'<rect width="30" height="30" fill="#f6f2ea" stroke="#2a1a0a"/>'
          f'<rect x="11" y="4" width="8" height="22" fill="#d8342a"/><rect x="4" y="11" width="22" height="8" '
          f'fill="#d8342a"/></g>')
    # Tents for the wounded.
    for b in (0.12, 0.86):
        ax, ay = d.p(0.12, b, 34)
        d.poly([d.p(0.04, b - 0.08), d.p(0.2, b - 0.08), (ax, ay)], "#efe6d0")
        d.poly([d.p(0.04, b - 0.08), d.p(0.04, b + 0.08), (ax, ay)], "#cfc4aa")
    if band >= 1:
        d.flag(0.53, 0.52, h + 36, "#f6f2ea")


def mint(d, look, band):
    paved(d, look, 0.08, 0.92, 0.08, 0.92)
    d.shadow(0.2, 0.85, 0.2, 0.85)
    h = 46 + band * 12
    d.box(0.24, 0.8, 0.24, 0.8, 0, h, look["wall"][0], look["wall"][1])
    d.windows(0.24, 0.8, 0.24, 0.8, 6, h, look)
    d.pyramid(0.22, 0.82, 0.22, 0.82, h, 44, look["roof"][0], look["roof"][1])
    # The coin over the door and a chest of silver before it.
    x, y = d.p(0.24, 0.52, h - 4)
    d.raw(f'<ellipse cx="{x:.1f}" cy="{y - 6:.1f}" rx="12" ry="14" fill="#d8d8e0" stroke="#5a5a6a" '
          f'stroke-width="2"/><text x="{x:.1f}" y="{y - 1:.1f}" font-family="Noto Serif" font-size="15" '
          f'font-weight="bold" text-anchor="middle" fill="#5a5a6a">S</text>')
    d.box(0.1, 0.2, 0.3, 0.46, 0, 16, "#8a5a2a", "#5a3a1a", top="#c0c0cc")
    for a, b in ((0.12, 0.6), (0.16, 0.7)):
        d.circle(a, b, 4, 6, "#e0e0ea", "#6a6a7a")


def lumber_yard(d, look, band):
    d.ground(0.04, 0.96, 0.04, 0.96, "#8a7a4a", "#5a4a2a")
    d.shadow(0.45, 0.9, 0.45, 0.9)
    h = 36 + band * 8
    d.box(0.5, 0.88, 0.5, 0.88, 0, h, "#b8844a", "#7a5428")
    d.gable(0.5, 0.88, 0.5, 0.88, h, 26, look["roof"][0], look["roof"][1], along_a=True)
    # Stacks of logs: ends as circles.
    stacks = 2 + band
    for i in range(stacks):
        a = 0.12 + i * 0.14
        for row in range(2):
            for j in range(3 - row):
                x, y = d.p(a, 0.18 + j * 0.07 + row * 0.035, 8 + row * 13)
                d.raw(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="7" ry="7" fill="#d8b07a" stroke="#6a4420" '
                      f'stroke-width="1.5"/><circle cx="{x:.1f}" cy="{y:.1f}" r="2.5" fill="#a0703a"/>')
    # The saw block with its axe.
    d.box(0.2, 0.3, 0.6, 0.7, 0, 14, "#a0703a", "#6a4420", top="#d8b07a")
    x, y = d.p(0.25, 0.65, 14)
    d.line((x, y), (x + 10, y - 26), "#5a3a1a", 3)
    d.raw(f'<path d="M {x + 6:.1f} {y - 26:.1f} l 12 -4 l 2 10 z" fill="#b8b8c0" stroke="#3a3a44"/>')
    # Pines behind the yard.
    for a, b, s in ((0.8, 0.25, 1.0), (0.9, 0.4, 0.8), (0.3, 0.9, 0.9)):
        x, y = d.p(a, b, 0)
        d.reach(y - 72 * s)
        d.raw(f'<path d="M {x:.1f} {y - 70 * s:.1f} l {18 * s:.1f} {40 * s:.1f} h {-8 * s:.1f} l {12 * s:.1f} '
              f'{26 * s:.1f} h {-44 * s:.1f} l {12 * s:.1f} {-26 * s:.1f} h {-8 * s:.1f} z" fill="#3f6a2c" '
              f'stroke="#1e3a14" stroke-width="1.2"/>')


def iron_mine(d, look, band):
    d.ground(0.04, 0.96, 0.04, 0.96, "#8c8070", "#5a5044")
    # The rock face with the mine's mouth.
    x0, y0 = d.p(0.9, 0.9, 0)
    d.raw(f'<path d="M {d.p(0.25, 0.95)[0]:.1f} {d.p(0.25, 0.95)[1]:.1f} L {d.p(0.35, 0.75, 70)[0]:.1f} '
          f'{d.p(0.35, 0.75, 70)[1]:.1f} L {d.p(0.6, 0.75, 96)[0]:.1f} {d.p(0.6, 0.75, 96)[1]:.1f} '
          f'L {d.p(0.85, 0.6, 64)[0]:.1f} {d.p(0.85, 0.6, 64)[1]:.1f} L {d.p(0.95, 0.3)[0]:.1f} '
          f'{d.p(0.95, 0.3)[1]:.1f} L {x0:.1f} {y0:.1f} z" fill="#7a6e60" stroke="#2a241c" stroke-width="1.5"/>')
    x, y = d.p(0.5, 0.6, 0)
    d.raw(f'<path d="M {x - 20:.1f} {y:.1f} v -26 q 20 -18 40 0 v 26 z" fill="#1a140e" stroke="#5a3a1a" '
          f'stroke-width="4"/>')
    # Rails and the ore cart.
    d.line(d.p(0.2, 0.35), d.p(0.48, 0.6), "#4a3a2a", 3)
    d.line(d.p(0.26, 0.3), d.p(0.54, 0.55), "#4a3a2a", 3)
    d.box(0.28, 0.4, 0.3, 0.42, 4, 22, "#6a5a4a", "#4a3e32", top="#2a2a30")
    for a, b in ((0.32, 0.34), (0.36, 0.38)):
        d.circle(a, b, 24, 5, "#5a6a7a", "#2a3040")
    for i in range(band + 1):
        d.circle(0.14 + i * 0.06, 0.62, 6, 8, "#4a5a6a", "#1a2430")
    if band >= 1:
        d.box(0.7, 0.78, 0.2, 0.28, 0, 60, look["wall"][0], look["wall"][1])
        d.pyramid(0.68, 0.8, 0.18, 0.3, 60, 20, look["roof"][0], look["roof"][1])


def farm(d, look, band):
    d.ground(0.04, 0.96, 0.04, 0.96, "#8a7040", "#5a4424")
    # Furrowed fields of ripe grain.
    for i in range(6):
        b0 = 0.08 + i * 0.075
        d.poly([d.p(0.08, b0), d.p(0.6, b0), d.p(0.6, b0 + 0.05), d.p(0.08, b0 + 0.05)],
               "#d8b040" if band >= 1 else "#b8a040", "#8a6a20", 0.8)
    d.shadow(0.62, 0.92, 0.55, 0.92)
    h = 34 + band * 8
    d.box(0.64, 0.9, 0.58, 0.9, 0, h, "#c04a2a", "#82301a")
    d.gable(0.64, 0.9, 0.58, 0.9, h, 24, look["roof"][0], look["roof"][1], along_a=True)
    d.poly([d.p(0.64, 0.68), d.p(0.64, 0.8), d.p(0.64, 0.8, 22), d.p(0.64, 0.68, 22)], "#f2e8d0")
    # Hay stacks and a windmill when it grows.
    for a, b in ((0.2, 0.72), (0.34, 0.8)):
        x, y = d.p(a, b, 0)
        d.raw(f'<path d="M {x - 14:.1f} {y:.1f} q 14 -40 28 0 z" fill="#e0c060" stroke="#8a6a20"/>')
    if band >= 1:
        x, y = d.p(0.8, 0.2, 0)
        d.raw(f'<path d="M {x - 8:.1f} {y:.1f} l 3 -56 h 10 l 3 56 z" fill="#e8dcc0" stroke="#5a4a3a"/>')
        cx, cy = x, y - 56
        d.reach(cy - 36)
        for ang in (20, 110, 200, 290):
            d.raw(f'<rect x="{cx - 3:.1f}" y="{cy - 34:.1f}" width="7" height="32" fill="#f2ead8" stroke="#5a4a3a" '
                  f'transform="rotate({ang} {cx:.1f} {cy:.1f})"/>')


def watchtower(d, look, band):
    paved(d, look, 0.15, 0.85, 0.15, 0.85)
    d.shadow(0.3, 0.7, 0.3, 0.7)
    h = 96 + band * 20
    d.walls(0.36, 0.64, 0.36, 0.64, h, look)
    for z in (40, 90):
        d.window_a(0.36, 0.46, z, 0.08, 16, look["win"], look["trim"])
    d.box(0.3, 0.7, 0.3, 0.7, h, h + 26, look["wall"][0], look["wall"][1])
    d.battlements(0.3, 0.7, 0.3, 0.7, h + 26, 10, look["wall"][0], look["wall"][1], n=3)
    d.pyramid(0.3, 0.7, 0.3, 0.7, h + 36, 44, look["roof"][0], look["roof"][1])
    d.flag(0.5, 0.5, h + 80, FLAGS[band], 1.1)


def wall_works(d, look, band):
    # The trap makers' yard behind the gate: a guard house and stacked spikes.
    paved(d, look)
    d.shadow(0.45, 0.88, 0.4, 0.88)
    h = 40 + band * 10
    d.box(0.5, 0.86, 0.45, 0.86, 0, h, look["wall"][0], look["wall"][1])
    d.battlements(0.5, 0.86, 0.45, 0.86, h, 9, look["wall"][0], look["wall"][1], n=3)
    d.window_a(0.5, 0.6, 14, 0.1, 16, look["win"], look["trim"])
    for i in range(3 + band):
        a = 0.12 + (i % 3) * 0.11
        b = 0.16 + (i // 3) * 0.2
        x, y = d.p(a, b, 0)
        d.raw(f'<path d="M {x - 12:.1f} {y:.1f} l 4 -22 l 4 22 l 4 -26 l 4 26 l 4 -20 l 4 20 z" '
              f'fill="#9a9aa4" stroke="#3a3a44" stroke-width="1.2"/>')
    d.flag(0.68, 0.66, h + 9, FLAGS[band])


def camp(kind):
    def draw(d, look, band):
        paved(d, look)
        d.shadow(0.25, 0.85, 0.3, 0.85)
        h = 46 + band * 10
        d.walls(0.42, 0.86, 0.42, 0.86, h, look)
        d.gable(0.42, 0.86, 0.42, 0.86, h, 30, look["roof"][0], look["roof"][1], along_a=kind % 2 == 0)
        d.windows(0.42, 0.86, 0.42, 0.86, 6, h, look)
        d.door(0.42, 0.42, 0.86)
        if kind == 0:
            # Barracks: spear racks and a training dummy.
            for b in (0.2, 0.28, 0.36):
                d.line(d.p(0.2, b, 0), d.p(0.2, b, 46), "#6a4a2a", 2.4)
                x, y = d.p(0.2, b, 46)
                d.raw(f'<path d="M {x - 3:.1f} {y:.1f} l 3 -9 l 3 9 z" fill="#c0c0c8" stroke="#3a3a44"/>')
            x, y = d.p(0.3, 0.7, 0)
            d.raw(f'<path d="M {x:.1f} {y:.1f} v -40 M {x - 12:.1f} {y - 30:.1f} h 24" stroke="#6a4a2a" '
                  f'stroke-width="4"/><circle cx="{x:.1f}" cy="{y - 46:.1f}" r="7" fill="#d8b07a" stroke="#6a4a2a"/>')
        elif kind == 1:
            # Stables: a fenced paddock with a horse.
            for b in (0.12, 0.32, 0.52, 0.72):
                d.line(d.p(0.1, b, 0), d.p(0.1, b, 18), "#6a4a2a", 3)
            d.line(d.p(0.1, 0.12, 14), d.p(0.1, 0.72, 14), "#8a5a2a", 3)
            d.line(d.p(0.1, 0.12, 14), d.p(0.36, 0.12, 14), "#8a5a2a", 3)
            x, y = d.p(0.24, 0.4, 0)
            d.raw(f'<path d="M {x - 16:.1f} {y - 18:.1f} h 26 l 8 -12 l 5 3 l -5 14 v 13 h -4 v -11 h -22 v 11 '
                  f'h -4 z" fill="#7a4a22" stroke="#2a1a0a"/>')
        elif kind == 2:
            # Rifle range: straw targets in a row.
            for b in (0.2, 0.45, 0.7):
                x, y = d.p(0.14, b, 0)
                d.line((x, y), (x, y - 22), "#6a4a2a", 3)
                d.raw(f'<circle cx="{x:.1f}" cy="{y - 32:.1f}" r="11" fill="#f2e8d0" stroke="#2a1a0a"/>'
                      f'<circle cx="{x:.1f}" cy="{y - 32:.1f}" r="6" fill="#d8342a"/>'
                      f'<circle cx="{x:.1f}" cy="{y - 32:.1f}" r="2" fill="#f2e8d0"/>')
        else:
            # Foundry: a chimney with its glow and a cannon before the door.
            d.box(0.7, 0.8, 0.5, 0.6, h, h + 50, "#8a5a3a", "#5a3a22")
            x, y = d.p(0.75, 0.55, h + 50)
            d.raw(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="9" ry="4" fill="#f0a030"/>')
            x, y = d.p(0.22, 0.45, 0)
            d.raw(f'<circle cx="{x + 10:.1f}" cy="{y - 8:.1f}" r="8" fill="#5a3a1a" stroke="#2a1a0a"/>'
                  f'<rect x="{x - 22:.1f}" y="{y - 20:.1f}" width="36" height="11" rx="5" fill="#3a3a44" '
                  f'stroke="#1a1a22" transform="rotate(-18 {x:.1f} {y - 14:.1f})"/>')
        if band >= 1:
            d.flag(0.64, 0.64, h + 30, FLAGS[band])

    return draw


def parade_ground(d, look, band):
    d.ground(0.02, 0.98, 0.02, 0.98, "#c8b48a", "#8a7650")
    for t in (0.25, 0.5, 0.75):
        d.line(d.p(0.05, t), d.p(0.95, t), "#f2e8d0", 1.6)
    # The review stand with its canopy.
    d.box(0.7, 0.92, 0.62, 0.92, 0, 18 + band * 4, look["wall"][0], look["wall"][1])
    d.box(0.72, 0.74, 0.64, 0.66, 18, 60, "#6a4a2a", "#4a3018")
    d.box(0.72, 0.74, 0.88, 0.9, 18, 60, "#6a4a2a", "#4a3018")
    d.gable(0.68, 0.94, 0.6, 0.94, 60, 16, "#c83a2a", "#8a2418", along_a=False)
    for b in (0.1, 0.5, 0.9):
        d.flag(0.08, b, 0, FLAGS[band], 1.1)


def shrine(d, look, band):
    paved(d, look, 0.1, 0.9, 0.1, 0.9)
    d.shadow(0.25, 0.8, 0.25, 0.8)
    # Stepped plinth, columns and a round roof over the holy flame.
    d.box(0.2, 0.8, 0.2, 0.8, 0, 10, look["base"][0], look["base"][1])
    d.box(0.26, 0.74, 0.26, 0.74, 10, 18, look["base"][0], look["base"][1])
    h = 60 + band * 12
    for a, b in ((0.3, 0.3), (0.3, 0.7), (0.7, 0.3), (0.5, 0.28), (0.28, 0.5)):
        d.box(a - 0.025, a + 0.025, b - 0.025, b + 0.025, 18, 18 + h, "#f6f0e0", "#b8ae98")
    d.box(0.26, 0.74, 0.26, 0.74, 18 + h, 28 + h, look["wall"][0], look["wall"][1], top=look["trim"])
    d.pyramid(0.24, 0.76, 0.24, 0.76, 28 + h, 40 + band * 6, look["roof"][0], look["roof"][1])
    x, y = d.p(0.5, 0.5, 18)
    d.raw(f'<path d="M {x:.1f} {y - 34:.1f} q 12 14 0 28 q -12 -14 0 -28 z" fill="#f0b030" stroke="#c05a10"/>')


def forge(d, look, band):
    paved(d, look)
    d.shadow(0.25, 0.85, 0.25, 0.85)
    h = 44 + band * 10
    d.walls(0.4, 0.86, 0.3, 0.86, h, look)
    d.gable(0.4, 0.86, 0.3, 0.86, h, 28, look["roof"][0], look["roof"][1], along_a=True)
    d.box(0.62, 0.72, 0.7, 0.8, h, h + 46, "#7a6a5a", "#4a3e32")
    # The open hearth and the anvil.
    d.poly([d.p(0.4, 0.45), d.p(0.4, 0.68), d.p(0.4, 0.68, 26), d.p(0.4, 0.45, 26)], "#2a1a10")
    x, y = d.p(0.4, 0.56, 6)
    d.raw(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="12" ry="5" fill="#f08a20" opacity="0.9"/>')
    x, y = d.p(0.2, 0.35, 0)
    d.raw(f'<path d="M {x - 6:.1f} {y:.1f} v -12 h -8 v -6 h 30 q -4 6 -10 6 v 12 z" fill="#4a4a54" '
          f'stroke="#1a1a22"/>')
    if band >= 1:
        d.flag(0.63, 0.58, h + 28, FLAGS[band])


# Picture stem, building type, plot kind and the drawing.
BUILDINGS = [
    ("gridFunBuildIcon0", 400000, "main", keep),
    ("gridFunBuildIcon2", 402000, "inner", embassy),
    ("gridFunBuildIcon3", 403000, "inner", academy),
    ("gridFunBuildIcon4", 404000, "inner", storehouse),
    ("gridFunBuildIcon7", 407000, "inner", trading_post),
    ("gridFunBuildIcon11", 411000, "inner", hospital),
    ("gridFunBuildIcon12", 412000, "outer", mint),
    ("gridFunBuildIcon13", 413000, "outer", lumber_yard),
    ("gridFunBuildIcon14", 414000, "outer", iron_mine),
    ("gridFunBuildIcon15", 415000, "outer", farm),
    ("gridFunBuildIcon17", 417000, "inner", watchtower),
    ("gridFunBuildIcon19", 419000, "inner", wall_works),
    ("gridFunBuildIcon23", 423000, "inner", camp(0)),
    ("gridFunBuildIcon24", 424000, "inner", camp(1)),
    ("gridFunBuildIcon25", 425000, "inner", camp(2)),
    ("gridFunBuildIcon26", 426000, "inner", camp(3)),
    ("gridFunBuildIcon27", 427000, "inner", parade_ground),
    ("gridFunBuildIcon28", 428000, "inner", shrine),
    ("gridFunBuildIcon29", 429000, "inner", forge),
]

# Plot kinds: the plot's width (its diamond is half as high) and the picture's height.
PLOTS = {"main": (360, 400), "inner": (240, 250), "outer": (176, 170)}
# Where each plot kind's picture stands from the slot node's corner, so that the plot's middle lies where move mode
# puts the base mark: (140, 72) on the town's plots, (88, 54) on the farmland's.
OFFSETS = {"main": (0, 0), "inner": (20, 12), "outer": (0, 10)}
# The height of each drawn look, by type and look.
HEIGHTS = {}


def stage_look(stage):
    """The look a stage shows and how many banners stand before it."""
    return {1: (0, 0), 2: (0, 1), 3: (1, 0), 4: (1, 2), 5: (2, 0)}[stage]


def picture_name(btype, band):
    # Band 1 is also the picture the construction reveal shows ("build<type>_2.png").
    return f"build{btype}_{band + 1}.png"


def draw_cut(btype, plot, band):
    """The drawing of one look on a picture just high enough for it."""
    width, _ = PLOTS[plot]
    _, _, _, draw = next(entry for entry in BUILDINGS if entry[1] == btype)
    trial = Iso(width, 1000)
    draw(trial, LOOKS[band], band)
    height = int(1000 - trial.top) + 8
    d = Iso(width, height)
    draw(d, LOOKS[band], band)
    return d


def write_pictures():
    ART.mkdir(parents=True, exist_ok=True)
    for stem, btype, plot, draw in BUILDINGS:
        for band in range(len(LOOKS)):
            d = draw_cut(btype, plot, band)
            HEIGHTS[(btype, band)] = d.h
            (ART / f"b{btype}_{band + 1}.svg").write_text(d.svg())


def layout_text(stem, btype, plot, stage):
    band, banners = stage_look(stage)
    width, height = PLOTS[plot][0], HEIGHTS[(btype, band)]
    ox, oy = OFFSETS[plot]
    plot_h = width // 2
    lv_x, lv_y = round(width * 0.27) + ox, round(plot_h * 0.3) + oy
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<!-- Building {btype} at appearance stage {stage}. Written by tools/art/make_city_buildings.py. -->',
        '<layout size="0 0">',
        '  <node name="m_sprites" anchor="0 0" at="0 0" size="0 0">',
        f'    <sprite name="m_spr" image="{picture_name(btype, band)}" anchor="0 0" at="{ox} {oy}"/>',
    ]
    for i in range(banners):
        bx = round(width * (0.2 + 0.6 * i)) + ox
        lines.append(f'    <sprite image="build_banner.png" anchor="0.5 0" at="{bx} {round(plot_h * 0.5) + oy}"/>')
    lines += [
        f'    <sprite name="m_lvBG" image="build_level_bg.png" anchor="0.5 0.5" at="{lv_x} {lv_y}"/>',
        f'    <sprite name="m_arrSpr" image="build_up_arrow.png" anchor="0.5 0" at="{lv_x} {lv_y + 40}" '
        'visible="false"/>',
        '  </node>',
        f'  <node name="m_touchNode" anchor="0 0" at="{ox} {oy}" size="{width} {max(height - 30, width // 2)}"/>',
        f'  <node name="m_lvNode" anchor="0.5 0.5" at="{lv_x - 2} {lv_y + 4}" size="0 0"/>',
        f'  <node name="m_arrNode" anchor="0.5 0" at="{lv_x} {lv_y + 40}" size="0 0"/>',
        '</layout>',
    ]
    return "\n".join(lines) + "\n"


def write_layouts():
    for stem, btype, plot, _ in BUILDINGS:
        for stage in range(1, STAGES + 1):
            (LAYOUTS / f"{stem}_{STYLE}_{stage}.xml").write_text(layout_text(stem, btype, plot, stage))


def write_manifest():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- The city buildings in their three looks, the slot grounds, the lock, badges, scaffold and state',
        '     overlay pictures. The building drawings are written by tools/art/make_city_buildings.py. -->',
        '<art>',
        f'  <sheet name="{SHEET}">',
    ]
    for _, btype, _, _ in BUILDINGS:
        for band in range(len(LOOKS)):
            lines.append(f'    <picture name="{picture_name(btype, band)}" svg="b{btype}_{band + 1}.svg"/>')
    lines += [
        '    <picture name="build430000_1.png" svg="b430000_1.svg"/>',
        '    <picture name="zhengbing_small.png" emoji="🚩" size="48"/>',
        '    <!-- The plots keep a clear margin, so that their middles lie where move mode puts the base mark. -->',
        '    <picture name="build_buildingbg.png" svg="plot_town.svg" fill="#b8a47c" edge="#8a7650"/>',
        '    <picture name="resourceBuildGrid.png" svg="plot_farm.svg" fill="#8a9a4a" edge="#5a6a2a"/>',
        '    <family name="resourceBuildGrid{key}.png" svg="plot_farm.svg">',
        '      <variant key="1" fill="#94a052" edge="#5e6a30"/>',
        '      <variant key="2" fill="#849650" edge="#56662e"/>',
        '      <variant key="4" fill="#7e9046" edge="#4e6026"/>',
        '    </family>',
        '    <picture name="build_di_green.png" svg="base_mark.svg" size="240 120"/>',
        '    <picture name="build_lock.png" svg="lock.svg" size="56 64"/>',
        '    <picture name="build_level_bg.png" svg="level_badge.svg" size="40 40"/>',
        '    <picture name="build_up_arrow.png" svg="up_arrow.svg" size="34 40"/>',
        '    <picture name="build_banner.png" svg="banner.svg" size="26 80"/>',
        '    <picture name="scaffold_small.png" svg="scaffold.svg" size="200 170"/>',
        '    <picture name="scaffold_large.png" svg="scaffold.svg" size="300 250"/>',
        '    <picture name="scaffold_hammer.png" svg="hammer.svg" size="30 30"/>',
        '  </sheet>',
        f'  <sheet name="{OVERLAY_SHEET}">',
        '    <!-- The hall of trials: the building sheet is full, and this one is loaded with the city too. -->',
        '    <picture name="build431000_1.png" svg="b431000_1.svg"/>',
        '    <picture name="build_state_btn.png" svg="bubble.svg" light="#7a9ad0" dark="#243a6a" rim="#e8c25a"/>',
        '    <picture name="build_state_free.png" svg="bubble.svg" light="#a8f07a" dark="#2a8a1c" rim="#f2e08a"/>',
        '    <picture name="button_bg_full.png" svg="bubble.svg" light="#ffe07a" dark="#c07a10" rim="#fff2b0"/>',
        '    <picture name="button_bg_full02.png" svg="bubble.svg" light="#d8c890" dark="#7a6a3a" rim="#e8c25a"/>',
        '    <picture name="button_bg_full03.png" svg="bubble.svg" light="#a8a8a0" dark="#4a4a44" rim="#c8b88a"/>',
        '    <picture name="button_bg_light.png" svg="glow.svg"/>',
        '    <picture name="button_bg03_help.png" emoji="🤝" size="54"/>',
        '    <picture name="build_state_plate.png" svg="timer_plate.svg"/>',
        '    <picture name="build_state_track.png" svg="bar.svg" light="#2a2018" dark="#3a3024" rim="#0e0a06"/>',
        '    <picture name="build_state_bar.png" svg="bar.svg" light="#9ae05a" dark="#2e8a1e" rim="#0e3a06"/>',
        '    <picture name="build_state_bar2.png" svg="bar.svg" light="#ffffff" dark="#d8ffb0" rim="#0e3a06"/>',
        '    <picture name="build_state_cancel.png" svg="cancel.svg"/>',
    ]
    for name, emoji in OVERLAY_ICONS:
        lines.append(f'    <picture name="{name}" emoji="{emoji}" size="36"/>')
    lines += [
        '  </sheet>',
        '</art>',
    ]
    (ART / "art.xml").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    write_pictures()
    write_layouts()
    write_manifest()
