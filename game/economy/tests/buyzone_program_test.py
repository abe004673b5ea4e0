#!/usr/bin/env python3
"""A buy zone in the real program, played headless through the driver.

    buyzone_program_test.py GATHERTON ASSETS_DIR

The sandbox scene with one buy zone and its purchase panel added is written to a
copy of the assets folder. From a fresh data directory the player fells the
nearest tree, walks into the zone, stands until the panel opens and clicks its
buy button; the live record, the stored record and the publisher's outbox must
then agree. A second run on the same data directory must find the zone bought,
with nothing charged or sent again.
"""

import json
import math
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "app" / "tests"))
from sandbox_test import FRAME, Failure, Files, Game, check, chop, nearest, walk_into_reach  # noqa: E402

ZONE_ID = 4772088
EVENT = "buy_test_house"
STAND_SECONDS = 1.5  # the zone's stand-still timer
PANEL = "HUD/BuyPanel"
# The bridge reports a level's completion only after a level start, which the
# quest machine sends at game start; the sandbox has no quest machine yet.
NO_LEVEL_START = "progression_complete before any level start"


def rect(size, position=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "sizeDelta": list(size),
                                                 "anchoredPosition": list(position)}}


def zone_spot(files):
    """A point near the start that no resource stands close to."""
    placed = [p for group in ("Trees", "Stones", "WheatFields") for p in files.placements(group)]
    for x, z in ((0, -5), (-5, 0), (5, 0), (0, 5), (-5, -5), (5, 5), (-5, 5), (5, -5)):
        if all(math.hypot(px - x, pz - z) > 3.5 for _, px, pz in placed):
            return x, z
    raise Failure("no free spot for the zone near the start")


def write_assets(source, target, price):
    """The assets folder copied, with the zone's price and the test scene added."""
    shutil.copytree(source, target)
    files = Files(target)
    (Path(target) / "config" / "buyzone_test.json").write_text(json.dumps(
        {"type": "PriceConfiguration", "name": "TestHousePrice",
         "fields": {"PriceConfigurations": [{"ResourceType": "Wood", "AmountResource": price}]}}))
    scene = files.scene
    x, z = zone_spot(files)
    game = files.root("Game")
    game["children"].append({"name": "BuyPlace", "components": [
        {"type": "BuyPlaceSystem", "fields": {"buyZoneControllers": ["Zones/House"]}}]})
    files.root("HUD")["children"].append({
        "name": PANEL.split("/")[1], "active": False,
        "components": [rect((600, 360), (0, 300)),
                       {"type": "BuyZoneUI", "fields": {
                           "getScreenFromChild": False, "screen": PANEL,
                           "levelText": PANEL + "/Level", "name": PANEL + "/Title",
                           "description": PANEL + "/Description",
                           "buyWithoutMoneyButton": PANEL + "/Buy", "buttinImage": PANEL + "/Buy",
                           "buySprite": "button:buy", "upgradeSprite": "button:upgrade",
                           "upgradeImage": PANEL + "/Picture",
                           "zoneConfigurations": [{"Sprite": "picture:house", "BuyType": "Wood"}],
                           "uiObjectBilboard": PANEL,
                           "buyZoneUIConstructors": [{"Image": PANEL + "/Price/Icon",
                                                      "PriceText": PANEL + "/Price/Amount",
                                                      "ContructorRoot": PANEL + "/Price"}]}},
                       {"type": "UIObjectBilboard"}],
        "children": [
            {"name": "Title", "components": [rect((560, 60), (0, 140)), {"type": "Text"}]},
            {"name": "Description", "components": [rect((560, 50), (0, 80)), {"type": "Text"}]},
            {"name": "Level", "components": [rect((200, 50), (0, 20)), {"type": "Text"}]},
            {"name": "Picture", "components": [rect((120, 120), (-200, -40)), {"type": "Image"}]},
            {"name": "Price", "components": [rect((200, 70), (0, -60))], "children": [
                {"name": "Icon", "components": [rect((60, 60), (-50, 0)), {"type": "Image"}]},
                {"name": "Amount", "components": [rect((100, 60), (40, 0)), {"type": "Text"}]}]},
            {"name": "Buy", "components": [rect((240, 80), (0, -140)), {"type": "Image"},
                                           {"type": "Button"}]}]})
    scene["objects"].append({"name": "Zones", "children": [
        {"name": "House", "position": [x, 0, z], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.5, 1, 2.5]}},
            {"type": "PlayerTriggerPoint", "fields": {"timer": STAND_SECONDS,
                                                      "slider": "Zones/House/Ring"}},
            {"type": "BuyZoneController", "fields": {
                "triggerPoint": "Zones/House", "buyType": "Wood", "name": "Wood house",
                "descriton": "A helper's house", "textEvent": EVENT, "level": 1, "id": ZONE_ID,
                "buyZoneUI": PANEL, "bilboardTarget": "Zones/House/Top",
                "priceConfiguration": "TestHousePrice", "enableObjects": ["Zones/Built"],
                "disableObjects": ["Zones/House"]}}],
         "children": [{"name": "Ring", "components": [{"type": "Image",
                                                       "fields": {"type": "Filled"}}]},
                      {"name": "Top", "position": [0, 3, 0]}]},
        {"name": "Built", "active": False, "position": [x, 0, z], "components": [
            {"type": "MeshRenderer", "fields": {"shape": "Box", "size": [2, 2, 2],
                                                "offset": [0, 1, 0], "color": "#c08040"}}]}]})
    path = Path(target) / "scenes" / "buyzone_test.json"
    path.write_text(json.dumps(scene))
    return path, (x, z)


def counters(record):
    return {c["ResourceType"]: c["AmountResource"] for c in record["ResourceConfigurations"]}


def errors_but_no_level_start(game):
    return [e for e in game.errors() if NO_LEVEL_START not in e]


def quit_cleanly(game):
    check(errors_but_no_level_start(game) == [], f"the run logged errors: {game.errors()}")
    game.send(cmd="quit")
    check(game.proc.wait(timeout=30) == 0, "the program did not exit cleanly")


def walk_into_zone(game, spot):
    """Holds the stick towards the zone until the player stands at its middle."""
    for _ in range(int(20.0 / FRAME / 4)):
        px, pz = game.position("Player")
        dx, dz = spot[0] - px, spot[1] - pz
        length = math.hypot(dx, dz)
        if length < 0.3:
            game.ok(cmd="joystick", x=0, y=0)
            return
        game.ok(cmd="joystick", x=dx / length, y=dz / length)
        game.step(2)
    raise Failure(f"the player never reached the zone at {spot}")


def zone(game):
    zones = game.ok(cmd="zones")["zones"]
    check(len(zones) == 1, f"the scene has one zone: {zones}")
    return zones[0]


def buy(binary, assets, data_dir, scene, spot, price):
    files = Files(assets)
    game = Game(binary, assets, data_dir, scene=str(scene))
    game.step(1)
    check(zone(game) == {"id": ZONE_ID, "path": "Zones/House", "level": 1, "bought": False,
                         "price": [{"ResourceType": "Wood", "AmountResource": price}],
                         "affordable": False}, f"the fresh zone: {zone(game)}")
    tree = nearest(files.placements("Trees"), 0.0, 0.0)
    walk_into_reach(game, tree)
    wood = chop(game, files, "tree", tree)
    check(zone(game)["affordable"], f"{wood} wood pays {price}")

    walk_into_zone(game, spot)
    stood = 0
    while not game.ok(cmd="object", path=PANEL)["active"]:
        game.step(6)
        stood += 6
        check(stood * FRAME < STAND_SECONDS + 1.0, "the panel did not open")
    check(game.ok(cmd="field", path=PANEL + "/Price/Amount", component="Text",
                  field="text")["value"] == str(price), "the panel shows the price")
    outbox_before = game.ok(cmd="analytics")["next"]

    game.ok(cmd="click", path=PANEL + "/Buy")
    game.step(1)
    live = game.ok(cmd="record")["record"]
    stored = game.ok(cmd="storedRecord", key="saveKey")["record"]
    for name, record in (("live", live), ("stored", stored)):
        check(record["BuyPlayerSaveId"] == [ZONE_ID], f"the {name} record: {record}")
        check(counters(record)["Wood"] == wood - price, f"the {name} record paid: {record}")
        check(record["level"] == 2, f"the {name} record's level: {record['level']}")
    check(zone(game)["bought"], "the zone is bought")
    check(not game.ok(cmd="object", path="Zones/House")["active"], "the zone switched itself off")
    check(game.ok(cmd="object", path="Zones/Built")["active"], "the house stands")
    check(not game.ok(cmd="object", path=PANEL)["active"], "the panel closed")
    calls = game.ok(cmd="analytics", since=outbox_before)["calls"]
    check([(c["call"], c["name"]) for c in calls if c["call"] == "customEvent"] == [
        ("customEvent", EVENT)], f"the purchase event: {calls}")
    check([c["level"] for c in calls if c["call"] == "progressionStart"] == [2],
          f"the next level started: {calls}")
    quit_cleanly(game)
    return wood - price


def restart(binary, assets, data_dir, scene, left):
    game = Game(binary, assets, data_dir, scene=str(scene))
    game.step(2)
    check(zone(game)["bought"], "the zone is still bought after the restart")
    check(not game.ok(cmd="object", path="Zones/House")["active"], "the zone stays off")
    check(game.ok(cmd="object", path="Zones/Built")["active"], "the house stands again")
    record = game.ok(cmd="record")["record"]
    check(counters(record)["Wood"] == left and record["BuyPlayerSaveId"] == [ZONE_ID],
          f"nothing charged again: {record}")
    calls = game.ok(cmd="analytics")["calls"]
    check(not any(c["call"] == "customEvent" for c in calls), f"nothing sent again: {calls}")
    quit_cleanly(game)
    lines = (Path(data_dir) / "analytics.jsonl").read_text().splitlines()
    events = [json.loads(line) for line in lines]
    check([e["name"] for e in events if e["call"] == "customEvent"] == [EVENT],
          "the outbox holds the purchase event once over both runs")


def main():
    binary, assets = sys.argv[1:3]
    try:
        with tempfile.TemporaryDirectory() as work:
            price = Files(assets).drops("Tree") - 1
            check(price > 0, "a tree drops enough wood to pay for something")
            scene, spot = write_assets(assets, Path(work) / "assets", price)
            data_dir = Path(work) / "data"
            data_dir.mkdir()
            copied = str(Path(work) / "assets")
            left = buy(binary, copied, str(data_dir), scene, spot, price)
            restart(binary, copied, str(data_dir), scene, left)
            print(f"buy zone: bought for {price} wood, {left} left, restored after a restart")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
