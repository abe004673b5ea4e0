#!/usr/bin/env python3
"""World markers over a tree, in a window (run under xvfb-run).

    marker_window_test.py GATHERTON ASSETS_DIR [SHOTS_DIR]

The sandbox with one tree north of the player: the player walks into it and
chops. While it stands, its health bar and every damage number shown lie above
the tree's top; once it falls, its bar is gone and no damage number is left
floating a quarter of a second later (a number left alone lives over a
second). A screenshot of the chopping is written to SHOTS_DIR when given.
"""

import sys
import tempfile
from pathlib import Path

from contact_window_test import scene_with
from hud_window_test import Run
from sandbox_test import Failure, check

TREE = "Resources/Here/Tree"
TREE_TOP = 3.2     # metres: the tip of the tree's model over its foot
CHOP_LIMIT = 1800  # frames (30 s) for the tree to fall


def shown_numbers(run):
    return run.send(cmd="find", component="DamageUISetup")["paths"]


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    shots = Path(sys.argv[3]) if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory() as folder:
        scene = scene_with(assets, "Tree", folder)
        run = Run(binary, assets, scene, (720, 1280), str(Path(folder) / "data"), debug=False)
        try:
            run.send(cmd="joystick", x=0, y=1)  # north, into the trunk
            seen_numbers, pictured = 0, False
            for _ in range(CHOP_LIMIT // 10):
                run.step(10)
                if not run.send(cmd="find", component="ResourceDamageable")["paths"]:
                    break
                bar = run.send(cmd="object", path=TREE + "/HealthBar")
                check(bar["position"][1] > TREE_TOP,
                      f"the health bar is {bar['position'][1]:.2f} m up, under the tree's top")
                numbers = shown_numbers(run)
                for path in numbers:
                    y = run.send(cmd="object", path=path)["position"][1]
                    check(y > TREE_TOP, f"the damage number {path} is {y:.2f} m up, "
                          f"under the tree's top")
                seen_numbers += len(numbers)
                if numbers and seen_numbers > len(numbers) and shots and not pictured:
                    shots.mkdir(parents=True, exist_ok=True)
                    run.send(cmd="screenshot", file=str(shots / "chopping.png"))
                    pictured = True
            else:
                raise Failure("the tree did not fall")
            check(seen_numbers > 0, "no damage number was seen while chopping")
            run.send(cmd="joystick", x=0, y=0)
            run.step(15)  # a quarter of a second: the numbers' fade is a seventh
            left = shown_numbers(run)
            check(not left, f"damage numbers left floating after the tree fell: {left}")
            if shots:
                run.send(cmd="screenshot", file=str(shots / "fallen.png"))
            run.quit()
        except Exception:
            run.proc.kill()
            raise
    print("markers above the tree, gone after it fell")


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"FAIL: {e}")
        sys.exit(1)
