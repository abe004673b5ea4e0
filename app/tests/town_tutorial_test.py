#!/usr/bin/env python3
"""The tutorial in the town, played headless through the driver.

    town_tutorial_test.py GATHERTON ASSETS_DIR

From a fresh data directory: the tutorial begins at its first node with the
first area's quest on the panel and the arrow over one of the area's trees;
the player fells the area (the step reports and the next one points at the
first house), buys the house, waits while the helper camera shows the helper
fill its container, empties the container, and the second node begins with
the first one saved as complete; clearing the second area brings its block's
plots back for the building quest. A restart resumes at the second node. Paths and counts come from the scene.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from sandbox_test import Failure, Game, check  # noqa: E402
from town_play import CONFIG, near, outbox, tutorial, wait_for  # noqa: E402
from town_test import (CLAIM, PANEL, Town, active, box, break_resource, exists,  # noqa: E402
                       quit_cleanly, walk_to)


def first_node(binary, assets, data_dir, town):
    blocks = town.fields(CONFIG, "TutorialConfigurations")
    first = blocks["QuestFirstBlock"]
    trees = town.fields(first["Zone"], "TutorialZone")["resourceDamageables"]
    game = Game(binary, assets, data_dir, scene="town")
    game.step(2)

    t = tutorial(game)
    check(t["begun"] and t["node"] == "FirstArea" and t["step"] == "TutorialFirstState"
          and t["completed"] == [], f"the tutorial begins at its first step: {t}")
    quest = game.ok(cmd="quest")["quest"]
    check(quest["quest"] == first["Quest"], f"the first quest is queued: {quest}")
    game.step(120)  # the panel flies in
    quest = game.ok(cmd="quest")["quest"]
    check(quest["shown"] and quest["message"] and quest["progress"].endswith(f"0/{len(trees)} "
                                                                              "resource destroyed"),
          f"the panel asks to clear the area's {len(trees)} trees: {quest}")
    arrow = game.ok(cmd="arrow")["arrow"]
    spots = [game.position(p) for p in trees]
    check(arrow["shown"] and any(near((x, z), (arrow["target"][0], arrow["target"][2]), 0.01)
                                 for x, z in spots), f"the arrow is over a tree: {arrow}")

    for tree in trees:
        break_resource(game, tree)
    wait_for(game, "the second step", lambda: tutorial(game)["step"] == "TutorialSecondState", 2)
    check("tutorial_step1_destroy_first_area" in outbox(data_dir),
          f"the first step reported: {outbox(data_dir)}")
    check(active(game, first["BuyArrow"]), "the buy hint is shown")
    house = game.position(first["TargetShop"])
    target = game.ok(cmd="arrow")["arrow"]["target"]
    check(near(house, (target[0], target[2]), 0.01), f"the arrow follows the first house: {target}")

    # Buy the first house: the helper camera shows its helper at work.
    walk_to(game, house)
    wait_for(game, "the purchase panel", lambda: active(game, PANEL), 5)
    game.ok(cmd="click", path=PANEL + "/Buy")
    game.step(2)
    check(tutorial(game)["step"] == "TutorialThirdState", f"the helper step: {tutorial(game)}")
    second = blocks["SecondBlock"]
    check(not active(game, second["shopPanel"]), "the screen clears for the helper camera")
    check("tutorial_step2_buy_first_houses" in outbox(data_dir), "the purchase reported")
    wait_for(game, "a first delivery", lambda: box(game, second["Container"])["amount"] > 0, 60)
    game.step(2)
    check(tutorial(game)["step"] == "TutorialFourthState" and active(game, second["shopPanel"])
          and active(game, second["ContainerArrow"]), f"empty the container: {tutorial(game)}")

    # Empty the container: the first node is done and saved.
    x, z = game.position(second["Container"])
    walk_to(game, (x, z), until=lambda: box(game, second["Container"])["panel"], seconds=30)
    game.ok(cmd="click", path=CLAIM + "/Claim")
    wait_for(game, "the second node", lambda: tutorial(game)["node"] == "SecondHouses", 5)
    t = tutorial(game)
    check(t["step"] == "TutorialFifthState" and t["completed"] == ["FirstArea"],
          f"the second node begins: {t}")
    check(not active(game, second["ContainerArrow"]), "the container hint is gone")
    check("tutorial_step3_take_resource" in outbox(data_dir), "the claim reported")
    quest = game.ok(cmd="quest")
    check(quest["quest"]["waiting"] == blocks["ThirdBlock"]["Quest"] or
          quest["quest"]["quest"] == blocks["ThirdBlock"]["Quest"], f"the next quest: {quest}")
    third = blocks["ThirdBlock"]
    for place in third["buyPlace"]:
        check(not active(game, place), f"{place} is hidden while its area is cleared")

    # Clear the second area: its block's plots come back for the houses.
    for tree in town.fields(third["Zone"], "TutorialZone")["resourceDamageables"]:
        if exists(game, tree):  # the helper may have felled it
            break_resource(game, tree)
    wait_for(game, "the houses step", lambda: tutorial(game)["step"] == "TutorialSixthState", 2)
    check("tutorial_step4_destroy_second_zone" in outbox(data_dir), "the second area reported")
    for place in third["buyPlace"]:
        check(active(game, place), f"{place} is shown for its houses")
    game.step(240)  # the finished quest shakes, the building quest flies in
    quest = game.ok(cmd="quest")["quest"]
    check(quest["quest"] == third["QuestBuilding"], f"the building quest: {quest}")
    quit_cleanly(game)


def restart(binary, assets, data_dir):
    """The saved progress: the second node replays from its first step, which
    finds its area cleared and completes at once; a step is reported once per
    player record, so nothing is reported again."""
    reports = outbox(data_dir)
    game = Game(binary, assets, data_dir, scene="town")
    game.step(10)
    t = tutorial(game)
    check(t["node"] == "SecondHouses" and t["step"] == "TutorialSixthState"
          and t["completed"] == ["FirstArea"], f"the replayed node: {t}")
    quit_cleanly(game)
    again = [n for n in outbox(data_dir)[len(reports):] if n and n.startswith("tutorial_step")]
    check(again == [], f"a replayed step is not reported again: {again}")


def main():
    binary, assets = sys.argv[1:3]
    try:
        with tempfile.TemporaryDirectory() as data_dir:
            first_node(binary, assets, data_dir, Town(assets))
            restart(binary, assets, data_dir)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("town tutorial: first area cleared, first house bought, container emptied")
    return 0


if __name__ == "__main__":
    sys.exit(main())
