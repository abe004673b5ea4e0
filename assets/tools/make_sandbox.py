#!/usr/bin/env python3
"""Writes the sandbox: a clearing at the edge of the future town.

    python3 assets/tools/make_sandbox.py      (from anywhere; writes into assets/)

Outputs, all committed next to this script's results so they can be reviewed:
    assets/scenes/sandbox.json         the scene: start-up, systems, player, cameras,
                                       screen, and the placed resources
    assets/templates/<Name>.json       the resource kinds, tools, pieces, effects,
                                       damage numbers and amount labels
    assets/config/sandbox.json         movement, damage tables, resource health and
                                       the player's animator controller

The layout: the player starts at the origin facing +Z. The town will grow
behind the player (-Z). The wood lies ahead (+Z), the stones to the right (+X),
the wheat fields to the left (-X). The nearest of each kind sits on its axis,
a few metres out, so holding the stick straight towards it walks there without
brushing another resource. The other placements are random (fixed seed), spaced
so that wherever the player stands with one resource in reach, its swing touches
no other: one swing strikes one resource. Re-running the script gives the same
files.
"""

import json
import math
import random
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent
SEED = 7

# --- Physics layers and which of them touch.
LAYER_DEFAULT = 0
LAYER_PLAYER = 8     # the player's solid body
LAYER_REACH = 9      # the player's reach trigger
LAYER_RESOURCE = 10  # the resources' reach shapes (triggers with an AttackTarget)
LAYER_OBSTACLE = 11  # solid trunks and boulders the player walks around
USED_LAYERS = [LAYER_DEFAULT, LAYER_PLAYER, LAYER_REACH, LAYER_RESOURCE, LAYER_OBSTACLE]
TOUCHING = {
    (LAYER_PLAYER, LAYER_DEFAULT), (LAYER_PLAYER, LAYER_OBSTACLE),
    (LAYER_REACH, LAYER_RESOURCE),
}

# --- Player.
PLAYER_SPEED = 200.0        # velocity = push x Speed x physics step (0.02 s): 4 m/s
PLAYER_TURN = 12.0          # radians per second
PLAYER_DAMPING = 10.0       # per second: a released stick stops the player within ~0.4 m
REACH_RADIUS = 1.3          # metres: a resource this close starts the attack
ATTACK_RADIUS = 1.3         # metres around the player that a swing strikes: no more than
                            # the reach, so a swing strikes only what is in reach
SWING_SECONDS = 0.8         # length of each attack clip
HIT_SECONDS = 0.4           # the clip time of the hit frame
CAMERA_OFFSET = [0, 15, -12]  # the default camera, from the player, metres
PLAYER_LOOK = {"skin": "#f0c8a0", "shirt": "#3070d0", "trousers": "#3a4460",
               "headScale": 1.15}  # the player's figure
PLAYER_SHADOW = (0.45, 0.45)  # radius (metres) and strength of the player's ground shadow

# --- Resource kinds: health, stages (percent, amount, pieces), tool damage by level.
KINDS = {
    "Tree": {
        "attack": "Wood", "resource": "Wood", "health": 60, "effect": "woodenResourseHit",
        "model": "Tree", "reach": 0.6, "obstacle": 0.35,
        "stages": [(80, 2, 1), (50, 2, 1), (20, 2, 1), (1, 4, 2)],
        "bar": 3.4, "number": 3.0,
    },
    "Stone": {
        "attack": "Stone", "resource": "Stone", "health": 80, "effect": "StoneResourceHit",
        "model": "Rock", "reach": 0.7, "obstacle": 0.5,
        "stages": [(75, 3, 1), (50, 3, 1), (25, 3, 1), (1, 6, 2)],
        "bar": 1.8, "number": 1.6,
    },
    "WheatField": {
        "attack": "Wheat", "resource": "Wheat", "health": 30, "effect": "WheatResourceHit",
        "model": "WheatTuft", "reach": 0.9, "obstacle": None,
        "stages": [(67, 2, 2), (34, 2, 2), (1, 2, 2)],
        "bar": 1.4, "number": 1.2,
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

# --- Placement areas (x range, z range), counts, and the nearest of each kind.
AREAS = {
    "Tree": {"count": 30, "first": (0.0, 4.0), "x": (-12.0, 12.0), "z": (4.0, 30.0)},
    "Stone": {"count": 15, "first": (3.6, 0.0), "x": (5.0, 20.0), "z": (-10.0, 10.0)},
    "WheatField": {"count": 10, "first": (-3.6, 0.0), "x": (-20.0, -5.0), "z": (-10.0, 10.0)},
}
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


# --- Templates -------------------------------------------------------------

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
            children.append(obj(piece, round3([r * math.cos(angle), 0.12, r * math.sin(angle)]),
                                [comp("MeshRenderer", shape=shape, size=size, color=colour)],
                                rotation=lying))
            paths.append(f"{root}/{piece}")
            piece_no += 1
        stages.append({"Percent": percent, "AddResource": amount,
                       "ResourceType": k["resource"], "DestroyObject": paths})
    children.insert(0, obj("Model", components=[comp("ModelRenderer", model=k["model"])]))
    if k["obstacle"]:
        children.append(obj("Obstacle", layer=LAYER_OBSTACLE,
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
            comp("CameraBillboard"),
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


def templates():
    out = {}
    for name, k in KINDS.items():
        out[name] = resource_template(name, k)
    for name, _kind, _damage, shape, size, colour in TOOLS:
        out[name] = {"object": obj(name, components=[
            comp("MeshRenderer", shape=shape, size=size, offset=[0, 0.3, 0], color=colour),
            comp("EnableEffect", SomeEnum="Show", scale=[1, 1, 1], sceleDuration=0.2)])}
    for kind, (shape, size, colour) in PIECES.items():
        out[f"{kind}Piece"] = {"object": obj(f"{kind}Piece", components=[
            comp("DroppedResource", timer_1=PIECE_FLIGHT[0], timer_2=PIECE_FLIGHT[1]),
            comp("MeshRenderer", shape=shape, size=size, color=colour)])}
        out[f"Fake{kind}Piece"] = {"object": obj(f"Fake{kind}Piece", components=[
            comp("MonoPooled"), comp("MeshRenderer", shape=shape, size=size, color=colour)])}
    for _effect, (name, colour) in EFFECTS.items():
        out[name] = {"object": obj(name, components=[
            comp("TemporaryMonoPooled", timer=EFFECT_SECONDS),
            comp("MeshRenderer", shape="Sphere", size=[0.25, 0.25, 0.25], color=colour),
            comp("EnableEffect", SomeEnum="ShakleScale", shakeTime=0.3, shakeStranght=0.5)])}
    # The number pops its own scale (to 0.15), so the canvas below it sets the size:
    # 48 canvas units x 0.08 x 0.15 = a number about 0.6 m tall. The root rises
    # from where it is spawned; the canvas turns to the camera. (A billboard
    # resets its object's position to where it first started, every frame, so it
    # sits on the canvas, whose place under the root never changes.)
    out["DamageNumber"] = {"object": obj(
        "DamageNumber",
        components=[comp("DamageUISetup", timer=1.2, text="DamageNumber/Canvas/Label",
                         dispear=0.7)],
        children=[obj("Canvas", scale=[0.08, 0.08, 0.08],
                      components=[comp("Canvas", space="World"), comp("CameraBillboard")],
                      children=[obj("Label", components=[
                          rect([0.5, 0.5], [0.5, 0.5], [200, 60], [0, 0]),
                          comp("Text", text="0", fontSize=48, alignment="Center",
                               color="#ffffff")])])])}
    out["AmountLabel"] = {"object": obj("AmountLabel", components=[
        rect([0.5, 0.5], [0.5, 0.5], [160, 50], [0, 0]),
        comp("ResourceUI", text="AmountLabel"),
        comp("Text", text="+0", fontSize=40, alignment="Center", color="#ffffff")])}
    return out


# --- Configuration assets ----------------------------------------------------

def animator_controller():
    flags = ["Idle", "Walk", "WoodenAttack", "Sitting", "StoneAttack", "WheatAttack", "Attack",
             "Happy", "IdleOne", "IdleTwo", "IdleThree"]
    attacks = ["WoodenAttack", "StoneAttack", "WheatAttack"]

    def when(flag, to, on=True):
        return {"destination": to, "conditions": [{"mode": "If" if on else "IfNot",
                                                   "parameter": flag}]}
    leave_ground = [when(a, a) for a in attacks] + [when("Sitting", "Sitting")]
    states = [
        {"name": "Idle", "length": 1.0, "loop": True,
         "transitions": leave_ground + [when("Walk", "Walk")]},
        {"name": "Walk", "length": 0.7, "loop": True,
         "transitions": leave_ground + [when("Walk", "Idle", on=False)]},
        {"name": "Sitting", "length": 1.0, "loop": True,
         "transitions": [when("Sitting", "Idle", on=False)]},
    ]
    for a in attacks:
        states.append({"name": a, "length": SWING_SECONDS, "loop": True,
                       "events": [{"time": HIT_SECONDS, "function": "Attack"}],
                       "transitions": [when(a, "Idle", on=False)]})
    return {"type": "AnimatorController", "name": "PlayerAnimator",
            "fields": {"parameters": [{"name": f, "type": "Bool"} for f in flags],
                       "states": states, "defaultState": "Idle"}}


def config():
    assets = [
        {"type": "GameConfig", "name": "GameConfig"},
        {"type": "CharacterConfigurations", "name": "PlayerMovement",
         "fields": {"Speed": PLAYER_SPEED, "SpeedRotate": PLAYER_TURN}},
        animator_controller(),
    ]
    for name, k in KINDS.items():
        assets.append({"type": "DamageableConfiguration", "name": f"{name}Health",
                       "fields": {"DamageableType": "Resource", "Health": k["health"]}})
    for name, _kind, damage, *_ in TOOLS:
        for level, d in enumerate(damage):
            assets.append({"type": "WeaponPlayerDamageConfiguration",
                           "name": f"{name}Damage{level}", "fields": {"damage": d}})
    return {"assets": assets}


# --- The scene -----------------------------------------------------------------

def placements():
    rng = random.Random(SEED)
    placed = []  # (kind, x, z)

    def free(kind, x, z):
        if math.hypot(x, z) < 3.5:  # keep the start point clear
            return False
        return all(far_enough(kind, x, z, k, px, pz) for k, px, pz in placed)

    for kind, area in AREAS.items():
        placed.append((kind, *area["first"]))
    for kind, area in AREAS.items():
        n, tries = 1, 0
        while n < area["count"]:
            tries += 1
            assert tries < 100000, f"no room for {area['count']} of {kind}"
            x, z = rng.uniform(*area["x"]), rng.uniform(*area["z"])
            # The straight walks from the start to the nearest of each kind stay clear.
            if abs(z) < 2.5 and abs(x) < 6.5 or abs(x) < 2.5 and 0 < z < 5.5:
                continue
            if free(kind, x, z):
                placed.append((kind, x, z))
                n += 1
    return placed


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


def scene():
    pairs = []
    for i, a in enumerate(USED_LAYERS):
        for b in USED_LAYERS[i:]:
            touch = (a, b) in TOUCHING or (b, a) in TOUCHING
            pairs.append({"a": a, "b": b, "collide": touch})

    resources = {"Trees": [], "Stones": [], "WheatFields": []}
    group = {"Tree": "Trees", "Stone": "Stones", "WheatField": "WheatFields"}
    rng = random.Random(SEED + 1)
    numbers = {kind: 0 for kind in KINDS}
    for kind, x, z in placements():
        # Numbered names, so a path keeps naming the same resource after others break.
        numbers[kind] += 1
        place = {"template": kind, "name": f"{kind}{numbers[kind]:02d}",
                 "position": round3([x, 0, z]),
                 "rotation": [0, round(rng.uniform(0, 360), 1), 0]}
        resources[group[kind]].append(place)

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
        obj("Effects", components=[comp("EffectSpawner", effectConfigurations=[
            {"effectType": t, "effect": name} for t, (name, _c) in EFFECTS.items()])]),
        obj("DamageNumbers", components=[comp("SpawnUIDamage", uiDamagePrefab="DamageNumber")]),
        obj("Icons", components=[comp("IconManager", iconConfigurations=[
            {"ResourceType": kind, "Sprite": icon} for kind, icon in COUNTERS])]),
        obj("Counters", components=[comp("ResourceController", resourceUIConfigurations=[
            {"ResourceBlock": f"HUD/Counters/{kind}", "ResourceType": kind,
             "ResourceText": f"HUD/Counters/{kind}/Amount", "Image": f"HUD/Counters/{kind}/Icon"}
            for kind, _icon in COUNTERS])]),
        obj("Pieces", components=[comp("ResourceSpawner", resourceSpawnerConfigurations=[
            {"ResourceType": kind, "ResourcePrefab": f"{kind}Piece",
             "FakeResourcePrefab": f"Fake{kind}Piece"} for kind in PIECES])]),
        obj("AmountLabels", components=[comp("UIMoneySpawner", resourceUIPrefab="AmountLabel",
                                             uiPositions="HUD/AmountLabels")]),
    ]

    player = obj(
        "Player", [0, 0, 0], layer=LAYER_PLAYER,
        components=[
            comp("Rigidbody", mass=70, linearDamping=PLAYER_DAMPING, freezeRotation=True),
            comp("SphereCollider", radius=0.35),
            comp("Animator", controller="PlayerAnimator"),
            comp("CharacterAttackController", attachTransform="Player",
                 attackMask=1 << LAYER_RESOURCE, attackRadius=ATTACK_RADIUS),
            comp("CharacterTrigger", characterControllerSystem="Game/Character"),
            comp("BlobShadow", radius=PLAYER_SHADOW[0], strength=PLAYER_SHADOW[1]),
        ],
        children=[
            obj("Reach", layer=LAYER_REACH, components=[
                comp("SphereCollider", isTrigger=True, radius=REACH_RADIUS),
                comp("CharacterAttackListener")]),
            obj("Model", components=[
                comp("FigureRenderer", toolSlot="Player/Model/Hand", **PLAYER_LOOK),
                comp("ProceduralMotion", walkStates=["Walk"],
                     attackStates=["WoodenAttack", "StoneAttack", "WheatAttack"],
                     swingAngle=80,
                     hitTime=HIT_SECONDS / SWING_SECONDS)],
                children=[obj("Hand", [0.4, 1.0, 0.2])]),
        ])

    hud = obj("HUD", components=[comp("Canvas", space="Screen", scaleMode="ScaleWithScreenSize",
                                      referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)],
              children=[
                  obj("Counters", components=[comp("RectTransform", anchorMin=[0, 0],
                                                   anchorMax=[1, 1], sizeDelta=[0, 0])],
                      children=[widget(k, icon, i) for i, (k, icon) in enumerate(COUNTERS)]),
                  obj("AmountLabels", components=[comp("RectTransform", anchorMin=[0, 0],
                                                       anchorMax=[1, 1], sizeDelta=[0, 0])]),
                  obj("Joystick", components=[
                      rect([0.5, 0], [0.5, 0], [300, 300], [0, 260]),
                      comp("Joystick", deadZone=0.1)]),
                  obj("LeaveCar", active=False, components=[
                      rect([1, 0], [1, 0], [200, 120], [-40, 260]),
                      comp("Image", color="#d04040"), comp("Button")]),
              ])

    return {
        "name": "sandbox",
        "objects": [
            obj("Bootstrap", components=[
                comp("Bootstrap", config="GameConfig"),
                comp("GameStateInstaller", firstGameState="Game"),
                comp("PlayerDataInstaller"),
                comp("InjectionsInstaller"),
                comp("CameraInstaller", scaleFOV=True, cameras=["Main Camera"],
                     targetResolution=[1080, 1920]),
            ]),
            obj("Physics", components=[comp("LayerCollisions", pairs=pairs)]),
            obj("Game", components=[comp("GameStateComponent", id="Game")], children=systems),
            obj("Main Camera", CAMERA_OFFSET, rotation=[50, 0, 0], components=[
                comp("Camera", fieldOfView=50, isMain=True), comp("CameraBrain", blendTime=0.8)]),
            obj("Cameras", children=[
                obj("Default", components=[comp("VirtualCamera", priority=1, follow="Player",
                                                followOffset=CAMERA_OFFSET, lookAt="Player",
                                                lookAtOffset=[0, 1, 0])]),
                obj("Car", components=[comp("VirtualCamera", priority=0, follow="Player",
                                            followOffset=[0, 16, -14], lookAt="Player")]),
                obj("Helper", components=[comp("VirtualCamera", priority=0, follow="Player",
                                               followOffset=[0, 7, -6], lookAt="Player",
                                               lookAtOffset=[0, 1, 0])]),
            ]),
            obj("Sun", rotation=[50, 30, 0], components=[comp("DirectionalLight", intensity=0.8)]),
            obj("Ground", components=[comp("MeshRenderer", shape="Plane", size=[60, 0, 60],
                                           offset=[0, 0, 6], color="#6aa84f")]),
            player,
            hud,
            obj("Resources", children=[obj(g, children=items) for g, items in resources.items()]),
            obj("Publisher", components=[comp("PellmarkHelper", **PUBLISHER),
                                         comp("SDKEventManager")]),
        ],
    }


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=2) + "\n")


def main():
    write(ASSETS / "scenes" / "sandbox.json", scene())
    for name, t in templates().items():
        write(ASSETS / "templates" / f"{name}.json", t)
    write(ASSETS / "config" / "sandbox.json", config())


if __name__ == "__main__":
    main()
