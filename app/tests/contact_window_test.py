#!/usr/bin/env python3
"""Gathering starts on contact, with real input in a window (run under xvfb-run).

    contact_window_test.py GATHERTON ASSETS_DIR

The player walks up to a tree, a stone and a wheat field the way a player does:
drags of the on-screen joystick with the mouse (xdotool), pushing until the
trunk or the boulder stops the character (a field is walked onto), then letting
go. From there the first strike must land within 0.5 s. Each kind is approached
from two sides: from the camera's side (south) and from the east.

A tree is also walked up to from the camera's side and stopped (the driver's
stick, slowing down) where its canopy, seen from there, meets the player: no
push into the trunk, and still the first strike comes within 0.5 s.

Each kind gets a scene of its own, the sandbox with that one resource 6 m north
of the player, so nothing else comes into reach.
"""

import json
import math
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from window_run import WindowRun
from sandbox_test import Failure, check

FRAME = 1.0 / 60.0
FIRST_STRIKE = 0.5          # seconds from letting go to the first strike, at most
DRAG = 120                  # pixels of a joystick drag: full tilt
# Where the character is let go, centre to centre, metres: pushed until the trunk or
# the boulder stops the body (their radius and the body's), or standing on the field.
PUSHED_UP_TO = {"Tree": 0.75, "Stone": 0.9, "WheatField": 1.0}
CANOPY_MEETS = 2.0          # metres from a tree's centre where, from the camera, its canopy meets the player
RESOURCE_AT = (0.0, 6.0)
CASES = ["Tree", "Stone", "WheatField"]


class WindowGame(WindowRun):
    """The program in a window under the driver; mouse input through xdotool."""

    def __init__(self, binary, assets, scene, data_dir):
        super().__init__(binary, assets, scene, (720, 1280), data_dir)
        self.step(3)
        found = subprocess.run(["xdotool", "search", "--sync", "--name", "Gatherton"],
                               capture_output=True, text=True, timeout=20).stdout.split()
        check(found, "no window named Gatherton")
        self.window = found[-1]

    def health(self, path):
        return self.send(cmd="health", path=path)["health"]

    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)

    def press(self, x, y):
        self.xdo("mousemove", "--window", self.window, x, y)
        self.step()
        self.xdo("mousedown", 1)
        self.step()

    def drag_to(self, x, y):
        self.xdo("mousemove", "--window", self.window, x, y)
        self.step()

    def release(self):
        self.xdo("mouseup", 1)
        self.step()

    def quit(self):
        code = super().quit()
        self.err.seek(0)
        check(code == 0, f"the program did not exit 0 ({code}): {self.err.read().decode()[-3000:]}")


def scene_with(assets, kind, folder):
    """The sandbox with one resource of `kind` at RESOURCE_AT as its only one."""
    scene = json.loads((Path(assets) / "scenes" / "sandbox.json").read_text())
    resources = next(o for o in scene["objects"] if o["name"] == "Resources")
    resources["children"] = [{"name": "Here", "children": [
        {"template": kind, "name": kind, "position": [RESOURCE_AT[0], 0, RESOURCE_AT[1]]}]}]
    path = Path(folder) / f"contact-{kind}.json"
    path.write_text(json.dumps(scene))
    return str(path)


def approach(game, target, towards, let_go_at, limit_s=6.0):
    """Drags the joystick in world direction `towards` (x, z) and lets go once the
    player is within `let_go_at` metres of `target`, or stands still (blocked);
    returns the seconds from letting go to the first strike."""
    path, (tx, tz) = target
    start_health = game.health(path)
    centre = (360, 900)
    game.press(*centre)
    # The screen's y grows downwards; the camera looks north (+z).
    game.drag_to(int(centre[0] + towards[0] * DRAG), int(centre[1] - towards[1] * DRAG))
    closest = math.inf
    for _ in range(int(limit_s / FRAME)):
        game.step()
        gap = math.dist(game.position(), (tx, tz))
        # Within touch, or sliding round the trunk and off again: a player lets go.
        if gap <= let_go_at or gap > closest + 0.01:
            break
        closest = min(closest, gap)
    else:
        raise Failure(f"the player never came to {path}: it stands at {game.position()}")
    game.release()
    stood = game.position()
    for frame in range(int(3.0 / FRAME)):
        if game.health(path) < start_health:
            return frame * FRAME, stood
        game.step()
    raise Failure(f"no strike on {path} within 3 s of letting go at {stood}, "
                  f"{math.dist(stood, (tx, tz)):.2f} m from it")


def walk(game, to, seconds=6.0):
    """The stick (the driver's) towards the world point `to` until there."""
    for _ in range(int(seconds / FRAME / 2)):
        x, z = game.position()
        dx, dz = to[0] - x, to[1] - z
        length = math.hypot(dx, dz)
        if length < 0.08:
            break
        # Slower near the point, so the player stops on it.
        push = min(1.0, max(0.2, length / 2.0)) / length
        game.send(cmd="joystick", x=dx * push, y=dz * push)
        game.step(2)
    game.send(cmd="joystick", x=0, y=0)
    game.step(20)


def stop_at(game, target, distance):
    """Walks north (the driver's stick, slower near the end) until `distance`
    metres from `target` and stops there; returns the seconds from standing
    still to the first strike and where it stands."""
    path, (tx, tz) = target
    start_health = game.health(path)
    for _ in range(int(6.0 / FRAME)):
        x, z = game.position()
        gap = math.dist((x, z), (tx, tz)) - distance
        if gap < 0.02:
            break
        game.send(cmd="joystick", x=(tx - x) * 0.5, y=min(1.0, max(0.15, gap / 1.5)))
        game.step()
    game.send(cmd="joystick", x=0, y=0)
    still, last = None, game.position()
    for frame in range(int(3.0 / FRAME)):
        game.step()
        now = game.position()
        if still is None and math.dist(now, last) < 0.001:
            still = frame
        last = now
        if game.health(path) < start_health:
            return max(0, frame - (still if still is not None else frame)) * FRAME, now
    raise Failure(f"no strike on {path} within 3 s of stopping at {last}, "
                  f"{math.dist(last, (tx, tz)):.2f} m from it")


def run_kind(binary, assets, kind, folder):
    scene = scene_with(assets, kind, folder)
    game = WindowGame(binary, assets, scene, str(Path(folder) / f"data-{kind}"))
    target = (f"Resources/Here/{kind}", RESOURCE_AT)
    results = []
    # From the camera's side, walking north.
    seconds, stood = approach(game, target, (0.0, 1.0), PUSHED_UP_TO[kind])
    results.append(("south", seconds, stood))
    # Back off, go round to the east, and push west until stopped (or on the field).
    walk(game, (0.0, RESOURCE_AT[1] - 4.0))
    walk(game, (4.0, RESOURCE_AT[1] - 4.0))
    walk(game, (4.0, RESOURCE_AT[1]))
    seconds, stood = approach(game, target, (-1.0, 0.0), PUSHED_UP_TO[kind])
    results.append(("east", seconds, stood))
    if kind == "Tree":  # back round to the camera's side, and up to the canopy
        walk(game, (4.0, RESOURCE_AT[1] - 4.0))
        walk(game, (0.0, RESOURCE_AT[1] - 4.0))
        seconds, stood = stop_at(game, target, CANOPY_MEETS)
        results.append(("south, at the canopy", seconds, stood))
    game.quit()
    return results


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    if not shutil.which("xdotool"):
        print("xdotool is not installed: skipped")
        return 0
    folder = tempfile.mkdtemp(prefix="contact-")
    failures = []
    try:
        for kind in CASES:
            for side, seconds, stood in run_kind(binary, assets, kind, folder):
                gap = math.dist(stood, RESOURCE_AT)
                print(f"{kind:10s} from the {side}: let go {gap:.2f} m from it, "
                      f"first strike after {seconds:.2f} s")
                if seconds > FIRST_STRIKE:
                    failures.append(f"{kind} from the {side}: {seconds:.2f} s")
    except Failure as e:
        failures.append(str(e))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for f in failures:
        print("FAILED:", f)
    print(f"{7 - len(failures) if len(failures) <= 7 else 0} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
