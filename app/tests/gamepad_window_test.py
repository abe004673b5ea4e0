#!/usr/bin/env python3
"""A gamepad steers the character and a car, through SDL's own path (run under
xvfb-run).

    gamepad_window_test.py GATHERTON ASSETS_DIR

No device is needed: the driver's `gamepad` command attaches a virtual joystick
with SDL's virtual joystick API, mapped as a game controller; the window finds
it as it finds a real one (SDL's device events and mapping) and reads its left
stick. The stick pushed right walks the player east, pushed away walks it
north; in the town, with the first car parked beside the player, standing at
the car seats the player and the stick drives the car.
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


class Run(WindowRun):
    def __init__(self, binary, assets, scene, data_dir):
        super().__init__(binary, assets, scene, (720, 1280), data_dir)

    ok = WindowRun.send

    def push(self, x, y, frames):
        self.ok(cmd="gamepad", x=x, y=y)
        self.ok(cmd="step", frames=frames)
        self.ok(cmd="gamepad", x=0, y=0)
        self.ok(cmd="step", frames=20)

    def close(self):
        self.proc.stdin.close()
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def walking(binary, assets, folder):
    run = Run(binary, assets, "sandbox", str(Path(folder) / "walk"))
    try:
        run.ok(cmd="step", frames=10)
        start = run.position("Player")
        run.push(1.0, 0.0, 40)
        east = run.position("Player")
        check(east[0] - start[0] > 1.5 and abs(east[1] - start[1]) < 0.5,
              f"the stick pushed right walked the player from {start} to {east}")
        run.push(0.0, -1.0, 40)
        south = run.position("Player")
        check(east[1] - south[1] > 1.5 and abs(south[0] - east[0]) < 0.5,
              f"the stick pulled back walked the player from {east} to {south}")
    finally:
        run.close()
    print(f"the gamepad walked the player {start} -> {east} -> {south}")


def driving(binary, assets, folder):
    scene = json.loads((Path(assets) / "scenes" / "town.json").read_text())
    cars = next(o for o in scene["objects"] if o["name"] == "Cars")
    car = cars["children"][0]
    car["active"] = True
    # The car parked 3 m east of the start, facing north.
    car["position"] = [3.0, 0, 0.0]
    car["rotation"] = [0, 0, 0]
    path = Path(folder) / "car-town.json"
    path.write_text(json.dumps(scene))
    name = f"Cars/{car['name']}"
    run = Run(binary, assets, str(path), str(Path(folder) / "drive"))
    try:
        # The car ignores the player for its first second.
        run.ok(cmd="step", frames=90)
        cx, cz = run.position(name)
        entry = (cx + 1.0, cz)
        # Walk to the entry with the gamepad, then stand still until seated.
        for _ in range(60):
            # Seated, the player's object hangs under the car: found by its marker.
            player = run.ok(cmd="find", component="CharacterTrigger")["paths"][0]
            px, pz = run.position(player)
            dx, dz = entry[0] - px, entry[1] - pz
            length = math.hypot(dx, dz)
            if length < 0.3:
                break
            run.ok(cmd="gamepad", x=dx / max(length, 1.0), y=dz / max(length, 1.0))
            run.ok(cmd="step", frames=3)
        run.ok(cmd="gamepad", x=0, y=0)
        seated = False
        for _ in range(60):
            run.ok(cmd="step", frames=10)
            cars_reply = run.ok(cmd="cars")["cars"]
            if any(c["path"] == name and c["driven"] for c in cars_reply):
                seated = True
                break
        check(seated, f"the player never got into {name}: {run.ok(cmd='cars')}")
        start = run.position(name)
        run.push(0.0, 1.0, 90)
        moved = run.position(name)
        check(math.dist(start, moved) > 2.0,
              f"the stick pushed away drove the car from {start} to {moved} only")
    finally:
        run.close()
    print(f"the gamepad drove {name} {start} -> {moved}")


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="gamepad-")
    failures, passed = [], 0
    for case in (walking, driving):
        try:
            case(binary, assets, folder)
            passed += 1
        except Failure as e:
            failures.append(f"{case.__name__}: {e}")
    shutil.rmtree(folder, ignore_errors=True)
    for f in failures:
        print("FAILED:", f)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
