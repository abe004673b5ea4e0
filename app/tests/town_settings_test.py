#!/usr/bin/env python3
"""The town's settings panel and debug tools in the real program, headless.

    town_settings_test.py GATHERTON ASSETS_DIR

1. A fresh data directory, rumbles going to a stand-in controller that counts
   them: nothing stored at the first start; the button on the game screen opens
   the panel; each switch stores 0, 1, 0 over three presses, and while the
   player keeps chopping no effect plays (sound off) or no rumble is made
   (haptics off) until it is switched on again; the
   ads switch stores 0 and 1 under "Ads" and hides and shows the banner (the
   publisher's calls in the analytics outbox); each switch spells its state
   out ("On", "Off"); while the panel shows the joystick moves nothing (the
   player walks to the trees with the panel closed, and keeps chopping with it
   open); the link, which a headless run does not open, says so under it; the
   close button hides the panel, and Escape opens and closes it. The debug
   panel stays hidden.
2. The claim panel holds the stick as well; Escape closes it and the stick
   walks again.
3. With --debug-tools: the debug panel shows; +100 adds 100 of every resource;
   "Open all" records every zone of the scene, nothing paid; "Clear one-time"
   records every one-time resource as broken, in the stored record too.
"""

import json
import math
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from sandbox_test import Failure, Game, check, walk_into_reach  # noqa: E402
from town_test import CLAIM, Town, active, box, counters, exists, walk_to  # noqa: E402

SCREEN = "HUD/SettingsScreen"
PANEL = SCREEN + "/Panel"
DEBUG = "HUD/Debug"
HEALTHY = 30  # a tree with more health stands through a second of swings
SWITCHES = [("Sound", "game.sound.state"), ("Haptic", "game.haptic.state")]


def pref(game, key):
    return game.ok(cmd="pref", key=key)["value"]


def banner_calls(game, since):
    calls = game.ok(cmd="analytics", since=since)["calls"]
    return [c["call"] for c in calls if c["call"].startswith("banner")]


def heard_while(game, trees, what="played", frames=60):
    """What `sounds` counted (effects played, or `rumbles`) over `frames` frames
    (a second: more than one swing) of chopping a tree of `trees` that has
    health for more than one second's swings."""
    tree = next((t for t in trees if exists(game, t) and
                 game.ok(cmd="health", path=t)["health"] > HEALTHY), None)
    check(tree is not None, "no tree left to chop")
    # The panel holds the stick: walk with it closed, then chop with it open.
    was_open = active(game, PANEL)
    if was_open:
        game.ok(cmd="click", path=PANEL + "/Close")
        game.step(1)
    walk_into_reach(game, (tree, *game.position(tree)), seconds=20.0)
    if was_open:
        game.ok(cmd="click", path=SCREEN + "/Open")
        game.step(1)
    game.ok(cmd="sounds")
    game.step(frames)
    counted = game.ok(cmd="sounds")[what]
    return {name: n for name, n in counted.items() if n}


def state_word(game, name):
    return game.ok(cmd="field", path=f"{PANEL}/{name}State", component="Text",
                   field="text")["value"]


def escape(game):
    game.ok(cmd="key", key="Escape", down=True)
    game.ok(cmd="key", key="Escape", down=False)
    game.step(1)


def settings_run(binary, assets, data_dir):
    game = Launched(binary, assets, data_dir, "--stand-in-controller")
    game.step(2)
    for _name, key in SWITCHES + [("Ads", "Ads")]:
        check(pref(game, key) is None, f"a first start stored {key}")
    check(not active(game, PANEL) and not active(game, DEBUG), "the panels start hidden")
    check(banner_calls(game, 0) == ["bannerShow"], "the banner shows at start")

    game.ok(cmd="click", path=SCREEN + "/Open")
    game.step(1)
    check(active(game, PANEL) and not active(game, SCREEN + "/Open"), "the panel opened")
    words = [state_word(game, name) for name in ("Sound", "Haptic", "Ads")]
    check(words == ["On", "On", "On"], f"the switches' words at start: {words}")
    before = game.position("Player")
    game.ok(cmd="joystick", x=1, y=0)
    game.step(30)
    game.ok(cmd="joystick", x=0, y=0)
    after = game.position("Player")
    check(max(abs(a - b) for a, b in zip(before, after)) < 1e-3,
          f"the player moved while the panel showed: {before} -> {after}")

    # The first area's trees, chopped so that chops play and rumble.
    trees = Town(assets).group("Resources/FirstBlockArea")
    check(heard_while(game, trees).get("chop", 0) >= 1, "no chop by the first tree")
    check(heard_while(game, trees, "rumbles").get("chop", 0) >= 1, "no rumble of a chop")
    for name, key in SWITCHES:
        what = "played" if name == "Sound" else "rumbles"
        stored = []
        for press in range(3):
            game.ok(cmd="click", path=f"{PANEL}/{name}")
            stored.append(pref(game, key))
            heard = heard_while(game, trees, what)
            if press % 2 == 0:
                check(heard == {}, f"{what} while {name} is off: {heard}")
            else:
                check(heard.get("chop", 0) >= 1, f"no chop {what} with {name} back on: {heard}")
        check(stored == [0, 1, 0], f"three presses of {name} stored {stored}")
        check(state_word(game, name) == "Off", f"{name} says {state_word(game, name)}")
        state = game.ok(cmd="settings")
        check(state[name.lower()] is False, f"{name} reads off: {state}")
        picture = game.ok(cmd="field", path=f"{PANEL}/{name}", component="Image",
                          field="picture")["value"]
        check(picture == "ring", f"{name} shows off: {picture}")

    since = game.ok(cmd="analytics")["next"]
    game.ok(cmd="click", path=PANEL + "/Ads")
    check(pref(game, "Ads") == 0 and banner_calls(game, since) == ["bannerHide"],
          "ads off hides the banner")
    check(state_word(game, "Ads") == "Off", f"ads says {state_word(game, 'Ads')}")
    game.ok(cmd="click", path=PANEL + "/Ads")
    check(pref(game, "Ads") == 1 and banner_calls(game, since) == ["bannerHide", "bannerShow"],
          "ads on shows it again")

    message = PANEL + "/LinkMessage"
    check(not active(game, message), "no message before the link is pressed")
    game.ok(cmd="click", path=PANEL + "/Link")  # a headless run only logs it
    game.step(1)
    said = game.ok(cmd="field", path=message, component="Text", field="text")["value"]
    check(active(game, message) and said, f"the link says nothing on screen: {said!r}")
    game.step(4 * 60)
    check(not active(game, message), "the link's message stays")
    game.ok(cmd="click", path=PANEL + "/Close")
    game.step(1)
    check(not active(game, PANEL) and active(game, SCREEN + "/Open"), "the panel closed")
    escape(game)
    check(active(game, PANEL), "Escape with no panel showing opens the settings")
    escape(game)
    check(not active(game, PANEL) and active(game, SCREEN + "/Open"),
          "Escape closes the settings")
    check(not game.ok(cmd="debug")["enabled"] and not active(game, DEBUG),
          "no debug tools without the flag")
    game.quit()
    outbox = [json.loads(line)["call"] for line in
              (Path(data_dir) / "analytics.jsonl").read_text().splitlines()]
    check([c for c in outbox if c.startswith("banner")] == ["bannerShow", "bannerHide",
                                                            "bannerShow"],
          f"the outbox's banner calls: {outbox}")


def claim_run(binary, assets, data_dir):
    """The claim panel holds the stick too: the player stands while it asks, and
    Escape closes it, after which the stick walks again."""
    game = Launched(binary, assets, data_dir, "--stand-in-controller")
    game.step(2)
    path = game.ok(cmd="containers")["containers"][0]["path"]
    game.ok(cmd="fillContainer", path=path, amount=8)
    walk_to(game, game.position(path), until=lambda: box(game, path)["panel"], seconds=30.0)
    game.step(60)  # the body settles against the container

    def walked(frames=60):
        """How far a second's push away from the container (the character turns
        first) moves the player along it."""
        (px, pz), (cx, cz) = game.position("Player"), game.position(path)
        length = math.hypot(px - cx, pz - cz)
        ux, uz = (px - cx) / length, (pz - cz) / length
        game.ok(cmd="joystick", x=ux, y=uz)
        game.step(frames)
        game.ok(cmd="joystick", x=0, y=0)
        qx, qz = game.position("Player")
        return (qx - px) * ux + (qz - pz) * uz

    check(walked() < 0.05 and active(game, CLAIM), "the stick walked while the claim panel asked")
    escape(game)
    check(not active(game, CLAIM) and not active(game, PANEL),
          "Escape closes the claim panel (and opens nothing else)")
    check(walked() > 0.5, "the stick should walk again once the claim panel is closed")
    check(box(game, path)["amount"] == 8, "closing the panel claims nothing")
    game.quit()


def debug_run(binary, assets, data_dir, town):
    game = Launched(binary, assets, data_dir, "--debug-tools")
    game.step(2)
    check(game.ok(cmd="debug")["enabled"] and active(game, DEBUG), "the debug panel shows")
    game.step(10)
    readouts = game.ok(cmd="debug")["readouts"]
    check([r["text"] for r in readouts] == ["60", "60\n60/60"], f"the read-outs: {readouts}")

    before = counters(game.ok(cmd="record")["record"])
    game.ok(cmd="click", path=DEBUG + "/AddResources")
    after = counters(game.ok(cmd="record")["record"])
    check(all(after[k] == before[k] + 100 for k in before), f"+100 each: {before} -> {after}")

    game.ok(cmd="click", path=DEBUG + "/OpenAll")
    game.step(1)
    zones = game.ok(cmd="zones")["zones"]
    check(zones and all(z["bought"] for z in zones), f"every zone bought: {zones}")
    stored = game.ok(cmd="storedRecord", key="saveKey")["record"]
    check(sorted(stored["BuyPlayerSaveId"]) == sorted(z["id"] for z in zones),
          f"every zone stored: {stored['BuyPlayerSaveId']}")
    check(counters(stored) == after, "nothing paid")

    ids = sorted(c["fields"]["ids"] for c in components(town.scene["objects"])
                 if c["type"] == "ResourceDeSpawner")
    check(ids, "the town has one-time resources")
    game.ok(cmd="click", path=DEBUG + "/DestroyAll")
    game.step(1)
    check(game.ok(cmd="find", component="ResourceDeSpawner")["paths"] == [],
          "every one-time resource gone")
    stored = game.ok(cmd="storedRecord", key="saveKey")["record"]
    check(sorted(stored["destoyedResource"]) == ids, f"recorded: {stored['destoyedResource']}")
    game.quit()


def components(objects):
    """Every component of `objects` and their children, a template's overrides included."""
    for o in objects:
        yield from o.get("components", [])
        for override in o.get("overrides", []):
            yield {"type": override["component"], "fields": override.get("fields", {})}
        yield from components(o.get("children", []))


class Launched(Game):
    """The town under the driver, with `flag` on the command line."""

    def __init__(self, binary, assets, data_dir, flag):
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            [binary, "--headless", flag, "--scene", "town", "--script", "-",
             "--data-dir", data_dir, "--assets", assets],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True)


def main():
    binary, assets = sys.argv[1:3]
    try:
        with tempfile.TemporaryDirectory() as work:
            settings_run(binary, assets, work + "/a")
            claim_run(binary, assets, work + "/c")
            debug_run(binary, assets, work + "/b", Town(assets))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("town settings: switches stored, obeyed and spelt out, the stick held, the link's "
          "message, Escape, the claim panel's hold, ads and banner, debug tools")
    return 0


if __name__ == "__main__":
    sys.exit(main())
