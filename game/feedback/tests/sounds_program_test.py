#!/usr/bin/env python3
"""Sounds and the sound switch in the real program, played headless through the driver.

    sounds_program_test.py GATHERTON ASSETS_DIR

The sandbox with a settings panel added to its screen is written to a copy of
the assets folder. The player walks up to the nearest tree and chops: the
`sounds` command counts chops and arriving pieces (silently: no device in a
headless run) and no rumble (no controller). A click on the sound switch stores
0 under "game.sound.state", and from then on nothing plays while the player
keeps chopping; a second click stores 1 and the chops are heard again, a third
stores 0. Before the first click nothing is stored.
"""

import json
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "app" / "tests"))
from sandbox_test import Files, Failure, Game, check, nearest, walk_into_reach  # noqa: E402

PANEL = "HUD/Settings"


def button(name, position):
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                             "sizeDelta": [120, 120],
                                             "anchoredPosition": list(position)}},
        {"type": "Image"}, {"type": "Button"}]}


def write_assets(source, target):
    shutil.copytree(source, target)
    files = Files(target)
    files.root("HUD")["children"].append(
        {"name": "Settings", "components": [{"type": "SettingsUI", "fields": {
            "_soundEnabledSprite": "sound-on", "_soundDisabledSprite": "sound-off",
            "_hapticEnabledSprite": "haptic-on", "_hapticDisabledSprite": "haptic-off",
            "_soundButton": PANEL + "/Sound", "_hapticButton": PANEL + "/Haptic",
            "_closeButton": PANEL + "/Close"}}],
         "children": [button("Sound", (-300, 800)), button("Haptic", (-150, 800)),
                      button("Close", (0, 800))]})
    (Path(target) / "scenes" / "sandbox.json").write_text(json.dumps(files.scene, indent=2))
    return files


def nonzero(counts):
    return {name: n for name, n in counts.items() if n}


def chop_for(game, frames):
    """Steps `frames` frames by the tree; what `sounds` counted meanwhile."""
    game.ok(cmd="sounds")  # forget what came before
    game.step(frames)
    return game.ok(cmd="sounds")


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as scratch:
        files = write_assets(assets, Path(scratch) / "assets")
        game = Game(binary, str(Path(scratch) / "assets"), str(Path(scratch) / "data"))
        try:
            first = game.ok(cmd="sounds")
            check(not first["device"], f"a headless run opened a sound device: {first}")
            check(nonzero(first["total"]) == {}, f"sounds before any play: {first['total']}")
            check(game.ok(cmd="pref", key="game.sound.state")["value"] is None,
                  "a first start stored the sound switch")

            tree = nearest(files.placements("Trees"), 0.0, 0.0)
            walk_into_reach(game, tree)
            heard = chop_for(game, 120)  # two seconds: a few swings, pieces landing
            check(heard["played"].get("chop", 0) >= 1, f"no chop was played: {heard}")
            check(heard["played"].get("pieceArrived", 0) >= 1, f"no piece was heard: {heard}")
            check(nonzero(heard["rumbles"]) == {}, f"rumbles without a controller: {heard}")
            check(set(heard["total"]) == set(heard["played"]), "total and played name the same")

            stored = []
            game.ok(cmd="click", path=PANEL + "/Sound")
            stored.append(game.ok(cmd="pref", key="game.sound.state")["value"])
            off = chop_for(game, 120)
            check(nonzero(off["played"]) == {}, f"effects played while sound is off: {off}")
            check(off["playing"] == 0, f"voices sound while sound is off: {off}")

            game.ok(cmd="click", path=PANEL + "/Sound")
            stored.append(game.ok(cmd="pref", key="game.sound.state")["value"])
            on = chop_for(game, 120)
            check(on["played"].get("chop", 0) >= 1, f"no chop after sound came back on: {on}")

            game.ok(cmd="click", path=PANEL + "/Sound")
            stored.append(game.ok(cmd="pref", key="game.sound.state")["value"])
            check(stored == [0, 1, 0], f"three presses stored {stored}, not 0, 1, 0")
            game.quit()
        except Failure:
            game.proc.kill()
            raise
    print("sounds: chops and pieces counted, none while switched off, 0 1 0 stored")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
