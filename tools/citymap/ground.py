"""Draws the painted ground of the city map into content/art/city-scene/ground.svg (run: python3 ground.py)."""
import math
import os
import random

import geom

rnd = random.Random(20261228)
CH = geom.CANVAS_H


def P(x, y):
    return f"{x:.0f} {CH - y:.0f}"


def poly(points):
    return "M " + " L ".join(P(x, y) for x, y in points) + " Z"


def line(points):
    return "M " + " L ".join(P(x, y) for x, y in points)


def smooth(points):
    """A Catmull-Rom spline through the points, as cubic Beziers."""
    pts = [(x, CH - y) for x, y in points]
    d = f"M {pts[0][0]:.0f} {pts[0][1]:.0f}"
    for k in range(len(pts) - 1):
        p0 = pts[max(k - 1, 0)]
        p1, p2 = pts[k], pts[k + 1]
        p3 = pts[min(k + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C {c1[0]:.0f} {c1[1]:.0f} {c2[0]:.0f} {c2[1]:.0f} {p2[0]:.0f} {p2[1]:.0f}"
    return d


def diamond(cx, cy, w, h):
    return [(cx, cy - h / 2), (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy)]


def inside_wall(x, y, margin=0):
    cx, cy = geom.WALL_C
    return abs(x - cx) / (geom.WALL_HW + margin) + abs(y - cy) / (geom.WALL_HH + margin / 2) < 1


def near_segment(x, y, a, b, dist):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / length))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 < dist * dist


out = []
w = out.append

w(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
  f'width="${{pw}}" height="${{ph}}" viewBox="${{vb}}">')
w('  <!-- The painted ground of the city map (3000 x 2972 points, drawn 3 points taller): meadows and woods, the '
  'river with its harbour, the walled town on its paved terrace with the streets between the building plots, the '
  'fields of the outer land, the roads the soldiers and the caravan walk, the drill ground and the market. Each '
  'ground piece of the sheet draws one window of it (viewBox). -->')
w('  <defs>')
w('''    <filter id="mottle" x="0" y="0" width="1" height="1">
      <feTurbulence type="fractalNoise" baseFrequency="0.012" numOctaves="3" seed="7"/>
      <feColorMatrix type="matrix" values="0 0 0 0 0.10  0 0 0 0 0.22  0 0 0 0 0.05  0 0 0 -0.9 0.75"/>
    </filter>
    <filter id="grain" x="0" y="0" width="1" height="1">
      <feTurbulence type="fractalNoise" baseFrequency="0.09" numOctaves="2" seed="3"/>
      <feColorMatrix type="matrix" values="0 0 0 0 0.35  0 0 0 0 0.28  0 0 0 0 0.18  0 0 0 -1.2 0.62"/>
    </filter>
    <radialGradient id="fadeLight"><stop offset="0" stop-color="#a6c860" stop-opacity="0.5"/><stop offset="1" stop-color="#a6c860" stop-opacity="0"/></radialGradient>
    <radialGradient id="fadeDark"><stop offset="0" stop-color="#3a6223" stop-opacity="0.5"/><stop offset="1" stop-color="#3a6223" stop-opacity="0"/></radialGradient>
    <radialGradient id="fadeHill"><stop offset="0" stop-color="#345a22" stop-opacity="0.55"/><stop offset="1" stop-color="#345a22" stop-opacity="0"/></radialGradient>
    <radialGradient id="fadeShine"><stop offset="0" stop-color="#a8cc62" stop-opacity="0.35"/><stop offset="1" stop-color="#a8cc62" stop-opacity="0"/></radialGradient>
    <radialGradient id="fadeGarden"><stop offset="0" stop-color="#7f9f4a" stop-opacity="0.95"/><stop offset="0.7" stop-color="#7f9f4a" stop-opacity="0.8"/><stop offset="1" stop-color="#7f9f4a" stop-opacity="0"/></radialGradient>
    <linearGradient id="grass" x1="0" y1="0" x2="0.35" y2="1">
      <stop offset="0" stop-color="#557f34"/>
      <stop offset="0.45" stop-color="#6e9a3e"/>
      <stop offset="1" stop-color="#5d8a38"/>
    </linearGradient>
    <linearGradient id="terrace" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#cdb88c"/>
      <stop offset="1" stop-color="#b79f72"/>
    </linearGradient>
    <linearGradient id="water" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#2c6f93"/>
      <stop offset="0.5" stop-color="#3f8fb4"/>
      <stop offset="1" stop-color="#2a6488"/>
    </linearGradient>
    <radialGradient id="plaza">
      <stop offset="0" stop-color="#d9c9a2"/>
      <stop offset="1" stop-color="#bba57a"/>
    </radialGradient>
    <linearGradient id="field" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#a48a4e"/>
      <stop offset="1" stop-color="#8c7440"/>
    </linearGradient>
    <pattern id="cobble" width="48" height="24" patternUnits="userSpaceOnUse">
      <path d="M 0 12 L 24 0 L 48 12 L 24 24 Z" fill="none" stroke="#8f7a55" stroke-width="1.6" opacity="0.55"/>
      <path d="M 24 4 L 40 12 L 24 20 L 8 12 Z" fill="#e8d9b4" opacity="0.25"/>
    </pattern>
    <g id="tuft">
      <path d="M -6 0 L -8 -9 M -2 0 L -1 -12 M 2 0 L 5 -10 M 6 0 L 10 -7" stroke="#3e6a22" stroke-width="2" stroke-linecap="round" fill="none"/>
      <path d="M -1 0 L 1 -8" stroke="#8fbe52" stroke-width="1.6" stroke-linecap="round"/>
    </g>
    <g id="tree1">
      <ellipse cx="10" cy="6" rx="34" ry="13" fill="#1d3310" opacity="0.35"/>
      <rect x="-4" y="-16" width="8" height="20" fill="#5a3a1c"/>
      <circle cx="0" cy="-34" r="26" fill="#2f5e22"/>
      <circle cx="-14" cy="-24" r="18" fill="#356a26"/>
      <circle cx="13" cy="-22" r="17" fill="#2a5520"/>
      <circle cx="-6" cy="-44" r="14" fill="#4d8a34" opacity="0.8"/>
      <circle cx="-16" cy="-30" r="7" fill="#6aa846" opacity="0.55"/>
    </g>
    <g id="tree2">
      <ellipse cx="8" cy="5" rx="26" ry="10" fill="#1d3310" opacity="0.35"/>
      <rect x="-3" y="-12" width="6" height="14" fill="#4a2e14"/>
      <path d="M -24 -10 L 0 -46 L 24 -10 Z" fill="#24521f"/>
      <path d="M -19 -30 L 0 -64 L 19 -30 Z" fill="#2b5f25"/>
      <path d="M -13 -50 L 0 -82 L 13 -50 Z" fill="#316a2a"/>
      <path d="M 0 -82 L -13 -50 L -5 -50 L 0 -64 L -19 -30 L -9 -30 L 0 -46 L -24 -10 L -10 -10 Z" fill="#6aa64a" opacity="0.4"/>
    </g>
    <g id="tree3">
      <ellipse cx="9" cy="5" rx="28" ry="11" fill="#1d3310" opacity="0.35"/>
      <rect x="-3" y="-14" width="6" height="16" fill="#5a3a1c"/>
      <circle cx="0" cy="-30" r="21" fill="#4f7d2a"/>
      <circle cx="-10" cy="-22" r="14" fill="#5c8d30"/>
      <circle cx="8" cy="-38" r="11" fill="#7aa83e" opacity="0.7"/>
    </g>
    <g id="bush">
      <ellipse cx="4" cy="3" rx="18" ry="7" fill="#1d3310" opacity="0.3"/>
      <circle cx="-7" cy="-6" r="10" fill="#3b6f28"/>
      <circle cx="6" cy="-8" r="11" fill="#447b2c"/>
      <circle cx="0" cy="-12" r="7" fill="#63a044" opacity="0.7"/>
    </g>
    <g id="rock">
      <path d="M -18 0 L -12 -14 L 4 -18 L 18 -8 L 16 2 Z" fill="#8a8577"/>
      <path d="M -12 -14 L 4 -18 L 18 -8 L 2 -6 Z" fill="#b3ad9c"/>
    </g>
    <g id="flowers">
      <circle cx="0" cy="0" r="3" fill="#f2e7a0"/><circle cx="9" cy="4" r="3" fill="#e9a0b0"/>
      <circle cx="-8" cy="5" r="3" fill="#ffffff"/><circle cx="4" cy="-6" r="2.5" fill="#f4c860"/>
    </g>
  </defs>''')

# --- grass -------------------------------------------------------------------------------------------------------
w(f'  <rect x="0" y="0" width="{geom.W}" height="{CH}" fill="url(#grass)"/>')
w(f'  <rect x="0" y="0" width="{geom.W}" height="{CH}" filter="url(#mottle)"/>')
# Light meadow patches and darker hollows.
for _ in range(38):
    x, y = rnd.uniform(0, 3000), rnd.uniform(0, 2975)
    light = rnd.random() < 0.55
    w(f'  <ellipse cx="{x:.0f}" cy="{CH - y:.0f}" rx="{rnd.uniform(110, 300):.0f}" ry="{rnd.uniform(60, 150):.0f}" '
      f'fill="url(#{"fadeLight" if light else "fadeDark"})" opacity="{rnd.uniform(0.6, 1):.2f}"/>')

# A pond in the west meadow, and the shaded hills of the northern woods.
w(f'  <ellipse cx="330" cy="{CH - 560}" rx="150" ry="70" fill="#8d7b4c" opacity="0.9"/>')
w(f'  <ellipse cx="330" cy="{CH - 560}" rx="136" ry="60" fill="#3a84a8"/>')
w(f'  <ellipse cx="300" cy="{CH - 570}" rx="60" ry="18" fill="#9fd0e6" opacity="0.45"/>')
for hx0, hy0, hrx, hry in ((520, 2780, 560, 240), (1500, 2900, 520, 180), (2700, 2850, 380, 200)):
    w(f'  <ellipse cx="{hx0}" cy="{CH - hy0}" rx="{hrx}" ry="{hry}" fill="url(#fadeHill)"/>')
    w(f'  <ellipse cx="{hx0 - hrx * 0.25:.0f}" cy="{CH - hy0 - hry * 0.35:.0f}" rx="{hrx * 0.5:.0f}" ry="{hry * 0.35:.0f}" fill="url(#fadeShine)"/>')

# --- the river and the harbour -----------------------------------------------------------------------------------
river = smooth(geom.RIVER)
w(f'  <path d="{river}" fill="none" stroke="#c8b47c" stroke-width="262" stroke-linecap="round" opacity="0.3"/>')
w(f'  <path d="{river}" fill="none" stroke="#c8b47c" stroke-width="240" stroke-linecap="round" opacity="0.6"/>')
w(f'  <path d="{river}" fill="none" stroke="#8d7b4c" stroke-width="206" stroke-linecap="round"/>')
hx, hy = geom.HARBOUR
w(f'  <ellipse cx="{hx}" cy="{CH - hy}" rx="250" ry="150" fill="#8d7b4c"/>')
w(f'  <path d="{river}" fill="none" stroke="url(#water)" stroke-width="180" stroke-linecap="round"/>')
w(f'  <ellipse cx="{hx}" cy="{CH - hy}" rx="232" ry="134" fill="#357ea3"/>')
w(f'  <path d="{river}" fill="none" stroke="#6fb7d6" stroke-width="76" stroke-linecap="round" opacity="0.14"/>')
w(f'  <path d="{river}" fill="none" stroke="#6fb7d6" stroke-width="40" stroke-linecap="round" opacity="0.18"/>')
for _ in range(60):
    k = rnd.uniform(0, len(geom.RIVER) - 1.001)
    a, b = geom.RIVER[int(k)], geom.RIVER[int(k) + 1]
    t = k - int(k)
    x, y = a[0] + (b[0] - a[0]) * t + rnd.uniform(-50, 50), a[1] + (b[1] - a[1]) * t
    w(f'  <path d="M {x - 22:.0f} {CH - y:.0f} q 11 -6 22 0 q 11 6 22 0" fill="none" stroke="#cfeaf5" '
      f'stroke-width="3" opacity="0.55"/>')
# The dock: planks into the harbour, and a stone quay.
w(f'  <path d="{poly([(2290, 1070), (2420, 1005), (2470, 1030), (2340, 1095)])}" fill="#7a5632" stroke="#4a3018" stroke-width="4"/>')
for k in range(8):
    x0, y0 = 2300 + k * 16, 1065 - k * 8
    w(f'  <path d="{line([(x0, y0), (x0 + 50, y0 + 25)])}" stroke="#4a3018" stroke-width="2" opacity="0.6"/>')
w(f'  <path d="{poly([(2200, 1145), (2320, 1085), (2360, 1105), (2240, 1165)])}" fill="#8a6238" stroke="#4a3018" stroke-width="4"/>')
for k in range(7):
    x0, y0 = 2212 + k * 18, 1142 - k * 9
    w(f'  <path d="{line([(x0, y0), (x0 + 36, y0 + 18)])}" stroke="#4a3018" stroke-width="2" opacity="0.5"/>')
for bx, by in ((2250, 1155), (2275, 1145)):
    w(f'  <path d="{poly([(bx - 14, by), (bx, by - 7), (bx + 14, by), (bx, by + 7)])}" fill="#b08850"/>')
    w(f'  <path d="{poly([(bx - 14, by), (bx, by - 7), (bx, by - 25), (bx - 14, by - 18)])}" fill="#8a6238"/>')

# --- roads outside the wall ---------------------------------------------------------------------------------------
def road(points, width, smooth_it=True):
    d = smooth(points) if smooth_it else line(points)
    w(f'  <path d="{d}" fill="none" stroke="#7d6538" stroke-width="{width + 14}" stroke-linecap="round" stroke-linejoin="round" opacity="0.55"/>')
    w(f'  <path d="{d}" fill="none" stroke="#b9a070" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')
    w(f'  <path d="{d}" fill="none" stroke="#d3bf90" stroke-width="{width * 0.35:.0f}" stroke-linecap="round" stroke-linejoin="round" opacity="0.5"/>')

caravan = geom.route_abs('fs_l_2')
road([(1040, 1400)] + caravan[1:7] + [(-520, 440)], 70)
east = geom.route_abs('fs_r_5')
road([(1100, 1390), (1420, 1430), east[0], east[1], east[2], east[3], (2330, 1050)], 66)
road([(1000, 1490), (990, 1390), (975, 1275)], 80, False)
# Drill ground between the wall and the river.
w(f'  <ellipse cx="2150" cy="{CH - 1480}" rx="322" ry="164" fill="#b39a66" opacity="0.6"/>')
w(f'  <ellipse cx="2150" cy="{CH - 1480}" rx="300" ry="150" fill="#cdb585"/>')
w(f'  <ellipse cx="2150" cy="{CH - 1480}" rx="300" ry="150" filter="url(#grain)" opacity="0.5"/>')
# A rail fence round the drill ground, and straw targets at its north end.
w(f'  <ellipse cx="2150" cy="{CH - 1476}" rx="314" ry="158" fill="none" stroke="#6b4a26" stroke-width="5"/>')
w(f'  <ellipse cx="2150" cy="{CH - 1476}" rx="314" ry="158" fill="none" stroke="#4a3018" stroke-width="10" stroke-dasharray="4 38"/>')
for tx, ty in ((2050, 1595), (2150, 1610), (2250, 1595)):
    w(f'  <ellipse cx="{tx + 6}" cy="{CH - ty + 4}" rx="18" ry="6" fill="#000000" opacity="0.25"/>')
    w(f'  <rect x="{tx - 3}" y="{CH - ty - 30}" width="6" height="30" fill="#6b4a26"/>')
    w(f'  <circle cx="{tx}" cy="{CH - ty - 38}" r="15" fill="#e0c070" stroke="#8a6a30" stroke-width="3"/>')
    w(f'  <circle cx="{tx}" cy="{CH - ty - 38}" r="8" fill="none" stroke="#b03028" stroke-width="3"/>')
# Paths of the patrols along the wall.
# The watch path along the outside of the wall, from corner to gate to corner.
watch = [(170, 1840), (1000, 1420), (1830, 1840)]
w(f'  <path d="{line(watch)}" fill="none" stroke="#8f7a4c" stroke-width="40" stroke-linejoin="round" opacity="0.35"/>')
w(f'  <path d="{line(watch)}" fill="none" stroke="#bca577" stroke-width="28" stroke-linejoin="round" opacity="0.85"/>')
# The market square before the gate, with its fountain.
w(f'  <ellipse cx="1150" cy="{CH - 1380}" rx="230" ry="110" fill="#9c8658"/>')
w(f'  <ellipse cx="1150" cy="{CH - 1384}" rx="220" ry="102" fill="url(#plaza)"/>')
w(f'  <ellipse cx="1150" cy="{CH - 1384}" rx="220" ry="102" filter="url(#grain)" opacity="0.6"/>')
w(f'  <ellipse cx="1150" cy="{CH - 1384}" rx="220" ry="102" fill="url(#cobble)"/>')
w(f'  <ellipse cx="1290" cy="{CH - 1370}" rx="52" ry="26" fill="#8b877c" stroke="#5f5a4e" stroke-width="4"/>')
w(f'  <ellipse cx="1290" cy="{CH - 1372}" rx="40" ry="19" fill="#4f9ac0"/>')
w(f'  <ellipse cx="1286" cy="{CH - 1375}" rx="16" ry="7" fill="#bfe3f2" opacity="0.7"/>')

# --- the outer land's fields ----------------------------------------------------------------------------------------
for slot, cell in geom.OUTER.items():
    x, y = geom.farm(*cell)
    pw, ph = geom.OUTER_PLOT
    w(f'  <path d="{poly(diamond(x, y, pw + 44, ph + 22))}" fill="#4e7a2c" opacity="0.55"/>')
    w(f'  <path d="{poly(diamond(x, y, pw + 18, ph + 9))}" fill="#5f6a2a" opacity="0.5"/>')
    w(f'  <path d="{poly(diamond(x, y, pw, ph))}" fill="url(#field)" stroke="#6e5a30" stroke-width="3"/>')
    for k in range(1, 6):
        t = k / 6
        a = (x - pw / 2 + pw / 2 * t, y - ph / 2 * t)
        b = (x + pw / 2 * t, y + ph / 2 - ph / 2 * t)
        w(f'  <path d="{line([a, (a[0] + pw / 2, a[1] + ph / 2)])}" stroke="#6e5a30" stroke-width="2" opacity="0.45"/>')
# Lanes between the fields.
for i in range(7):
    a = geom.farm(i - 0.5, -0.5)
    b = geom.farm(i - 0.5, 4.5)
    w(f'  <path d="{line([a, b])}" stroke="#a8915e" stroke-width="14" opacity="0.7"/>')
for j in range(6):
    a = geom.farm(-0.5, j - 0.5)
    b = geom.farm(5.5, j - 0.5)
    w(f'  <path d="{line([a, b])}" stroke="#a8915e" stroke-width="14" opacity="0.7"/>')

# --- the town terrace -----------------------------------------------------------------------------------------------
wall = geom.WALL
cx, cy = geom.WALL_C
grow = lambda pts, m: [(cx + (x - cx) * m, cy + (y - cy) * m) for x, y in pts]
w(f'  <path d="{poly(grow(wall, 1.08))}" fill="#3b5a24" opacity="0.18"/>')
w(f'  <path d="{poly(grow(wall, 1.05))}" fill="#3b5a24" opacity="0.25"/>')
w(f'  <path d="{poly(grow(wall, 1.03))}" fill="#7c6a48"/>')
w(f'  <path d="{poly(wall)}" fill="url(#terrace)"/>')
w(f'  <path d="{poly(wall)}" filter="url(#grain)" opacity="0.7"/>')
w(f'  <path d="{poly(wall)}" fill="url(#cobble)"/>')
# Gardens inside the wall: green corners between the districts.
for gx, gy, rx, ry in ((230, 1950, 150, 50), (1770, 1950, 150, 50), (1000, 2395, 90, 18), (330, 1790, 110, 40),
                       (1670, 1790, 110, 40)):
    w(f'  <ellipse cx="{gx}" cy="{CH - gy}" rx="{rx}" ry="{ry}" fill="url(#fadeGarden)"/>')
# Streets: the lines between the plot rows, cobbled.
street = []
for k in range(6):
    street.append((geom.town(k - 0.5, -0.6), geom.town(k - 0.5, 4.6)))
    street.append((geom.town(-0.6, k - 0.5), geom.town(4.6, k - 0.5)))
for a, b in street:
    w(f'  <path d="{line([a, b])}" stroke="#a48c62" stroke-width="46" stroke-linecap="round" opacity="0.85"/>')
    w(f'  <path d="{line([a, b])}" stroke="#dccaa0" stroke-width="30" stroke-linecap="round"/>')
    w(f'  <path d="{line([a, b])}" stroke="#b8a37a" stroke-width="30" stroke-dasharray="6 10" stroke-linecap="butt" opacity="0.6"/>')
# The avenue from the gate to the main building.
w(f'  <path d="{line([geom.GATE, geom.town(4, 4)])}" stroke="#a48c62" stroke-width="74" opacity="0.8"/>')
w(f'  <path d="{line([geom.GATE, geom.town(4, 4)])}" stroke="#e2d2aa" stroke-width="56"/>')
w(f'  <path d="{line([geom.GATE, geom.town(4, 4)])}" stroke="#c7b186" stroke-width="56" stroke-dasharray="8 12" opacity="0.6"/>')
# Plots.
for slot in sorted(geom.INNER, key=lambda s: -geom.slot_centre(s)[1]):
    x, y = geom.slot_centre(slot)
    pw, ph = geom.plot_size(slot)
    w(f'  <path d="{poly(diamond(x, y - 6, pw + 16, ph + 8))}" fill="#6f5d3e" opacity="0.55"/>')
    w(f'  <path d="{poly(diamond(x, y, pw, ph))}" fill="#c4ae82" stroke="#8a7450" stroke-width="4"/>')
    w(f'  <path d="{poly(diamond(x, y + 4, pw - 24, ph - 12))}" fill="#d2bf96" opacity="0.7"/>')
# The wall's footing: a dark ditch just outside the wall line, which the wall stands on.
w(f'  <path d="{poly(grow(wall, 1.012))}" fill="none" stroke="#5e4e34" stroke-width="26" stroke-linejoin="round" opacity="0.75"/>')
w(f'  <path d="{poly(wall)}" fill="none" stroke="#8f8a7c" stroke-width="14" stroke-linejoin="round"/>')

# --- trees, bushes, rocks and flowers --------------------------------------------------------------------------------
keep_clear = [(caravan[k], caravan[k + 1]) for k in range(6)] + [((1420, 1430), east[0]), (east[0], east[1]),
                                                                  (east[1], east[2]), (east[2], east[3]),
                                                                  (east[3], (2330, 1050))]


def free(x, y):
    if inside_wall(x, y, 140):
        return False
    if (x - 330) ** 2 / 190 ** 2 + (y - 560) ** 2 / 100 ** 2 < 1:
        return False
    if (x - 2150) ** 2 / 380 ** 2 + (y - 1480) ** 2 / 210 ** 2 < 1:
        return False
    if (x - 1150) ** 2 / 300 ** 2 + (y - 1380) ** 2 / 150 ** 2 < 1:
        return False
    fx0, fy0 = geom.farm(2.5, 2)
    if abs(x - fx0) / 930 + abs(y - fy0) / 465 < 1:
        return False
    for k in range(len(geom.RIVER) - 1):
        if near_segment(x, y, geom.RIVER[k], geom.RIVER[k + 1], 150):
            return False
    if (x - hx) ** 2 / 290 ** 2 + (y - hy) ** 2 / 190 ** 2 < 1:
        return False
    for k in range(len(watch) - 1):
        if near_segment(x, y, watch[k], watch[k + 1], 40):
            return False
    for a, b in keep_clear:
        if near_segment(x, y, a, b, 70):
            return False
    return True


things = []
# Woods: dense at the top and the left, clumps elsewhere.
clusters = [(300, 2700, 420, 260, 60), (1000, 2800, 500, 160, 50), (1800, 2780, 380, 180, 40),
            (2820, 2700, 200, 260, 25), (120, 1200, 160, 420, 40), (2880, 1500, 140, 360, 22),
            (2250, 2450, 200, 140, 16), (300, 420, 260, 240, 35), (2300, 250, 380, 180, 30),
            (2860, 1050, 150, 180, 10), (520, 2380, 180, 120, 14), (1650, 2560, 160, 90, 10)]
for x0, y0, rx, ry, n in clusters:
    for _ in range(n * 3):
        if len([t for t in things if t[3] == (x0, y0)]) >= n:
            break
        a = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(rnd.random())
        x, y = x0 + math.cos(a) * rx * r, y0 + math.sin(a) * ry * r
        if free(x, y):
            things.append((x, y, rnd.choice(['tree1', 'tree2', 'tree1', 'tree3']), (x0, y0)))
for _ in range(260):
    x, y = rnd.uniform(20, 2980), rnd.uniform(60, 2960)
    if free(x, y):
        things.append((x, y, rnd.choice(['tree1', 'tree3', 'bush', 'bush', 'rock', 'flowers', 'flowers']), None))
for _ in range(700):
    x, y = rnd.uniform(20, 2980), rnd.uniform(40, 2960)
    if free(x, y):
        things.append((x, y, 'tuft', None))
# Along the outside of the wall: a line of bushes.
for k in range(40):
    t = k / 40
    for a, b in ((geom.WALL[3], geom.WALL[2]), (geom.WALL[2], geom.WALL[1])):
        x = a[0] + (b[0] - a[0]) * t
        y = a[1] + (b[1] - a[1]) * t + 40
        if rnd.random() < 0.5:
            things.append((x + rnd.uniform(-20, 20), y + rnd.uniform(0, 30), 'bush', None))
# Trees inside the gardens.
for gx, gy in ((230, 1950), (1770, 1950), (330, 1790), (1670, 1790)):
    for _ in range(4):
        things.append((gx + rnd.uniform(-80, 80), gy + rnd.uniform(-20, 20), rnd.choice(['tree1', 'tree3', 'bush']), None))
things.sort(key=lambda t: -t[1])
for x, y, kind, _ in things:
    s = rnd.uniform(0.85, 1.25) if kind.startswith('tree') else rnd.uniform(0.8, 1.2)
    w(f'  <use xlink:href="#{kind}" transform="translate({x:.0f} {CH - y:.0f}) scale({s:.2f})"/>')

w('</svg>')
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
with open(os.path.join(ROOT, 'content', 'art', 'city-scene', 'ground.svg'), 'w') as f:
    f.write("\n".join(out) + "\n")
