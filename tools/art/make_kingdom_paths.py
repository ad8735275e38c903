#!/usr/bin/env python3
"""Draws the roads between neighbouring kingdoms on the kingdom list.

Each of the 18 road pictures joins a kingdom slot to its right (1 to 9) or upper (10 to 18) neighbour. The slot
offsets inside a block of 3 x 3 slots and the offsets at which a road starts are the window's own; a road is drawn
from where it starts to the neighbour's icon, so that it lands under that icon whatever the slot.
"""
import pathlib

SLOTS = [(110, 100), (400, 180), (580, 40), (80, 400), (340, 370), (620, 480), (-90, 610), (250, 630), (500, 750)]
STARTS = [None, (0, 20), (50, -80), (10, 45), (0, -28), (40, 50), (30, -40), (0, 24), (40, 45), (20, -80),
          (-47, 0), (65, 0), (30, 5), (-75, 30), (-40, 20), (-30, 20), (75, 0), (50, 10), (30, 25)]
BLOCK = (900, 840)
PAD = 12

ROAD = """<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
  <!-- A trodden road between two kingdoms: a dark verge, the sandy track and its wheel ruts. -->
  <path d="M {x1} {y1} Q {cx} {cy} {x2} {y2}" stroke="#4a3418" stroke-opacity="0.55" stroke-width="14"
        stroke-linecap="round" fill="none"/>
  <path d="M {x1} {y1} Q {cx} {cy} {x2} {y2}" stroke="#d9b878" stroke-width="8" stroke-linecap="round" fill="none"/>
  <path d="M {x1} {y1} Q {cx} {cy} {x2} {y2}" stroke="#8a6a3a" stroke-width="2" stroke-dasharray="10 8"
        fill="none"/>
</svg>
"""


def delta(number):
    """The way from the road's start to the neighbour's icon."""
    vertical = number > 9
    entry = (number - 10) if vertical else (number - 1)
    row, column = divmod(entry, 3)
    here = SLOTS[entry]
    if vertical:
        there = SLOTS[entry + 3] if row < 2 else (SLOTS[column][0], SLOTS[column][1] + BLOCK[1])
    else:
        there = SLOTS[entry + 1] if column < 2 else (SLOTS[row * 3][0] + BLOCK[0], SLOTS[row * 3][1])
    start = (here[0] + STARTS[number][0], here[1] + STARTS[number][1])
    return there[0] - start[0], there[1] - start[1]


def draw(number):
    dx, dy = delta(number)
    if number <= 9:
        # Anchored at its left middle: the road starts there.
        w = max(abs(dx), 1) + PAD
        h = 2 * abs(dy) + 2 * PAD
        x1, y1 = PAD / 2, h / 2
        x2, y2 = x1 + dx, y1 - dy
    else:
        # Anchored at its bottom middle.
        w = 2 * abs(dx) + 2 * PAD
        h = max(abs(dy), 1) + PAD
        x1, y1 = w / 2, h - PAD / 2
        x2, y2 = x1 + dx, y1 - dy
    cx, cy = (x1 + x2) / 2 + dy * 0.08, (y1 + y2) / 2 + dx * 0.08
    return ROAD.format(w=int(w), h=int(h), x1=x1, y1=y1, x2=x2, y2=y2, cx=cx, cy=cy)


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "content" / "art" / "worldWar" / "paths"
    out.mkdir(parents=True, exist_ok=True)
    for number in range(1, 19):
        (out / f"path_{number}.svg").write_text(draw(number))


if __name__ == "__main__":
    main()
