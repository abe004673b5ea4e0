#!/usr/bin/env python3
"""The town's economy in the real program, played headless through the driver.

    town_test.py GATHERTON ASSETS_DIR

1. From a fresh data directory in the town as it is written: fell trees of the
   first area, stand in the first house's zone until its ring fills, press the
   panel's buy button; then claim a container filled with 7, break the two
   boulders of a lock, and watch a felled tree of the clearing grow back.
2. A restart on the same data directory: the house stands, nothing was charged
   or sent again, the lock is open, the felled one-time trees stay gone.
3. A fresh data directory in a copy of the town whose bank and shop stand from
   the start (as if bought): the bank's cap of 5 stacks and one credit per
   stack, the exchanger swapping faster and faster, and the shop selling whole
   lots.
Every designer value the checks need (prices, amounts, timers, ids) is read
from the scene and its configuration, so the test follows the generator.
"""

import json
import math
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from sandbox_test import FRAME, Failure, Game, check, counters, walk_into_reach  # noqa: E402

FIRST_ZONE = 4772088
FIRST = "Town/FirstBlock/FirstHouse"
PANEL = "HUD/BuyPanel"
CLAIM = "HUD/ClaimPanel"
SHOP = "HUD/ShopPanel"
BOX = "Containers/FirstHouseContainer"
WHEAT_BOX = "Containers/FarmerHouseContainer"
LOCK = "Locks/BouldersLock"
HIDDEN = "Resources/HiddenQuarry"
BOULDERS = "Resources/Boulders"
FIRST_AREA = "Resources/FirstBlockArea"
GROWING = "Resources/FirstBlockGrow"
RESPAWNS = "Game/Respawns"
BANK = "Town/Bank/Bank"
SHOP_PLOT = "Town/EughtBlock/Shop"
MARKET = "Market"
# Sent once per player record, 3 s after the first start, by the quest flow.
FIRST_LAUNCH = ["first_game_launch", "tutorial_started "]


class Town:
    """What the town's files say."""

    def __init__(self, assets):
        self.assets = Path(assets)
        self.scene = json.loads((self.assets / "scenes" / "town.json").read_text())
        self.config = {}
        for f in (self.assets / "config").glob("*.json"):
            data = json.loads(f.read_text())
            for a in data.get("assets", [data]):
                self.config[a["name"]] = a

    def object(self, path):
        objects = self.scene["objects"]
        found = None
        for name in path.split("/"):
            found = next(o for o in objects if o.get("name", o.get("template")) == name)
            objects = found.get("children", [])
        return found

    def fields(self, path, type_):
        return next(c for c in self.object(path)["components"] if c["type"] == type_)["fields"]

    def group(self, path):
        return [f"{path}/{o['name']}" for o in self.object(path)["children"]]



def quit_cleanly(game):
    errors = game.errors()
    check(errors == [], f"the run logged errors: {errors}")
    game.send(cmd="quit")
    check(game.proc.wait(timeout=30) == 0, "the program did not exit cleanly")
    # Standard error holds the lines logged before the driver listened too (the
    # scene's load and wake-up).
    game.err.seek(0)
    early = [line for line in game.err.read().decode(errors="replace").splitlines()
             if line.startswith("error: ")]
    check(early == [], f"the run logged errors on standard error: {early}")


def exists(game, path):
    return game.send(cmd="object", path=path)["ok"]


def active(game, path):
    return game.ok(cmd="object", path=path)["activeInScene"]


def walk_to(game, target, until=None, seconds=60.0, near=0.3):
    """Steers towards the world point `target` (x, z) until `until()` holds or,
    without one, until the player stands within `near` of it."""
    x, z = target
    for _ in range(int(seconds / FRAME / 2)):
        px, pz = game.position("Player")
        dx, dz = x - px, z - pz
        length = math.hypot(dx, dz)
        if (until() if until else length < near):
            game.ok(cmd="joystick", x=0, y=0)
            return
        game.ok(cmd="joystick", x=dx / max(length, 1e-6), y=dz / max(length, 1e-6))
        game.step(2)
    raise Failure(f"never reached {target}: the player stands at {game.position('Player')}")


def along_street(game, target, **kw):
    """Walks to the street, along it, then across to `target`: the street is
    clear of resources and buildings."""
    px, pz = game.position("Player")
    walk_to(game, (0.0, pz), near=0.5)
    walk_to(game, (0.0, target[1]), near=0.5)
    walk_to(game, target, **kw)


def break_resource(game, path, seconds=60.0):
    x, z = game.position(path)
    walk_into_reach(game, (path, x, z), seconds=20.0)
    for _ in range(int(seconds / FRAME / 10)):
        game.step(10)
        if not exists(game, path):
            game.step(60)  # the last pieces land
            return x, z
    raise Failure(f"{path} did not break")


def box(game, path):
    return next(b for b in game.ok(cmd="containers")["containers"] if b["path"] == path)


def claim(game, path, amount, kind):
    """Fills a container through the driver, walks into it and claims it;
    returns the counter's rises, frame by frame, as (pieces landed, amount)."""
    check(game.ok(cmd="fillContainer", path=path, amount=amount)["amount"] == amount, "the fill")
    x, z = game.position(path)
    walk_to(game, (x, z), until=lambda: box(game, path)["panel"], seconds=30.0)
    check(box(game, path)["panelText"] == str(amount), f"the claim panel: {box(game, path)}")
    before = game.counter(kind)
    game.ok(cmd="click", path=CLAIM + "/Claim")
    landings, flying, held = [], len(game.ok(cmd="find", component="DroppedResource")["paths"]), before
    pieces = 4 + (amount % 4 != 0)
    check(flying == pieces, f"{amount} flies as four pieces and any remainder, not {flying}")
    for _ in range(120):
        game.step(1)
        now_flying = len(game.ok(cmd="find", component="DroppedResource")["paths"])
        now = game.counter(kind)
        if now != held or now_flying != flying:
            landings.append((flying - now_flying, now - held))
        flying, held = now_flying, now
    check(flying == 0 and held == before + amount, f"the claim paid {held - before} of {amount}")
    b = box(game, path)
    check(b["amount"] == 0 and not b["panel"] and not b["marker"], f"claimed: {b}")
    return landings


def first_run(binary, assets, data_dir, town):
    game = Game(binary, assets, data_dir, scene="town")
    game.step(2)
    price = town.config[town.fields(FIRST + "/Zone", "BuyZoneController")["priceConfiguration"]]
    price = [(p["ResourceType"], p["AmountResource"]) for p in price["fields"]["PriceConfigurations"]]
    check([r for r, _ in price] == ["Wood"], f"the first house costs wood alone: {price}")
    cost = price[0][1]
    zones = {z["id"]: z for z in game.ok(cmd="zones")["zones"]}
    check(zones[FIRST_ZONE]["path"] == FIRST + "/Zone" and not zones[FIRST_ZONE]["bought"]
          and not zones[FIRST_ZONE]["affordable"], f"the fresh first zone: {zones[FIRST_ZONE]}")
    check(not active(game, FIRST + "/Building"), "the house does not stand yet")
    started = game.ok(cmd="analytics")["calls"]
    check([c["level"] for c in started if c["call"].startswith("progression")] == [1],
          f"the game start reports the start of level 1 alone: {started}")
    event = town.fields(FIRST + "/Zone", "BuyZoneController")["textEvent"]

    # Wood from the first area, tree by tree, until it pays for the house.
    felled = []
    for tree in town.group(FIRST_AREA):
        if game.counter("Wood") >= cost:
            break
        break_resource(game, tree)
        felled.append(tree)
    wood = game.counter("Wood")
    check(wood >= cost, f"the first area's trees paid {wood} of {cost} wood")
    check(next(z for z in game.ok(cmd="zones")["zones"] if z["id"] == FIRST_ZONE)["affordable"],
          "the zone is affordable now")

    # Stand in the zone until its ring fills and the panel opens over it.
    x, z = game.position(FIRST + "/Zone")
    walk_to(game, (x, z))
    stood, fills = 0, []
    while not active(game, PANEL):
        fills.append(game.ok(cmd="field", path=FIRST + "/Zone/Ring/Fill", component="Image",
                             field="fillAmount")["value"])
        game.step(6)
        stood += 6
        check(stood * FRAME < 3.0, "the panel did not open")
    check(any(0 < f < 1 for f in fills) and fills == sorted(fills),
          f"the ring filled while the player stood: {fills}")
    check(game.ok(cmd="field", path=PANEL + "/Price0/Amount", component="Text",
                  field="text")["value"] == str(cost), "the panel shows the price")
    check(not active(game, PANEL + "/Price1"), "one price line, one block")
    sent = game.ok(cmd="analytics")["next"]
    wood = game.counter("Wood")  # the player swings at whatever is in reach on the way

    game.ok(cmd="click", path=PANEL + "/Buy")
    game.step(1)
    check(not active(game, FIRST + "/Zone") and not active(game, FIRST + "/Plot"),
          "the zone and its empty plot are gone")
    check(active(game, FIRST + "/Building"), "the house stands")
    check(not active(game, PANEL), "the panel closed")
    live = game.ok(cmd="record")["record"]
    stored = game.ok(cmd="storedRecord", key="saveKey")["record"]
    for name, record in (("live", live), ("stored", stored)):
        check(record["BuyPlayerSaveId"] == [FIRST_ZONE], f"the {name} record's zones: {record}")
        check(counters(record)["Wood"] == wood - cost, f"the {name} record paid: {record}")
        check(record["level"] == 2, f"the {name} record's level: {record['level']}")
    calls = game.ok(cmd="analytics", since=sent)["calls"]
    check([c["name"] for c in calls if c["call"] == "customEvent"] == [event],
          f"the zone's event: {calls}")
    check([(c["call"], c["level"]) for c in calls if c["call"].startswith("progression")] ==
          [("progressionComplete", 1), ("progressionStart", 2)],
          f"level 1 completed, then level 2 started: {calls}")

    # The first house's container: 7 pays out as four pieces of 1 and one of 3.
    landings = claim(game, BOX, 7, "Wood")
    check(all(d in (n, n + 2) for n, d in landings) and
          sum(d == n + 2 for n, d in landings) == 1,
          f"pieces of 1, 1, 1, 1 and 3 landed as (pieces, wood): {landings}")

    # The lock opens once both boulders are broken.
    check(not active(game, HIDDEN), "the hidden quarry starts locked")
    boulders = town.group(BOULDERS)
    check(len(boulders) == 2, f"two boulders: {boulders}")
    break_resource(game, boulders[0])
    check(not active(game, HIDDEN) and exists(game, LOCK), "open after one of two boulders")
    break_resource(game, boulders[1])
    check(active(game, HIDDEN) and not exists(game, LOCK), "the lock did not open")

    # A tree of the clearing grows back after the respawn timer. The wood helper
    # fells trees of the clearing too, so the tree is one still standing and
    # only what grows at its place counts.
    timer = town.fields(RESPAWNS, "ResourceRespawnSystem")["timer"]
    tree = next(t for t in town.group(GROWING) if exists(game, t))
    tx, tz = break_resource(game, tree)

    def grown_here():
        paths = game.ok(cmd="find", component="ResourceRespawner")["paths"]
        return [g for g in paths if g.startswith(RESPAWNS + "/") and
                math.hypot(*(a - b for a, b in zip(game.position(g), (tx, tz)))) < 1e-3]
    check(grown_here() == [], "grown back at once")
    game.step(int((timer - 1.5) / FRAME))
    check(grown_here() == [], "grown back too early")
    game.step(int(1.0 / FRAME))
    check(len(grown_here()) == 1, f"the tree did not grow back at ({tx}, {tz})")

    left = game.ok(cmd="record")["record"]
    quit_cleanly(game)
    return felled, left, event


def second_run(binary, assets, data_dir, felled, left, event):
    game = Game(binary, assets, data_dir, scene="town")
    game.step(3)
    first = next(z for z in game.ok(cmd="zones")["zones"] if z["id"] == FIRST_ZONE)
    check(first["bought"], "the first zone is still bought")
    check(not active(game, FIRST + "/Zone") and active(game, FIRST + "/Building"),
          "the house stands again, its zone stays off")
    record = game.ok(cmd="record")["record"]
    check(counters(record) == counters(left) and record["BuyPlayerSaveId"] == [FIRST_ZONE]
          and record["level"] == left["level"], f"nothing charged again: {record}")
    calls = game.ok(cmd="analytics")["calls"]
    check(not any(c["call"] in ("customEvent", "progressionComplete") for c in calls),
          f"nothing sent again: {calls}")
    check([c["level"] for c in calls if c["call"] == "progressionStart"] == [left["level"]],
          f"the start reports the stored level once: {calls}")
    for tree in felled:
        check(not exists(game, tree), f"the one-time {tree} is back")
    check(active(game, HIDDEN) and not exists(game, LOCK), "the lock closed again")
    quit_cleanly(game)
    events = [json.loads(line) for line in
              (Path(data_dir) / "analytics.jsonl").read_text().splitlines()]
    # The tutorial runs in the town and reports its steps too (its own test checks them).
    names = [e["name"] for e in events if e["call"] == "customEvent"]
    check([n for n in names if not n.startswith("tutorial_step")] == FIRST_LAUNCH + [event],
          f"the outbox holds the first-launch events and the purchase event once over both runs: "
          f"{names}")
    check(len(set(names)) == len(names), f"nothing sent twice: {names}")


def built_town(assets, folder):
    """A copy of the assets whose town has its bank and shop standing."""
    shutil.copytree(assets, folder)
    path = folder / "scenes" / "town.json"
    scene = json.loads(path.read_text())
    town = Town(folder)
    town.scene = scene
    for plot in (BANK, SHOP_PLOT):
        town.object(plot)["active"] = True
        town.object(plot + "/Zone")["active"] = False
        town.object(plot + "/Plot")["active"] = False
        town.object(plot + "/Building")["active"] = True
    path.write_text(json.dumps(scene))
    return town


def money_lying(game, path):
    return next(g for g in game.ok(cmd="money")["generators"] if g["path"] == path)


def third_run(binary, assets, data_dir, town):
    game = Game(binary, assets, data_dir, scene="town")
    game.step(2)
    generator = town.fields(BANK + "/Building", "MoneyGenerator")
    amount, timer = (town.config[generator["moneyGeneratorConfiguration"]]["fields"][k]
                     for k in ("Amount", "Timer"))

    # 9 wood from the first house's container, for the shop.
    claim(game, BOX, 9, "Wood")
    check(game.counter("Wood") == 9, "9 wood held")

    # The bank: at most 5 stacks lie, whatever the time.
    drop = game.position(BANK + "/Building/MoneyDrop")
    along_street(game, (0.0, drop[1]), near=0.5)
    bank = BANK + "/Building"
    game.step(int((6 * timer + 2.0) / FRAME))
    check(money_lying(game, bank)["lying"] == 5, f"5 stacks: {money_lying(game, bank)}")
    game.step(int(2 * timer / FRAME))
    check(money_lying(game, bank)["stacks"] == 5, f"no sixth stack: {money_lying(game, bank)}")
    money = game.counter("Money")
    walk_to(game, drop, until=lambda: money_lying(game, bank)["lying"] < 5, seconds=10.0)
    game.step(1)
    taken = 5 - money_lying(game, bank)["lying"]
    check(game.counter("Money") == money + taken * amount,
          f"{taken} stacks credited {game.counter('Money') - money}, {amount} each")
    walk_to(game, (0.0, drop[1]), near=0.5)  # away from the stacks
    credited = game.counter("Money")
    game.step(int(1.5 / FRAME))  # the touched stacks fly in and go back to the pool
    check(game.counter("Money") == credited, "a flying stack credits nothing more")

    # The exchanger: wheat from the farmer's container, swapped faster and faster.
    claim_at = game.position(WHEAT_BOX)
    along_street(game, (0.0, claim_at[1]), near=0.5)
    claim(game, WHEAT_BOX, 20, "Wheat")
    trade = town.config[town.fields(MARKET, "Exchanger")["exchangerConfiguration"]]["fields"]
    market = game.position(MARKET + "/Trigger")
    along_street(game, (0.0, market[1]), near=0.5)
    wheat, money = game.counter("Wheat"), game.counter("Money")
    # The first swap comes as the player steps in; stop there and count frames.
    walk_to(game, market, until=lambda: game.counter("Wheat") < wheat, seconds=10.0)
    swaps, frame, last = [0], 0, game.counter("Wheat")
    for _ in range(int(12.0 / FRAME)):
        game.step(1)
        frame += 1
        now = game.counter("Wheat")
        if now != last:
            check(last - now == trade["Reduce"], f"a swap takes {trade['Reduce']} wheat")
            swaps.append(frame)
            last = now
        if now < trade["Reduce"]:
            break
    gaps = [b - a for a, b in zip(swaps, swaps[1:])]
    check(len(swaps) == wheat // trade["Reduce"], f"every lot swapped: {swaps}")
    check(gaps == sorted(gaps, reverse=True) and gaps[-1] < gaps[0],
          f"the intervals shrink: {gaps}")
    check(game.counter("Money") == money + len(swaps) * trade["Add"], "each swap pays")

    # The shop sells whole lots: 9 wood at 5 per coin gives 1 coin and leaves 4.
    counter = SHOP_PLOT + "/Building/Counter"
    cx, cz = game.position(counter)
    along_street(game, (0.0, cz), near=0.5)
    walk_to(game, (cx, cz), until=lambda: active(game, SHOP), seconds=10.0)
    shop = game.ok(cmd="shop")["shops"][0]
    row = next(r for r in shop["rows"] if r["ResourceType"] == "Wood")
    per_coin = row["price"]
    check(per_coin == 5 and row["units"] == 5 and row["money"] == 1 and row["interactable"],
          f"the wood row: {row}")
    money = game.counter("Money")
    game.ok(cmd="click", path=SHOP + "/WoodRow/Sell")
    game.step(1)
    check(game.counter("Wood") == 4 and game.counter("Money") == money + 1,
          f"sold: {game.counter('Wood')} wood, {game.counter('Money') - money} coins")
    stored = counters(game.ok(cmd="storedRecord", key="saveKey")["record"])
    check(stored["Wood"] == 4 and stored["Money"] == money + 1, f"the stored sale: {stored}")
    game.ok(cmd="click", path=SHOP + "/Close")
    game.step(1)
    check(not active(game, SHOP), "the shop closed")
    quit_cleanly(game)


def ids_cover_the_town(binary, assets, work):
    """`gatherton ids` finds every zone and one-time resource id already unique."""
    copy = Path(work) / "ids-town.json"
    shutil.copy(Path(assets) / "scenes" / "town.json", copy)
    before = copy.read_text()
    out = subprocess.run([binary, "ids", str(copy), "--houses", "--resources", "--assets",
                          str(assets), "--seed", "1"], capture_output=True, text=True, timeout=60)
    check(out.returncode == 0, f"ids failed: {out.stderr}")
    check("0 drawn anew" in out.stdout and copy.read_text() == before,
          f"ids changed the town: {out.stdout}")


def main():
    binary, assets = sys.argv[1:3]
    try:
        with tempfile.TemporaryDirectory() as work:
            ids_cover_the_town(binary, assets, work)
            data = Path(work) / "data"
            data.mkdir()
            felled, left, event = first_run(binary, assets, str(data), Town(assets))
            second_run(binary, assets, str(data), felled, left, event)
            folder = Path(work) / "built"
            town = built_town(Path(assets), folder)
            built_data = Path(work) / "built-data"
            built_data.mkdir()
            third_run(binary, str(folder), str(built_data), town)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("town: first house bought and restored, claim, lock, regrowth, bank, exchanger, shop")
    return 0


if __name__ == "__main__":
    sys.exit(main())
