#!/usr/bin/env python3
"""The quest flow in the real program, played headless through the driver.

    quest_program_test.py GATHERTON ASSETS_DIR

The sandbox scene with the quest flow (its panel and two anchor points), the
routine host and the guiding arrow added is written to a copy of the assets
folder. From a fresh data directory the game must report the start of level 1
at once and, 3 s after start, the first-launch events, once; the stored record
then holds the mark, and a second run on the same data directory sends only the
level start.
"""

import json
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "app" / "tests"))
from sandbox_test import FRAME, Files, Failure, Game, check  # noqa: E402

PANEL = "HUD/QuestPanel"
FIRST_LAUNCH = ["first_game_launch", "tutorial_started "]


def rect(size, position=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "sizeDelta": list(size),
                                                 "anchoredPosition": list(position)}}


def write_assets(source, target):
    shutil.copytree(source, target)
    files = Files(target)
    scene = files.scene
    files.root("Game")["children"] += [
        {"name": "Routines", "components": [{"type": "CoroutineControllerSystem"}]},
        {"name": "Quests", "components": [{"type": "QuestStateMachine", "fields": {
            "questUI": {"Description": PANEL + "/Title", "Progress": PANEL + "/Progress",
                        "Image": PANEL + "/Icon", "Slider": PANEL + "/Bar",
                        "QuestPanel": PANEL},
            "questUIAnimationConfiguration": {"StartPosition": "HUD/QuestFrom",
                                              "EndPosition": "HUD/QuestTo",
                                              "StartScale": [0.2, 0.2, 0.2]}}}]}]
    files.root("HUD")["children"] += [
        {"name": "QuestFrom", "components": [rect((10, 10), (-500, 900))]},
        {"name": "QuestTo", "components": [rect((10, 10), (-500, 400))]},
        {"name": "QuestPanel", "active": False, "components": [rect((420, 140), (-500, 400))],
         "children": [
             {"name": "Title", "components": [rect((300, 40), (40, 40)), {"type": "Text"}]},
             {"name": "Progress", "components": [rect((300, 40), (40, 0)), {"type": "Text"}]},
             {"name": "Icon", "components": [rect((100, 100), (-150, 0)), {"type": "Image"}]},
             {"name": "Bar", "components": [rect((300, 20), (40, -40)), {
                 "type": "Image", "fields": {"type": "Filled", "fillAmount": 0}}]}]}]
    scene["objects"].append(
        {"name": "GuideArrow", "components": [{"type": "TutorialArrow", "fields": {
            "forwardSetting": 1.5, "upSetting": 2.5, "car": "Player",
            "arrow": "GuideArrow/Model", "indificationDistance": 3}}],
         "children": [{"name": "Model", "components": [
             {"type": "MeshRenderer", "fields": {"shape": "Box", "size": [0.3, 0.3, 1]}}]}]})
    path = Path(target) / "scenes" / "quest_test.json"
    path.write_text(json.dumps(scene))
    return path


def custom_events(calls):
    return [c["name"] for c in calls if c["call"] == "customEvent"]


def first_run(binary, assets, data_dir, scene):
    game = Game(binary, assets, data_dir, scene=str(scene))
    game.step(1)
    quest = game.ok(cmd="quest")["quest"]
    check(quest["state"] == "idle" and not quest["shown"] and quest["quest"] is None,
          f"nothing on show at start: {quest}")
    arrow = game.ok(cmd="arrow")["arrow"]
    check(arrow == {"path": "GuideArrow", "shown": False, "hiddenNear": False, "target": None,
                      "onTarget": False},
          f"the arrow is hidden at start: {arrow}")
    calls = game.ok(cmd="analytics")["calls"]
    check([c["level"] for c in calls if c["call"] == "progressionStart"] == [1],
          f"level 1 started at once: {calls}")
    game.step(int(2.9 / FRAME))
    check(custom_events(game.ok(cmd="analytics")["calls"]) == [], "nothing else before 3 s")
    game.step(int(0.2 / FRAME))
    check(custom_events(game.ok(cmd="analytics")["calls"]) == FIRST_LAUNCH,
          "the first-launch events at 3 s")
    stored = game.ok(cmd="storedRecord", key="saveKey")["record"]
    check(stored["isFirstLaunch"], f"the stored record holds the mark: {stored}")
    game.step(120)
    check(custom_events(game.ok(cmd="analytics")["calls"]) == FIRST_LAUNCH, "sent once")
    game.quit()


def second_run(binary, assets, data_dir, scene):
    game = Game(binary, assets, data_dir, scene=str(scene))
    game.step(int(4.0 / FRAME))
    calls = game.ok(cmd="analytics")["calls"]
    check([c["level"] for c in calls if c["call"] == "progressionStart"] == [1],
          f"the level start is reported again: {calls}")
    check(custom_events(calls) == [], f"no first-launch events on a later launch: {calls}")
    game.quit()
    events = [json.loads(line)
              for line in (Path(data_dir) / "analytics.jsonl").read_text().splitlines()]
    check(custom_events(events) == FIRST_LAUNCH, "the outbox holds them once over both runs")


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        copy = Path(tmp) / "assets"
        scene = write_assets(assets, copy)
        data_dir = Path(tmp) / "data"
        data_dir.mkdir()
        try:
            first_run(binary, str(copy), str(data_dir), scene)
            second_run(binary, str(copy), str(data_dir), scene)
        except Failure as failure:
            print(f"FAIL: {failure}")
            return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
