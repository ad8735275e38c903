"""The city's geometry, shared by the ground drawing and the layout. Map points, y up."""
W, H = 3000, 2972
CANVAS_H = 2975  # the top row of ground pieces reaches 3 points past the map

# Inner town lattice: plot centres; i runs north-east, j north-west.
def town(i, j):
    return (1000 + 150 * (i - j), 1640 + 75 * (i + j))

def farm(i, j):
    return (1000 + 150 * (i - j), 520 + 75 * (i + j))

INNER = {
    0: (4, 4), 4: (3, 4), 5: (4, 3),
    12: (3, 3), 14: (2, 4), 16: (2, 3), 13: (1, 3), 15: (1, 2),
    7: (4, 2), 9: (3, 2), 11: (4, 1), 8: (3, 1), 10: (4, 0),
    6: (2, 2),
    17: (2, 0), 18: (2, 1), 19: (3, 0), 20: (1, 1),
    21: (0, 4), 22: (1, 4), 23: (0, 3), 24: (0, 2),
    2: (0, 1), 3: (1, 0), 1: (0, 0),
}
assert len(INNER) == 25 and len(set(INNER.values())) == 25

# Outer tiles: by rows from the town side (back) to the front, left to right.
_farm_cells = []
for r in range(9, -1, -1):
    row = [(i, r - i) for i in range(6) if 0 <= r - i <= 4]
    row.sort(key=lambda c: farm(*c)[0])
    _farm_cells += row
OUTER = {100 + k: cell for k, cell in enumerate(_farm_cells)}
assert len(OUTER) == 30

INNER_PLOT = (240, 120)
MAIN_PLOT = (360, 180)
OUTER_PLOT = (176, 88)
# Where a slot node's plot has its middle, from the node's corner: move mode puts the base mark there, at (140, 72)
# on the town's plots and (88, 54) on the farmland's; the buildings and grounds are drawn to match.
INNER_MIDDLE = (140, 72)
OUTER_MIDDLE = (88, 54)

def slot_centre(slot):
    if slot in INNER:
        x, y = town(*INNER[slot])
        if slot == 0:
            y += 60
        return x, y
    return farm(*OUTER[slot])

def plot_size(slot):
    if slot == 0:
        return MAIN_PLOT
    return INNER_PLOT if slot in INNER else OUTER_PLOT

def slot_anchor(slot):
    """The slot node: the bottom-left corner of the plot's box for the main building, else the corner from which the
    plot's middle lies where move mode marks it."""
    x, y = slot_centre(slot)
    if slot == 0:
        w, h = plot_size(slot)
        return (x - w / 2, y - h / 2)
    mx, my = INNER_MIDDLE if slot in INNER else OUTER_MIDDLE
    return (x - mx, y - my)

# The wall: a diamond around the town.
WALL_C = (1000, 1950)
WALL_HW, WALL_HH = 960, 480
WALL = [(WALL_C[0], WALL_C[1] - WALL_HH), (WALL_C[0] + WALL_HW, WALL_C[1]), (WALL_C[0], WALL_C[1] + WALL_HH),
        (WALL_C[0] - WALL_HW, WALL_C[1])]
GATE = WALL[0]

# Unit anchors and the routes the soldiers, caravan and airship walk, relative to their anchors.
ROUTES = {
    'fs_r_1': ((2250, 1660), [(0, 0), (35.7, -21.5), (-243.2, -179.2), (-307.4, -141.6)]),
    'fs_r_2': ((2280, 1630), [(0, 0), (64.8, -38.5), (-214.4, -195.8), (-248.5, -174.7)]),
    'fs_r_3': ((2330, 1590), [(0, 0), (29.2, -21.4), (-413.4, -274.1)]),
    'fs_r_4': ((2360, 1560), [(0, 0), (50.9, -35.7), (-369.2, -276.3)]),
    'fs_r_5': ((1900, 1500), [(0, 0), (50.9, -35.7), (-104, -134.7), (426.4, -489.9), (282.4, -595.5)]),
    'fs_r_6': ((1900, 1500), [(-20, 10), (50.9, -35.7), (-104, -134.7), (426.4, -489.9), (302.4, -585.5)]),
    'fs_r_7': ((1900, 1500), [(-40, 20), (50.9, -35.7), (-104, -134.7), (426.4, -489.9), (322.4, -575.5)]),
    'fs_r_8': ((1900, 1500), [(-60, 30), (50.9, -35.7), (-104, -134.7), (426.4, -489.9), (342.4, -565.5)]),
    'fs_r_9': ((1000, 1460), [(0, 0), (-28.6, -180.9)]),
    'fs_r_10': ((620, 1620), [(0, 0), (-133.3, -69.2)]),
    'fs_r_11': ((500, 2110), [(0, 0), (-131.6, -70.9)]),
    'fs_r_12': ((1500, 1680), [(0, 0), (-209.2, -115.4)]),
    'fs_l_1': ((2700, 800), [(10.2, -276.9), (-925, 465.2), (-1708, 1095.2)]),
    'fs_l_2': ((1050, 1380), [(25.9, 8.1), (-307.5, 29.6), (-324.5, -69.4), (-456.5, -203.4), (-925.7, -387.9),
                              (-985, -641.4), (-1441.6, -874.7), (-1466.7, -997.5), (-890.5, -1389.6)]),
}

def route_abs(name):
    (ax, ay), pts = ROUTES[name]
    return [(ax + x, ay + y) for x, y in pts]

# River centre line, top to bottom.
RIVER = [(2330, 2990), (2420, 2650), (2560, 2300), (2640, 1950), (2660, 1600), (2600, 1250), (2640, 900),
         (2780, 560), (2920, 300), (3060, 120)]
HARBOUR = (2560, 950)
