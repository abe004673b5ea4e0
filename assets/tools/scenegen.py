"""What every generated scene shares: the helpers that write scene objects and
components, the physics layers, the player and its gathering kit (resource
kinds, tools, pieces, effects), the systems that run gathering, the cameras and
the counters on the screen.

make_sandbox.py and make_town.py import it, so both scenes place the same
player with the same values and what the sandbox proves about gathering holds
in the town. The sandbox writes the kit's templates and configuration assets
(templates/Tree.json ..., config/sandbox.json); other scenes refer to them by
name.
"""

import json
import math

# --- Physics layers and which of them touch.
LAYER_DEFAULT = 0
LAYER_PLAYER = 8     # the player's solid body
LAYER_REACH = 9      # the player's reach trigger
LAYER_RESOURCE = 10  # the resources' reach shapes (triggers with an AttackTarget)
LAYER_OBSTACLE = 11  # solid walls: buildings, the market stall, the ground's edge
LAYER_TRUNK = 13     # a tree's solid trunk
LAYER_BOULDER = 14   # a stone's solid boulder
# A car's body, one layer per harvest: it is stopped by walls, other cars and the
# resources it does not harvest, and drives through the ones it does (its
# harvester strikes them). It never touches the player, who sits inside it.
CAR_LAYERS = {"Wood": 12, "Stone": 15, "Wheat": 16}
HARVEST_SOLIDS = {"Wood": LAYER_TRUNK, "Stone": LAYER_BOULDER, "Wheat": None}
USED_LAYERS = [LAYER_DEFAULT, LAYER_PLAYER, LAYER_REACH, LAYER_RESOURCE, LAYER_OBSTACLE,
               LAYER_TRUNK, LAYER_BOULDER] + sorted(CAR_LAYERS.values())
TOUCHING = {
    (LAYER_PLAYER, LAYER_DEFAULT), (LAYER_PLAYER, LAYER_OBSTACLE),
    (LAYER_PLAYER, LAYER_TRUNK), (LAYER_PLAYER, LAYER_BOULDER),
    (LAYER_REACH, LAYER_RESOURCE),
}
for _kind, _car in CAR_LAYERS.items():
    TOUCHING.add((_car, LAYER_OBSTACLE))
    TOUCHING |= {(_car, other) for other in CAR_LAYERS.values()}
    TOUCHING |= {(_car, solid) for solid in (LAYER_TRUNK, LAYER_BOULDER)
                 if solid != HARVEST_SOLIDS[_kind]}

# --- Player.
PLAYER_SPEED = 200.0        # velocity = push x Speed x physics step (0.02 s): 4 m/s
PLAYER_TURN = 12.0          # radians per second
PLAYER_DAMPING = 10.0       # per second: a released stick stops the player within ~0.4 m
PLAYER_LOOK = {"skin": "#f0c8a0", "shirt": "#2f6fd8", "trousers": "#2a3450",
               "hair": "#5a3a22", "hat": "#e04a30",  # a red cap: no one else wears one
               "headScale": 1.15}  # the player's figure
# The player's figure as markers over the world keep clear of it on the screen: a
# block (width, height, depth, metres) from the feet up, a little over the cap's
# top and the swinging tool, and the pixels kept free around its screen box.
PLAYER_FIGURE = [0.9, 2.0, 0.9]
PLAYER_FIGURE_MARGIN = 6
# Metres from the player past which markers are not checked against the figure:
# from the cameras' height and angle, a marker over a tree (up to about 5 m high)
# is drawn over the figure only within about 3 m of it on the camera's side.
PLAYER_FIGURE_RANGE = 8
PLAYER_SHADOW = (0.45, 0.45)  # radius (metres) and strength of the player's ground shadow
REACH_RADIUS = 1.3          # metres: a resource this close starts the attack
ATTACK_RADIUS = 1.3         # metres around the player that a swing strikes: no more than
                            # the reach, so a swing strikes only what is in reach
# Both the reach and the swing sit this far ahead of the player's centre, the way
# it faces: the reach then ends 2.1 m ahead of the player's centre at a tree (where,
# seen from the camera's side, its canopy meets the player), 1.7 m behind it. One
# centre for both keeps the spacing of the resources sound: whatever is in reach
# is struck, and a swing at one resource misses every other (far_enough).
REACH_FORWARD = 0.2
SWING_SECONDS = 0.8         # length of each attack clip
HIT_SECONDS = 0.4           # the clip time of the hit frame
# The default camera, from the player, metres, looking at a point CAMERA_LOOK_AHEAD
# ahead of the player: the player stands in the lower half of a portrait screen, the
# way ahead (the town grows along +z) shows some 30 m past the player.
CAMERA_OFFSET = [0, 18, -14]
CAMERA_LOOK_AHEAD = [0, 1, 2]

# --- Resource kinds: health, stages (percent, amount, pieces), tool damage by level.
# "bar" and "number": metres over the resource's foot of its health bar (over the
# model's top: a tree's tip is 3.2 m up) and of where its damage numbers are born
# (over the bar, so a number rises clear of it).
KINDS = {
    "Tree": {
        "attack": "Wood", "resource": "Wood", "health": 60, "effect": "woodenResourseHit",
        "model": "Tree", "reach": 0.6, "obstacle": 0.35, "solid": LAYER_TRUNK,
        "stages": [(80, 2, 1), (50, 2, 1), (20, 2, 1), (1, 4, 2)],
        "bar": 3.4, "number": 3.8,
    },
    "Stone": {
        "attack": "Stone", "resource": "Stone", "health": 80, "effect": "StoneResourceHit",
        "model": "Rock", "reach": 0.7, "obstacle": 0.5, "solid": LAYER_BOULDER,
        "stages": [(75, 3, 1), (50, 3, 1), (25, 3, 1), (1, 6, 2)],
        "bar": 1.8, "number": 2.2,
    },
    "WheatField": {
        "attack": "Wheat", "resource": "Wheat", "health": 30, "effect": "WheatResourceHit",
        "model": "WheatTuft", "reach": 0.9, "obstacle": None,
        "stages": [(67, 2, 2), (34, 2, 2), (1, 2, 2)],
        "bar": 1.4, "number": 1.8,
    },
}
TOOLS = [  # (template, kind, damage per upgrade level 0..3, shape, size, colour)
    ("Axe", "Wood", [10, 15, 20, 30], "Box", [0.08, 0.6, 0.08], "#8b5a2b"),
    ("Pickaxe", "Stone", [10, 15, 20, 30], "Box", [0.08, 0.6, 0.08], "#777777"),
    ("Sickle", "Wheat", [10, 15, 20, 30], "Box", [0.05, 0.5, 0.05], "#c0c0c0"),
]
PIECES = {  # resource kind: (shape, size, colour)
    "Wood": ("Cylinder", [0.18, 0.5, 0.18], "#8b5a2b"),
    "Stone": ("Sphere", [0.3, 0.3, 0.3], "#8a8a8a"),
    "Wheat": ("Box", [0.15, 0.4, 0.15], "#e8c547"),
    "Money": ("Cylinder", [0.3, 0.05, 0.3], "#ffd000"),
}
PIECE_FLIGHT = (0.4, 0.7)   # shortest and longest flight, seconds
EFFECTS = {  # effect type: (template, colour)
    "resourceHit": ("HitSpark", "#ffffff"),
    "woodenResourseHit": ("WoodChips", "#a0703c"),
    "StoneResourceHit": ("StoneDust", "#b0b0b0"),
    "WheatResourceHit": ("WheatChaff", "#f0d870"),
}
EFFECT_SECONDS = 0.6
# The publisher bridge: event logging, interstitials allowed, pauses in seconds.
PUBLISHER = {"eventsLog": True, "inters": True, "InterstitialCD": 60.0, "RewardedCD": 0.0,
             "firstInterstitial": 60.0}


# Metres between the reach shapes of two resources beyond the reach and the swing
# radius together: standing with one in reach, the player's swing misses the other.
SPACING_MARGIN = 0.2


def far_enough(kind_a, ax, az, kind_b, bx, bz):
    gap = math.hypot(ax - bx, az - bz) - KINDS[kind_a]["reach"] - KINDS[kind_b]["reach"]
    return gap >= REACH_RADIUS + ATTACK_RADIUS + SPACING_MARGIN


def obj(name, position=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = position
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def rect(anchor, pivot, size, at):
    return comp("RectTransform", anchorMin=anchor, anchorMax=anchor, pivot=pivot,
                sizeDelta=size, anchoredPosition=at)


def round3(v):
    return [round(x, 3) for x in v]


def resource_template(name, k):
    """A resource kind: its reach shape and kind, health, stages and their pieces,
    the shaking model, the health bar and where the damage numbers appear."""
    root = name
    children, stages, piece_no = [], [], 0
    for percent, amount, pieces in k["stages"]:
        paths = []
        for _ in range(pieces):
            # Around the foot of the resource: logs lying at the trunk, chunks at the
            # rock, tufts spread over the field.
            angle = piece_no * 2.4
            r = 0.7 if name == "WheatField" else 0.55
            shape, size, colour = PIECES[k["resource"]]
            piece = f"Piece{piece_no}"
            lying = [90, round(math.degrees(-angle), 1), 0] if name == "Tree" else [0, 0, 0]
            # A field's pieces are tufts of its wheat: the field thins as it is reaped.
            look = (comp("ModelRenderer", model=k["model"]) if name == "WheatField" else
                    comp("MeshRenderer", shape=shape, size=size, color=colour))
            y = 0 if name == "WheatField" else 0.12
            children.append(obj(piece, round3([r * math.cos(angle), y, r * math.sin(angle)]),
                                [look], rotation=lying))
            paths.append(f"{root}/{piece}")
            piece_no += 1
        stages.append({"Percent": percent, "AddResource": amount,
                       "ResourceType": k["resource"], "DestroyObject": paths})
    children.insert(0, obj("Model", components=[comp("ModelRenderer", model=k["model"])]))
    if k["obstacle"]:
        children.append(obj("Obstacle", layer=k["solid"],
                            components=[comp("SphereCollider", radius=k["obstacle"])]))
    children.append(obj("NumberPoint", [0, k["number"], 0]))
    children.append(obj(
        "HealthBar", [0, k["bar"], 0], scale=[0.01, 0.01, 0.01],
        components=[
            comp("Canvas", space="World"),
            comp("HealthBar", healthImage=[f"{root}/HealthBar/Back", f"{root}/HealthBar/Second",
                                           f"{root}/HealthBar/Main"],
                 mainHealthBar=f"{root}/HealthBar/Main",
                 secondHealthBar=f"{root}/HealthBar/Second"),
            comp("CameraBillboard", keepOut=True),
        ],
        children=[
            obj("Back", components=[rect([0.5, 0.5], [0.5, 0.5], [120, 16], [0, 0]),
                                    comp("Image", color="#202020")]),
            obj("Second", components=[rect([0.5, 0.5], [0.5, 0.5], [116, 12], [0, 0]),
                                      comp("Image", color="#ffffff", type="Filled",
                                           fillMethod="Horizontal", fillAmount=1)]),
            obj("Main", components=[rect([0.5, 0.5], [0.5, 0.5], [116, 12], [0, 0]),
                                    comp("Image", color="#e03030", type="Filled",
                                         fillMethod="Horizontal", fillAmount=1)]),
        ]))
    return {"object": obj(
        root, layer=LAYER_RESOURCE,
        components=[
            comp("SphereCollider", isTrigger=True, radius=k["reach"]),
            comp("AttackTarget", AttackType=k["attack"]),
            comp("ResourceDamageable", hitEffect=k["effect"],
                 resourcePercentDamageEffects=stages, healthBar=f"{root}/HealthBar",
                 uiDamageSpawnTarget=f"{root}/NumberPoint", shakableObjects=[f"{root}/Model"],
                 damageableConfiguration=f"{name}Health"),
            comp("Outline", OutlineWidth=0),
        ],
        children=children)}


def widget(kind, icon, index):
    return obj(kind, components=[rect([0, 1], [0, 1], [220, 80], [30, -30 - 95 * index])],
               children=[
                   obj("Icon", components=[rect([0, 0.5], [0, 0.5], [70, 70], [0, 0]),
                                           comp("Image", picture=icon)]),
                   obj("Amount", components=[rect([0, 0.5], [0, 0.5], [140, 70], [80, 0]),
                                             comp("Text", text="0", fontSize=48,
                                                  alignment="Left", color="#ffffff")]),
               ])


COUNTERS = [("Wood", "icon:log"), ("Money", "icon:coin"), ("Stone", "icon:stone"),
            ("Wheat", "icon:wheat")]

# --- The screen's regions, in canvas units (a portrait 720 x 1280 window is 1080 x
# 1920 of them, a landscape 1280 x 720 one 1920 x 1080). Each kind of element keeps
# to its own region, anchored to the screen's edges, so none covers another at any
# aspect:
#   the top band (TOP_BAND from the top edge): the counters' column at the left, the
#     settings button in the top right corner, the quest panel under it;
#   the panel area below it, PANEL_MARGIN from the other edges: panels over the world
#     (the purchase and claim panels) stay inside it, and the full-screen panels
#     (shop, upgrades, settings) are cards of at most PANEL_CARD centred in it;
#   the bottom band: the joystick in the middle, the leave-car button at the right,
#     the debug panel at the left, under the counters.
TOP_BAND = 440
PANEL_MARGIN = 20
PANEL_CARD = [1000, 620]   # fits the panel area of a landscape screen (1080 - 440 - 20)
# The panel area's centre from the screen's centre: where the cards sit.
PANEL_CENTRE = [0, -(TOP_BAND - PANEL_MARGIN) / 2]
SETTINGS_BUTTON = ([140, 140], [-90, -90])  # size, centre from the top right corner


def panel_area():
    """The panel area as a rectangle stretched over the screen's canvas."""
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                sizeDelta=[-2 * PANEL_MARGIN, -(TOP_BAND + PANEL_MARGIN)],
                anchoredPosition=PANEL_CENTRE)


def layer_pairs():
    """Which physics layers touch, for the LayerCollisions component."""
    pairs = []
    for i, a in enumerate(USED_LAYERS):
        for b in USED_LAYERS[i:]:
            touch = (a, b) in TOUCHING or (b, a) in TOUCHING
            pairs.append({"a": a, "b": b, "collide": touch})

    return pairs


def gathering_systems(damage_numbers=2, pieces=1, effects=1, amount_labels=2, tweens=0):
    """The systems under Game that run the player and gathering; `damage_numbers`,
    `pieces` of each kind, hit `effects` of each kind and `amount_labels` made at
    the start, as many as are ever shown or in flight at once, and room for
    `tweens` tweens running at once."""
    systems = [
        obj("Character", components=[comp(
            "CharacterControllerSystem", characterAttackListener="Player/Reach",
            characterAnimator="Player", characterConfigurations="PlayerMovement",
            rigidbody="Player", joystick="HUD/Joystick", leaveCarButton="HUD/LeaveCar")]),
        obj("Cameras", components=[comp("CameraController", cameraConfigurations=[
            {"CameraType": "DefaultCamera", "Camera": "Cameras/Default"},
            {"CameraType": "CarCamera", "Camera": "Cameras/Car"},
            {"CameraType": "Helper", "Camera": "Cameras/Helper"}])]),
        obj("Weapons", components=[comp("WeaponSystem", weaponPosition="Player/Model/Hand",
                                        weaponConfigurations=[
            {"level": kind, "weapon": name,
             "Damage": [f"{name}Damage{lv}" for lv in range(len(damage))]}
            for name, kind, damage, *_ in TOOLS])]),
        obj("Effects", components=[comp("EffectSpawner", preCreated=effects, effectConfigurations=[
            {"effectType": t, "effect": name} for t, (name, _c) in EFFECTS.items()])]),
        obj("DamageNumbers", components=[comp("SpawnUIDamage", uiDamagePrefab="DamageNumber",
                                                  preCreated=damage_numbers)]),
        obj("Icons", components=[comp("IconManager", iconConfigurations=[
            {"ResourceType": kind, "Sprite": icon} for kind, icon in COUNTERS])]),
        obj("Counters", components=[comp("ResourceController", resourceUIConfigurations=[
            {"ResourceBlock": f"HUD/Counters/{kind}", "ResourceType": kind,
             "ResourceText": f"HUD/Counters/{kind}/Amount", "Image": f"HUD/Counters/{kind}/Icon"}
            for kind, _icon in COUNTERS])]),
        obj("Pieces", components=[comp("ResourceSpawner", preCreated=pieces,
                                       resourceSpawnerConfigurations=[
            {"ResourceType": kind, "ResourcePrefab": f"{kind}Piece",
             "FakeResourcePrefab": f"Fake{kind}Piece"} for kind in PIECES])]),
        obj("AmountLabels", components=[comp("UIMoneySpawner", resourceUIPrefab="AmountLabel",
                                             uiPositions="HUD/AmountLabels",
                                             preCreated=amount_labels)]),
        obj("Tweens", components=[comp("TweenReserve", records=tweens)]),
    ]

    return systems


def player_object():
    player = obj(
        "Player", [0, 0, 0], layer=LAYER_PLAYER,
        components=[
            comp("Rigidbody", mass=70, linearDamping=PLAYER_DAMPING, freezeRotation=True),
            comp("SphereCollider", radius=0.35),
            comp("Animator", controller="PlayerAnimator"),
            comp("CharacterAttackController", attachTransform="Player/Reach",
                 attackMask=1 << LAYER_RESOURCE, attackRadius=ATTACK_RADIUS),
            comp("CharacterTrigger", characterControllerSystem="Game/Character"),
            comp("BlobShadow", radius=PLAYER_SHADOW[0], strength=PLAYER_SHADOW[1]),
            comp("ScreenKeepOut", size=PLAYER_FIGURE, margin=PLAYER_FIGURE_MARGIN,
                 range=PLAYER_FIGURE_RANGE),
        ],
        children=[
            obj("Reach", [0, 0, REACH_FORWARD], layer=LAYER_REACH, components=[
                comp("SphereCollider", isTrigger=True, radius=REACH_RADIUS),
                comp("CharacterAttackListener")]),
            obj("Model", components=[
                comp("FigureRenderer", toolSlot="Player/Model/Hand", **PLAYER_LOOK),
                comp("ProceduralMotion", walkStates=["Walk"],
                     attackStates=["WoodenAttack", "StoneAttack", "WheatAttack"],
                     swingAngle=80, hitTime=HIT_SECONDS / SWING_SECONDS)],
                children=[obj("Hand", [0.4, 1.0, 0.2])]),
        ])

    return player


def hud_object(extra=()):
    """The screen canvas: counters, amount labels, joystick, leave-car button and
    `extra` children after them (drawn over them)."""
    hud = obj("HUD", components=[comp("Canvas", space="Screen", scaleMode="ScaleWithScreenSize",
                                      referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)],
              children=[
                  obj("Counters", components=[comp("RectTransform", anchorMin=[0, 0],
                                                   anchorMax=[1, 1], sizeDelta=[0, 0])],
                      children=[widget(k, icon, i) for i, (k, icon) in enumerate(COUNTERS)]),
                  obj("AmountLabels", components=[comp("RectTransform", anchorMin=[0, 0],
                                                       anchorMax=[1, 1], sizeDelta=[0, 0])]),
                  obj("PanelArea", components=[panel_area()]),
                  obj("Joystick", components=[
                      rect([0.5, 0], [0.5, 0], [300, 300], [0, 260]),
                      comp("Joystick", deadZone=0.1)]),
                  obj("LeaveCar", active=False, components=[
                      rect([1, 0], [1, 0], [200, 120], [-40, 260]),
                      comp("Image", color="#d04040"), comp("Button")]),
              ] + list(extra))

    return hud


def start_objects(pairs):
    """The scene's first roots: start-up, physics layers. Then Game (the caller's)."""
    return [
            obj("Bootstrap", components=[
                comp("Bootstrap", config="GameConfig"),
                comp("GameStateInstaller", firstGameState="Game"),
                comp("PlayerDataInstaller"),
                comp("InjectionsInstaller"),
                comp("CameraInstaller", scaleFOV=True, cameras=["Main Camera"],
                     targetResolution=[1080, 1920]),
            ]),
            obj("Physics", components=[comp("LayerCollisions", pairs=pairs)]),
    ]


def view_objects(ground):
    """The cameras, the sun and `ground`, which come after Game."""
    return [
            obj("Main Camera", CAMERA_OFFSET, rotation=[47, 0, 0], components=[
                comp("Camera", fieldOfView=50, isMain=True), comp("CameraBrain", blendTime=0.8)]),
            obj("Cameras", children=[
                obj("Default", components=[comp("VirtualCamera", priority=1, follow="Player",
                                                followOffset=CAMERA_OFFSET, lookAt="Player",
                                                lookAtOffset=CAMERA_LOOK_AHEAD)]),
                # Driving, the camera looks the same way ahead, so the driver stays in
                # the lower half and the road ahead shows.
                obj("Car", components=[comp("VirtualCamera", priority=0, follow="Player",
                                            followOffset=[0, 16, -14], lookAt="Player",
                                            lookAtOffset=CAMERA_LOOK_AHEAD)]),
                obj("Helper", components=[comp("VirtualCamera", priority=0, follow="Player",
                                               followOffset=[0, 7, -6], lookAt="Player",
                                               lookAtOffset=[0, 1, 0])]),
            ]),
            obj("Sun", rotation=[50, 30, 0], components=[comp("DirectionalLight", intensity=0.8)]),
        ground,
    ]


def publisher_object():
    return (
            obj("Publisher", components=[comp("PellmarkHelper", **PUBLISHER),
                                         comp("SDKEventManager")]))


def feedback_object():
    """Sounds and rumbles; the cues are in config/feedback.json."""
    return obj("Feedback", components=[comp("GameFeedback", configuration="Feedback")])


def dumps(value, depth=0):
    """JSON indented by two spaces, except that a list of plain values (numbers,
    names, colours) stays on one line: a vector reads as one, and the loader
    reads a long list of numbers without a line of blanks for each."""
    pad, inner = "  " * depth, "  " * (depth + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{inner}{json.dumps(k)}: {dumps(v, depth + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value)
        return "[\n" + ",\n".join(inner + dumps(v, depth + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value)


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(data) + "\n")


