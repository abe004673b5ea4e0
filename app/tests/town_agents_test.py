#!/usr/bin/env python3
"""Helpers, cars, the upgrade station and townspeople in the real town, played
headless through the driver.

    town_agents_test.py GATHERTON ASSETS_DIR

1. The town as written, from a fresh data directory: wood from the first
   house's container pays for the house; its wood helper walks to the nearest
   tree, strikes it and delivers into the container (sampled every few frames,
   it never stands inside a building's footprint); with the container full it
   waits at its free spot cheering and, once the player claims, delivers again.
   The first house's townsperson, with only its home built, goes only between
   home and its idle spot.
2. A copy of the town whose bank and upgrade house stand from the start (as if
   bought), whose wood car's zone is open, with a money container beside the
   start (playing there for the money takes too long): buying the car zone
   brings the car and its pointer, a second by it seats the player, the stick
   drives it (turning at its rate, never backwards) into the trees for wood,
   leaving puts it back and its entry ignores the player for a second; the
   upgrade station raises the wood level for its price, the axe then deals
   the next damage entry, the ladder ends in "Max" and every press is in
   analytics.jsonl; townspeople visit built houses only.
Every designer value the checks need is read from the scene and its assets.
"""

import json
import math
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from sandbox_test import FRAME, Failure, Game, check, walk_into_reach  # noqa: E402
from town_test import CLAIM, PANEL, Town, active, along_street, box, walk_to  # noqa: E402

FIRST = "Town/FirstBlock/FirstHouse"
BOX = "Containers/FirstHouseContainer"
HELPER = "Helpers/FirstHouseHelper"
FOLK = "Townspeople/FirstHouseFolk"
CAR_PLOT = "Town/WoodCar/WoodCarShed"
CAR = "Cars/WoodCar"
BANK = "Town/Bank/Bank"
UPGRADE = "Town/UpgradeHouse/UpgradeHouse"
STATION = UPGRADE + "/Building/UpgradeStation/StandPoint"
UPGRADE_PANEL = "HUD/UpgradePanel"
MONEY_BOX = "Containers/TestMoney"
PHYSICS_STEP = 0.02
HOME_ONLY = {"homeState", "helperMoveToFreeState", "helperMoveBackHouse",
             "nearHouseAnimation_1", "nearHouseAnimation_2", "nearHouseAnimation_3"}


def seconds(game, s):
    game.step(int(round(s / FRAME)))


def footprints(town):
    """Every building's footprint on the ground: (x0, x1, z0, z1)."""
    out = []
    for o in town.object("Obstacles")["children"]:
        (x, _, z), size = o["position"], o["components"][0]["fields"]["size"]
        out.append((x - size[0] / 2, x + size[0] / 2, z - size[2] / 2, z + size[2] / 2))
    return out


def inside(boxes, x, z):
    return [b for b in boxes if b[0] < x < b[1] and b[2] < z < b[3]]


def helper(game, path=HELPER):
    return next(h for h in game.ok(cmd="helpers")["helpers"] if h["path"] == path)


def npc(game, path):
    return next(n for n in game.ok(cmd="npcs")["npcs"] if n["path"] == path)


def take(game, path, amount, kind):
    """A delivery of `amount` into the container on `path`, claimed by the player."""
    game.ok(cmd="fillContainer", path=path, amount=amount)
    x, z = game.position(path)
    along_street(game, (x, z), until=lambda: box(game, path)["panel"], seconds=30.0)
    before = game.counter(kind)
    game.ok(cmd="click", path=CLAIM + "/Claim")
    for _ in range(120):
        game.step(2)
        if game.counter(kind) >= before + amount:
            return
    raise Failure(f"the claim of {amount} {kind} did not land")


def buy(game, zone):
    x, z = game.position(zone)
    along_street(game, (x, z), until=lambda: active(game, PANEL), seconds=60.0)
    game.ok(cmd="joystick", x=0, y=0)
    game.ok(cmd="click", path=PANEL + "/Buy")
    game.step(1)


def watch(game, boxes, until, seconds_, every=5):
    """Steps until `until(h)` holds for the helper, checking its position against
    the buildings every `every` frames; returns the states it went through."""
    states = []
    for _ in range(int(seconds_ / FRAME / every)):
        h = helper(game)
        if not states or states[-1] != h["state"]:
            states.append(h["state"])
        x, _, z = h["position"]
        check(not inside(boxes, x, z), f"the helper stands in a building at {h['position']}")
        if until(h):
            return states, h
        game.step(every)
    raise Failure(f"the helper never got there: {states}, {helper(game)}")


def nearest_tree(game, x, z):
    trees = [p for p in game.ok(cmd="find", component="ResourceDamageable")["paths"]
             if p.split("/")[-1].startswith("Tree")]
    return min(trees, key=lambda p: (game.position(p)[0] - x) ** 2 + (game.position(p)[1] - z) ** 2)


def helper_run(binary, assets, data_dir, town):
    game = Game(binary, assets, data_dir, scene="town")
    game.step(2)
    boxes = footprints(town)
    check(not helper(game)["active"], "the helper waits for its house")
    price = town.config[town.fields(FIRST + "/Zone", "BuyZoneController")["priceConfiguration"]]
    take(game, BOX, price["fields"]["PriceConfigurations"][0]["AmountResource"], "Wood")
    buy(game, FIRST + "/Zone")
    check(active(game, FIRST + "/Building"), "the first house stands")
    h = helper(game)
    check(h["active"], f"the purchase put the helper to work: {h}")

    # It picks the nearest tree, walks there on the mesh, strikes and delivers.
    states, h = watch(game, boxes, lambda h: h["target"] is not None, 5.0, every=1)
    x, _, z = h["position"]
    check(h["target"] == nearest_tree(game, x, z), f"not the nearest tree: {h}")
    states, h = watch(game, boxes, lambda h: h["container"]["amount"] > 0, 90.0)
    for state in ("helperMovementState", "helperAttackState", "helperMoveToContainer"):
        check(state in states, f"{state} missing from the helper's round: {states}")

    # Full: to the free spot, cheering; it stays there while the box is full.
    left = h["container"]["max"] - h["container"]["amount"]
    game.ok(cmd="fillContainer", path=BOX, amount=left)
    spot = game.position(FIRST + "/Building/HelperHome/FreeSpot")
    states, h = watch(game, boxes, lambda h: h["state"] == "happy", 60.0)
    x, _, z = h["position"]
    check(math.hypot(x - spot[0], z - spot[1]) < 2.5, f"cheering away from its spot: {h}")
    seconds(game, 2.0)
    check(helper(game)["state"] == "happy", "it waits while the box is full")

    # After the player claims it goes back to work and delivers again.
    x, z = game.position(BOX)
    walk_to(game, (x, z), until=lambda: box(game, BOX)["panel"], seconds=30.0)
    game.ok(cmd="click", path=CLAIM + "/Claim")
    walk_to(game, (0.0, -2.0), near=0.5)  # off the container, so nothing is claimed again
    states, h = watch(game, boxes, lambda h: h["container"]["amount"] > 0, 90.0)
    check(states[0] != "happy" or len(states) > 1, f"it went back to work: {states}")

    # The first house's townsperson: its home the only built house.
    seen = set()
    for _ in range(int(40.0 / FRAME / 10)):
        n = npc(game, FOLK)
        seen.add(n["state"])
        check(n["target"] is None, f"a visit with only the home built: {n}")
        check(n["shown"] == (n["state"] != "homeState"), f"hidden exactly at home: {n}")
        game.step(10)
    check("homeState" in seen and any(s.startswith("nearHouse") for s in seen) and
          seen <= HOME_ONLY, f"home and idle spot only: {seen}")
    game.quit()


def built_copy(assets, folder, town):
    """The assets copied: the bank and the upgrade house standing with what
    their purchases switch on, the wood car's zone open, and a money container
    beside the start."""
    shutil.copytree(assets, folder)
    for plot in (BANK, UPGRADE):
        fields = town.fields(plot + "/Zone", "BuyZoneController")
        town.object(plot)["active"] = True
        for path in fields["disableObjects"]:
            town.object(path)["active"] = False
        for path in fields["enableObjects"]:
            town.object(path)["active"] = True
    town.object(CAR_PLOT)["active"] = True
    money = json.loads(json.dumps(town.object(BOX)))
    money["name"] = "TestMoney"
    money["position"] = [-2.0, 0, -2.0]
    fields = next(c for c in money["components"] if c["type"] == "ResourceContainer")["fields"]
    fields["resourceType"] = "Money"
    fields["maxAmount"] = 100000
    for key in ("fullObject", "enableIfContainerFull", "uiTransform", "spawnResource"):
        fields[key] = fields[key].replace(BOX, MONEY_BOX)
    town.object("Containers")["children"].append(money)
    (folder / "scenes" / "town.json").write_text(json.dumps(town.scene))


def car(game):
    return next(c for c in game.ok(cmd="cars")["cars"] if c["path"] == CAR)


def car_run(game, town):
    speeds = town.config[town.fields(CAR, "CarStateMachine")["characterConfigurations"]]
    turn = math.degrees(speeds["fields"]["SpeedRotate"])
    price = town.config[town.fields(CAR_PLOT + "/Zone", "BuyZoneController")["priceConfiguration"]]
    for line in price["fields"]["PriceConfigurations"]:
        kind = line["ResourceType"]
        take(game, BOX if kind == "Wood" else MONEY_BOX, line["AmountResource"], kind)
    check(not car(game)["live"], "the car waits for its zone")
    buy(game, CAR_PLOT + "/Zone")
    check(car(game)["live"], f"the purchase brought the car: {car(game)}")
    seconds(game, 0.3)
    c = car(game)
    check(c["pointer"], f"the car's pointer shows: {c}")
    check(c["trigger"] == "cooldown", f"no entry in the car's first second: {c}")
    seconds(game, 1.0)  # walking in while it ignores the player would need a step out and in

    # A second by it seats the player.
    cx, _, cz = c["position"]
    walk_to(game, (cx + 1.0, cz), near=0.4)
    seconds(game, 1.2)
    c = car(game)
    check(c["driven"], f"a second by the car seats the player: {c}")
    start = c["start"]

    # Drive to the nearest tree: the yaw changes at most at the car's rate, the
    # car never moves backwards, and the harvest brings wood.
    tree = nearest_tree(game, cx, cz)
    tx, tz = game.position(tree)
    wood, last, total, frames = game.counter("Wood"), car(game), 0.0, 0
    for _ in range(int(30.0 / FRAME)):
        x, _, z = last["position"]
        dx, dz = tx - x, tz - z
        length = math.hypot(dx, dz)
        game.ok(cmd="joystick", x=dx / length, y=dz / length)
        game.step(1)
        now = car(game)
        turned = (now["yaw"] - last["yaw"] + 180) % 360 - 180
        # The car turns in physics steps (0.02 s, at most one per frame at 60 fps).
        total, frames = total + abs(turned), frames + 1
        check(abs(turned) <= turn * max(FRAME, PHYSICS_STEP) + 1e-3,
              f"turned {turned} degrees in a frame")
        check(total <= turn * (frames * FRAME + PHYSICS_STEP) + 1e-3,
              f"turned {total} degrees in {frames} frames")
        yaw = math.radians(now["yaw"])
        ahead = ((now["position"][0] - x) * math.sin(yaw) + (now["position"][2] - z) * math.cos(yaw))
        check(ahead >= -1e-3, f"the car moved backwards: {last} -> {now}")
        last = now
        if game.counter("Wood") > wood:
            break
    check(game.counter("Wood") > wood, f"the harvest brought no wood; the car: {last}")

    game.ok(cmd="joystick", x=0, y=0)
    game.ok(cmd="click", path="HUD/LeaveCar")
    game.step(1)
    c = car(game)
    check(not c["driven"] and c["state"] == "parked", f"left: {c}")
    check(all(abs(a - b) < 1e-3 for a, b in zip(c["position"], start["position"])) and
          abs(c["yaw"] - start["yaw"]) < 1e-2, f"back at its start: {c} vs {start}")
    check(c["trigger"] == "cooldown", f"the entry ignores the player: {c}")
    seconds(game, 0.8)
    check(car(game)["trigger"] == "cooldown", "still ignored within the second")
    seconds(game, 0.4)
    check(car(game)["trigger"] != "cooldown", f"the second is over: {car(game)}")


def upgrade_run(game, town, data_dir):
    system = town.fields("Game/HelperUpgrades", "HelperUpgradeSystem")
    ladders = town.config[system["helperUpgradeConfiguration"]]["fields"]
    ladder = [c["Price"] for c in next(ladder for ladder in ladders["helperUpgradeConstructors"]
                                       if ladder["HelperType"] == "Wood")["HelperConstructors"]]
    take(game, MONEY_BOX, sum(ladder), "Money")
    walk_to(game, (0.0, -2.0), near=0.5)
    x, z = game.position(STATION)
    along_street(game, (x, z), until=lambda: active(game, UPGRADE_PANEL), seconds=90.0)
    game.ok(cmd="joystick", x=0, y=0)
    row = UPGRADE_PANEL + "/WoodRow"

    def price_text():
        return game.ok(cmd="field", path=row + "/Price", component="Text", field="text")["value"]

    sent = game.ok(cmd="analytics")["next"]
    for level, price in enumerate(ladder):
        check(price_text() == str(price), f"level {level + 1} costs {price}: {price_text()}")
        money = game.counter("Money")
        game.ok(cmd="click", path=row + "/Buy")
        game.step(1)
        check(game.counter("Money") == money - price, f"the price of level {level + 1}")
        levels = game.ok(cmd="record")["record"]["HelperUpgradeLevels"]
        check(json.dumps(levels).count('"Wood"') == 1, f"the levels: {levels}")
    check(price_text() == "Max", f"a used-up ladder shows Max: {price_text()}")
    calls = game.ok(cmd="analytics", since=sent)["calls"]
    # The bridge writes event names in lower case with underscores before the
    # capitals it lowers, so "upgrade_Wood_1" arrives with two underscores.
    names = [c["name"] for c in calls if c["call"] == "customEvent"]
    check(len(names) == len(ladder) and all(
        n.startswith("upgrade_") and n.replace("_", "").lower() == f"upgradewood{i + 1}"
        for i, n in enumerate(names)), f"one upgrade event per press: {calls}")
    outbox = [json.loads(line)["name"] for line in
              (Path(data_dir) / "analytics.jsonl").read_text().splitlines()]
    check(all(n in outbox for n in names), "every press is in analytics.jsonl")
    game.ok(cmd="click", path=UPGRADE_PANEL + "/Close")
    game.step(1)
    check(not active(game, UPGRADE_PANEL), "the panel closed")


def axe_damage(game, town, expected):
    tree = nearest_tree(game, *game.position("Player"))
    before = game.ok(cmd="health", path=tree)["health"]
    x, z = game.position(tree)
    walk_into_reach(game, (tree, x, z), seconds=20.0)
    for _ in range(200):
        game.step(1)
        now = game.ok(cmd="health", path=tree)["health"]
        if now != before:
            check(before - now == expected, f"the axe dealt {before - now}, not {expected}")
            return
    raise Failure("the axe never struck")


def built_run(binary, assets, data_dir, town):
    game = Game(binary, assets, data_dir, scene="town")
    game.step(2)
    damage = [town.config[n]["fields"]["damage"] for n in
              next(w for w in town.fields("Game/Weapons", "WeaponSystem")["weaponConfigurations"]
                   if w["weapon"] == "Axe")["Damage"]]
    car_run(game, town)
    upgrade_run(game, town, data_dir)
    walk_to(game, (0.0, game.position("Player")[1]), near=0.5)
    axe_damage(game, town, damage[3])

    # Townspeople visit only the houses that stand.
    built = {BANK + "/Building", UPGRADE + "/Building", CAR_PLOT + "/Building"}
    targets = set()
    for _ in range(int(60.0 / FRAME / 10)):
        for n in game.ok(cmd="npcs")["npcs"]:
            if n["target"]:
                check(n["target"] in built - {n["home"]}, f"a visit to an unbuilt house: {n}")
                targets.add(n["target"])
        game.step(10)
    check(targets, "nobody visited a built house in a minute")
    game.quit()


def main():
    binary, assets = sys.argv[1:3]
    try:
        with tempfile.TemporaryDirectory() as work:
            data = Path(work) / "data"
            data.mkdir()
            helper_run(binary, assets, str(data), Town(assets))
            folder = Path(work) / "built"
            built_copy(Path(assets), folder, Town(assets))
            built_data = Path(work) / "built-data"
            built_data.mkdir()
            built_run(binary, str(folder), str(built_data), Town(folder))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("town agents: helper round, full and claimed; car; upgrades; townspeople")
    return 0


if __name__ == "__main__":
    sys.exit(main())
