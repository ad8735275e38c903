#!/usr/bin/env python3
"""Writes the world map's own pictures and particle systems, and their art manifest.

The world shares the city's painted isometric look: the cities, mines, forts and the throne are drawn from the same
boxes, roofs and props as the city's buildings (make_city_buildings.Iso). Every picture of a map cell is 256 x 256 with
the cell's diamond at its bottom, so that it rises above its cell; the markers, name plates and borders are small flat
pictures on the scene's common sheet.

    tools/art/make_world_art.py       # rewrites content/art/worldscene/ and the world's particle systems
"""
import plistlib
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import art_manifest  # noqa: E402
from make_city_buildings import FLAGS, LOOKS, Iso  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "content" / "art" / "worldscene"
PARTICLES = ROOT / "content" / "particles"
# One sheet, which the scene loads itself: the cities and mines share the sheet of "49.png", which the scene batches,
# with the markers and plates; the throne and the forts join them.
TILE_SHEET = "Zpv_Common/Zpv_Common_520"
THRONE_SHEET = TILE_SHEET
FORT_SHEET = TILE_SHEET
COMMON_SHEET = TILE_SHEET
MONSTER_SHEETS = {"kexue1": "War/Monster_kexue1", "langren1": "War/Monster_langren"}

pictures = {}  # sheet -> [(picture name, svg file, extra attributes)]


def put(sheet, name, svg_text, size=None):
    """`size` ("w h") draws the picture at that size rather than its drawing's own."""
    stem = name[:-4]
    (ART / f"{stem}.svg").write_text(svg_text)
    pictures.setdefault(sheet, []).append((name, f"{stem}.svg", f'size="{size}"' if size else ""))


def cell(s=112):
    """A 256 x 256 picture whose footprint sits on the cell's diamond."""
    d = Iso(256, 256, s)
    d.base = 256 - (144 - s) / 2
    return d


def grass_patch(d, fill="#7a9a46", edge="#4e6a2a", a0=0.02, a1=0.98):
    d.ground(a0, a1, a0, a1, fill, edge)


# --- cities --------------------------------------------------------------------------------------------------------


def house(d, a, b, r, h, look, roof=22):
    d.box(a - r, a + r, b - r, b + r, 0, h, look["wall"][0], look["wall"][1])
    if look["timber"]:
        d.timber(a - r, a + r, b - r, b + r, 0, h, look["trim"])
    d.window_a(a - r, b - r * 0.2, h * 0.35, r * 0.5, h * 0.35, look["win"], look["trim"])
    d.gable(a - r - 0.02, a + r + 0.02, b - r - 0.02, b + r + 0.02, h, roof, look["roof"][0], look["roof"][1],
            along_a=(int(a * 10 + b * 10) % 2 == 0))


def city_quarter(quarter, look, band):
    d = cell()
    d.ground(0.04, 0.96, 0.04, 0.96, look["base"][0], look["base"][1])
    d.shadow(0.15, 0.9, 0.15, 0.9)
    wall = (look["wall"][0], look["wall"][1])
    if quarter == 2:
        # The keep at the back of the city.
        h = 70 + band * 16
        d.box(0.3, 0.78, 0.3, 0.78, 0, h, *wall)
        d.windows(0.3, 0.78, 0.3, 0.78, 8, h, look, rows=2)
        d.battlements(0.3, 0.78, 0.3, 0.78, h, 10, *wall, n=4)
        d.box(0.42, 0.66, 0.42, 0.66, h, h + 34, *wall)
        d.pyramid(0.4, 0.68, 0.4, 0.68, h + 34, 44, look["roof"][0], look["roof"][1])
        d.flag(0.54, 0.54, h + 78, FLAGS[band], 1.1)
    elif quarter == 0:
        # The gatehouse at the front, between two towers.
        d.box(0.1, 0.22, 0.3, 0.7, 0, 34, *wall)
        d.battlements(0.1, 0.22, 0.3, 0.7, 34, 8, *wall, n=3)
        d.poly([d.p(0.1, 0.44), d.p(0.1, 0.56), d.p(0.1, 0.56, 22), d.p(0.1, 0.5, 28), d.p(0.1, 0.44, 22)],
               "#3a2412")
        d.tower(0.16, 0.26, 0.08, 0, 58, look, 30, FLAGS[band])
        d.tower(0.16, 0.74, 0.08, 0, 58, look, 30)
        house(d, 0.55, 0.4, 0.13, 30, look)
        house(d, 0.6, 0.72, 0.12, 26, look)
    else:
        # The quarters of houses to either side, closed by a wall and a corner tower.
        lean = 0.2 if quarter == 1 else 0.8
        d.box(0.1, 0.9, lean - 0.05, lean + 0.05, 0, 26, *wall) if quarter == 3 else \
            d.box(lean - 0.05, lean + 0.05, 0.1, 0.9, 0, 26, *wall)
        house(d, 0.4, 0.45, 0.12, 28 + band * 4, look)
        house(d, 0.68, 0.36, 0.11, 24, look)
        house(d, 0.5, 0.74, 0.12, 32 + band * 4, look)
        if quarter == 1:
            d.tower(0.2, 0.88, 0.08, 0, 52, look, 28)
        else:
            d.tower(0.88, 0.2, 0.08, 0, 52, look, 28)
    return d.svg()


def village():
    look = LOOKS[0]
    d = cell()
    grass_patch(d)
    d.shadow(0.2, 0.85, 0.2, 0.85)
    house(d, 0.35, 0.4, 0.13, 28, look)
    house(d, 0.65, 0.35, 0.11, 24, look)
    house(d, 0.45, 0.72, 0.12, 26, look)
    d.flag(0.3, 0.3, 58, FLAGS[0], 0.9)
    return d.svg()


def camp():
    d = cell()
    grass_patch(d, "#8a8a52", "#5a5a32")
    for a, b, c in ((0.35, 0.4, "#c8b488"), (0.65, 0.45, "#b8a070"), (0.45, 0.72, "#d0bc90")):
        d.pyramid(a - 0.12, a + 0.12, b - 0.12, b + 0.12, 0, 40, c, "#8a7450")
    d.flag(0.5, 0.5, 40, FLAGS[1], 0.8)
    return d.svg()


# --- mines ---------------------------------------------------------------------------------------------------------


def farm_field():
    d = cell()
    d.ground(0.06, 0.94, 0.06, 0.94, "#a08a4a", "#6a5a2a")
    for i in range(6):
        a = 0.12 + i * 0.13
        d.line(d.p(a, 0.1), d.p(a, 0.9), "#e0c050", 5)
        d.line(d.p(a + 0.05, 0.1), d.p(a + 0.05, 0.9), "#c8a438", 3)
    look = LOOKS[0]
    d.box(0.7, 0.9, 0.7, 0.9, 0, 30, look["wall"][0], look["wall"][1])
    d.gable(0.68, 0.92, 0.68, 0.92, 30, 22, "#d8b050", "#a08030")
    for a, b in ((0.3, 0.75), (0.5, 0.78)):
        x, y = d.p(a, b, 0)
        d.raw(f'<path d="M {x - 10:.1f} {y:.1f} L {x:.1f} {y - 28:.1f} L {x + 10:.1f} {y:.1f} z" fill="#e8c860" '
              f'stroke="#8a6a20" stroke-width="1.2"/>')
    return d.svg()


def lumber_camp():
    d = cell()
    grass_patch(d, "#5e8a36", "#3e6a1e")
    for a, b, s in ((0.7, 0.3, 1.1), (0.8, 0.6, 1.0), (0.55, 0.8, 1.2)):
        x, y = d.p(a, b, 0)
        d.raw(f'<g transform="translate({x:.1f} {y:.1f}) scale({s})"><rect x="-3" y="-14" width="6" height="16" '
              f'fill="#4a2e14"/><path d="M -22 -10 L 0 -44 L 22 -10 Z" fill="#24521f"/>'
              f'<path d="M -17 -30 L 0 -62 L 17 -30 Z" fill="#2f6a2a"/></g>')
        d.reach(y - 70 * s)
    # A stack of logs, their cut ends toward the viewer.
    for row, n in ((0, 4), (1, 3), (2, 2)):
        for i in range(n):
            d.circle(0.22, 0.28 + i * 0.09 + row * 0.045, 8 + row * 13, 9, "#c89858", "#5a3a1c")
    d.box(0.3, 0.34, 0.55, 0.62, 0, 12, "#8a6a3a", "#5a3a1c")
    return d.svg()


def rock_mine(ore, ore_dark, rock=("#9a9488", "#6a645a")):
    d = cell()
    grass_patch(d, "#8a8a62", "#5a5a3a")
    d.shadow(0.2, 0.85, 0.2, 0.85)
    for a, b, h, w in ((0.55, 0.55, 70, 0.25), (0.3, 0.62, 44, 0.16), (0.62, 0.28, 40, 0.15)):
        d.pyramid(a - w, a + w, b - w, b + w, 0, h, rock[0], rock[1])
    for a, b, z in ((0.35, 0.42, 18), (0.45, 0.5, 34), (0.55, 0.36, 24), (0.3, 0.6, 12)):
        x, y = d.p(a, b, z)
        d.raw(f'<path d="M {x:.1f} {y - 12:.1f} L {x + 7:.1f} {y:.1f} L {x:.1f} {y + 6:.1f} L {x - 7:.1f} {y:.1f} z" '
              f'fill="{ore}" stroke="{ore_dark}" stroke-width="1.2"/>')
    # The mine's timbered mouth and a cart.
    d.poly([d.p(0.3, 0.45), d.p(0.3, 0.6), d.p(0.3, 0.6, 26), d.p(0.3, 0.45, 26)], "#2a1a0a", "#6a4a2a", 3)
    d.box(0.12, 0.22, 0.42, 0.56, 4, 16, "#7a5a32", "#5a3a1c", top=ore)
    return d.svg()


def quarry():
    d = cell()
    d.ground(0.04, 0.96, 0.04, 0.96, "#b8b0a0", "#7a7464")
    for a, b, z in ((0.3, 0.3, 0), (0.3, 0.55, 0), (0.55, 0.3, 0), (0.32, 0.42, 24), (0.56, 0.56, 0)):
        d.box(a, a + 0.2, b, b + 0.2, z, z + 24, "#d8d2c4", "#a8a294")
    d.box(0.75, 0.85, 0.7, 0.8, 0, 60, "#8a6a3a", "#5a3a1c")
    d.line(d.p(0.8, 0.75, 60), d.p(0.5, 0.75, 70), "#5a3a1c", 3)
    return d.svg()


def crystal_vein(light, dark):
    d = cell()
    grass_patch(d, "#6a7a8a", "#3a4a5a")
    d.shadow(0.25, 0.8, 0.25, 0.8)
    for a, b, h, w in ((0.5, 0.5, 80, 14), (0.36, 0.58, 52, 10), (0.62, 0.34, 58, 11), (0.3, 0.35, 36, 8)):
        x, y = d.p(a, b, 0)
        d.reach(y - h - 4)
        d.raw(f'<path d="M {x - w:.1f} {y:.1f} L {x - w * 0.8:.1f} {y - h * 0.7:.1f} L {x:.1f} {y - h:.1f} '
              f'L {x + w * 0.8:.1f} {y - h * 0.7:.1f} L {x + w:.1f} {y:.1f} z" fill="{light}" stroke="{dark}" '
              f'stroke-width="1.4"/><path d="M {x:.1f} {y - h:.1f} L {x + w * 0.8:.1f} {y - h * 0.7:.1f} '
              f'L {x + w:.1f} {y:.1f} L {x:.1f} {y:.1f} z" fill="{dark}" opacity="0.45"/>')
    return d.svg()


# --- forts and the throne --------------------------------------------------------------------------------------------


def fort(width, height, s, band):
    look = LOOKS[1 + band]
    d = Iso(width, height, s)
    d.ground(0.02, 0.98, 0.02, 0.98, look["base"][0], look["base"][1])
    d.shadow(0.1, 0.95, 0.1, 0.95)
    wall = (look["wall"][0], look["wall"][1])
    d.box(0.1, 0.9, 0.86, 0.92, 0, 34, *wall)
    d.box(0.86, 0.92, 0.1, 0.9, 0, 34, *wall)
    d.box(0.3, 0.72, 0.3, 0.72, 0, 70 + band * 20, *wall)
    d.windows(0.3, 0.72, 0.3, 0.72, 8, 70 + band * 20, look, rows=2)
    d.battlements(0.3, 0.72, 0.3, 0.72, 70 + band * 20, 10, *wall, n=5)
    d.box(0.1, 0.9, 0.08, 0.14, 0, 34, *wall)
    d.box(0.08, 0.14, 0.1, 0.9, 0, 34, *wall)
    for a, b in ((0.11, 0.11), (0.11, 0.89), (0.89, 0.11), (0.89, 0.89)):
        d.tower(a, b, 0.06, 0, 70, look, 34, FLAGS[band] if a == b else None)
    d.flag(0.51, 0.51, 80 + band * 20, FLAGS[band], 1.2)
    return d.svg()


def palace_piece(k):
    """Piece k (1 to 16) of the throne: a four by four square, its hall in the middle four."""
    look = dict(LOOKS[2], roof=("#e0b040", "#a07020"), wall=("#f4eee0", "#b8ae98"))
    row, col = divmod(k - 1, 4)
    d = cell()
    d.ground(0.0, 1.0, 0.0, 1.0, "#e8e0cc", "#a89c84")
    wall = (look["wall"][0], look["wall"][1])
    inner = row in (1, 2) and col in (1, 2)
    if inner:
        h = 90
        d.box(0.1, 0.9, 0.1, 0.9, 0, h, *wall)
        d.windows(0.1, 0.9, 0.1, 0.9, 10, h, look, rows=2)
        d.box(0.25, 0.75, 0.25, 0.75, h, h + 30, *wall)
        x, y = d.p(0.5, 0.5, h + 30)
        d.reach(y - 60)
        d.raw(f'<path d="M {x - 44:.1f} {y:.1f} A 44 44 0 0 1 {x + 44:.1f} {y:.1f} A 44 22 0 0 1 {x - 44:.1f} '
              f'{y:.1f} z" fill="#e0b040" stroke="#6a4a10" stroke-width="1.4"/>')
        d.flag(0.5, 0.5, h + 74, "#c83a2a", 1.0)
    elif (row in (0, 3)) and (col in (0, 3)):
        d.tower(0.5, 0.5, 0.16, 0, 96, look, 52, "#e0b030")
    else:
        d.box(0.1, 0.9, 0.4, 0.6, 0, 40, *wall) if row in (0, 3) else d.box(0.4, 0.6, 0.1, 0.9, 0, 40, *wall)
        for t in (0.2, 0.5, 0.8):
            a, b = (t, 0.5) if row in (0, 3) else (0.5, t)
            d.box(a - 0.05, a + 0.05, b - 0.05, b + 0.05, 40, 50, *wall)
        d.circle(0.25, 0.25, 0, 14, "#6aa0d0", "#3a6a9a")
    return d.svg()


# --- markers, plates and lines ---------------------------------------------------------------------------------------


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


def plate(w, h, fill, rim):
    return svg(w, h, f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{h / 2 - 2}" fill="{fill}" '
                     f'fill-opacity="0.82" stroke="{rim}" stroke-width="2"/>'
                     f'<rect x="6" y="5" width="{w - 12}" height="{h / 3:.0f}" rx="{h / 6:.0f}" fill="#ffffff" '
                     f'opacity="0.12"/>')


def pin(fill, dark):
    return svg(40, 56, f'<ellipse cx="20" cy="52" rx="10" ry="4" fill="#000" opacity="0.3"/>'
                       f'<path d="M 20 52 C 6 32 2 26 2 18 A 18 18 0 0 1 38 18 C 38 26 34 32 20 52 z" fill="{fill}" '
                       f'stroke="{dark}" stroke-width="2"/><circle cx="20" cy="18" r="7" fill="#fff8e0"/>')


def shield_frame(i):
    # The shield's bubble pulses over eleven frames.
    glow = 0.25 + 0.2 * abs(5 - (i - 1)) / 5
    return svg(240, 140, f'<ellipse cx="120" cy="70" rx="116" ry="66" fill="#7ac8ff" opacity="{glow * 0.6:.2f}" '
                         f'stroke="#c8ecff" stroke-width="{2 + (i % 3)}" stroke-opacity="0.8"/>'
                         f'<ellipse cx="96" cy="38" rx="44" ry="14" fill="#ffffff" opacity="0.25"/>')


def border(colour):
    return svg(128, 72, f'<line x1="4" y1="4" x2="124" y2="68" stroke="{colour}" stroke-width="7" '
                        f'stroke-linecap="round"/><line x1="4" y1="4" x2="124" y2="68" stroke="#ffffff" '
                        f'stroke-width="2" stroke-opacity="0.5" stroke-linecap="round"/>')


def badge(fill, rim, glyph):
    return svg(44, 44, f'<circle cx="22" cy="22" r="19" fill="{fill}" stroke="{rim}" stroke-width="3"/>'
                       f'<path d="{glyph}" fill="#fff4d0" stroke="#3a2a0a" stroke-width="1"/>')


CROWN = "M 11 28 L 13 16 L 18 22 L 22 13 L 26 22 L 31 16 L 33 28 z"
CHAIN = "M 12 18 h 8 v 8 h -8 z M 24 18 h 8 v 8 h -8 z M 19 21 h 6 v 2 h -6 z"


def monster(body, dark, eye, horns):
    horn = (f'<path d="M 44 34 L 36 10 L 52 30 z M 84 34 L 92 10 L 76 30 z" fill="#e8dcc0" stroke="#3a2a1a"/>'
            if horns else '<path d="M 46 30 L 40 8 L 56 26 z M 82 30 L 88 8 L 72 26 z" fill="{0}" stroke="#1a1008"/>'
            .format(dark))
    return svg(128, 128, f'<ellipse cx="64" cy="118" rx="40" ry="8" fill="#000" opacity="0.3"/>'
                         f'<path d="M 30 116 L 36 78 Q 30 40 64 30 Q 98 40 92 78 L 98 116 L 80 116 L 74 92 L 54 92 '
                         f'L 48 116 z" fill="{body}" stroke="#1a1008" stroke-width="2"/>{horn}'
                         f'<circle cx="54" cy="52" r="5" fill="{eye}"/><circle cx="74" cy="52" r="5" fill="{eye}"/>'
                         f'<path d="M 52 66 Q 64 74 76 66" fill="none" stroke="#1a1008" stroke-width="3"/>'
                         f'<path d="M 36 78 Q 18 70 14 90 M 92 78 Q 110 70 114 90" fill="none" stroke="{dark}" '
                         f'stroke-width="9" stroke-linecap="round"/>')


def write_pictures():
    ART.mkdir(parents=True, exist_ok=True)
    for old in ART.glob("*.svg"):
        old.unlink()
    for vip, suffix in ((0, ""), (1, "_1")):
        for quarter in range(4):
            look = LOOKS[2] if vip else LOOKS[1]
            put(TILE_SHEET, f"{41 + quarter}{suffix}.png", city_quarter(quarter, look, 2 if vip else 1))
    put(TILE_SHEET, "0017.png", farm_field())
    put(TILE_SHEET, "0020.png", lumber_camp())
    put(TILE_SHEET, "0019.png", rock_mine("#8a9aaa", "#3a4a5a"))
    put(TILE_SHEET, "0018.png", quarry())
    put(TILE_SHEET, "0041.png", crystal_vein("#e8eef4", "#8a9aaa"))
    put(TILE_SHEET, "0021.png", crystal_vein("#c070e0", "#5a2a7a"))
    put(TILE_SHEET, "0022.png", village())
    put(TILE_SHEET, "49.png", camp())
    for k in range(1, 17):
        put(THRONE_SHEET, f"palace_{k}.png", palace_piece(k))
    put(FORT_SHEET, "fort_1.png", fort(640, 520, 300, 1))
    put(FORT_SHEET, "fort_2.png", fort(512, 420, 236, 0))

    c = COMMON_SHEET
    put(c, "biaoji_difang.png", pin("#d0342a", "#6a1008"))
    put(c, "biaoji_me.png", pin("#3ab04a", "#0e4a16"))
    put(c, "biaoji_durodedo.png", pin("#3a7ad8", "#0e2a6a"))
    put(c, "world_cityname_them_bg.png", plate(180, 34, "#1a1408", "#8a7450"))
    put(c, "world_cityname_them_bg2.png", plate(180, 34, "#141a24", "#5a9ad8"))
    put(c, "world_cityname_them_bg_me.png", plate(180, 34, "#14180e", "#6ad05a"))
    put(c, "world_cityname_wofang.png", plate(220, 38, "#0e2a4a", "#5a9ad8"))
    put(c, "world_cityname_difang.png", plate(220, 38, "#4a0e0e", "#d85a5a"))
    put(c, "world_building_level_bg.png", badge("#2a2a3a", "#c8a040", ""))
    put(c, "world_monster_level_bg.png", badge("#4a1a1a", "#d06a3a", ""))
    put(c, "world_liangmeng_di.png", badge("#1a2a4a", "#8ab0e0", ""))
    put(c, "world_liangmengyaosai.png", svg(60, 60, '<path d="M 10 54 V 22 L 18 14 L 26 22 L 34 14 L 42 22 L 50 14 '
                                                    'V 54 z" fill="#c8a040" stroke="#4a3410" stroke-width="2"/>'))
    put(c, "tongyong_sanchaji_small.png", svg(28, 28, '<path d="M 14 2 L 26 14 L 14 26 L 2 14 z" fill="#e0b030" '
                                                      'stroke="#5a3a08" stroke-width="2"/>'))
    put(c, "title_officer.png", badge("#2a5ac8", "#e0b030", CROWN))
    put(c, "title_slave.png", badge("#5a5a5a", "#2a2a2a", CHAIN))
    put(c, "prompt.png", svg(44, 44, '<circle cx="22" cy="22" r="19" fill="#e0342a" stroke="#fff" stroke-width="3"/>'
                                     '<rect x="19" y="9" width="6" height="18" rx="3" fill="#fff"/>'
                                     '<circle cx="22" cy="33" r="3.5" fill="#fff"/>'))
    put(c, "world_enemy_tiao.png", svg(120, 14, '<rect x="1" y="1" width="118" height="12" rx="6" fill="#1a1008" '
                                               'stroke="#6a5a3a" stroke-width="2"/>'))
    put(c, "world_enemy_tiao_se.png", svg(114, 8, '<rect x="0" y="0" width="114" height="8" rx="4" fill="#d83a2a"/>'))
    put(c, "zhishi_arrow.png", svg(48, 60, '<path d="M 24 58 L 4 30 H 15 V 2 H 33 V 30 H 44 z" fill="#f0c030" '
                                           'stroke="#6a4a08" stroke-width="3" stroke-linejoin="round"/>'))
    put(c, "AllianceFlag_Angel.png", svg(56, 72, '<line x1="8" y1="4" x2="8" y2="70" stroke="#3a2a1a" stroke-width="4"/>'
                                                 '<path d="M 10 6 H 52 L 44 24 L 52 42 H 10 z" fill="#2a5ac8" '
                                                 'stroke="#e0b030" stroke-width="2"/><path d="M 22 30 Q 31 10 40 30 '
                                                 'Q 31 22 22 30 z" fill="#fff4d0"/>'), size="148 190")
    put(c, "shadow.png", svg(160, 60, '<defs><radialGradient id="g"><stop offset="0" stop-color="#000" '
                                      'stop-opacity="0.45"/><stop offset="1" stop-color="#000" stop-opacity="0"/>'
                                      '</radialGradient></defs><ellipse cx="80" cy="30" rx="78" ry="28" '
                                      'fill="url(#g)"/>'))
    # The throne's status plates hold its caption and count-down under a crown at their middle.
    put(c, "guowangzhan_zhengchang.png", svg(320, 84, '<rect x="2" y="2" width="316" height="80" rx="10" '
                                                      'fill="#2a3a1a" fill-opacity="0.85" stroke="#c8a040" '
                                                      'stroke-width="2"/><path d="' + CROWN + '" fill="#e0b030" '
                                                      'transform="translate(138 -6)"/>'))
    put(c, "guowangzhan_baohu.png", svg(320, 84, '<rect x="2" y="2" width="316" height="80" rx="10" fill="#4a1a1a" '
                                                 'fill-opacity="0.85" stroke="#e05a3a" stroke-width="2"/><path d="'
                                                 + CROWN + '" fill="#e05a3a" transform="translate(138 -6)"/>'))
    put(c, "bg_7.png", plate(120, 60, "#1a1408", "#c8a040"))
    # The throne's protection, drawn at half size: the far half of its dome and the near rim over its pieces.
    put(c, "throne_dome_back.png", svg(440, 190, '<defs><linearGradient id="d" x1="0" y1="0" x2="0" y2="1">'
                                                '<stop offset="0" stop-color="#bfe6ff" stop-opacity="0.42"/>'
                                                '<stop offset="1" stop-color="#7ac0ff" stop-opacity="0.08"/>'
                                                '</linearGradient></defs><path d="M 10 188 A 210 178 0 0 1 430 188 '
                                                'z" fill="url(#d)"/><path d="M 10 188 A 210 178 0 0 1 430 188" '
                                                'fill="none" stroke="#e4f4ff" stroke-opacity="0.7" '
                                                'stroke-width="3"/>'))
    put(c, "throne_dome_front.png", svg(440, 120, '<defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1">'
                                                 '<stop offset="0" stop-color="#7ac0ff" stop-opacity="0.04"/>'
                                                 '<stop offset="1" stop-color="#bfe6ff" stop-opacity="0.3"/>'
                                                 '</linearGradient></defs><path d="M 10 10 A 210 104 0 0 0 430 10 '
                                                 'L 418 10 A 198 94 0 0 1 22 10 z" fill="url(#f)"/><path '
                                                 'd="M 10 10 A 210 104 0 0 0 430 10" fill="none" stroke="#e4f4ff" '
                                                 'stroke-opacity="0.65" stroke-width="3"/>'))
    put(c, "allianceLine_blue.png", border("#3a8ae0"))
    put(c, "allianceLine_red.png", border("#e03a3a"))
    put(c, "line_1.png", svg(32, 16, '<path d="M 4 2 L 16 8 L 4 14" fill="none" stroke="#ffffff" stroke-width="4" '
                                     'stroke-linecap="round" stroke-linejoin="round"/>'))
    for i in range(1, 12):
        # A third of the shield's size on the map: the scene draws it three times as large (twice on the throne).
        put(c, f"Cover_0{i}.png", shield_frame(i), size="80 48")
    put(MONSTER_SHEETS["kexue1"], "monster_kexue1_SE_attack1_1.png", monster("#6a8a4a", "#3a5a2a", "#f0e040", True))
    put(MONSTER_SHEETS["langren1"], "monster_langren1_SE_attack1_1.png", monster("#7a6a5a", "#4a3a2a", "#e04020", False))


def write_manifest():
    art_manifest.write_manifest(
        ART, pictures,
        "Written by tools/art/make_world_art.py: the world map's cities, mines, forts, throne, markers, plates\n"
        "     and borders.")


# --- particle systems --------------------------------------------------------------------------------------------------

# Each effect is an existing system of the same kind, retinted and resized for the map.
EFFECTS = {
    "attack_fire_{}": ("gongcheng_fire_{}", range(1, 5), {}),
    "CitySmoke_{}": ("Smoke_{}", range(1, 3), {"maxParticles": 10}),
    "Collection_Out_{}": ("Collection_exp_{}", range(1, 10), {}),
    "KingCityProtect_{}": ("VIPGlow_3", range(1, 3), {"startColorRed": 0.5, "startColorGreen": 0.8,
                                                      "startColorBlue": 1.0}),
    "Protece_{}": ("VIPGlow_3", range(1, 3), {"startColorRed": 0.6, "startColorGreen": 0.9, "startColorBlue": 1.0}),
    "Official_{}": ("DailyLogGlow_1", range(1, 4), {"startColorRed": 1.0, "startColorGreen": 0.85,
                                                    "startColorBlue": 0.3}),
    "Slave_{}": ("DailyLogGlow_1", range(1, 4), {"startColorRed": 0.6, "startColorGreen": 0.6,
                                                 "startColorBlue": 0.65}),
    "worldbuidsliver_linelight": ("DailyLogGlow_2", [0], {}),
    "worldbuidsliver_spotlight": ("DailyLogGlow_1", [0], {}),
    # The dust of a siege stone's hit, and the wall's collapse towards the trebuchets below and to the right.
    "CityCollapse_{}": ("Collapse_{}", range(1, 7), {}),
    "Collapse_D_{}": ("Collapse_U_{}", range(1, 5), {}),
    "Collapse_R_{}": ("Collapse_L_{}", range(1, 5), {}),
}


def write_particles():
    for name, (source, numbers, changes) in EFFECTS.items():
        for n in numbers:
            src = PARTICLES / f"{source.format(n) if '{}' in source else source}.plist"
            if not src.exists():
                # Fewer systems of the source kind: the last one serves the rest.
                src = sorted(PARTICLES.glob(source.replace("{}", "*") + ".plist"))[-1]
            data = plistlib.loads(src.read_bytes())
            data.update(changes)
            out = PARTICLES / f"{name.format(n)}.plist"
            out.write_bytes(plistlib.dumps(data, sort_keys=True))


if __name__ == "__main__":
    write_pictures()
    write_manifest()
    write_particles()
