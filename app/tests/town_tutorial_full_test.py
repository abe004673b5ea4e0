#!/usr/bin/env python3
"""The whole tutorial in the town, played headless through the driver.

    town_tutorial_full_test.py GATHERTON ASSETS_DIR

1. From a fresh data directory the player plays every step to its end: clears
   the areas, buys the houses it asks for (gathering what they cost), waits
   while the helper fills its container and empties it, drives and leaves the
   cars, mines, earns, upgrades at the station and closes its panel, reaps
   wheat from the farmer's car and opens the shop (and visits it), then buys
   the town's last houses. The steps run in the order of the nodes; the step reports reach
   analytics.jsonl in order, then "tutorial_completed"; the stored record says
   the tutorial is finished and a restart does not begin it again.
2. Quit and killed in the middle of the node that walks the player from the
   bank to the upgrade station: a restart replays the node from its first
   step, the steps already done (the houses bought) complete at their first
   poll, and nothing is paid or reported twice.
Only the driver's `step` passes time; every other input is a player's: the
stick, standing still, and the buttons on the screen.
"""

import signal
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from sandbox_test import Failure, Game, check  # noqa: E402
from town_play import (CONFIG, LEAVE_CAR, Player, held, outbox, press, tutorial,  # noqa: E402
                       wait_for, zone_at)
from town_test import Town, active, box, quit_cleanly  # noqa: E402

REPORTS = ["tutorial_step1_destroy_first_area", "tutorial_step2_buy_first_houses",
           "tutorial_step3_take_resource", "tutorial_step4_destroy_second_zone",
           "tutorial_step5_buy_second_houses", "tutorial_step6_open_lumberjack_car",
           "tutorial_step7_get_in_lumberjack_car", "tutorial_step8_destroy_third_zone",
           "tutorial_step9_buy_third_houses", "tutorial_step10_stone_farm",
           "tutorial_step11_buy_bank", "tutorial_step12_money_making",
           "tutorial_step13_buy_upgrade_house", "tutorial_step14_feller_upgrade",
           "tutorial_step15_destroy_fourth_area", "tutorial_step16_buy_fourth_houses",
           "tutorial_step17_clear_farmer_zone", "tutorial_step18_upgrade_farmer_house",
           "tutorial_step19_get_in_car", "tutorial_step20_wheat_harvesting",
           "tutorial_step21_open_shop"]

# What each step asks of the player, by the block of TutorialConfigurations it reads.
CLEAR = {"TutorialFirstState": "QuestFirstBlock", "TutorialFifthState": "ThirdBlock",
         "TutorialSeventhState": "FourthBlock", "TutorialNinthState": "FifthBlock",
         "TutorialSeventeenthState": "SevenBlock", "OpenFarmerHouse": "CarBlock"}
BUILD = {"TutorialSixthState": "ThirdBlock", "TutorialEightState": "FourthBlock",
         "TutorialEighteenthState": "SevenBlock"}
BUY_ONE = {"TutorialSecondState": ("QuestFirstBlock", "TargetShop"),
           "TutorialUpgradeWoodState": ("OpenWoodHouse", "TargetHouse"),
           "TutorialThirteenthStep": ("SixthBlock", "ShopTargetTarget"),
           "TutorialFourteenthStep": ("SixthBlock", "UpgradeTargetTarget"),
           "TutorialUpgradeStoneState": ("OpenStoneHouse", "TargetHouse"),
           "UnlockFarmerHouse": ("CarBlock", "TargetHouse"),
           "TutorialTwentyStep": ("EughtBlock", "targetShop")}
BOARD = {"SittingInWoodCar": "OpenWoodHouse", "SittingInCar": "CarBlock"}
LEAVE = {"ExitWoodCarStep": "OpenWoodHouse", "ExitCarStep": "CarBlock"}
# Steps that complete inside their own begin: the driver never sees them live.
AT_ONCE = {"TutorialTenthState"}
VERBOSE = bool(__import__("os").environ.get("TOWN_TUTORIAL_VERBOSE"))


class Run:
    """One program run on a data directory, played step by step."""

    def __init__(self, binary, assets, data_dir, town):
        self.town = town
        self.data_dir = data_dir
        self.blocks = town.fields(CONFIG, "TutorialConfigurations")
        self.game = Game(binary, assets, data_dir, scene="town")
        self.game.step(2)
        self.player = Player(self.game, town)
        self.seen = []  # (node, step class) as each step was first seen live

    def current(self):
        t = tutorial(self.game)
        if t["step"] and (not self.seen or self.seen[-1] != (t["node"], t["step"])):
            self.seen.append((t["node"], t["step"]))
        return t

    def until_next(self, step, seconds=5):
        wait_for(self.game, f"the step after {step}", lambda: self.current()["step"] != step,
                 seconds, frames=2)

    def system(self, component):
        return self.game.ok(cmd="find", component=component)["paths"][0]

    def field(self, path, component, name):
        return self.game.ok(cmd="field", path=path, component=component, field=name)["value"]

    def play(self, step):
        """Does what `step` asks; returns once it is no longer the live step."""
        if VERBOSE:
            print(f"{self.game.step(0)['time']:8.1f} {step} {held(self.game)}", file=sys.stderr)
        game, player, b = self.game, self.player, self.blocks
        if step in CLEAR:
            player.clear(b[CLEAR[step]]["Zone"])
        elif step in BUILD:
            for plot in b[BUILD[step]]["buyPlace"]:
                if self.current()["step"] != step:
                    break
                zone = plot + "/Zone"
                if active(game, zone) and not zone_at(game, zone)["bought"]:
                    player.buy(zone)
        elif step in BUY_ONE:
            block, field = BUY_ONE[step]
            player.buy(b[block][field])
        elif step in BOARD:
            player.board(b[BOARD[step]]["Car"])
        elif step in LEAVE:
            press(game, b[LEAVE[step]]["ExitButton"])
            wait_for(game, "out of the car",
                     lambda: not player.car(b[LEAVE[step]]["Car"])["driven"], 5)
        elif step == "TutorialThirdState":
            container = b["SecondBlock"]["Container"]
            wait_for(game, "a first delivery", lambda: box(game, container)["amount"] > 0, 90,
                     frames=30)
        elif step == "TutorialFourthState":
            player.claim(b["SecondBlock"]["Container"])
        elif step == "TutorialEleventhState":
            player.walk(game.position(b["SixthBlock"]["ShopTargetTarget"]), near=1.0)
        elif step == "TutorialTwelthState":
            player.gather("Stone", 50)
        elif step == "TutorialEarnedUpgradeMoney":
            player.gather("Money", 300)
        elif step == "TutorialFifteenthStep":
            self.upgrade_wood()
        elif step == "TutorialSixteenthStep":
            press(game, self.blocks["SixthBlock"]["Panel"] + "/Close")
        elif step == "TutorialNintheenState":
            car = b["CarBlock"]["Car"]
            check(not self.field(LEAVE_CAR, "Button", "interactable"),
                  "the car cannot be left while the wheat is reaped")
            fields = self.town.fields(b["EughtBlock"]["Zone"], "TutorialZone")
            player.drive_through(car, fields["resourceDamageables"],
                                 until=lambda: held(game)["Wheat"] >= 50)
        elif step == "EndGameQuest":
            self.build_the_rest()
            return
        else:
            raise Failure(f"no way to play {step}")
        self.until_next(step)

    def upgrade_wood(self):
        game, station = self.game, self.system("HelperUpgradeSystem")
        system = self.field(station, "HelperUpgradeSystem", "helperUpgradeConfiguration")
        ladder = next(h for h in self.town.config[system]["fields"]["helperUpgradeConstructors"]
                      if h["HelperType"] == "Wood")["HelperConstructors"]
        self.player.gather("Money", ladder[0]["Price"])
        panel = self.blocks["SixthBlock"]["Panel"]
        stand = self.field(station, "HelperUpgradeSystem", "playerTriggerPoint")
        # By the street to the upgrade house first (a start after a restart puts the
        # player at the town's south end; the way straight there runs into houses).
        self.player.walk(game.position(self.blocks["SixthBlock"]["UpgradeTargetTarget"]),
                         near=1.0, seconds=120)
        self.player.walk(game.position(stand), until=lambda: active(game, panel), seconds=60)
        rows = self.field(station, "HelperUpgradeSystem", "helperUpgradePanels")
        row = next(r for r in rows if self.field(r, "HelperUpgradePannel", "HelperType") == "Wood")
        press(game, self.field(row, "HelperUpgradePannel", "HelperUpgradeButton"))

    def visit_the_shop(self):
        """The shop just bought: its counter opens the panel, its button closes it."""
        game, shop = self.game, self.system("ResourceShopSystem")
        panel = self.field(shop, "ResourceShopSystem", "shopObject")
        counter = self.field(shop, "ResourceShopSystem", "playerTriggerPoint")
        self.player.walk(game.position(counter), until=lambda: active(game, panel), seconds=60)
        check(game.ok(cmd="shop")["shops"][0]["open"], "the shop opens at its counter")
        press(game, self.field(shop, "ResourceShopSystem", "closeButton"))
        game.step(2)
        check(not active(game, panel), "the shop closes")

    def build_the_rest(self):
        """The last quest asks for the player's level: every level-1 zone bought."""
        game = self.game
        self.visit_the_shop()
        for _ in range(40):
            if tutorial(game)["finished"]:
                return
            open_ = [z for z in game.ok(cmd="zones")["zones"]
                     if z["level"] == 1 and not z["bought"] and active(game, z["path"])]
            check(open_, f"nothing left to buy and the tutorial goes on: {tutorial(game)}")
            self.player.buy(open_[0]["path"])
            game.step(10)
        raise Failure(f"the last quest never completed: {tutorial(game)}")

    def play_until(self, stop):
        """Plays steps until `stop(tutorial)` holds or the tutorial is finished."""
        for _ in range(80):
            t = self.current()
            if t["finished"] or stop(t):
                return t
            self.play(t["step"])
        raise Failure(f"the tutorial does not move on: {tutorial(self.game)}")


def expected_steps(town):
    nodes = town.fields("Tutorial", "TutorialSystem")["nodes"]
    return [(n, s["type"]) for n in nodes for s in town.config[n]["fields"]["steps"]]


def check_order(game, seen, steps):
    """Every step began and completed in turn (the engine's log lines), and the
    driver saw the live ones in that order; a step that completes in its own
    begin is never seen live. Returns the steps the driver did not see (their
    condition held at their first poll)."""
    lines = [line["text"] for line in game.ok(cmd="log", since=0)["lines"]
             if line["text"].startswith("Tutorial step ")]
    want = [f"Tutorial step {s} {w}" for _, s in steps for w in ("begins", "completed")]
    check(lines == want, f"the steps began and completed in turn:\n{lines}")
    check([s for s in steps if s in seen] == seen and seen[-1] == steps[-1],
          f"the driver saw the steps in order: {seen}")
    unseen = [s for n, s in steps if (n, s) not in seen]
    check(AT_ONCE <= set(unseen), f"a step completing in its begin was seen live: {seen}")
    return unseen


def check_reports(data_dir):
    names = [n for n in outbox(data_dir)
             if n and (n.startswith("tutorial_step") or n == "tutorial_completed")]
    check(names == REPORTS + ["tutorial_completed"], f"the step reports in order: {names}")


def whole_tutorial(binary, assets, data_dir, town):
    run = Run(binary, assets, data_dir, town)
    run.play_until(lambda t: False)
    game = run.game
    wait_for(game, "the end", lambda: tutorial(game)["finished"], 5)
    unseen = check_order(game, run.seen, expected_steps(town))
    stored = game.ok(cmd="storedRecord", key="saveKey")["record"]
    check(stored["isTutorialFinish"], f"the stored record finishes the tutorial: {stored}")
    quit_cleanly(game)
    check_reports(data_dir)

    # A restart does not begin the tutorial again.
    sent = len(outbox(data_dir))
    game = Game(binary, assets, data_dir, scene="town")
    game.step(240)
    t = tutorial(game)
    check(not t["begun"] or t["finished"], f"a finished tutorial is not begun again: {t}")
    check(not game.ok(cmd="arrow")["arrow"]["shown"], "no arrow after the tutorial")
    quit_cleanly(game)
    again = [n for n in outbox(data_dir)[sent:] if n and n.startswith("tutorial")]
    check(again == [], f"nothing of the tutorial is sent again: {again}")


NODE = "StoneBankUpgrade"


def resume(binary, assets, data_dir, town, stop, left):
    """Starts again in the middle of the bank-to-upgrade node: it replays from
    its first step; the purchases made in the node complete at their first
    poll (they ask nothing of the player) and nothing is paid or sent again."""
    steps = [s for n, s in expected_steps(town) if n == NODE]
    run = Run(binary, assets, data_dir, town)
    game = run.game
    t = tutorial(game)
    begun = [line["text"] for line in game.ok(cmd="log", since=0)["lines"]]
    # Its first step, the upgrade house's purchase, is made already: it is done at
    # its first poll, in the start-up frame.
    check(t["node"] == NODE and f"Tutorial step {steps[0]} begins" in begun,
          f"the node replays from its start: {t}")
    stored = game.ok(cmd="storedRecord", key="saveKey")["record"]
    check(game.ok(cmd="record")["record"]["BuyPlayerSaveId"] == stored["BuyPlayerSaveId"],
          "the purchases stay")
    kept = {c["ResourceType"]: c["AmountResource"] for c in stored["ResourceConfigurations"]}
    check(held(game) == kept and (left is None or kept == left),
          f"nothing paid at the start: {held(game)}, stored {kept}, held before {left}")
    reports = outbox(data_dir)
    log_from = 0  # the start-up frame may have completed a replayed purchase already
    bought = [s for s in steps if s in BUY_ONE and
              zone_at(game, run.blocks[BUY_ONE[s][0]][BUY_ONE[s][1]])["bought"]]
    check(bought, "a purchase of the node is replayed")
    played = []
    while tutorial(game)["node"] == NODE and not stop(tutorial(game)["step"]):
        step = tutorial(game)["step"]
        check(step not in bought, f"{step} waits for a zone already bought")
        played.append(step)
        run.play(step)
    lines = [line["text"] for line in game.ok(cmd="log", since=log_from)["lines"]]
    for step in bought:
        check(f"Tutorial step {step} completed" in lines, f"the replayed {step} completed")
    again = [n for n in outbox(data_dir)[len(reports):] if n in reports]
    check(again == [], f"reported twice: {again}")
    return run


def interrupted(binary, assets, data_dir, town):
    """Quits just after a node that pays a bonus, then quits and kills the
    program in the middle of the bank-to-upgrade node."""
    run = Run(binary, assets, data_dir, town)
    run.play_until(lambda t: t["node"] == "LumberjackCar")
    left = held(run.game)
    quit_cleanly(run.game)
    run = Run(binary, assets, data_dir, town)
    t = tutorial(run.game)
    check(t["node"] == "LumberjackCar" and t["stepIndex"] == 0, f"the next node begins: {t}")
    run.game.step(60)
    check(held(run.game) == left, f"the bonus is not paid again: {held(run.game)}, not {left}")

    run.play_until(lambda t: t["step"] == "TutorialFifteenthStep")
    left = held(run.game)
    quit_cleanly(run.game)
    run = resume(binary, assets, data_dir, town, lambda s: s == "TutorialFifteenthStep", left)

    # Killed inside a long step while the upgrade waits: the next start replays
    # the node again from what the store acknowledged.
    run.game.proc.stdin.write('{"cmd":"step","frames":600}\n')
    run.game.proc.stdin.flush()
    time.sleep(0.2)
    run.game.proc.send_signal(signal.SIGKILL)
    run.game.proc.wait(timeout=30)
    run = resume(binary, assets, data_dir, town, lambda s: False, None)
    t = run.play_until(lambda t: t["node"] == "FourthHouses")
    check(NODE in t["completed"], f"the node completes after the restarts: {t}")
    quit_cleanly(run.game)
    names = [n for n in outbox(data_dir) if n and n.startswith("tutorial_step")]
    check(names == REPORTS[:len(names)] and len(names) >= REPORTS.index(
        "tutorial_step14_feller_upgrade") + 1, f"each step reported once, in order: {names}")


def main():
    binary, assets = sys.argv[1:3]
    town = Town(assets)
    try:
        if "--resume-only" not in sys.argv:
            with tempfile.TemporaryDirectory() as data_dir:
                whole_tutorial(binary, assets, data_dir, town)
        with tempfile.TemporaryDirectory() as data_dir:
            interrupted(binary, assets, data_dir, town)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("town tutorial: thirty steps played in order, finished; resumed mid-node twice")
    return 0


if __name__ == "__main__":
    sys.exit(main())
