# Long file: the look of every building kind, person and good, one table each beside its mesh.
"""How the town is drawn: the buildings by kind, the plots' outlines, the
people's outfits, the goods (coin stacks, crates, wheat), the paths, the
square and the border of trees round the ground, and which scenery stands
still so that the renderer places it once and draws it batched. make_town.py
and town_agents.py call these; every value is a named constant here.

Every building is one PartsRenderer: its walls, roof, door, windows and what
marks its kind, in the building's own space (the origin on the ground at the
centre of its footprint, the street towards -X, so the door faces -X). A
bought building grows in from a scale of zero (its EnableEffect), so the
whole model grows with it. A plot shows the footprint of what will stand on
it as a chalk line with a gap where the door will be.

Scenery is static when it stays where it is once shown: the ground, the
street, everything under a plot (a bought building growing in is moved
while it grows, which only rebuilds the batch for those frames), the
containers' crates and the market. Resources are not: their models shake at
every hit. What the player, helpers, cars and townspeople draw moves every
frame.
"""

import math
import random

# Roots of the scene whose render components are all static scenery.
STATIC_ROOTS = ("Ground", "Street", "Town", "Containers", "Market")
RENDERERS = ("MeshRenderer", "ModelRenderer", "PartsRenderer")

# Ground shadows under the resources: radius (metres) and strength, per kind.
RESOURCE_SHADOWS = {"Tree": (0.95, 0.35), "Stone": (0.85, 0.35), "WheatField": (0.9, 0.25)}

# --- Light: a warm sun, a cool sky fill from above and a soft one off the grass.
SUN = {"color": "#fff0d8", "intensity": 0.8, "ambient": "#7a8296", "groundAmbient": "#4e4c40"}

# --- Buildings (metres, colours).
EAVE = 0.35               # how far a roof reaches past its walls
ROOF_RISE = 1.5           # a roof's height over its walls
PLINTH = 0.25             # the stone course the walls stand on
DOOR = (1.35, 0.85)       # height, width
WINDOW = 0.7              # a window's side
PROUD = 0.04              # doors and windows stand this far off their wall (no z-fighting)
GLASS = "#2f4a66"
FRAME = "#f4efe2"
DOOR_WOOD = "#5a3a22"
STONE = "#8d8d88"
CHIMNEY = "#7c5a4a"
# The player's houses: wall and roof colours, drawn per house from a fixed seed
# so a street of them does not repeat.
HOUSE_WALLS = ["#e9dcc0", "#f0d9a0", "#dfe6ea", "#e8c8b0", "#f2e6d0", "#cfdcc0"]
HOUSE_ROOFS = ["#b0483a", "#4a6a8a", "#7a4a30", "#3f7050", "#8a3040", "#5a5a6a"]
HOUSE_VARIANTS = ("gable", "hip", "timber", "tall")
LOOK_SEED = 26

KINDS = {  # per kind: walls, roof, trim
    "wood": ("#a8703e", "#6b3f22", "#d9b07a"),
    "stone": ("#a4a4a0", "#4d5866", "#d8d8d0"),
    "farm": ("#f0e4c4", "#a84a2a", "#8a5a30"),
    "barn": ("#b03a2e", "#5a3a2a", "#f4efe2"),
    "bank": ("#ece6d6", "#6a7a8a", "#e0c060"),
    "shop": ("#f2e2c8", "#3a6a9a", "#d04a3a"),
    "upgrade": ("#8ca0b2", "#4a4a58", "#d8d8e0"),
    "mill": ("#d8cdb4", "#7a4a30", "#f4efe2"),
    "granary": ("#c8a060", "#8a5030", "#f0dca0"),
    "shed": ("#8f6a45", "#5a5a60", "#c8a878"),
    "chapel": ("#f4f0e6", "#5a6a7a", "#c8a040"),
    "well": ("#9a9a94", "#7a4a30", "#5a3a22"),
}
COIN = "#f2c230"
COIN_EDGE = "#c89a18"
AWNING = ("#d04a3a", "#f8f2e4")
WOODPILE = ("#8b5a2b", "#a87444")
STONE_HEAP = ("#8a8a8a", "#a0a09a", "#74746e")
SACK = "#d8c08a"
HAY = "#e6c35a"
IRON = "#4a4d55"
CAR_SHED_MARK = {"Wood": "#d0a030", "Stone": "#8090a0", "Wheat": "#c05030"}

# --- Plots before purchase: a chalk line round the footprint on the bare earth.
PLOT_EARTH = "#9c8a68"
PLOT_LINE = "#f4ecd0"
PLOT_MARGIN = 0.4
LINE_WIDTH = 0.15

# --- Paths, the square and the border (metres, colours).
PATH = "#d8c89c"
PATH_WIDTH = 1.4
SQUARE = "#c8bc9c"
SQUARE_EDGE = "#a89c80"
SQUARE_HALF = 3.4         # the square round the start, each side of the street
LAMP = ("#3a3a40", "#fff2b0")
BORDER_GRASS = "#5e9a46"
BORDER_DEPTH = 14.0       # the grass beyond the ground's edge, with the trees on it
FENCE = "#8a6a48"
FENCE_POST_SPACING = 2.5
FENCE_HEIGHT = 0.9
TREE_SPACING = 3.6        # along each row of the border
TREE_ROWS = (1.6, 4.4, 7.6)  # rows' distances beyond the edge
TREE_BARK = "#6b4426"
TREE_LEAVES = ["#2f7a34", "#3a8a3c", "#28683a", "#4a9440"]

# --- Goods.
COIN_DISC = (0.5, 0.06)   # diameter, thickness
COIN_STACK = 4            # discs per stack
WHEAT_STALK = "#c8a848"
WHEAT_EAR = "#ecc85a"
CRATE = ("#c48a52", "#553820")  # lighter than a house's timber, the slats darker
CRATE_SIZE = [1.2, 0.6, 1.2]
RESOURCE_ICON = {"Wood": "icon:log", "Stone": "icon:stone", "Wheat": "icon:wheat"}
RESOURCE_FILL = {"Wood": "#8b5a2b", "Stone": "#8a8a8a", "Wheat": "#e8c547"}

# --- People: the player's own colours and hat; helpers' work clothes; the
# townspeople's outfits, drawn from these with a fixed seed, never the player's shirt.
PLAYER = {"skin": "#f0c8a0", "shirt": "#2f6fd8", "trousers": "#2a3450", "hair": "#5a3a22",
          "hat": "#e04a30"}
HELPER_CLOTHES = {"Wood": ("#7a5a3a", "#4a5a3a", "#c8a040"),   # shirt, trousers, cap
                  "Stone": ("#6a7a8a", "#3a3a44", "#d8c040"),
                  "Wheat": ("#d8c070", "#5a6a8a", "#e8d890")}
FOLK_SKIN = ["#f0c8a0", "#e0b090", "#c89070", "#a0704a", "#f4d4b8"]
FOLK_HAIR = ["#2a1e16", "#5a3a22", "#a07040", "#d8b070", "#606060", "#8a3a20"]
FOLK_SHIRTS = ["#c0504d", "#9bbb59", "#8064a2", "#f79646", "#e8e0c8", "#d070a0", "#60a080",
               "#c8a040"]
FOLK_TROUSERS = ["#3a3a50", "#5a4a3a", "#404a38", "#6a6a70", "#2a2a2a", "#7a5a40"]


def part(shape, offset, size, colour, rotation=None):
    p = {"shape": shape, "offset": [round(v, 3) for v in offset],
         "size": [round(v, 3) for v in size], "color": colour}
    if rotation:
        p["rotation"] = rotation
    return p


def parts_renderer(parts, **fields):
    """A PartsRenderer of `parts`, written packed: one list of shapes and one of
    numbers (13 a part), which the loader reads far quicker than a record each."""
    numbers = []
    for p in parts:
        colour = p["color"]
        rgba = rgb(colour) + [int(colour[7:9], 16) / 255 if len(colour) > 7 else 1.0]
        numbers += p["offset"] + p["size"] + p.get("rotation", [0, 0, 0]) + \
            [round(v, 3) for v in rgba]
    return {"type": "PartsRenderer", "fields": dict(
        packedShapes=[p["shape"] for p in parts], packed=numbers, **fields)}


# --- Building pieces ---------------------------------------------------------------

def walls(w, d, h, colour, ground=0.0, x=0.0, z=0.0):
    return [part("Box", [x, ground + PLINTH / 2, z], [w + 0.1, PLINTH, d + 0.1], STONE),
            part("Box", [x, ground + h / 2, z], [w, h, d], colour)]


def roof(w, d, h, colour, walls_colour, style="gable", along="z", rise=ROOF_RISE, x=0.0,
         z=0.0):
    """A roof on walls w x d whose tops are at h: a gable (with wall-coloured
    gable ends under its eaves) or a hip, its ridge along `along`."""
    turn = [0, 90, 0] if along == "z" else None
    # The shapes' ridge runs along their own X: turned, their X is the world's Z.
    span = (d, w) if along == "z" else (w, d)
    shape = "Prism" if style == "gable" else "Hip"
    out = [part(shape, [x, h + rise / 2, z], [span[0] + 2 * EAVE, rise, span[1] + 2 * EAVE],
                colour, turn)]
    if style == "gable":
        out.append(part("Prism", [x, h + (rise - 0.1) / 2, z], [span[0], rise - 0.1, span[1]],
                        walls_colour, turn))
    return out


def door(w, y=0.0, colour=DOOR_WOOD, x=None, z=0.0, size=DOOR):
    """A door in the street-side wall (at -w/2), with its frame and step."""
    face = -w / 2 if x is None else x
    height, width = size
    return [part("Box", [face - PROUD / 2, y + PLINTH + height / 2 + 0.05, z],
                 [PROUD * 2, height + 0.2, width + 0.2], FRAME),
            part("Box", [face - PROUD, y + PLINTH + height / 2, z], [PROUD * 2, height, width],
                 colour),
            part("Box", [face - 0.25, y + 0.08, z], [0.5, 0.16, width + 0.4], STONE)]


def street_windows(w, d, y, count=2):
    """Windows in the street-side wall, either side of the door."""
    out = []
    for i in range(count):
        z = (i - (count - 1) / 2) * (d / count) if count > 1 else d / 4
        if count == 2:
            z = (d / 4 + 0.2) * (1 if i else -1)
        out.append(part("Box", [-w / 2 - PROUD, y, z], [PROUD * 2, WINDOW, WINDOW], GLASS))
    return out


def side_windows(w, d, y, count=2):
    """Windows in the south wall (at -d/2), the side the camera sees."""
    out = []
    for i in range(count):
        x = (i - (count - 1) / 2) * (w / count)
        out.append(part("Box", [x, y, -d / 2 - PROUD], [WINDOW, WINDOW, PROUD * 2], GLASS))
    return out


def chimney(x, z, top):
    return [part("Box", [x, top - 0.8, z], [0.45, 1.6, 0.45], CHIMNEY),
            part("Box", [x, top + 0.05, z], [0.55, 0.1, 0.55], STONE)]


def woodpile(x, z):
    """Logs lying along X against a wall, three below and two on them."""
    out = []
    for row, count in enumerate((3, 2)):
        for i in range(count):
            zz = z + (i - (count - 1) / 2) * 0.34
            out.append(part("Cylinder", [x, 0.17 + row * 0.3, zz], [0.32, 1.4, 0.32],
                            WOODPILE[(i + row) % 2], [0, 0, 90]))
    return out


def stone_heap(x, z):
    sizes = [([0, 0.25, 0], 0.7), ([0.45, 0.2, 0.3], 0.5), ([-0.4, 0.18, 0.35], 0.45),
             ([0.1, 0.55, 0.1], 0.45), ([-0.2, 0.2, -0.4], 0.5)]
    return [part("Sphere", [x + o[0], o[1], z + o[2]], [s, s * 0.8, s],
                 STONE_HEAP[i % len(STONE_HEAP)]) for i, (o, s) in enumerate(sizes)]


def sacks(x, z, count=3):
    out = []
    for i in range(count):
        out.append(part("Sphere", [x, 0.3, z + (i - (count - 1) / 2) * 0.6], [0.55, 0.65, 0.5],
                        SACK))
        out.append(part("Box", [x, 0.66, z + (i - (count - 1) / 2) * 0.6], [0.16, 0.1, 0.16],
                        "#8a6a40"))
    return out


def coin_sign(x, y, z):
    """A big coin on the street-side wall, facing the street."""
    return [part("Cylinder", [x - 0.06, y, z], [1.0, 0.1, 1.0], COIN_EDGE, [0, 0, 90]),
            part("Cylinder", [x - 0.12, y, z], [0.8, 0.04, 0.8], COIN, [0, 0, 90])]


def sign_board(x, y, z, colour, mark):
    return [part("Box", [x - 0.05, y, z], [0.1, 0.55, 1.5], colour),
            part("Box", [x - 0.11, y, z], [0.02, 0.3, 0.9], mark)]


# --- Buildings by kind ----------------------------------------------------------------
# Each returns (parts, footprint): footprint is the list of ground shapes the
# plot's outline follows, ("box", x, z, w, d) or ("round", x, z, diameter).

def house(w, d, h, walls_colour, roof_colour, variant, storey_of=None):
    ground = 0.0
    out = []
    if variant == "tall":
        h = h * 1.3
    out += walls(w, d, h, walls_colour)
    if variant == "timber":
        # Dark beams across the white walls: a band at the first floor and corner posts.
        out.append(part("Box", [0, h * 0.5, 0], [w + 0.06, 0.16, d + 0.06], "#4a3222"))
        for sx in (-1, 1):
            for sz in (-1, 1):
                out.append(part("Box", [sx * w / 2, h / 2, sz * d / 2], [0.2, h, 0.2],
                                "#4a3222"))
    style = "hip" if variant in ("hip", "tall") else "gable"
    along = "x" if variant == "timber" else "z"
    out += roof(w, d, h, roof_colour, walls_colour, style, along)
    out += door(w)
    out += street_windows(w, d, 1.3)
    out += side_windows(w, d, 1.3)
    if variant == "tall":
        out += street_windows(w, d, h * 0.72)
        out += side_windows(w, d, h * 0.72)
    out += chimney(w / 4, -d / 4 + 0.2, h + ROOF_RISE + 0.3)
    return out, [("box", 0, 0, w, d)], ground


def storey(w, d, base, h, walls_colour, roof_colour):
    """A second storey on a house whose walls end at `base` (its level-2 upgrade)."""
    out = [part("Box", [0, base + h / 2, 0], [w, h, d], walls_colour)]
    out += roof(w, d, base + h, roof_colour, walls_colour, "hip", "z", rise=1.2)
    out += street_windows(w, d, base + h / 2)
    out += side_windows(w, d, base + h / 2)
    return out


def helper_house(kind, w, d, h):
    walls_colour, roof_colour, trim = KINDS[kind]
    out = walls(w, d, h, walls_colour)
    if kind == "wood":
        # Log courses: darker bands round the cabin.
        for i in range(1, 4):
            out.append(part("Box", [0, h * i / 4, 0], [w + 0.08, 0.12, d + 0.08], "#7a4e2a"))
        out += woodpile(-w / 2 + 1.2, -d / 2 - 0.35)
    else:
        for sx in (-1, 1):
            for sz in (-1, 1):
                out.append(part("Box", [sx * (w / 2 - 0.1), h / 2, sz * (d / 2 - 0.1)],
                                [0.35, h, 0.35], trim))
        out += stone_heap(-w / 2 + 1.2, -d / 2 - 0.6)
    out += roof(w, d, h, roof_colour, walls_colour, "gable", "z")
    out += door(w)
    out += street_windows(w, d, 1.3)
    out += side_windows(w, d, 1.3)
    out += chimney(w / 4, d / 4, h + ROOF_RISE + 0.3)
    return out


def farm(w, d, h):
    walls_colour, roof_colour, trim = KINDS["farm"]
    # The farmhouse on the street half, a red barn behind it.
    fw = w * 0.55
    fx = -w / 2 + fw / 2
    out = walls(fw, d, h, walls_colour, x=fx)
    out += roof(fw, d, h, roof_colour, walls_colour, "gable", "z", x=fx)
    out += door(fw, z=0.6, x=-w / 2)
    out += street_windows(w, d, 1.3, 1)
    out += side_windows(fw, d, 1.3, 1)
    bw, bwalls, broof, btrim = w - fw, *KINDS["barn"]
    bx = w / 2 - bw / 2
    out += walls(bw, d * 0.9, h * 1.1, bwalls, x=bx)
    out += roof(bw, d * 0.9, h * 1.1, broof, bwalls, "gable", "x", rise=1.9, x=bx)
    out.append(part("Box", [bx, 1.0, -d * 0.45 - PROUD], [1.4, 1.8, PROUD * 2], btrim))
    out.append(part("Box", [bx, 1.0, -d * 0.45 - PROUD * 2], [0.14, 1.9, PROUD * 2], bwalls,
                    [0, 0, 40]))
    out += sacks(-w / 2 - 0.35, -d / 2 + 0.5, 2)
    out.append(part("Cylinder", [bx, 0.4, -d / 2 - 0.6], [0.9, 0.8, 0.9], HAY, [0, 0, 90]))
    return out, [("box", fx, 0, fw, d), ("box", bx, 0, bw, d * 0.9)]


def barn(w, d, h):
    walls_colour, roof_colour, trim = KINDS["barn"]
    out = walls(w, d, h, walls_colour)
    out += roof(w, d, h, roof_colour, walls_colour, "gable", "x", rise=2.0)
    # Big white-framed doors on the street side with a cross brace.
    out.append(part("Box", [-w / 2 - PROUD, 1.2, 0], [PROUD * 2, 2.2, 2.0], trim))
    out.append(part("Box", [-w / 2 - PROUD * 2, 1.2, 0], [PROUD * 2, 2.0, 1.8], DOOR_WOOD))
    out.append(part("Box", [-w / 2 - PROUD * 3, 1.2, 0], [PROUD * 2, 2.6, 0.14], trim,
                    [40, 0, 0]))
    out.append(part("Box", [-w / 2 - PROUD * 3, 1.2, 0], [PROUD * 2, 2.6, 0.14], trim,
                    [-40, 0, 0]))
    out.append(part("Box", [-w / 2 - PROUD, h + 0.7, 0], [PROUD * 2, 0.6, 0.6], trim))
    out += side_windows(w, d, 1.6, 1)
    out.append(part("Cylinder", [-w / 2 - 0.6, 0.4, -d / 2 + 0.5], [0.9, 0.8, 0.9], HAY,
                    [0, 0, 90]))
    return out, [("box", 0, 0, w, d)]


def bank(w, d, h):
    walls_colour, roof_colour, trim = KINDS["bank"]
    body = w - 1.2  # a portico of columns on the street side
    bx = w / 2 - body / 2
    out = walls(body, d, h, walls_colour, x=bx)
    out += roof(body, d, h, roof_colour, walls_colour, "hip", "z", rise=1.1, x=bx)
    front = -w / 2 + 0.3
    out.append(part("Box", [front + 0.3, 0.12, 0], [1.3, 0.24, d], STONE))
    for i in range(4):
        z = (i - 1.5) * (d / 4.2)
        out.append(part("Cylinder", [front, h / 2, z], [0.4, h, 0.4], walls_colour))
    out.append(part("Box", [front + 0.4, h + 0.15, 0], [1.3, 0.3, d + 0.2], walls_colour))
    out.append(part("Prism", [front + 0.1, h + 0.75, 0], [d + 0.2, 0.9, 0.7], roof_colour,
                    [0, 90, 0]))
    out += door(body, x=-w / 2 + 1.2, colour="#3a4a5a", size=(2.0, 1.2))
    out += coin_sign(front - 0.3, h + 0.75, 0)
    out += side_windows(body, d, 1.6, 2)
    return out, [("box", bx, 0, body, d), ("box", front + 0.3, 0, 1.3, d)]


def shop(w, d, h):
    walls_colour, roof_colour, trim = KINDS["shop"]
    out = walls(w, d, h, walls_colour)
    out += roof(w, d, h, roof_colour, walls_colour, "gable", "z")
    out += door(w, z=d / 4 + 0.3)
    # A striped awning over the counter's window on the street side.
    stripes = 6
    for i in range(stripes):
        z = -d / 2 + 0.3 + (i + 0.5) * (d * 0.55 / stripes)
        out.append(part("Box", [-w / 2 - 0.6, h * 0.72, z], [1.3, 0.06, d * 0.55 / stripes],
                        AWNING[i % 2], [0, 0, -20]))
    az = -d / 2 + 0.3 + d * 0.275
    out.append(part("Box", [-w / 2 - PROUD, 1.5, az], [PROUD * 2, 0.9, d * 0.45], GLASS))
    out.append(part("Box", [-w / 2 - 0.35, 0.5, az], [0.6, 1.0, d * 0.5], "#8a5a34"))
    out.append(part("Box", [-w / 2 - 0.35, 1.03, az], [0.7, 0.06, d * 0.55], "#c89a60"))
    out += sign_board(-w / 2, h + 0.3, az, trim, COIN)
    out += side_windows(w, d, 1.4, 2)
    return out, [("box", 0, 0, w, d)]


def upgrade(w, d, h):
    walls_colour, roof_colour, trim = KINDS["upgrade"]
    out = walls(w, d, h, walls_colour)
    out += roof(w, d, h, roof_colour, walls_colour, "hip", "z", rise=1.2)
    out += door(w, colour="#5a4a3a", size=(1.8, 1.6))
    out += street_windows(w, d, 1.5)
    # An anvil on its block, a hammer and a grindstone by the street-side wall.
    ax, az = -w / 2 - 0.6, -d / 2 + 0.6
    out.append(part("Cylinder", [ax, 0.25, az], [0.5, 0.5, 0.5], "#6b4a2b"))
    out.append(part("Box", [ax, 0.6, az], [0.35, 0.2, 0.7], IRON))
    out.append(part("Box", [ax, 0.75, az - 0.1], [0.25, 0.12, 0.45], IRON))
    out.append(part("Box", [ax + 0.05, 0.82, az + 0.35], [0.06, 0.06, 0.5], "#8b5a2b",
                    [0, 30, 0]))
    out.append(part("Box", [ax + 0.05, 0.85, az + 0.55], [0.12, 0.12, 0.2], IRON, [0, 30, 0]))
    out.append(part("Cylinder", [ax, 0.45, d / 2 - 0.5], [0.9, 0.15, 0.9], "#a0a0a0",
                    [90, 0, 0]))
    out += sign_board(-w / 2, h - 0.4, 0, trim, IRON)
    out += chimney(w / 4, d / 4, h + 1.6)
    return out, [("box", 0, 0, w, d)]


def mill(w, d, h):
    walls_colour, roof_colour, trim = KINDS["mill"]
    r = min(w, d) * 0.7
    tower = h * 1.5
    out = [part("Cylinder", [0, PLINTH / 2, 0], [r + 0.1, PLINTH, r + 0.1], STONE),
           part("Cylinder", [0, tower / 2, 0], [r, tower, r], walls_colour),
           part("Cone", [0, tower + 0.8, 0], [r + 0.5, 1.6, r + 0.5], roof_colour)]
    out += door(r, size=(1.3, 0.8))
    hub = [-r / 2 - 0.35, tower - 0.2, 0]
    out.append(part("Cylinder", hub, [0.35, 0.5, 0.35], "#5a3a22", [0, 0, 90]))
    for k in range(4):
        angle = 45 + 90 * k
        a = math.radians(angle)
        c = [hub[0] - 0.15, hub[1] + 1.35 * math.cos(a), hub[2] + 1.35 * math.sin(a)]
        out.append(part("Box", c, [0.05, 2.5, 0.6], trim, [-angle, 0, 0]))
    out.append(part("Box", [-r / 2 - PROUD, tower * 0.6, 0], [PROUD * 2, WINDOW, WINDOW], GLASS))
    out += sacks(-r / 2 - 0.5, -r / 2 - 0.3, 2)
    return out, [("round", 0, 0, r)]


def granary(w, d, h):
    walls_colour, roof_colour, trim = KINDS["granary"]
    # A store raised on posts against the damp, and a round silo beside it.
    bw, bd = w * 0.6, d * 0.85
    bx = -w / 2 + bw / 2
    lift = 0.6
    out = []
    for sx in (-1, 1):
        for sz in (-1, 1):
            out.append(part("Box", [bx + sx * (bw / 2 - 0.2), lift / 2, sz * (bd / 2 - 0.2)],
                            [0.3, lift, 0.3], STONE))
    out.append(part("Box", [bx, lift + (h - lift) / 2, 0], [bw, h - lift, bd], walls_colour))
    for i in range(1, 3):
        out.append(part("Box", [bx, lift + (h - lift) * i / 3, 0], [bw + 0.06, 0.1, bd + 0.06],
                        trim))
    out += roof(bw, bd, h, roof_colour, walls_colour, "hip", "z", rise=1.3, x=bx)
    out += door(bw, y=lift - PLINTH, x=-w / 2)
    out.append(part("Box", [-w / 2 - 0.55, 0.2, 0], [1.1, 0.12, 0.9], "#8b5a2b", [0, 0, 20]))
    sr = w - bw - 0.2
    sx = w / 2 - sr / 2
    out.append(part("Cylinder", [sx, h * 0.65, d / 4], [sr, h * 1.3, sr], "#d8d0c0"))
    out.append(part("Cone", [sx, h * 1.3 + 0.5, d / 4], [sr + 0.2, 1.0, sr + 0.2], roof_colour))
    out += sacks(-w / 2 - 0.35, -d / 2 + 0.4, 2)
    return out, [("box", bx, 0, bw, bd), ("round", sx, d / 4, sr)]


def car_shed(w, d, h, car):
    walls_colour, roof_colour, trim = KINDS["shed"]
    # Open towards the street: a back wall, two side walls and posts carrying the roof.
    t = 0.25
    out = [part("Box", [w / 2 - t / 2, h / 2, 0], [t, h, d], walls_colour),
           part("Box", [0, h / 2, -d / 2 + t / 2], [w, h, t], walls_colour),
           part("Box", [0, h / 2, d / 2 - t / 2], [w, h, t], walls_colour),
           part("Box", [0, 0.02, 0], [w - 0.2, 0.04, d - 0.2], "#6a6058")]
    for z in (-d / 2 + 0.2, d / 2 - 0.2):
        out.append(part("Box", [-w / 2 + 0.15, h / 2, z], [0.3, h, 0.3], trim))
    out.append(part("Box", [-w / 2 + 0.15, h - 0.15, 0], [0.3, 0.3, d], trim))
    out += roof(w, d, h, roof_colour, walls_colour, "gable", "z", rise=1.1)
    # The car's colour on a board over the opening.
    out += sign_board(-w / 2, h + 0.45, 0, trim, CAR_SHED_MARK[car])
    return out, [("box", 0, 0, w, d)]


def chapel(w, d, h, walls_colour, roof_colour):
    out = walls(w * 0.8, d, h, walls_colour, x=w * 0.1)
    out += roof(w * 0.8, d, h, roof_colour, walls_colour, "gable", "x", x=w * 0.1)
    tw = 1.4
    tx = -w / 2 + tw / 2
    out.append(part("Box", [tx, (h + 1.6) / 2, 0], [tw, h + 1.6, tw], walls_colour))
    out.append(part("Pyramid", [tx, h + 1.6 + 1.1, 0], [tw + 0.3, 2.2, tw + 0.3], roof_colour))
    out += door(tw, x=-w / 2, size=(1.5, 0.8))
    out += side_windows(w * 0.8, d, 1.6, 2)
    out.append(part("Box", [tx - tw / 2 - PROUD, h + 0.8, 0], [PROUD * 2, 0.6, 0.4], GLASS))
    return out, [("box", w * 0.1, 0, w * 0.8, d), ("box", tx, 0, tw, tw)]


def well(w, d, h):
    walls_colour, roof_colour, trim = KINDS["well"]
    out = [part("Cylinder", [0, 0.45, 0], [1.8, 0.9, 1.8], walls_colour),
           part("Cylinder", [0, 0.91, 0], [1.4, 0.02, 1.4], "#2a4a6a")]
    for z in (-0.8, 0.8):
        out.append(part("Box", [0, 1.2, z], [0.16, 2.4, 0.16], trim))
    out.append(part("Cylinder", [0, 2.0, 0], [0.2, 1.6, 0.2], trim, [90, 0, 0]))
    out.append(part("Prism", [0, 2.65, 0], [2.2, 0.7, 1.4], roof_colour, [0, 90, 0]))
    out.append(part("Box", [0, 1.4, 0], [0.3, 0.3, 0.3], "#6b4a2b"))
    # A bench and a trough by the street.
    out.append(part("Box", [-1.6, 0.25, 1.3], [0.5, 0.5, 1.2], "#8b5a2b"))
    return out, [("round", 0, 0, 1.8)]


def building_parts(z, index, w, d, h):
    """The look of zone `z`'s building: (parts, footprint)."""
    key, kind = z["key"], z["kind"]
    if kind == "helper" or z.get("helper") == "Stone":
        return helper_house("wood" if z["helper"] == "Wood" else "stone", w, d, h), \
            [("box", 0, 0, w, d)]
    if kind == "farm":
        return farm(w, d, h)
    if kind == "bank":
        return bank(w, d, h)
    if kind == "shop":
        return shop(w, d, h)
    if kind == "upgrade":
        return upgrade(w, d, h)
    if kind == "shed":
        return car_shed(w, d, h, z["car"])
    if key == "Mill":
        return mill(w, d, h)
    if key == "Granary":
        return granary(w, d, h)
    if key == "Barn":
        return barn(w, d, h)
    if key == "Well":
        return well(w, d, h)
    walls_colour, roof_colour, variant = house_look(key, index)
    if key == "Chapel":
        return chapel(w, d, h, *KINDS["chapel"][:2])
    parts, footprint, _ground = house(w, d, h, walls_colour, roof_colour, variant)
    return parts, footprint


def house_look(key, index):
    """A player's house's walls, roof and variant: the variants take turns along
    the street, the colours are drawn from the key (the same on every run)."""
    rng = random.Random(f"{LOOK_SEED}:{key}")
    return (rng.choice(HOUSE_WALLS), rng.choice(HOUSE_ROOFS),
            HOUSE_VARIANTS[index % len(HOUSE_VARIANTS)])


def building(z, index, w, d, h):
    parts, _footprint = building_parts(z, index, w, d, h)
    return parts_renderer(parts)


def extension(z, below, index, w, d, base, h):
    """A level-2 upgrade: a second storey (or a loft) on the building below it."""
    if below["key"] == "Granary":
        walls_colour, roof_colour = KINDS["granary"][0], KINDS["granary"][1]
        bw = 4.5 * 0.6
        parts = [part("Box", [-4.5 / 2 + bw / 2, base + ROOF_RISE + 0.4, 0], [1.2, 1.2, 1.2],
                      walls_colour),
                 part("Prism", [-4.5 / 2 + bw / 2, base + ROOF_RISE + 1.3, 0], [1.5, 0.6, 1.5],
                      roof_colour)]
        return parts_renderer(parts)
    walls_colour, roof_colour, _variant = house_look(below["key"], index)
    return parts_renderer(storey(w, d, base + ROOF_RISE * 0.3, h, walls_colour, roof_colour))


def plot_outline(z, index, w, d, h):
    """The bare plot of an unbought zone: the earth, and a chalk line round what
    will stand there with a gap at its door."""
    _parts, footprint = building_parts(z, index, w, d, h)
    out = [part("Plane", [0, 0, 0], [w + 2 * PLOT_MARGIN, 0, d + 2 * PLOT_MARGIN], PLOT_EARTH)]
    for shape in footprint:
        if shape[0] == "box":
            _, x, zz, sw, sd = shape
            out.append(part("Box", [x, 0.02, zz], [sw, 0.04, sd], PLOT_LINE))
            out.append(part("Box", [x, 0.025, zz], [sw - 2 * LINE_WIDTH, 0.05, sd - 2 * LINE_WIDTH],
                            PLOT_EARTH))
        else:
            _, x, zz, diameter = shape
            out.append(part("Cylinder", [x, 0.02, zz], [diameter, 0.04, diameter], PLOT_LINE))
            out.append(part("Cylinder", [x, 0.025, zz],
                            [diameter - 2 * LINE_WIDTH, 0.05, diameter - 2 * LINE_WIDTH],
                            PLOT_EARTH))
    # The door's gap, on the street side of the first shape.
    first = footprint[0]
    west = first[1] - (first[3] / 2)
    out.append(part("Box", [west, 0.03, 0], [LINE_WIDTH * 3, 0.06, DOOR[1]], PLOT_EARTH))
    return parts_renderer(out)


# --- Ground, paths, square and the border ----------------------------------------------

def paths(zones, widths, building_x, street_width):
    """From the street, under each zone's pad, to the edge of its plot (whose
    width along x `widths` gives per zone): they meet edge to edge, never
    lying one on another in the same plane."""
    out = []
    for z in zones:
        if z["level"] != 1:
            continue
        # One strip from the street to the plot; the zone's pad lies over it.
        a, b = street_width / 2, building_x - widths[z["key"]] / 2 - PLOT_MARGIN
        out.append(part("Plane", [(a + b) / 2, 0.01, z["at"]], [b - a, 0, PATH_WIDTH], PATH))
    return out


def square(street_width):
    """The square round the start, each side of the street, with lamp posts."""
    out = []
    half = street_width / 2
    for side in (-1, 1):
        x = side * (half + SQUARE_HALF / 2)
        # Over the paths it meets (a step above the ground's other flat parts).
        out.append(part("Plane", [x, 0.015, 0], [SQUARE_HALF, 0, SQUARE_HALF * 2], SQUARE))
        for zz in (-SQUARE_HALF, SQUARE_HALF):
            out.append(part("Box", [x, 0.02, zz], [SQUARE_HALF, 0.04, 0.2], SQUARE_EDGE))
        lx = side * (half + 0.3)  # by the street, clear of the fields beyond the square
        for lz in (-SQUARE_HALF + 0.3, SQUARE_HALF - 0.3):
            out.append(part("Cylinder", [lx, 1.1, lz], [0.12, 2.2, 0.12], LAMP[0]))
            out.append(part("Box", [lx, 2.3, lz], [0.3, 0.3, 0.3], LAMP[1]))
    return out


def border(ground_x, ground_z):
    """The grass beyond the ground's edge, a fence along the edge and rows of
    trees outside it, so the view never ends in the clear colour."""
    x0, x1 = ground_x
    z0, z1 = ground_z
    b = BORDER_DEPTH
    out = [  # four strips round the ground, meeting it edge to edge (never overlapping it)
        part("Plane", [(x0 + x1) / 2, 0, z0 - b / 2], [x1 - x0 + 2 * b, 0, b], BORDER_GRASS),
        part("Plane", [(x0 + x1) / 2, 0, z1 + b / 2], [x1 - x0 + 2 * b, 0, b], BORDER_GRASS),
        part("Plane", [x0 - b / 2, 0, (z0 + z1) / 2], [b, 0, z1 - z0], BORDER_GRASS),
        part("Plane", [x1 + b / 2, 0, (z0 + z1) / 2], [b, 0, z1 - z0], BORDER_GRASS),
    ]
    # The fence: two rails along each side (its posts are fence_posts()).
    for (ax, az), (bx, bz) in fence_sides(ground_x, ground_z):
        length = math.hypot(bx - ax, bz - az)
        along_x = abs(bx - ax) > abs(bz - az)
        size = [length, 0.1, 0.08] if along_x else [0.08, 0.1, length]
        for y in (0.45, 0.8):
            out.append(part("Box", [(ax + bx) / 2, y, (az + bz) / 2], size, FENCE))
    return out


def copies(places, scales, origin):
    """A PartsRenderer's copies: four numbers each, the place (from `origin`)
    and the scale (1 without `scales`)."""
    out = []
    for i, (x, y, z) in enumerate(places):
        out += [round(x - origin[0], 2), y, round(z - origin[2], 2), scales[i] if scales else 1]
    return out


def fence_sides(ground_x, ground_z):
    x0, x1 = ground_x
    z0, z1 = ground_z
    return [((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))]


def fence_posts(ground_x, ground_z):
    """The fence's posts: one post and its copies along each side."""
    copies = []
    for (ax, az), (bx, bz) in fence_sides(ground_x, ground_z):
        posts = int(math.hypot(bx - ax, bz - az) // FENCE_POST_SPACING)
        for i in range(posts):  # each side's last post is the next side's first
            t = i / posts
            copies.append([round(ax + (bx - ax) * t, 2), 0, round(az + (bz - az) * t, 2)])
    return [part("Box", [0, FENCE_HEIGHT / 2, 0], [0.14, FENCE_HEIGHT, 0.14], FENCE)], copies


def border_trees(ground_x, ground_z):
    """Rows of trees outside the fence: one tree model and its copies, each
    moved along a row with a little jitter and its own size."""
    x0, x1 = ground_x
    z0, z1 = ground_z
    rng = random.Random(LOOK_SEED)
    copies, scales = [], []
    for row, off in enumerate(TREE_ROWS):
        rx0, rx1, rz0, rz1 = x0 - off, x1 + off, z0 - off, z1 + off
        for (ax, az), (bx, bz) in [((rx0, rz0), (rx1, rz0)), ((rx1, rz0), (rx1, rz1)),
                                   ((rx1, rz1), (rx0, rz1)), ((rx0, rz1), (rx0, rz0))]:
            length = math.hypot(bx - ax, bz - az)
            count = int(length // TREE_SPACING)
            for i in range(count):
                t = (i + 0.5 * (row % 2) + rng.uniform(-0.2, 0.2)) / count
                x = ax + (bx - ax) * t + rng.uniform(-0.5, 0.5)
                zz = az + (bz - az) * t + rng.uniform(-0.5, 0.5)
                copies.append([round(x, 2), 0, round(zz, 2)])
                scales.append(round(rng.uniform(0.85, 1.3), 2))
    return copies, scales


def tree_model():
    return [part("Box", [0, 0.6, 0], [0.3, 1.2, 0.3], TREE_BARK),
            part("Cone", [0, 1.9, 0], [2.0, 1.9, 2.0], TREE_LEAVES[0]),
            part("Cone", [0, 2.9, 0], [1.4, 1.5, 1.4], TREE_LEAVES[1])]




# --- Goods -----------------------------------------------------------------------------

def coin_stack():
    """A money stack: coins lying flat, one on another, a little off-centre."""
    d, t = COIN_DISC
    out = []
    for i in range(COIN_STACK):
        dx = 0.03 * math.cos(i * 2.1)
        dz = 0.03 * math.sin(i * 2.1)
        out.append(part("Cylinder", [dx, t / 2 + i * t, dz], [d, t * 0.96, d],
                        COIN if i % 2 == 0 else COIN_EDGE))
    return parts_renderer(out)


def crate(resource):
    """A container: a slatted crate, with its resource's colour on its sides."""
    w, h, d = CRATE_SIZE
    body, slat = CRATE
    out = [part("Box", [0, h / 2, 0], [w, h, d], body)]
    for y in (0.12, h - 0.12):
        out.append(part("Box", [0, y, 0], [w + 0.04, 0.08, d + 0.04], slat))
    for sx in (-1, 1):
        for sz in (-1, 1):
            out.append(part("Box", [sx * (w / 2 - 0.03), h / 2, sz * (d / 2 - 0.03)],
                            [0.1, h + 0.02, 0.1], slat))
    # A band of the resource's colour round the crate and its sign on the
    # street and south sides say what it holds.
    out.append(part("Box", [0, h / 2, 0], [w + 0.03, 0.14, d + 0.03], RESOURCE_FILL[resource]))
    out += crate_signs(resource, w, h, d)
    return parts_renderer(out)


def crate_signs(resource, w, h, d):
    """The resource's icon in the round, on the crate's west (street) and south
    faces: a log's end, a stone, a sheaf."""
    out = []
    for face, turn in (([-w / 2 - 0.04, h / 2 + 0.02, 0], [0, 0, 90]),
                       ([0, h / 2 + 0.02, -d / 2 - 0.04], [90, 0, 0])):
        if resource == "Wood":
            out.append(part("Cylinder", face, [0.34, 0.06, 0.34], WOODPILE[1], turn))
            out.append(part("Cylinder", face, [0.2, 0.08, 0.2], "#d9b07a", turn))
        elif resource == "Stone":
            out.append(part("Sphere", face, [0.32, 0.3, 0.32], STONE_HEAP[1]))
        else:
            out.append(part("Box", face, [0.12, 0.36, 0.12] if turn[2] else [0.3, 0.36, 0.08],
                            WHEAT_EAR))
    return out


def market_stall(size):
    """The exchanger's stall: a counter heaped with wheat under a striped
    canopy on four posts, facing the street (+X here: the stall stands west
    of it)."""
    w, h, d = size
    out = [part("Box", [0, h * 0.35, 0], [w, h * 0.7, d], "#a87444"),
           part("Box", [0, h * 0.72, 0], [w + 0.1, 0.06, d + 0.1], "#c89a60")]
    for i in range(3):
        out.append(part("Box", [0.1 - i * 0.35, h * 0.72 + 0.15, (i - 1) * 0.7],
                        [0.3, 0.3, 0.5], RESOURCE_FILL["Wheat"]))
    for sx in (-1, 1):
        for sz in (-1, 1):
            out.append(part("Box", [sx * (w / 2 - 0.05), h + 0.3, sz * (d / 2 - 0.05)],
                            [0.08, 2 * h * 0.85, 0.08], "#6b4a2b"))
    stripes = 5
    for i in range(stripes):
        z = -d / 2 + (i + 0.5) * d / stripes
        out.append(part("Box", [0, h * 2.05, z], [w + 0.4, 0.06, d / stripes], AWNING[i % 2],
                        [0, 0, 12]))
    return parts_renderer(out)


def crate_heap(resource):
    """What a full container shows heaped over its crate: logs, stones or
    sacks. Not static: it comes and goes as the container fills and empties,
    which would rebuild the static batch each time."""
    w, h, d = CRATE_SIZE
    if resource == "Wood":
        out = woodpile(0, 0)
        for p in out:
            p["offset"][1] += h
            p["size"][1] = w * 0.9
    elif resource == "Stone":
        out = stone_heap(0, 0)
        for p in out:
            p["offset"][1] += h - 0.05
    else:
        out = [part("Sphere", [x, h + 0.25, z], [0.5, 0.55, 0.45], SACK)
               for x, z in ((-0.28, -0.28), (0.28, -0.28), (-0.28, 0.28), (0.28, 0.28))]
        out.append(part("Box", [0, h + 0.5, 0], [0.5, 0.35, 0.5], RESOURCE_FILL["Wheat"]))
    return parts_renderer(out, static=False)


def wheat_tuft():
    return {"type": "ModelRenderer", "fields": {"model": "WheatTuft"}}


# --- People ----------------------------------------------------------------------------

def player_look():
    return dict(PLAYER)


def helper_look(kind):
    shirt, trousers, cap = HELPER_CLOTHES[kind]
    return {"skin": FOLK_SKIN[0], "shirt": shirt, "trousers": trousers, "hat": cap,
            "hair": FOLK_HAIR[1]}


def rgb(colour):
    return [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]


def chroma(colour):
    c = rgb(colour)
    return [v / (sum(c) or 1) for v in c]


def far_from_player(colour):
    """A shirt no one takes for the player's: its hue lies well apart."""
    a, b = chroma(colour), chroma(PLAYER["shirt"])
    return math.dist(a, b) > 0.12


def folk_look(index):
    """A townsperson's outfit, drawn from the palettes by its number (never a
    shirt like the player's, and no hat: the cap is the player's alone)."""
    rng = random.Random(f"{LOOK_SEED}:folk:{index}")
    shirts = [c for c in FOLK_SHIRTS if far_from_player(c)]
    assert len(shirts) == len(FOLK_SHIRTS), "a townsperson's shirt would look like the player's"
    shirt = rng.choice(shirts)
    return {"skin": rng.choice(FOLK_SKIN), "hair": rng.choice(FOLK_HAIR), "shirt": shirt,
            "trousers": rng.choice(FOLK_TROUSERS)}


# --- Marking ---------------------------------------------------------------------------

def mark_static(objects):
    """Marks the render components under STATIC_ROOTS static; returns `objects`."""
    def walk(o):
        for c in o.get("components", []):
            if c["type"] in RENDERERS:
                c.setdefault("fields", {}).setdefault("static", True)
        for child in o.get("children", []):
            walk(child)

    for o in objects:
        if o["name"] in STATIC_ROOTS:
            walk(o)
    return objects


def resource_shadow(kind, template):
    """Adds the kind's ground shadow to a resource template. The resource's root
    stands still, so its shadow is static too."""
    radius, strength = RESOURCE_SHADOWS[kind]
    template["object"]["components"].append(
        {"type": "BlobShadow", "fields": {"radius": radius, "strength": strength,
                                          "static": True}})
    return template


def light(objects):
    """Gives the scene's sun (`Sun`, a top-level object's child) the town's light;
    returns `objects`."""
    def walk(o):
        for c in o.get("components", []):
            if c["type"] == "DirectionalLight":
                c.setdefault("fields", {}).update(SUN)
        for child in o.get("children", []):
            walk(child)

    for o in objects:
        walk(o)
    return objects
