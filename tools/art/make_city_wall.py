#!/usr/bin/env python3
"""Writes the city wall's art manifest and its five layouts, one per stage, from one pattern.

The wall stands on the town's diamond around the layout's origin: corners at (-960, 0), (0, -480) (the gate),
(960, 0) and (0, 480). Each edge is six lengths of wall of 160 x 80 points. The back edges go into the batch
behind the buildings, the front edges, the side towers and the gate into the batch in front of them.

    tools/art/make_city_wall.py            # rewrites content/art/cityring/wall.xml and the five layouts
"""
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "content" / "art" / "cityring" / "wall.xml"
LAYOUTS = ROOT / "content" / "layouts"
SHEET = "Zpv_Imperial/Zpv_Imperial_31"

HALF_W, HALF_H = 960, 480
STEP_X, STEP_Y = 160, 80
STEPS = HALF_W // STEP_X

# Per stage: the wall's height and merlons, the stone, the trim, the towers' roof and the banners.
STAGES = [
    dict(wall="palisade", h=60, mh=0, light="#a8703a", dark="#4a2a10", mortar="#2c1806", trim="#6a4420",
         roof="#9a6a30", roofDark="#5a3a14", flag="#c84a2a", tower=80, gate=84, banner=0),
    dict(wall="stone", h=56, mh=12, light="#b8ab8c", dark="#6a5e4c", mortar="#3a3024", trim="#8a7a60",
         roof="#6a6a72", roofDark="#38383e", flag="#c84a2a", tower=100, gate=100, banner=0),
    dict(wall="stone", h=70, mh=14, light="#c9bea2", dark="#766a54", mortar="#3a3024", trim="#9a8a6a",
         roof="#4a5a7a", roofDark="#24304a", flag="#3a6ac8", tower=120, gate=114, banner=1),
    dict(wall="stone", h=84, mh=16, light="#d8d0bc", dark="#80766a", mortar="#443a30", trim="#a04a2a",
         roof="#b0402a", roofDark="#5e1e12", flag="#e0b040", tower=140, gate=128, banner=1),
    dict(wall="stone", h=96, mh=18, light="#efe8d8", dark="#968c7e", mortar="#4a4238", trim="#c8a040",
         roof="#2c4c9c", roofDark="#142654", flag="#e0b040", tower=160, gate=142, banner=1),
]


def picture_lines(stage, s):
    lines = []
    if s["wall"] == "palisade":
        lines.append(f'    <picture name="wall_{stage}_segment.png" svg="wall_palisade.svg"/>')
    else:
        top = 292 - s["h"]
        courses = {f"c{i}": round(top + 10 + i * (s["h"] - 10) / 5) for i in range(1, 5)}
        params = dict(h=s["h"], top=top, bandTop=top, mh=s["mh"], mTop=top - s["mh"], light=s["light"],
                      dark=s["dark"], mortar=s["mortar"], trim=s["trim"], **courses)
        lines.append(f'    <picture name="wall_{stage}_segment.png" svg="wall_segment.svg" ' + attrs(params) + "/>")
    top = 240 - s["tower"]
    peak = top - 44
    tower = dict(top=top, peak=peak, flagTop=peak - 20, win=top + 40, roofShown=1,
                 c1=round(top + (240 - top) / 4), c2=round(top + (240 - top) / 2), c3=round(top + 3 * (240 - top) / 4),
                 light=s["light"], dark=s["dark"], mortar=s["mortar"], trim=s["trim"], roof=s["roof"],
                 roofDark=s["roofDark"], flag=s["flag"])
    lines.append(f'    <picture name="wall_{stage}_tower.png" svg="wall_tower.svg" ' + attrs(tower) + "/>")
    gtop = 262 - s["gate"]
    mh = max(s["mh"], 10)
    gate = dict(top=gtop, h=s["gate"], mh=mh, mTop=gtop - mh, ttop=gtop - 30, peak=gtop - 70, bannerTop=gtop + 14,
                bannerShown=s["banner"], light=s["light"], dark=s["dark"], trim=s["trim"], roof=s["roof"],
                roofDark=s["roofDark"], flag=s["flag"])
    lines.append(f'    <picture name="wall_{stage}_gate.png" svg="wall_gate.svg" ' + attrs(gate) + "/>")
    return lines


def attrs(params):
    return " ".join(f'{key}="{value}"' for key, value in params.items())


def write_art():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- The city wall at its five stages, and its fire. Written by tools/art/make_city_wall.py. -->",
             "<art>", f'  <sheet name="{SHEET}">']
    for stage, s in enumerate(STAGES, start=1):
        lines += picture_lines(stage, s)
    lines.append('    <picture name="wall_fire.png" svg="wall_fire.svg"/>')
    lines.append('    <picture name="wall_smoke.png" svg="wall_smoke.svg"/>')
    lines += ["  </sheet>", "</art>", ""]
    ART.write_text("\n".join(lines))


def segment(name, stage, x, y, rising):
    # A rising length's base starts 8 points in and 8 up; a falling one is the same picture mirrored, 88 up.
    if rising:
        return f'  <sprite name="{name}" image="wall_{stage}_segment.png" anchor="0 0" at="{x - 8} {y - 8}"/>'
    return f'  <sprite name="{name}" image="wall_{stage}_segment.png" anchor="0 0" at="{x - 8} {y - 88}" flipX="true"/>'


def tower(name, stage, x, y):
    return f'  <sprite name="{name}" image="wall_{stage}_tower.png" anchor="0.5 0.0769" at="{x} {y}"/>'


FIRES = [(-480, -214), (-274, -317), (-103, -403), (120, -386), (326, -283), (531, -197)]


def write_layout(stage):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f"<!-- The city wall at stage {stage}: its back and front lengths, towers and gate around the town's diamond,",
           "     the touch areas of the wall building, and the fire of a city whose defence has fallen. Written by",
           "     tools/art/make_city_wall.py. -->",
           '<layout size="0 0">']
    back = [tower("m_backWallTop", stage, 0, HALF_H)]
    pieces = []
    for k in range(STEPS):
        # Top-left edge rises from the left corner to the top; top-right edge falls from the top to the right.
        pieces.append((80 * k, segment(f"m_backWallL{k}", stage, -HALF_W + STEP_X * k, STEP_Y * k, True)))
        pieces.append((HALF_H - 80 * k, segment(f"m_backWallR{k}", stage, STEP_X * k, HALF_H - STEP_Y * k, False)))
    back += [line for _, line in sorted(pieces, key=lambda p: -p[0])]
    front = [tower("m_frontWallLeft", stage, -HALF_W, 0), tower("m_frontWallRight", stage, HALF_W, 0)]
    pieces = []
    for k in range(STEPS):
        # Bottom-left edge falls from the left corner to the gate; bottom-right edge rises from the gate.
        pieces.append((-80 * k, segment(f"m_frontWallL{k}", stage, -HALF_W + STEP_X * k, -STEP_Y * k, False)))
        pieces.append((-HALF_H + 80 * k, segment(f"m_frontWallR{k}", stage, STEP_X * k, -HALF_H + STEP_Y * k, True)))
    front += [line for _, line in sorted(pieces, key=lambda p: -p[0])]
    front.append(f'  <sprite name="m_frontWallGate" image="wall_{stage}_gate.png" anchor="0.5 0.0643" at="0 {-HALF_H}"/>')
    out += back + front
    out += [f'  <node name="m_touchNodeGate" anchor="0.5 0" at="0 {-HALF_H - 20}" size="280 240"/>',
            f'  <node name="m_touchNodeLeft" anchor="0.5 0" at="-240 {-HALF_H + 60}" size="220 200"/>',
            f'  <node name="m_touchNodeRight" anchor="0.5 0" at="240 {-HALF_H + 60}" size="220 200"/>',
            f'  <node name="m_fTouchNode" anchor="0.5 0" at="0 {-HALF_H}" size="1100 320" visible="false"/>']
    fires = []
    for i, (x, y) in enumerate(FIRES, start=1):
        fires.append(f'  <sprite name="fire{i}" image="wall_fire.png" anchor="0.5 0.05" at="{x} {y}" visible="false"/>')
        fires.append(f'  <sprite name="smoke{i}" image="wall_smoke.png" anchor="0.5 0" at="{x + 10} {y + 70}" '
                     'opacity="0" visible="false"/>')
    out += fires
    out.append('  <timeline name="Default" length="0.01">')
    for i in range(1, len(FIRES) + 1):
        out.append(f'    <track node="fire{i}" property="visible" keys="0:false"/>')
        out.append(f'    <track node="smoke{i}" property="visible" keys="0:false"/>')
    out.append("  </timeline>")
    out.append('  <timeline name="Fire" next="Fire">')
    for i in range(1, len(FIRES) + 1):
        shift = (i % 3) * 0.2
        out.append(f'    <track node="fire{i}" property="visible" keys="0:true"/>')
        out.append(f'    <track node="fire{i}" property="scale" keys="0:{0.9 + shift / 2:.2f} 0.3:1.1 0.6:0.95 0.9:1.05 1.2:{0.9 + shift / 2:.2f}"/>')
        out.append(f'    <track node="smoke{i}" property="visible" keys="0:true"/>')
        out.append(f'    <track node="smoke{i}" property="opacity" keys="0:0 {0.3 + shift:.1f}:170 1.2:0"/>')
        out.append(f'    <track node="smoke{i}" property="position" keys="0:0,0 1.2:6,60"/>')
    out.append("  </timeline>")
    out += ["</layout>", ""]
    (LAYOUTS / f"ImperialCities_2_wall_{stage}.xml").write_text("\n".join(out))


if __name__ == "__main__":
    write_art()
    for number in range(1, len(STAGES) + 1):
        write_layout(number)
