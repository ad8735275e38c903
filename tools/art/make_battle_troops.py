#!/usr/bin/env python3
"""Writes the pictures of the staged battle of the tutorial and its art manifest.

The soldiers are the march's painted figures (tools/art/make_world_troops.py) in the battle's colours: footmen
(a010), riders (a020), the defenders' archers (a030, side 1), the attackers' archers (a060) and the catapult wagon
(zhanche), each in five facings and three states. With them come the field, the wall and its gate, the gate's
breaking frames, the catapult stone and the fire ball.

    tools/art/make_battle_troops.py     # rewrites content/art/battle/
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_world_troops as troops  # noqa: E402
from art_manifest import write_manifest, write_svg  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "content" / "art" / "battle"
SOLDIER_SHEET = "War/Battle_soldier_1"
FIELD_SHEET = "Zpv_Imperial/Zpv_Imperial_1"
EFFECT_SHEET = "Zpv_Imperial/Zpv_Imperial_28"

FOOT = dict(troops.FOOT)
FOOT["a010"] = FOOT["soldier10"]
FOOT["a060"] = FOOT["soldier60"]
FOOT["a030"] = FOOT["a030"].replace('tunic="#d8a838" tunicDark="#7a5410"', 'tunic="#3a5a9a" tunicDark="#1a2a5a"') \
    .replace('spearOp="1"', 'spearOp="0"').replace('bowOp="0"', 'bowOp="1"')

pictures = {}


def put(sheet, name, svg, extra=""):
    pictures.setdefault(sheet, []).append((name, svg, extra))


def draw(name, body, w, h):
    return write_svg(ART, name, body, w, h)


def soldiers():
    (ART / "figure.svg").write_text((ROOT / "content" / "art" / "worldtroops" / "figure.svg").read_text())
    for unit, side in (("a010", 0), ("a060", 0), ("a030", 1)):
        for facing in troops.FACINGS:
            for state, count in (("move", 8), ("attack", 12), ("die", 6)):
                for i in range(count):
                    put(SOLDIER_SHEET, f"{unit}_{side}_{facing}_{state}_{i}.png", "figure.svg",
                        f'size="48 64" {FOOT[unit]} {troops.figure_frame(facing, state, i, count)}')
    for unit, maker, size in (("a020", troops.rider, (64, 56)), ("zhanche", troops.wagon, (64, 56))):
        for facing in troops.FACINGS:
            for state, count in (("move", 8), ("attack", 12), ("die", 6)):
                for i in range(count):
                    name = f"{unit}_0_{facing}_{state}_{i}.png"
                    put(SOLDIER_SHEET, name, draw(name, maker(facing, state, i, count), *size))


def field():
    ground = ('  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
              '<stop offset="0" stop-color="#7c8a4a"/><stop offset="1" stop-color="#a89458"/></linearGradient></defs>\n'
              '  <rect width="512" height="512" fill="url(#g)"/>\n'
              '  <path d="M40 512 Q180 380 300 300 Q380 250 512 210 L512 300 Q400 320 330 360 Q220 430 150 512 Z" '
              'fill="#b8a070" opacity="0.7"/>\n')
    for x, y, r in ((60, 80, 18), (420, 420, 22), (200, 150, 12), (470, 90, 16), (90, 300, 14), (330, 470, 12)):
        ground += f'  <ellipse cx="{x}" cy="{y}" rx="{r * 1.6}" ry="{r}" fill="#5e6e34" opacity="0.55"/>\n'
    put(FIELD_SHEET, "battle_ground.png", draw("battle_ground.png", ground, 512, 512))
    wall = ('  <path d="M0 200 L420 20 L420 70 L0 250 Z" fill="#9a8a72" stroke="#4a3e2e" stroke-width="3"/>\n'
            '  <path d="M0 250 L420 70 L420 110 L0 290 Z" fill="#6e604c" stroke="#4a3e2e" stroke-width="3"/>\n')
    for k in range(10):
        x = 10 + k * 41
        y = 196 - k * 17.6
        wall += f'  <rect x="{x}" y="{y - 14:.1f}" width="22" height="16" fill="#b0a088" stroke="#4a3e2e" stroke-width="2"/>\n'
    put(FIELD_SHEET, "battle_wall.png", draw("battle_wall.png", wall, 420, 300))
    for k in range(5):
        crack = k / 4
        body = ('  <path d="M60 380 L60 150 Q210 40 360 150 L360 380 Z" fill="#5a3a1e" stroke="#2a1a0a" '
                'stroke-width="5"/>\n')
        if k == 0:
            name = "battle_gate.png"
        else:
            name = f"GatesBroken_{k}.png"
            body = (f'  <g transform="rotate({-12 * crack:.1f} 60 380)" opacity="{1 - 0.5 * crack:.2f}">\n'
                    '  <path d="M60 380 L60 150 Q135 95 210 92 L210 380 Z" fill="#5a3a1e" stroke="#2a1a0a" '
                    'stroke-width="5"/>\n  </g>\n'
                    f'  <g transform="rotate({14 * crack:.1f} 360 380)" opacity="{1 - 0.5 * crack:.2f}">\n'
                    '  <path d="M210 92 Q285 95 360 150 L360 380 L210 380 Z" fill="#5a3a1e" stroke="#2a1a0a" '
                    'stroke-width="5"/>\n  </g>\n')
            for j in range(int(6 * crack)):
                body += (f'  <path d="M{90 + j * 45} {360 - j * 6} l20 -12 l14 16 l-22 8 Z" fill="#7a5a36" '
                         'stroke="#2a1a0a" stroke-width="2"/>\n')
        for y in (200, 290):
            body += f'  <rect x="62" y="{y}" width="296" height="14" fill="#3a2410" opacity="0.8"/>\n' if k == 0 else ""
        # Drawn at the height of the wall's face, so that the gate stands in the wall.
        put(FIELD_SHEET if k == 0 else EFFECT_SHEET, name, draw(name, body, 420, 400), 'size="126 120"')


def projectiles():
    stone = ('  <circle cx="16" cy="16" r="11" fill="#8a8276" stroke="#3a342c" stroke-width="2"/>\n'
             '  <circle cx="12" cy="12" r="4" fill="#b0a89a" opacity="0.8"/>\n')
    put(SOLDIER_SHEET, "stone_che.png", draw("stone_che.png", stone, 32, 32))
    fire = ('  <defs><radialGradient id="f"><stop offset="0" stop-color="#fff6c0"/><stop offset="0.45" '
            'stop-color="#ffa020"/><stop offset="1" stop-color="#c02000" stop-opacity="0"/></radialGradient></defs>\n'
            '  <circle cx="128" cy="128" r="124" fill="url(#f)"/>\n')
    put(SOLDIER_SHEET, "fireBall.png", draw("fireBall.png", fire, 256, 256))


def main():
    ART.mkdir(parents=True, exist_ok=True)
    for old in ART.glob("*.svg"):
        old.unlink()
    soldiers()
    field()
    projectiles()
    write_manifest(ART, pictures, "The staged battle of the tutorial: its soldiers, field, wall, gate and missiles."
                   " Written by tools/art/make_battle_troops.py.")
    print(sum(len(v) for v in pictures.values()), "pictures")


if __name__ == "__main__":
    main()
