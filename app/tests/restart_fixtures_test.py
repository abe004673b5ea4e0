#!/usr/bin/env python3
"""Stored records from which a start once locked the tutorial for good, and a
record written before the stone-bank node was split: each is written into a
fresh store by this test, then `--autoplay` starts on it.

    restart_fixtures_test.py GATHERTON ASSETS_DIR

- stone car: steps 1-22 done with 15 zones bought, none of the seventh block
  (whose purchases are what switched the stone car shed's plot on): step 23
  asks for zone 6696585. Its step now switches that plot on; before, the
  autopilot stood stuck and the program exited 5.
- bank: the fifth area's node complete (its last step switched the bank's
  plot on) but no house of the fifth block bought: step 16 asks for the bank.
  The completed node's steps are restored at the start; before, the plot
  stayed off and the program exited 5.
- wheat car: every node to the farmer's zone done and its house bought: the start
  puts the player at the south end and step 26 asks to get into the wheat car,
  whose straight way north passes the stone car's entry ring. The autopilot
  goes round that ring; before, it walked through it, sat in the stone car and
  the program exited 5.
- split node: a store as the build before the split wrote it, with the old
  seven-step node "StoneBankUpgrade" complete: the start resumes at step 21
  (the fourth houses' area), the two new parts stored as complete too; and one
  with the fifth area complete resumes at step 14.
Each run must finish: exit 0, no error line, the tutorial finished.
"""

import base64
import json
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from autoplay_test import LINE, finish, node_steps, start_autoplay, stored_record  # noqa: E402
from sandbox_test import Failure, Game, check  # noqa: E402

SEED = 5489
PLENTY = 3000  # of every resource: the fixture tests reach, not the economy


def cbor(value):
    """The CBOR of a JSON-like value (what the record's reader takes)."""
    def head(major, n):
        if n < 24:
            return bytes([major << 5 | n])
        for extra, size in ((24, 1), (25, 2), (26, 4), (27, 8)):
            if n < 1 << (8 * size):
                return bytes([major << 5 | extra]) + n.to_bytes(size, "big")
        raise ValueError(n)
    if value is True or value is False:
        return bytes([0xF5 if value else 0xF4])
    if isinstance(value, int):
        return head(0, value) if value >= 0 else head(1, -1 - value)
    if isinstance(value, str):
        data = value.encode()
        return head(3, len(data)) + data
    if isinstance(value, list):
        return head(4, len(value)) + b"".join(cbor(v) for v in value)
    if isinstance(value, dict):
        return head(5, len(value)) + b"".join(cbor(k) + cbor(v) for k, v in value.items())
    raise TypeError(value)


def zone_ids(assets):
    """Buy-zone ids by their plot's name (Cottage, Bank, ...), from the town."""
    scene = json.loads((Path(assets) / "scenes" / "town.json").read_text())
    ids = {}

    def walk(objects, path):
        for o in objects:
            here = path + [o["name"]]
            for c in o.get("components", []):
                if c["type"] == "BuyZoneController":
                    ids[here[-2]] = c["fields"]["id"]
            walk(o.get("children", []), here)

    walk(scene["objects"], [])
    return ids


def write_store(binary, assets, data_dir, nodes, zones, reports, wood_level):
    """A store holding the given progress: made by the program (so its file has
    the program's own shape), then its entries written as the game writes them."""
    game = Game(binary, assets, data_dir, scene="town")
    game.quit()
    record = {
        "isFirstLaunch": True, "isTutorialFinish": False, "level": 1 + len(zones),
        "tutorialMessageSend": list(range(1, reports + 1)), "WeaponLevel": 0,
        "destoyedResource": [], "BuyPlayerSaveId": zones,
        "ResourceConfigurations": [{"ResourceType": r, "AmountResource": PLENTY}
                                   for r in ("Wood", "Money", "Stone", "Wheat")],
        "HelperUpgradeLevels": {"Wood": wood_level, "Stone": 0, "Wheat": 0},
    }
    path = Path(data_dir) / "preferences.sqlite3"
    with sqlite3.connect(path) as db:
        db.execute("insert or replace into preferences values ('saveKey', ?)",
                   (base64.b64encode(cbor(record)).decode(),))
        db.execute("insert or replace into preferences values ('TutorialDataController', ?)",
                   (json.dumps({"CompletedNodes": nodes}, separators=(",", ":")),))


def first_step(binary, assets, data_dir):
    """The tutorial's node and live step at a start, and its stored nodes after it."""
    game = Game(binary, assets, data_dir, scene="town")
    game.step(2)
    t = game.ok(cmd="tutorial")
    stored = json.loads(game.ok(cmd="pref", key="TutorialDataController")["value"])
    game.quit()
    return t, stored["CompletedNodes"]


def finishes(binary, assets, data_dir, what, classes, first):
    lines, _err, _out = finish(start_autoplay(binary, assets, data_dir, SEED), what)
    steps = [int(m[1]) for m in map(LINE.match, lines[:-1]) if m]
    check(steps and steps[0] == first, f"{what}: the run resumes at step {first} "
          f"({classes[first - 1]}): {lines[:2]}")
    check(stored_record(binary, assets, data_dir).get("isTutorialFinish") is True,
          f"{what}: the tutorial is finished")


def main():
    binary, assets = sys.argv[1:3]
    nodes = node_steps(assets)
    classes = [c for _, steps in nodes for c in steps]
    keys = [n for n, _ in nodes]
    ids = zone_ids(assets)
    first_ten = [ids[k] for k in ("FirstHouse", "Cottage", "Cabin", "Lodge", "WoodCarShed",
                                  "Bakery", "Smithy", "Tavern", "Barn", "Well")]
    try:
        # The stone car: 15 zones, none of the seventh block; steps 1-22 done.
        with tempfile.TemporaryDirectory() as d:
            done = keys[:keys.index("FourthHouses") + 1]
            fifteen = first_ten + [ids[k] for k in ("Mill", "Storehouse", "Chapel", "Bank",
                                                    "UpgradeHouse")]
            write_store(binary, assets, d, done, fifteen, 16, 1)
            finishes(binary, assets, d, "the stone car", classes,
                     classes.index("TutorialUpgradeStoneState") + 1)
        # The bank: the fifth area's node done, no house of the fifth block bought.
        with tempfile.TemporaryDirectory() as d:
            done = keys[:keys.index("FifthArea") + 1]
            write_store(binary, assets, d, done, first_ten, 9, 0)
            finishes(binary, assets, d, "the bank", classes,
                     classes.index("TutorialEleventhState") + 1)
        # The wheat car: walked to from the start past the stone car's ring.
        with tempfile.TemporaryDirectory() as d:
            done = keys[:keys.index("FarmerZone") + 1]
            bought = first_ten + [ids[k] for k in ("Mill", "Storehouse", "Chapel", "Bank",
                                                   "UpgradeHouse", "StoneLodge", "Workshop",
                                                   "Inn", "StoneCarShed", "FarmerHouse")]
            write_store(binary, assets, d, done, bought, 20, 1)
            finishes(binary, assets, d, "the wheat car", classes,
                     classes.index("SittingInCar") + 1)
        # Stores written before the split: the old seven-step node, complete or not.
        old = ["FirstArea", "SecondHouses", "LumberjackCar", "ThirdHouses", "FifthArea"]
        for held, resumes in ((old + ["StoneBankUpgrade"], "TutorialSeventeenthState"),
                              (old, "TutorialEleventhState")):
            with tempfile.TemporaryDirectory() as d:
                bought = first_ten + [ids[k] for k in ("Mill", "Storehouse", "Chapel")]
                if "StoneBankUpgrade" in held:
                    bought += [ids["Bank"], ids["UpgradeHouse"]]
                write_store(binary, assets, d, held, bought, 14 if len(held) > 5 else 9,
                            1 if len(held) > 5 else 0)
                t, stored = first_step(binary, assets, d)
                check(t["step"] == resumes, f"a store from before the split holding {held[-1]} "
                      f"resumes at {resumes}: {t}")
                if "StoneBankUpgrade" in held:
                    check({"StoneFarm", "BankEarnings"} <= set(stored),
                          f"the split node's new parts are stored as complete: {stored}")
                finishes(binary, assets, d, f"the store holding {held[-1]}", classes,
                         classes.index(resumes) + 1)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("the stone car, bank and wheat car fixtures finish; stores from before the split resume at "
          "their step")
    return 0


if __name__ == "__main__":
    sys.exit(main())
