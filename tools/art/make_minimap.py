#!/usr/bin/env python3
"""Paints the minimap's picture of the whole kingdom: meadows at the rim, forests and hills further in, dark
badlands round the throne, rivers and roads, and the roads from the eight fortresses to the throne;
the fortress and throne pictures come apart. The zones follow the six resource levels, richest at the centre. Writes content/art/minimap/kingdom.svg, fortress.svg and throne.svg."""
import math
import random
import pathlib

W, H = 1280, 1440
CX, CY = 640, 720
random.seed(7)

# Ring radii (x, y) of the six zones, outermost first, with their ground colours (light, dark). The minimap's
# resource labels stand on a line from the throne up to the upper rim, each at its own level's point; every ring
# passes midway between two neighbouring labels, so that each label lies on the zone it names. The rings keep the
# kingdom's proportions (x = 0.889 y), and the fortresses stand on the fifth.
ZONES = [
    ((900, 1010), "#a8cc72", "#7aa04c"),
    ((576, 648), "#86b35a", "#5c8a3c"),
    ((492, 553), "#6f9a46", "#4c7030"),
    ((409, 460), "#a59a5c", "#7c6f3a"),
    ((329, 370), "#927a52", "#6a5234"),
    ((252, 284), "#6e5a4a", "#4a3a30"),
]


def blob(rx, ry, wobble, points=48, phase=0.0):
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points
        r = 1 + wobble * (math.sin(3 * a + phase) * 0.5 + math.sin(7 * a + phase * 2) * 0.3
                          + random.uniform(-0.2, 0.2))
        pts.append((CX + rx * r * math.cos(a), CY + ry * r * math.sin(a)))
    d = "M %.1f %.1f " % pts[0]
    for i in range(1, len(pts) + 1):
        p0 = pts[i - 1]
        p1 = pts[i % len(pts)]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        d += "Q %.1f %.1f %.1f %.1f " % (p0[0], p0[1], mx, my)
    return d + "Z"


def zone_of(x, y):
    """0 for the rim meadows … 5 for the badlands round the throne."""
    level = 0
    for i, ((rx, ry), _, _) in enumerate(ZONES):
        if ((x - CX) / rx) ** 2 + ((y - CY) / ry) ** 2 <= 1:
            level = i
    return level


def tree(x, y, s, dark):
    return (f'<ellipse cx="{x:.0f}" cy="{y + s * 0.9:.0f}" rx="{s * 0.9:.1f}" ry="{s * 0.35:.1f}" fill="#000" opacity="0.18"/>'
            f'<path d="M {x:.1f} {y - s * 1.4:.1f} L {x + s:.1f} {y + s * 0.6:.1f} L {x - s:.1f} {y + s * 0.6:.1f} Z" fill="{dark}"/>'
            f'<path d="M {x:.1f} {y - s * 1.4:.1f} L {x + s * 0.15:.1f} {y + s * 0.6:.1f} L {x - s:.1f} {y + s * 0.6:.1f} Z" fill="#ffffff" opacity="0.12"/>')


def hill(x, y, s, light, dark, snow=False):
    out = (f'<path d="M {x - s * 1.6:.1f} {y:.1f} L {x:.1f} {y - s * 1.5:.1f} L {x + s * 1.6:.1f} {y:.1f} Z" fill="{dark}"/>'
           f'<path d="M {x - s * 1.6:.1f} {y:.1f} L {x:.1f} {y - s * 1.5:.1f} L {x - s * 0.1:.1f} {y:.1f} Z" fill="{light}"/>')
    if snow:
        out += (f'<path d="M {x - s * 0.45:.1f} {y - s * 1.08:.1f} L {x:.1f} {y - s * 1.5:.1f} '
                f'L {x + s * 0.45:.1f} {y - s * 1.08:.1f} L {x + s * 0.1:.1f} {y - s * 1.2:.1f} Z" fill="#f4f0e4"/>')
    return out


def fortress(x, y):
    return (f'<ellipse cx="{x}" cy="{y + 14}" rx="34" ry="12" fill="#000" opacity="0.3"/>'
            f'<path d="M {x - 26} {y + 12} L {x - 26} {y - 10} L {x + 26} {y - 10} L {x + 26} {y + 12} Z" fill="#8c8070" stroke="#3a3028" stroke-width="2"/>'
            f'<path d="M {x - 26} {y - 10} l 0 -8 l 8 0 l 0 5 l 6 0 l 0 -5 l 8 0 l 0 5 l 8 0 l 0 -5 l 8 0 l 0 5 l 6 0 l 0 -5 l 8 0 l 0 8 Z" fill="#a89c8a" stroke="#3a3028" stroke-width="2"/>'
            f'<rect x="{x - 7}" y="{y - 2}" width="14" height="14" rx="7" fill="#3a2a1c"/>'
            f'<path d="M {x} {y - 18} l 0 -20 l 16 6 l -16 6" fill="#c0392b" stroke="#3a3028" stroke-width="1.5"/>')


def throne(x, y):
    return (f'<ellipse cx="{x}" cy="{y + 34}" rx="92" ry="30" fill="#000" opacity="0.35"/>'
            f'<path d="M {x - 80} {y + 30} L {x} {y - 4} L {x + 80} {y + 30} L {x} {y + 62} Z" fill="#c8b488" stroke="#4a3a24" stroke-width="3"/>'
            f'<rect x="{x - 44}" y="{y - 30}" width="88" height="52" fill="#b8a27a" stroke="#4a3a24" stroke-width="3"/>'
            f'<rect x="{x - 58}" y="{y - 52}" width="22" height="76" fill="#d8c49a" stroke="#4a3a24" stroke-width="3"/>'
            f'<rect x="{x + 36}" y="{y - 52}" width="22" height="76" fill="#d8c49a" stroke="#4a3a24" stroke-width="3"/>'
            f'<rect x="{x - 16}" y="{y - 70}" width="32" height="60" fill="#e4d2a8" stroke="#4a3a24" stroke-width="3"/>'
            f'<path d="M {x - 62} {y - 52} L {x - 47} {y - 76} L {x - 32} {y - 52} Z" fill="#2f5fa8" stroke="#1c2a48" stroke-width="2"/>'
            f'<path d="M {x + 32} {y - 52} L {x + 47} {y - 76} L {x + 62} {y - 52} Z" fill="#2f5fa8" stroke="#1c2a48" stroke-width="2"/>'
            f'<path d="M {x - 20} {y - 70} L {x} {y - 104} L {x + 20} {y - 70} Z" fill="#2f5fa8" stroke="#1c2a48" stroke-width="2"/>'
            f'<path d="M {x} {y - 104} l 0 -22 l 22 7 l -22 7" fill="#f0c030" stroke="#4a3a24" stroke-width="1.5"/>'
            f'<rect x="{x - 10}" y="{y - 2}" width="20" height="24" rx="10" fill="#3a2a1c"/>')


def fortress_points():
    """The eight fortresses on their ring, from the top clockwise, in the picture's own (y-down) space."""
    return [(round(CX + 290 * math.sin(2 * math.pi * i / 8)), round(CY - 326 * math.cos(2 * math.pi * i / 8)))
            for i in range(8)]


def main():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             '<!-- The kingdom seen from above, painted; generated by the minimap art tool. -->',
             '<defs>',
             '<radialGradient id="light" cx="0.42" cy="0.36" r="0.75"><stop offset="0" stop-color="#fff6d8" stop-opacity="0.35"/>'
             '<stop offset="1" stop-color="#1a1208" stop-opacity="0.45"/></radialGradient>',
             '<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3f7fa8"/>'
             '<stop offset="1" stop-color="#23506e"/></linearGradient>',
             '<filter id="soft"><feGaussianBlur stdDeviation="6"/></filter>',
             '</defs>',
             '<rect width="1280" height="1440" fill="url(#sea)"/>']
    # Waves on the sea.
    for _ in range(140):
        x, y = random.uniform(0, W), random.uniform(0, H)
        parts.append(f'<path d="M {x:.0f} {y:.0f} q 8 -5 16 0 q 8 5 16 0" stroke="#a8d4ea" stroke-width="2" '
                     f'fill="none" opacity="0.35"/>')
    # Land: the zones, each a wobbling ring with a darker rim.
    for i, ((rx, ry), light, dark) in enumerate(ZONES):
        # The inner rings wobble little, so that they keep clear of the labels on either side.
        wob = 0.05 if i == 0 else 0.025
        d = blob(rx, ry, wob, phase=i * 1.3)
        if i == 0:
            parts.append(f'<path d="{d}" fill="#e8d8a0" transform="translate(0 0) scale(1)"/>')
            d = blob(rx - 18, ry - 20, wob, phase=i * 1.3)
        parts.append(f'<path d="{d}" fill="{dark}"/>')
        parts.append(f'<path d="{blob(rx - 14, ry - 16, wob, phase=i * 1.3)}" fill="{light}" filter="url(#soft)"/>')
    # Patches of texture.
    for _ in range(900):
        x, y = random.uniform(0, W), random.uniform(0, H)
        z = zone_of(x, y)
        if ((x - CX) / 880) ** 2 + ((y - CY) / 990) ** 2 > 1:
            continue
        light, dark = ZONES[z][1], ZONES[z][2]
        parts.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{random.uniform(6, 18):.0f}" '
                     f'ry="{random.uniform(3, 8):.0f}" fill="{random.choice([light, dark])}" opacity="0.55"/>')
    # Rivers from the hills to the sea, and a lake.
    for (sx, sy, ex, ey) in [(520, 560, 40, 260), (780, 880, 1240, 1180), (560, 940, 160, 1380)]:
        mx, my = (sx + ex) / 2 + random.uniform(-120, 120), (sy + ey) / 2 + random.uniform(-120, 120)
        parts.append(f'<path d="M {sx} {sy} Q {mx:.0f} {my:.0f} {ex} {ey}" stroke="#2d6488" stroke-width="14" '
                     f'fill="none" stroke-linecap="round"/>')
        parts.append(f'<path d="M {sx} {sy} Q {mx:.0f} {my:.0f} {ex} {ey}" stroke="#6fb2d6" stroke-width="7" '
                     f'fill="none" stroke-linecap="round"/>')
    parts.append('<ellipse cx="980" cy="420" rx="70" ry="38" fill="#2d6488"/>'
                 '<ellipse cx="976" cy="416" rx="60" ry="30" fill="#6fb2d6"/>')
    # Roads from the fortresses to the throne.
    for (fx, fy) in fortress_points():
        parts.append(f'<path d="M {fx} {fy} L {CX} {CY}" stroke="#c8ae7a" stroke-width="6" stroke-dasharray="14 8" '
                     f'opacity="0.8"/>')
    # Forests and hills, scattered by zone, far ones first.
    items = []
    for _ in range(520):
        x, y = random.uniform(60, W - 60), random.uniform(60, H - 60)
        if ((x - CX) / 860) ** 2 + ((y - CY) / 960) ** 2 > 1 or ((x - CX) / 110) ** 2 + ((y - CY) / 120) ** 2 < 1:
            continue
        z = zone_of(x, y)
        if z in (1, 2) and random.random() < 0.8:
            items.append((y, tree(x, y, random.uniform(9, 14), random.choice(["#2f5a26", "#3b6a2c", "#27481f"]))))
        elif z in (3, 4) and random.random() < 0.5:
            items.append((y, hill(x, y, random.uniform(12, 20), "#b8a878", "#6e6040", snow=z == 4)))
        elif z == 5 and random.random() < 0.6:
            items.append((y, hill(x, y, random.uniform(10, 16), "#7a6a5e", "#3e322a")))
        elif z == 0 and random.random() < 0.25:
            items.append((y, tree(x, y, random.uniform(8, 11), "#4a7a30")))
    items.sort()
    parts.extend(s for _, s in items)
    # Light over everything, and a parchment-dark frame.
    parts.append('<rect width="1280" height="1440" fill="url(#light)"/>')
    parts.append('<rect x="4" y="4" width="1272" height="1432" fill="none" stroke="#3a2410" stroke-width="8"/>')
    parts.append('</svg>')
    folder = pathlib.Path(__file__).resolve().parents[2] / "content/art/minimap"
    (folder / "kingdom.svg").write_text("\n".join(parts) + "\n")
    # The fortress and throne pictures stand over the map as pictures of their own, so that the fortress markers
    # can take their place.
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">{body}</svg>\n'
    (folder / "fortress.svg").write_text(svg.format(w=80, h=76, x=-40, y=-42, body=fortress(0, 0)))
    (folder / "throne.svg").write_text(svg.format(w=200, h=200, x=-100, y=-130, body=throne(0, 0)))
    print(fortress_points())


if __name__ == "__main__":
    main()
