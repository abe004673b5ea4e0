#!/usr/bin/env python3
"""Containers, respawn, one-time resources and locks, played through the real
program and restarted on the same data directory.

    rules_program_test.py GATHERTON ASSETS_DIR

The scene is the sandbox with these mechanisms added, written at test time
into a copy of the assets folder: a wood container with its claim panel, a
tree that grows back, and two one-time stones whose lock keeps a bridge hidden.
The designer values (capacity, timer, ids) are read back from that scene.
"""

import copy
import json
import math
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "app" / "tests"))
from sandbox_test import FRAME, Failure, Game, check, walk_into_reach  # noqa: E402

BOX = "WoodBox"
PANEL = "HUD/ClaimPanel"
TREE = "Resources/Trees/Tree01"
STONES = ["Resources/Stones/Stone01", "Resources/Stones/Stone13"]
RESPAWNS = "Game/Respawns"


def rect(**fields):
    return {"type": "RectTransform", "fields": fields}


def component(obj, type_):
    return next(c for c in obj["components"] if c["type"] == type_)


def make_assets(assets, folder):
    """Copies the assets and writes the rules scene and its templates; returns
    the scene's path and its designer values."""
    shutil.copytree(assets, folder)
    templates = folder / "templates"
    tree = json.loads((templates / "Tree.json").read_text())
    tree["object"]["components"].append(
        {"type": "ResourceRespawner", "fields": {"respawerType": "Wood_1"}})
    (templates / "RespawningTree.json").write_text(json.dumps(tree))
    stone = json.loads((templates / "Stone.json").read_text())
    stone["object"]["components"].append({"type": "ResourceDeSpawner", "fields": {"ids": 0}})
    (templates / "OneTimeStone.json").write_text(json.dumps(stone))
    (templates / "PointerIcon.json").write_text(json.dumps({"object": {
        "name": "PointerIcon",
        "components": [rect(sizeDelta=[80, 80]), {"type": "Image"},
                       {"type": "PointerIcon", "fields": {"_image": "PointerIcon"}}]}}))

    scene = json.loads((folder / "scenes" / "sandbox.json").read_text())
    roots = {o["name"]: o for o in scene["objects"]}
    timer, capacity, ids = 3, 5, [52817, 90412]
    roots["Game"]["children"] += [
        {"name": "Data", "components": [{"type": "DataInitializer"}]},
        {"name": "Respawns", "components": [{"type": "ResourceRespawnSystem", "fields": {
            "timer": timer, "respawnConfigurations": [
                {"ResourceRespawerType": "Wood_1", "ResourcePrefab": "RespawningTree"}]}}]},
        {"name": "DeSpawns", "components": [{"type": "ResourceDeSpawnerSystem"}]},
        {"name": "Pointers", "components": [{"type": "PointerManager", "fields": {
            "borderSize": 60, "_pointerPrefab": "PointerIcon", "_playerTransform": "Player",
            "_camera": "Main Camera", "targetInst": "HUD/Pointers",
            "pointerConfigurations": [{"sprite": "box-wood", "pointerType": "Container_Wood"}]}}]},
    ]
    roots["HUD"]["children"] += [
        {"name": "Pointers", "components": [rect(anchorMin=[0, 0], anchorMax=[0, 0])]},
        {"name": "ClaimPanel", "active": False,
         "components": [rect(sizeDelta=[300, 160]), {"type": "UIObjectBilboard"},
                        {"type": "ResourceContainerClaimerUI", "fields": {
                            "objectBilboard": PANEL, "claimButton": PANEL + "/Claim",
                            "amountText": PANEL + "/Amount", "resourceImage": PANEL + "/Icon"}}],
         "children": [
             {"name": "Icon", "components": [rect(sizeDelta=[60, 60]), {"type": "Image"}]},
             {"name": "Amount", "components": [rect(sizeDelta=[120, 60]), {"type": "Text"}]},
             {"name": "Claim", "components": [rect(sizeDelta=[200, 70]), {"type": "Image"},
                                              {"type": "Button"}]}]},
    ]
    groups = {g["name"]: g for g in roots["Resources"]["children"]}
    for placed in groups["Trees"]["children"]:
        if placed["name"] == TREE.rsplit("/", 1)[1]:
            placed["template"] = "RespawningTree"
    for placed in groups["Stones"]["children"]:
        path = "Resources/Stones/" + placed["name"]
        if path in STONES:
            placed["template"] = "OneTimeStone"
            placed["overrides"] = [{"component": "ResourceDeSpawner",
                                    "fields": {"ids": ids[STONES.index(path)]}}]
    scene["objects"] += [
        {"name": BOX, "position": [0, 0, -6], "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.5}},
            {"type": "ResourceContainer", "fields": {
                "fullObject": BOX + "/Full", "maxAmount": capacity,
                "enableIfContainerFull": BOX + "/Marker", "uiTransform": BOX + "/UIPoint",
                "spawnResource": BOX, "resourceType": "Wood",
                "resourceContainerClaimerUI": PANEL}}],
         "children": [{"name": "Full"}, {"name": "Marker"},
                      {"name": "UIPoint", "position": [0, 2, 0]}]},
        {"name": "Bridge", "position": [-8, 0, 8]},
        {"name": "Gate", "components": [{"type": "ResourceLocker", "fields": {
            "resourceDamageables": STONES, "lockObjects": ["Bridge"]}}]},
    ]
    path = folder / "scenes" / "rules.json"
    path.write_text(json.dumps(scene, indent=1))
    return path, timer, capacity, ids


def container(game):
    boxes = game.ok(cmd="containers")["containers"]
    return next(b for b in boxes if b["path"] == BOX)


def walk_to(game, x, z, until, seconds=10.0):
    for _ in range(int(seconds / FRAME / 4)):
        if until():
            game.ok(cmd="joystick", x=0, y=0)
            return
        px, pz = game.position("Player")
        dx, dz = x - px, z - pz
        length = math.hypot(dx, dz) or 1.0
        game.ok(cmd="joystick", x=dx / length, y=dz / length)
        game.step(4)
    raise Failure(f"never got there: the player stands at {game.position('Player')}")


def break_resource(game, path, seconds=60.0):
    x, z = game.position(path)
    walk_into_reach(game, (path, x, z))
    for _ in range(int(seconds / FRAME / 10)):
        game.step(10)
        if not game.send(cmd="health", path=path)["ok"]:
            return x, z
    raise Failure(f"{path} did not break")


def exists(game, path):
    return game.send(cmd="object", path=path)["ok"]


def first_run(game, timer, capacity, ids):
    game.step(2)
    box = container(game)
    check(box["amount"] == 0 and not box["marker"] and not box["panel"], f"a fresh box: {box}")
    check(not game.ok(cmd="object", path="Bridge")["active"], "the bridge starts locked")

    # A delivery of 7 into a box of 5: all of it counts, one pointer leads there.
    check(game.ok(cmd="fillContainer", path=BOX, amount=7)["amount"] == 7, "the fill")
    box = container(game)
    check(box["full"] and box["fullObject"] and box["marker"] and box["pointer"],
          f"a box filled past its capacity of {capacity}: {box}")
    check(not box["panel"], "a delivery alone opens no panel")
    icons = game.ok(cmd="pointers")["icons"]
    check([i["type"] for i in icons] == ["Container_Wood"], f"one pointer: {icons}")

    walk_to(game, 0.0, -6.0, lambda: container(game)["panel"])
    box = container(game)
    check(box["panelText"] == "7", f"the panel shows the contents: {box}")
    wood = game.counter("Wood")
    game.ok(cmd="click", path=PANEL + "/Claim")
    pieces = game.ok(cmd="find", component="DroppedResource")["paths"]
    check(len(pieces) == 5, f"7 flies as four pieces of 1 and one of 3, not {len(pieces)}")
    box = container(game)
    check(box["amount"] == 0 and not box["panel"] and not box["marker"] and not box["pointer"],
          f"claimed: {box}")
    game.step(90)
    check(game.counter("Wood") == wood + 7, f"the claim paid {game.counter('Wood') - wood}")
    check(game.ok(cmd="pointers")["icons"] == [], "the pointer was taken away")

    # The respawning tree grows back `timer` seconds after it broke.
    x, z = break_resource(game, TREE)
    game.step(int((timer - 0.5) / FRAME))
    # The system keeps its pooled copies as switched-off children: only the
    # standing ones count.
    def grown():
        paths = game.ok(cmd="find", component="ResourceRespawner")["paths"]
        return [p for p in paths if p.startswith(RESPAWNS + "/")]
    check(grown() == [], "grown back too early")
    game.step(int(1.0 / FRAME))
    standing = grown()
    check(len(standing) == 1, f"the tree did not grow back: {standing}")
    gx, gz = game.position(standing[0])
    check(math.hypot(gx - x, gz - z) < 1e-3, f"it grew at ({gx}, {gz}), it stood at ({x}, {z})")

    # The lock opens once both stones are broken; their ids are recorded in order.
    break_resource(game, STONES[0])
    game.step(2)
    check(not game.ok(cmd="object", path="Bridge")["active"], "open after one of two stones")
    break_resource(game, STONES[1])
    game.step(2)
    check(game.ok(cmd="object", path="Bridge")["active"], "the lock did not open")
    check(not exists(game, "Gate"), "the locker is still there")
    record = game.ok(cmd="record")["record"]
    check(record["destoyedResource"] == ids, f"recorded {record['destoyedResource']}")
    stored = game.ok(cmd="storedRecord", key="saveKey")["record"]
    check(stored["destoyedResource"] == ids, f"stored {stored['destoyedResource']}")


def second_run(game, ids):
    game.step(3)
    for path in STONES:
        check(not exists(game, path), f"{path} is back after the restart")
    check(game.ok(cmd="object", path="Bridge")["active"], "the lock closed again")
    check(not exists(game, "Gate"), "the locker came back")
    check(exists(game, TREE), "the respawning tree stands at the scene's start")
    check(game.ok(cmd="record")["record"]["destoyedResource"] == ids,
          "the ids were recorded again at start")
    box = container(game)
    check(box["amount"] == 0 and not box["pointer"], f"the box is empty at start: {box}")


def main():
    binary, assets = sys.argv[1:3]
    try:
        with tempfile.TemporaryDirectory() as work:
            folder = Path(work) / "assets"
            scene, timer, capacity, ids = make_assets(Path(assets), folder)
            data_dir = str(Path(work) / "data")
            game = Game(binary, str(folder), data_dir, scene=str(scene))
            first_run(game, timer, capacity, ids)
            game.quit()
            game = Game(binary, str(folder), data_dir, scene=str(scene))
            second_run(game, ids)
            game.quit()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("rules: container claimed, tree regrown, lock opened and kept across a restart")
    return 0


if __name__ == "__main__":
    sys.exit(main())
