#!/usr/bin/env python3
"""Writes the pictures of marching troops and world monsters, and their art manifest.

The troops share the city's painted look (see content/art/citylife/horseman.svg): warm outlines, a soft shadow,
lit and shaded faces. Every soldier picture is drawn for five facings (W, SW, S, NW, N; the game mirrors the other
three) and three states (move, attack, die), one picture per frame, so that a formation animates from one sheet.

    tools/art/make_world_troops.py     # rewrites content/art/worldtroops/ and the march line dots
"""
import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from art_manifest import write_manifest, write_svg  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "content" / "art" / "worldtroops"
IMAGES = ROOT / "content" / "images" / "ImagePng"
# The troops and the small parties share the war sheet of soldiers with the city's people, whose marching soldiers
# and caravan they are: every scene has that sheet, so that the world, the city and the battle field each draw a
# march's formations from one texture.
TROOP_SHEET = "War/Battle_soldier"
PARTY_SHEET = TROOP_SHEET
EFFECT_SHEET = "SJDT/SJ_DT_5"
# The sheet of the world map's item batch, which the trebuchet is drawn with.
ITEM_SHEET = "Zpv_Common/Zpv_Common_520"
CITYLIFE = ROOT / "content" / "art" / "citylife"
# The monsters' sheets, which the map's monster batches draw from; the first attack frame of each monster is drawn
# with the map's monster tiles.
MONSTER_SHEETS = {"monster_kexue1": "War/Monster_kexue1", "monster_langren1": "War/Monster_langren"}
DRAWN_ELSEWHERE = {"monster_kexue1_SE_attack1_1.png", "monster_langren1_SE_attack1_1.png"}

FACINGS = ["W", "SW", "S", "NW", "N"]
# How far a facing turns the figure sideways (1: profile), and whether it shows its back.
TURN = {"W": 1.0, "SW": 0.6, "S": 0.0, "NW": 0.6, "N": 0.0}
BACK = {"W": False, "SW": False, "S": False, "NW": True, "N": True}

pictures = {}  # sheet -> [(picture name, svg file, attributes)]


def declared_elsewhere():
    """The picture names of every other feature's manifest."""
    names = set(DRAWN_ELSEWHERE)
    for manifest in (ROOT / "content" / "art").glob("*/*.xml"):
        if manifest.parent == ART:
            continue
        text = manifest.read_text()
        names.update(re.findall(r'<picture name="([^"]+)"', text))
        for family in re.finditer(r'<family name="([^"]+)"[^>]*>(.*?)</family>', text, re.S):
            names.update(family.group(1).replace("{key}", key) for key in re.findall(r'key="([^"]+)"', family.group(2)))
    return names


TAKEN = declared_elsewhere()


def put_drawn(sheet, name, svg, attributes):
    """A picture drawn from a shared drawing by its parameters."""
    if name not in TAKEN:
        pictures.setdefault(sheet, []).append((name, svg, attributes))


def put(sheet, name, body, w, h):
    if name in TAKEN:
        return
    pictures.setdefault(sheet, []).append((name, write_svg(ART, name, body, w, h), ""))


def shadow(cx, cy, rx, ry, o=0.3):
    return f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000000" opacity="{o}"/>\n'


def phase(state, i, n):
    """Leg swing, weapon swing and fall (0 to 1) of frame i of n."""
    t = i / n
    if state == "move":
        return math.sin(t * 2 * math.pi), 0.0, 0.0
    if state == "attack":
        return 0.0, math.sin(t * math.pi), 0.0
    return 0.0, 0.0, min(1.0, (i + 1) / (n - 1))


def posed(parts, body, fall, topple, pivot, lift):
    """The figure: its parts, then its body toppled about the pivot by up to `topple` degrees as it falls and fading,
    or else moved by `lift` ("dx dy")."""
    group = "\n    ".join(body)
    if fall:
        parts.append(f'  <g transform="rotate({topple * fall:.0f} {pivot})" opacity="{1 - 0.5 * fall:.2f}">\n    '
                     f'{group}\n  </g>\n')
    else:
        parts.append(f'  <g transform="translate({lift})">\n    {group}\n  </g>\n')
    return "".join(parts)


def footman(facing, state, i, n, tunic, tunic_dark, weapon):
    """A foot soldier, 48 x 48, feet at (24, 42)."""
    swing, strike, fall = phase(state, i, n)
    turn, back = TURN[facing], BACK[facing]
    lean = -6 * turn * (1 if not back else -1)
    parts = [shadow(24, 43, 11, 3)]
    body = []
    leg = 5 * swing
    body.append(f'<rect x="{19 + leg * 0.4:.1f}" y="30" width="4" height="12" rx="1.5" fill="#4a2e18"/>')
    body.append(f'<rect x="{25 - leg * 0.4:.1f}" y="30" width="4" height="12" rx="1.5" fill="#5e3a1e"/>')
    body.append(f'<path d="M15 22 Q16 15 24 15 Q32 15 33 22 L32 33 Q24 36 16 33 Z" fill="{tunic}" '
                f'stroke="{tunic_dark}" stroke-width="1"/>')
    body.append(f'<path d="M17 27 L31 27" stroke="#f0c850" stroke-width="1.4"/>')
    hx = 24 - 2 * turn
    body.append(f'<circle cx="{hx:.1f}" cy="10" r="5.5" fill="#b8c0ca" stroke="#4a525c" stroke-width="0.8"/>')
    if not back:
        body.append(f'<rect x="{hx - 4 - turn:.1f}" y="9" width="{8 - 3 * turn:.1f}" height="2" fill="#2a3038"/>')
    body.append(f'<path d="M{hx:.1f} 4 Q{hx + 2:.1f} 1 {hx + 5:.1f} 2" stroke="#c8281c" stroke-width="2" '
                f'fill="none" stroke-linecap="round"/>')
    angle = -70 * strike + 10
    if weapon == "sword":
        body.append(f'<g transform="rotate({angle:.0f} 31 22)"><rect x="30" y="6" width="2.4" height="17" '
                    f'fill="#e4e8ee" stroke="#6a727c" stroke-width="0.5"/><rect x="27.5" y="21" width="7" '
                    f'height="2.2" fill="#8a6a30"/></g>')
        sx = 15 - 3 * turn if not back else 30
        body.append(f'<ellipse cx="{sx:.1f}" cy="25" rx="{5.5 - 2 * turn:.1f}" ry="7" fill="#9a3a22" '
                    f'stroke="#4a1a0e" stroke-width="1"/><circle cx="{sx:.1f}" cy="25" r="1.6" fill="#f0c850"/>')
    else:
        draw = 4 * strike
        body.append(f'<path d="M{33 + draw:.1f} 8 Q{39 + draw:.1f} 22 {33 + draw:.1f} 36" stroke="#6a4420" '
                    f'stroke-width="2" fill="none"/><path d="M{33 + draw:.1f} 8 L{31 - draw:.1f} 22 '
                    f'L{33 + draw:.1f} 36" stroke="#e8dcc0" stroke-width="0.6" fill="none"/>')
        body.append('<rect x="12" y="14" width="4" height="14" rx="1" fill="#7a5428" stroke="#3e2210" '
                    'stroke-width="0.6"/>')
    return posed(parts, body, fall, 85, "24 42", f"{lean * 0.1:.1f} {-abs(swing):.1f}")


def rider(facing, state, i, n):
    """A horseman, 64 x 56, hooves at y 50."""
    swing, strike, fall = phase(state, i, n)
    turn, back = TURN[facing], BACK[facing]
    parts = [shadow(32, 51, 20, 4)]
    body = []
    for k, (x, shade) in enumerate([(16, "#5a3418"), (42, "#5a3418"), (22, "#6e4220"), (38, "#6e4220")]):
        kick = 4 * swing * (1 if k % 2 == 0 else -1)
        body.append(f'<rect x="{x + kick * 0.5:.1f}" y="36" width="4" height="14" rx="1.6" fill="{shade}"/>')
    length = 18 + 14 * turn
    body.append(f'<path d="M{32 - length:.1f} 30 Q{32 - length:.1f} 22 {32 - length * 0.5:.1f} 22 L{32 + length * 0.6:.1f}'
                f' 22 Q{32 + length:.1f} 23 {32 + length * 0.9:.1f} 32 L{32 + length * 0.8:.1f} 39 Q32 43 '
                f'{32 - length * 0.9:.1f} 39 Z" fill="#8a5228" stroke="#3e2210" stroke-width="1"/>')
    if not back:
        hx = 32 - length * 0.95
        body.append(f'<path d="M{hx + 4:.1f} 26 Q{hx - 4:.1f} 18 {hx - 1:.1f} 8 Q{hx + 4:.1f} 6 {hx + 8:.1f} 12 '
                    f'L{hx + 10:.1f} 24 Z" fill="#8a5228" stroke="#3e2210" stroke-width="1"/>')
        body.append(f'<circle cx="{hx + 1:.1f}" cy="11" r="1" fill="#1a0e06"/>')
    else:
        body.append(f'<path d="M{32 + length * 0.9:.1f} 26 Q{32 + length + 4:.1f} 30 {32 + length + 2:.1f} 40" '
                    f'stroke="#2a160a" stroke-width="3" fill="none"/>')
    body.append('<path d="M20 26 L44 26 L42 36 L22 36 Z" fill="#2a5aa8" stroke="#142a5a" stroke-width="0.8"/>')
    body.append('<path d="M22 30 L42 30" stroke="#f0c850" stroke-width="1.6"/>')
    body.append('<path d="M27 18 Q32 14 37 18 L37 25 L27 25 Z" fill="#9aa4b0" stroke="#4a525c" stroke-width="0.8"/>')
    body.append('<circle cx="32" cy="10" r="5" fill="#b8c0ca" stroke="#4a525c" stroke-width="0.8"/>')
    if not back:
        body.append('<rect x="28" y="9" width="8" height="2" fill="#2a3038"/>')
    lance = 14 - 60 * strike
    body.append(f'<g transform="rotate({lance:.0f} 40 20)"><rect x="39" y="-4" width="2" height="34" fill="#7a5428"/>'
                f'<path d="M43 -5 L40 -12 L37 -5 Z" fill="#e4e8ee"/></g>')
    return posed(parts, body, fall, 70, "32 50", f"0 {-1.5 * abs(swing):.1f}")


def wagon(facing, state, i, n):
    """A siege wagon with its throwing arm, 64 x 56."""
    swing, strike, fall = phase(state, i, n)
    turn = TURN[facing]
    width = 18 + 10 * turn
    parts = [shadow(32, 50, 24, 4.5)]
    body = [f'<path d="M{32 - width:.1f} 30 L{32 + width:.1f} 30 L{32 + width - 3:.1f} 42 L{32 - width + 3:.1f} 42 Z"'
            f' fill="#9a6a30" stroke="#4a2a10" stroke-width="1.2"/>',
            f'<path d="M{32 - width + 2:.1f} 35 L{32 + width - 2:.1f} 35" stroke="#5a3a14" stroke-width="1"/>']
    spin = 45 * swing
    for wx in (32 - width + 6, 32 + width - 6):
        body.append(f'<g transform="rotate({spin:.0f} {wx:.1f} 44)"><circle cx="{wx:.1f}" cy="44" r="6" fill="#6a4420"'
                    f' stroke="#2c1806" stroke-width="1.2"/><path d="M{wx - 6:.1f} 44 L{wx + 6:.1f} 44 M{wx:.1f} 38 '
                    f'L{wx:.1f} 50" stroke="#2c1806" stroke-width="1"/></g>')
    body.append('<path d="M26 30 L32 16 L38 30" stroke="#5a3a14" stroke-width="2.4" fill="none"/>')
    arm = -40 + 100 * strike
    body.append(f'<g transform="rotate({arm:.0f} 32 18)"><rect x="30.5" y="-4" width="3" height="26" fill="#7a5428" '
                f'stroke="#3e2210" stroke-width="0.6"/><circle cx="32" cy="-4" r="4" fill="#8a8478" '
                f'stroke="#4a463e" stroke-width="0.8"/></g>')
    group = "\n    ".join(body)
    if fall:
        parts.append(f'  <g opacity="{1 - 0.7 * fall:.2f}" transform="translate(0 {4 * fall:.1f})">\n    {group}\n'
                     f'    <path d="M18 28 Q24 {20 - 6 * fall:.1f} 30 28 Q36 {18 - 8 * fall:.1f} 44 28" fill="#5a5048" '
                     f'opacity="0.6"/>\n  </g>\n')
    else:
        parts.append(f'  <g>\n    {group}\n  </g>\n')
    return "".join(parts)


# The city's foot soldiers (content/art/citylife/art.xml), dressed the same here.
FOOT = {
    "soldier10": 'tunic="#b8322a" tunicDark="#6a1610" legs="#4a3a2e" hat="#a8b0ba" hatDark="#4a525c" '
                 'hatPath="M16.4 13 Q16.6 4.6 24 4.4 Q31.4 4.6 31.6 13 L29.5 12 L18.5 12 Z" hair="#3a2412" spearOp="1" '
                 'shieldOp="1" bowOp="0" skirtOp="0" trim="#f0c850" trimOp="1" shield="#2a4a8a"',
    "soldier60": 'tunic="#3e6e3a" tunicDark="#1e3a1c" legs="#4a3a2e" hat="#5a3a1e" hatDark="#2a1a0a" '
                 'hatPath="M16 16 Q15.6 5 24 4.6 Q32.4 5 32 16 L29.8 13 Q24 9.4 18.2 13 Z" hair="#3a2412" spearOp="0" '
                 'shieldOp="0" bowOp="1" skirtOp="0" trim="#d8c070" trimOp="1" shield="#2a4a8a"',
    "a030": 'tunic="#d8a838" tunicDark="#7a5410" legs="#4a3a2e" hat="#e8c860" hatDark="#7a5a10" '
            'hatPath="M16.4 13 L17 5 L20.5 9 L24 3.6 L27.5 9 L31 5 L31.6 13 Z" hair="#3a2412" spearOp="1" '
            'shieldOp="1" bowOp="0" skirtOp="1" trim="#f8f0d0" trimOp="1" shield="#8a1a2a"',
}
FACE = {"W": (1, 0, -2.4), "SW": (1, 0, -1.6), "S": (1, 0, 0), "NW": (0, 1, -1.2), "N": (0, 1, 0)}


def figure_frame(facing, state, i, n):
    """The parameters of one frame of the shared figure: walking swings legs and arms, attacking thrusts the weapon
    arm, dying topples the figure and fades it."""
    face, back, dx = FACE[facing]
    leg = arm = bob = fall = 0.0
    if state == "move":
        w = math.sin(i / n * 2 * math.pi)
        leg, arm, bob = 26 * w, 22 * w, -1.6 * abs(w)
    elif state == "attack":
        w = math.sin(i / n * math.pi)
        arm, leg = -70 * w, 8 * w
    else:
        fall = min(1.0, (i + 1) / (n - 1))
    return (f'sx="1" faceOp="{face}" backOp="{back}" faceDx="{dx}" legA="{leg:.1f}" legB="{-leg:.1f}" '
            f'armA="{arm:.1f}" armB="{-arm * 0.4 if state == "move" else 0:.1f}" bob="{bob:.2f}" '
            f'fall="{80 * fall:.0f}" fade="{1 - 0.55 * fall:.2f}"')


def soldiers():
    (ART / "figure.svg").write_text(
        (CITYLIFE / "figure.svg").read_text()
        .replace("One townsperson or soldier in one frame", "One soldier of a march in one frame (the city's figure, "
                 "which can also fall)")
        .replace('<g transform="translate(24 0) scale(${sx} 1) translate(-24 0)">',
                 '<g transform="rotate(${fall} 24 58)" opacity="${fade}">\n  '
                 '<g transform="translate(24 0) scale(${sx} 1) translate(-24 0)">')
        .replace("  </g>\n</svg>", "  </g>\n  </g>\n</svg>"))
    for stem in ("soldier10", "soldier60"):
        for facing in FACINGS:
            for state, count in (("move", 8), ("attack", 12), ("die", 6)):
                for i in range(count):
                    put_drawn(TROOP_SHEET, f"{stem}_0_{facing}_{state}_{i}.png", "figure.svg",
                              f'size="48 64" {FOOT[stem]} {figure_frame(facing, state, i, count)}')
    put_drawn(TROOP_SHEET, "a030_0_S_attack_0.png", "figure.svg",
              f'size="48 64" {FOOT["a030"]} {figure_frame("S", "attack", 0, 12)}')
    kinds = [("soldier20", 7, 7, 7, rider), ("Wagon", 8, 12, 6, wagon)]
    for stem, moves, attacks, deaths, draw in kinds:
        prefix = f"{stem}_0" if stem.startswith("soldier") else "Wagon_0"
        size = (64, 56)
        for facing in FACINGS:
            for state, count in (("move", moves), ("attack", attacks), ("die", deaths)):
                for i in range(count):
                    put(TROOP_SHEET, f"{prefix}_{facing}_{state}_{i}.png", draw(facing, state, i, count), *size)


DIRS = [-90, -45, 0, 45, 90]


def small_party(direction, i, n, kind):
    """A scout on horseback, a trader's cart or a gathering party, 72 x 60, heading `direction` degrees."""
    turn = abs(direction) / 90
    up = direction < 0
    swing = math.sin(i / n * 2 * math.pi)
    parts = [shadow(36, 52, 22, 4.5)]
    if kind == "Scout":
        parts.append(rider("NW" if up else ("W" if turn > 0.7 else "SW"), "move", i, n)
                     .replace('<ellipse cx="32" cy="51" rx="20" ry="4"', '<ellipse cx="32" cy="51" rx="0" ry="0"'))
        return f'<g transform="translate(4 2)">{"".join(parts)}</g>\n'
    if kind == "Trade":
        body = [f'<rect x="18" y="22" width="36" height="18" rx="2" fill="#c8a060" stroke="#5a3a14" stroke-width="1.2"/>',
                '<path d="M16 22 Q36 6 56 22 Z" fill="#e8dcc0" stroke="#8a7a60" stroke-width="1"/>',
                '<rect x="24" y="26" width="10" height="8" fill="#8a5228"/><rect x="38" y="26" width="10" height="8" '
                'fill="#6a8a3a"/>']
        for wx in (24, 48):
            body.append(f'<g transform="rotate({40 * swing:.0f} {wx} 44)"><circle cx="{wx}" cy="44" r="7" fill="#6a4420" '
                        f'stroke="#2c1806" stroke-width="1.2"/><path d="M{wx - 7} 44 L{wx + 7} 44 M{wx} 37 L{wx} 51" '
                        f'stroke="#2c1806" stroke-width="1"/></g>')
        body.append(f'<path d="M8 {36 - abs(swing):.1f} Q10 28 16 30 L18 40 L10 42 Z" fill="#8a5228" stroke="#3e2210"/>')
        parts.append("  " + "\n  ".join(body) + "\n")
    else:
        for k, x in enumerate((22, 36, 50)):
            bob = abs(math.sin((i / n + k / 3) * 2 * math.pi)) * 2
            parts.append(f'  <g transform="translate({x - 24} {-bob + 8:.1f}) scale(0.9)">'
                         f'{footman("SW", "move", (i + k * 3) % n, n, "#6a5a3a", "#3a2a14", "sword")}</g>\n')
        parts.append('  <rect x="40" y="34" width="14" height="10" rx="2" fill="#a07040" stroke="#4a2a10"/>\n')
    flip = ' transform="translate(72 0) scale(-1 1)"' if False else ""
    return f'<g{flip}>\n{"".join(parts)}</g>\n'


def parties():
    (ART / "caravan.svg").write_text((CITYLIFE / "caravan.svg").read_text())
    for direction in DIRS:
        for i in range(7):
            put(PARTY_SHEET, f"Scout_army_{direction}_{i}.png", small_party(direction, i, 7, "Scout"), 72, 60)
        for i in range(8):
            w = math.sin(i / 8 * 2 * math.pi)
            put_drawn(PARTY_SHEET, f"Trade_army_{direction}_{i}.png", "caravan.svg",
                      f'size="96 64" sx="1" legA="{22 * w:.1f}" legB="{-22 * w:.1f}" wheel="{45 * i}" '
                      f'bob="{-abs(w):.2f}"')
            put(PARTY_SHEET, f"Collect_army_{direction}_{i}.png", small_party(direction, i, 8, "Collect"), 72, 60)
        put(PARTY_SHEET, f"CJ_shadow_{direction}_0.png", shadow(36, 52, 22, 4.5, 0.25), 72, 60)


def monster(picture, fur, dark, eyes, horned, kind, i):
    """A monster of 120 x 110 standing on its tile: stand1 breathes, stand2 looks about, attack1 swipes."""
    t = i / 7
    breathe = math.sin(t * 2 * math.pi) * (1.5 if kind == "stand1" else 0.8)
    look = math.sin(t * 2 * math.pi) * (4 if kind == "stand2" else 0)
    strike = math.sin(t * math.pi) if kind == "attack1" else 0
    parts = [shadow(60, 100, 36, 8)]
    lunge = 10 * strike
    parts.append(f'  <g transform="translate({-lunge:.1f} {-breathe:.1f})">')
    parts.append(f'    <rect x="40" y="74" width="10" height="24" rx="4" fill="{dark}"/>'
                 f'<rect x="70" y="74" width="10" height="24" rx="4" fill="{dark}"/>')
    parts.append(f'    <path d="M28 64 Q26 34 60 30 Q94 34 92 64 Q88 86 60 88 Q32 86 28 64 Z" fill="{fur}" '
                 f'stroke="{dark}" stroke-width="2"/>')
    parts.append(f'    <path d="M40 70 Q60 80 80 70" stroke="{dark}" stroke-width="1.5" fill="none" opacity="0.6"/>')
    hx = 48 + look
    parts.append(f'    <path d="M{hx - 18:.1f} 34 Q{hx - 20:.1f} 12 {hx:.1f} 10 Q{hx + 20:.1f} 12 {hx + 18:.1f} 34 '
                 f'Q{hx:.1f} 44 {hx - 18:.1f} 34 Z" fill="{fur}" stroke="{dark}" stroke-width="2"/>')
    if horned:
        parts.append(f'    <path d="M{hx - 12:.1f} 14 Q{hx - 22:.1f} 2 {hx - 16:.1f} -2 Q{hx - 12:.1f} 6 {hx - 6:.1f} 12 Z'
                     f' M{hx + 12:.1f} 14 Q{hx + 22:.1f} 2 {hx + 16:.1f} -2 Q{hx + 12:.1f} 6 {hx + 6:.1f} 12 Z" '
                     f'fill="#e8dcc0" stroke="#6a5a40" stroke-width="1"/>')
    else:
        parts.append(f'    <path d="M{hx - 14:.1f} 16 L{hx - 16:.1f} 2 L{hx - 6:.1f} 12 Z M{hx + 14:.1f} 16 '
                     f'L{hx + 16:.1f} 2 L{hx + 6:.1f} 12 Z" fill="{fur}" stroke="{dark}" stroke-width="1.5"/>')
    parts.append(f'    <circle cx="{hx - 7:.1f}" cy="24" r="3" fill="{eyes}"/><circle cx="{hx + 7:.1f}" cy="24" r="3" '
                 f'fill="{eyes}"/>')
    parts.append(f'    <path d="M{hx - 8:.1f} {33 + 3 * strike:.1f} Q{hx:.1f} {38 + 6 * strike:.1f} {hx + 8:.1f} '
                 f'{33 + 3 * strike:.1f}" stroke="#2a0e06" stroke-width="2" fill="#5a1a10"/>')
    arm = -20 - 80 * strike
    parts.append(f'    <g transform="rotate({arm:.0f} 34 50)"><path d="M34 50 Q18 62 20 80 L28 80 Q30 66 40 58 Z" '
                 f'fill="{fur}" stroke="{dark}" stroke-width="1.5"/><path d="M18 80 L16 86 M22 81 L22 88 M26 80 L28 86"'
                 f' stroke="#f0e8d0" stroke-width="2"/></g>')
    parts.append('  </g>\n')
    if strike > 0.5:
        parts.append(f'  <path d="M8 40 Q20 60 14 84" stroke="#fff6d0" stroke-width="{3 * strike:.1f}" fill="none" '
                     f'opacity="{strike:.2f}"/>\n')
    return "\n".join(parts)


def monsters():
    for picture, fur, dark, eyes, horned in (("monster_kexue1", "#6a8a4a", "#3a5a2a", "#f0e040", True),
                                            ("monster_langren1", "#7a6a5a", "#4a3a2a", "#e04020", False)):
        for kind in ("stand1", "stand2", "attack1"):
            for i in range(1, 8):
                put(MONSTER_SHEETS[picture], f"{picture}_SE_{kind}_{i}.png", monster(picture, fur, dark, eyes, horned, kind, i - 1),
                    120, 110)


def portraits():
    """The monsters' pictures in their windows: the first idle frame, larger, on the common sheet."""
    for picture in MONSTER_SHEETS:
        put_drawn("Zpv_Common/Zpv_Common_1", f"{picture}.png", f"{picture}_SE_stand1_1.svg", 'size="160 147"')


def trebuchet(angle, mirrored, loaded):
    """A wooden trebuchet from the side, its throwing arm at an angle (degrees, 0 pointing forward, -90 down)."""
    px, py = 60, 38
    a = math.radians(angle)
    tip = (px + 40 * math.cos(a), py - 40 * math.sin(a))
    weight = (px - 18 * math.cos(a), py + 18 * math.sin(a))
    body = shadow(62, 92, 50, 8)
    body += ('  <rect x="14" y="78" width="96" height="9" rx="2" fill="#8a5a2c" stroke="#4a2e14" stroke-width="1.5"/>'
             '<path d="M34 80 L60 36 L86 80" fill="none" stroke="#6a4220" stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M34 80 L60 36 L86 80" fill="none" stroke="#a8733c" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M44 62 L76 62" stroke="#6a4220" stroke-width="3"/>\n')
    body += (f'  <path d="M{weight[0]:.1f} {weight[1]:.1f} L{tip[0]:.1f} {tip[1]:.1f}" stroke="#4a2e14" '
             f'stroke-width="6" stroke-linecap="round"/><path d="M{weight[0]:.1f} {weight[1]:.1f} L{tip[0]:.1f} '
             f'{tip[1]:.1f}" stroke="#c08a4a" stroke-width="3" stroke-linecap="round"/>'
             f'<rect x="{weight[0] - 9:.1f}" y="{weight[1]:.1f}" width="18" height="14" rx="2" fill="#5a5650" '
             f'stroke="#2a2824" stroke-width="1.5"/>\n')
    if loaded:
        body += (f'  <path d="M{tip[0]:.1f} {tip[1]:.1f} L{tip[0]:.1f} {tip[1] + 10:.1f}" stroke="#3a2a1a" '
                 f'stroke-width="1.2"/><circle cx="{tip[0]:.1f}" cy="{tip[1] + 13:.1f}" r="5" fill="#8a8478" '
                 f'stroke="#4a463e" stroke-width="1.2"/>\n')
    body += ('  <circle cx="60" cy="37" r="4" fill="#d8b060" stroke="#4a2e14" stroke-width="1.2"/>'
             '<circle cx="30" cy="88" r="9" fill="#6a4220" stroke="#3a2210" stroke-width="2"/>'
             '<circle cx="94" cy="88" r="9" fill="#6a4220" stroke="#3a2210" stroke-width="2"/>'
             '<circle cx="30" cy="88" r="2.5" fill="#d8b060"/><circle cx="94" cy="88" r="2.5" fill="#d8b060"/>\n')
    # Drawn on a 128 x 104 grid and shown at three quarters, so that all forty frames fit beside the map's items.
    flip = " translate(128 0) scale(-1 1)" if mirrored else ""
    return f'  <g transform="scale(0.75){flip}">\n{body}  </g>\n'


def effects():
    put(EFFECT_SHEET, "world_jian.png",
        '  <path d="M2 6 L34 6" stroke="#7a5428" stroke-width="2"/><path d="M34 2 L42 6 L34 10 Z" fill="#d8dce4" '
        'stroke="#4a525c" stroke-width="0.8"/><path d="M2 6 L6 1 M2 6 L6 11 M6 6 L10 1 M6 6 L10 11" '
        'stroke="#e8e0d0" stroke-width="1.4"/>\n', 44, 12)
    put(EFFECT_SHEET, "world_stone_che.png",
        '  <circle cx="12" cy="12" r="10" fill="#8a8478" stroke="#4a463e" stroke-width="1.5"/>'
        '<path d="M6 10 Q10 6 14 8 M10 16 Q14 18 17 14" stroke="#5a564e" stroke-width="1.2" fill="none"/>'
        '<circle cx="9" cy="8" r="3" fill="#b0aa9c" opacity="0.7"/>\n', 24, 24)
    put(EFFECT_SHEET, "WarStone.png",
        '  <ellipse cx="32" cy="30" rx="28" ry="10" fill="#3a3028" opacity="0.55"/>'
        '<path d="M10 30 L4 22 M20 24 L16 12 M32 22 L32 8 M44 24 L48 12 M54 30 L60 22" stroke="#6a5a48" '
        'stroke-width="3" stroke-linecap="round"/><circle cx="32" cy="28" r="7" fill="#8a8478" stroke="#4a463e"/>\n',
        64, 40)
    put(EFFECT_SHEET, "tongyong_daguai_tili.png",
        '  <circle cx="16" cy="16" r="14" fill="#2a6a2a" stroke="#f0d890" stroke-width="2"/>'
        '<path d="M18 5 L9 18 L15 18 L13 27 L23 13 L17 13 Z" fill="#f8e060" stroke="#6a4a10" stroke-width="1"/>\n',
        32, 32)
    # The trebuchet beside a besieged wall draws with the map's items, on their sheet: idling (dj), and swinging its
    # arm for each side of the wall it stands on (gj, 1 to 4: below, right, above, left).
    for i in range(8):
        put(ITEM_SHEET, f"dj_{i}.png", trebuchet(-150 + 4 * math.sin(i / 8 * 2 * math.pi), False, True), 96, 78)
    for direction in (1, 2, 3, 4):
        for i in range(8):
            t = i / 7
            angle = -150 + 215 * math.sin(min(t * 1.6, 1) * math.pi / 2) - 40 * max(t - 0.7, 0)
            put(ITEM_SHEET, f"gj_{direction}_{i}.png", trebuchet(angle, direction in (2, 3), i < 4), 96, 78)
    for colour, fill, edge in (("B", "#58a0f0", "#1a4a90"), ("Y", "#f0c850", "#8a6a10")):
        for i in range(1, 8):
            wave = 0.5 + 0.5 * math.sin(i / 7 * 2 * math.pi)
            put(EFFECT_SHEET, f"Protect_{colour}_{i}.png",
                f'  <path d="M12 90 Q12 20 64 12 Q116 20 116 90 Z" fill="{fill}" opacity="{0.12 + 0.12 * wave:.2f}" '
                f'stroke="{edge}" stroke-width="2" stroke-opacity="{0.4 + 0.4 * wave:.2f}"/>'
                f'<ellipse cx="64" cy="90" rx="52" ry="14" fill="none" stroke="{fill}" stroke-width="2" '
                f'opacity="{0.5 + 0.4 * wave:.2f}"/>\n', 128, 108)
    for i in range(6):
        put(EFFECT_SHEET, f"edge_light_{i}.png",
            f'  <rect x="0" y="0" width="64" height="16" rx="8" fill="#fff4c0" opacity="{0.2 + 0.12 * i:.2f}"/>\n',
            64, 16)


def line_dots():
    IMAGES.mkdir(parents=True, exist_ok=True)
    for suffix, fill, edge in (("", "#f4f0e4", "#6a6458"), ("_red", "#e8402a", "#6a140c"),
                               ("_green", "#58c040", "#1e5a12"), ("_blue", "#4a90e8", "#12346a")):
        (IMAGES / f"world_piont{suffix}.svg").write_text(
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            f'  <path d="M8 8 L20 16 L8 24 L12 16 Z" fill="{fill}" stroke="{edge}" stroke-width="1.4"/>\n'
            f'  <path d="M18 8 L30 16 L18 24 L22 16 Z" fill="{fill}" stroke="{edge}" stroke-width="1.4" opacity="0.7"/>\n'
            '</svg>\n')


def main():
    ART.mkdir(parents=True, exist_ok=True)
    for old in ART.glob("*.svg"):
        old.unlink()
    pictures.clear()
    soldiers()
    parties()
    monsters()
    portraits()
    effects()
    line_dots()
    write_manifest(ART, pictures, "Marching troops, scouts, traders and gatherers, the world's monsters and the march"
                   " effects. Written by tools/art/make_world_troops.py.")
    print(sum(len(v) for v in pictures.values()), "pictures")


if __name__ == "__main__":
    main()
