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

import math
import random
from pathlib import Path

from scenegen import (EFFECT_SECONDS, EFFECTS, HIT_SECONDS, KINDS, PIECE_FLIGHT, PIECES,
                      PLAYER_SPEED, PLAYER_TURN, SWING_SECONDS, TOOLS, comp, far_enough,
                      gathering_systems, hud_object, layer_pairs, obj, player_object,
                      publisher_object, feedback_object, rect, resource_template, round3,
                      start_objects, view_objects, write)

ASSETS = Path(__file__).resolve().parent.parent
SEED = 7

# The player, the physics layers and the gathering kit (resource kinds, tools,
# pieces, effects) are shared with the other scenes: see scenegen.py.

# --- Placement areas (x range, z range), counts, and the nearest of each kind.
AREAS = {
    "Tree": {"count": 30, "first": (0.0, 4.0), "x": (-12.0, 12.0), "z": (4.0, 30.0)},
    "Stone": {"count": 15, "first": (3.6, 0.0), "x": (5.0, 20.0), "z": (-10.0, 10.0)},
    "WheatField": {"count": 10, "first": (-3.6, 0.0), "x": (-20.0, -5.0), "z": (-10.0, 10.0)},
}


# --- Templates -------------------------------------------------------------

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
            comp("ParaFlight"), comp("MeshRenderer", shape=shape, size=size, color=colour)])}
        out[f"Fake{kind}Piece"] = {"object": obj(f"Fake{kind}Piece", components=[
            comp("MonoPooled"), comp("ParaFlight"),
            comp("MeshRenderer", shape=shape, size=size, color=colour)])}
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
                      components=[comp("Canvas", space="World"), comp("CameraBillboard", keepOut=True)],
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


def scene():
    pairs = layer_pairs()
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

    return {
        "name": "sandbox",
        "objects": start_objects(pairs) + [
            obj("Game", components=[comp("GameStateComponent", id="Game")],
                children=gathering_systems()),
        ] + view_objects(obj("Ground", components=[comp("MeshRenderer", shape="Plane",
                                                        size=[60, 0, 60], offset=[0, 0, 6],
                                                        color="#6aa84f")])) + [
            player_object(),
            hud_object(),
            obj("Resources", children=[obj(g, children=items) for g, items in resources.items()]),
            publisher_object(),
            feedback_object(),
        ],
    }


def main():
    write(ASSETS / "scenes" / "sandbox.json", scene())
    for name, t in templates().items():
        write(ASSETS / "templates" / f"{name}.json", t)
    write(ASSETS / "config" / "sandbox.json", config())


if __name__ == "__main__":
    main()
