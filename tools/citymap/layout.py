"""Writes the city layout content/layouts/ImperialCitiesNew_2.xml from the city's geometry (run: python3 layout.py).

The ground pieces are those of content/art/city-scene/art.xml: 2 columns x 3 rows, each drawn 5 points past its
edges so that neighbours overlap, at 0.6 pixels a point."""
import os
import random

import geom

BLEED = 5
pieces = []
for ry, rh in [(0, 990), (990, 990), (1980, 995)]:
    for cx, cw in [(0, 1500), (1500, 1500)]:
        pieces.append((len(pieces) + 1, cx - BLEED, ry - BLEED, cw + 2 * BLEED, rh + 2 * BLEED, None))
L = []
a = L.append
def f(v):
    return f"{v:.0f}" if abs(v - round(v)) < 0.05 else f"{v:.1f}"
a('<layout size="3000 2972">')
a('  <!-- The walled town of style 2 on its map of 3000 x 2972 points. The slot nodes "m_node<slot>" stand at the')
a('       bottom-left corner of their plot: inner plots are diamonds of 240 x 120 points (the main building\'s 360 x')
a('       180), the fields of the outer land 200 x 100; a building node draws its ground diamond on that box and')
a('       rises above it. Slots are listed back to front, which the scene turns into their drawing order. The wall')
a('       stands on the diamond around "m_wallNode": corners at (-960, 0), (0, -480) (the gate), (960, 0) and')
a('       (0, 480). "m_bigTileNode<n>" mark the middle of the land areas that open in turn. -->')
for n, x0, y0, w, h, top in pieces:
    a(f'  <sprite name="m_bg{n}" image="city_ground_{n}.png" anchor="0 0" at="{x0} {y0}" size="{w} {h}"/>')
a('  <node name="m_fsNode" anchor="0 0" at="0 0">')
for name in geom.ROUTES:
    (x, y), _ = geom.ROUTES[name]
    a(f'    <node name="{name}" at="{f(x)} {f(y)}"/>')
# Standing townspeople in the streets and on the market.
stand = [geom.town(0.5, 0.5), geom.town(1.5, 0.5), geom.town(0.5, 1.5), geom.town(2.5, 1.5), geom.town(1.5, 2.5),
         geom.town(3.5, 2.5), geom.town(2.5, 3.5), geom.town(3.5, 3.5), geom.town(0.5, 3.5), geom.town(3.5, 0.5),
         (1030, 1370), (1200, 1410), (1270, 1330), (1100, 1310), (2300, 1100), (2200, 1150)]
for k, (x, y) in enumerate(stand, 1):
    a(f'    <node name="fs_s_{k}" at="{f(x)} {f(y)}"/>')
st = [geom.town(1.5, 1.5), geom.town(2.5, 2.5), geom.town(0.5, 2.5), geom.town(2.5, 0.5), geom.town(1.5, 3.5),
      geom.town(3.5, 1.5), geom.town(4.5, 2.5), geom.town(2.5, 4.5), (950, 1400), (1350, 1410), (1000, 1250),
      (2050, 1510), (2250, 1410), (2380, 1170), (700, 1250), (300, 850), (1950, 1100), (760, 1480)]
for k, (x, y) in enumerate(st, 1):
    a(f'    <node name="fs_st_{k}" at="{f(x)} {f(y)}"/>')
box = [(2260, 1130), (2330, 1075), (2400, 1040), (1280, 1420), (1020, 1300)]
for k, (x, y) in enumerate(box, 1):
    a(f'    <node name="fs_box_{k}" at="{f(x)} {f(y)}"/>')
a('  </node>')
for slot in sorted(list(geom.INNER) + list(geom.OUTER), key=lambda s: (-geom.slot_centre(s)[1], geom.slot_centre(s)[0])):
    x, y = geom.slot_anchor(slot)
    a(f'  <node name="m_node{slot}" anchor="0 0" at="{f(x)} {f(y)}"/>')
# Land areas: the middle of the plots each one opens.
areas = {1: [0, 1, 2, 3, 4, 5, 6], 2: [100, 101, 102], 3: [7, 8, 9, 10, 11], 4: [103, 104, 105, 106],
         5: [12, 13, 14, 15, 16], 6: [107, 108, 109, 110], 7: [17, 18, 19, 20], 8: [111, 112, 113, 114, 115]}
for n, slots in areas.items():
    xs = [geom.slot_centre(s)[0] for s in slots]
    ys = [geom.slot_centre(s)[1] for s in slots]
    a(f'  <node name="m_bigTileNode{n}" anchor="0 0" at="{f(sum(xs)/len(xs))} {f(sum(ys)/len(ys))}"/>')
cx, cy = geom.WALL_C
specials = [
    ('m_wallNode', cx, cy), ('m_flagNode', 900, 1430), ('m_flagNode1', 1100, 1430), ('m_hdNode', 300, 1420),
    ('m_goldMineNode', 2150, 2600), ('m_goldBoxNode', 1520, 1350), ('m_chrTreeNode', 820, 1330),
    ('m_willOpenNode', 1800, 2750), ('m_shipNode', 2620, 930), ('m_merchanteNode', 1400, 1290),
    ('m_cargoNode', 2370, 1160), ('m_lotteryNode', 400, 1300), ('m_troopRewardNode', 1250, 2330),
    ('m_failEffectNode', cx, cy), ('m_desNode1', 1450, 1420), ('m_desNode2', 850, 1250), ('m_desNode3', 1850, 1250),
    ('m_mcNode1', 1000, 1490), ('m_mcNode2', 990, 1380), ('m_mcNode3', 742, 1410), ('m_mcNode4', 1420, 1430),
    ('m_mcNode5', 2330, 1050),
]
for name, x, y in specials:
    a(f'  <node name="{name}" anchor="0 0" at="{f(x)} {f(y)}"/>')
a('  <node name="m_FountainTouchNode" anchor="0.5 0.5" at="1290 1370" size="120 70"/>')
# Torches along the avenue and at the gate.
a('  <node name="m_torchNode" anchor="0 0" at="0 0"/>')
a0, a2 = geom.town(0.5, 0.5), geom.town(2.5, 2.5)
torches = [(930, 1480), (1070, 1480), (a0[0] - 46, a0[1]), (a0[0] + 46, a0[1]), (a2[0] - 46, a2[1]),
           (a2[0] + 46, a2[1]), (960, 1330), (1340, 1330)]
for k, (x, y) in enumerate(torches, 1):
    dx = 0
    a(f'  <sprite name="m_torchNode{k}" image="Brasier.png" anchor="0.5 0" at="{f(x + dx)} {f(y)}"/>')
# Water and wave places on the river, animals' meadows.
for k in range(1, 8):
    p = geom.RIVER[k]
    a(f'  <node name="m_river{k}" anchor="0 0" at="{f(p[0])} {f(p[1])}"/>')
for k, (x, y) in enumerate([(2560, 950), (2640, 1450), (2500, 2450)], 1):
    a(f'  <node name="m_wave{k}" anchor="0 0" at="{x} {y}"/>')
for x, y in [(200, 1250), (560, 1420), (2150, 2300), (1750, 2600), (300, 2150), (2300, 640)]:
    a(f'  <node name="m_animalNode" anchor="0 0" at="{x} {y}"/>')
# The collect-all mark and the timed-VIP count-down, by the gate.
a('  <node name="m_collectAllNode" anchor="0.5 0.5" at="760 1500" size="112 112" visible="false">')
a('    <sprite image="city_collect_all.png" at="50% 50%"/>')
a('    <label name="t_collectAllNodeName" style="caption" fontSize="20" color="#fff4cc" strokeColor="#3a2208" strokeSize="2" at="50% -6"/>')
a('  </node>')
a('  <node name="m_vipTimeNode" anchor="0.5 0.5" at="760 1420" size="280 52" visible="false">')
a('    <sprite name="m_vipTimeBG" image="city_vip_time_bg.png" at="50% 50%"/>')
a('    <sprite name="m_vipTimeBG01" image="city_vip_time_bg01.png" at="50% 50%" visible="false"/>')
a('    <label name="m_vipTimeLabel" style="caption" fontSize="18" color="#fff4cc" at="50% 50%"/>')
a('  </node>')
a('</layout>')
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
with open(os.path.join(ROOT, 'content', 'layouts', 'ImperialCitiesNew_2.xml'), 'w') as f:
    f.write("\n".join(L) + "\n")
