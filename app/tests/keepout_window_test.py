#!/usr/bin/env python3
"""Nothing floating over the world covers the player, in a window (run under xvfb-run).

    keepout_window_test.py GATHERTON ASSETS_DIR [SHOTS_DIR]

The sandbox with one tree, 6 m north of the start: the player goes round to its
far side and stands there in reach, so the tree stands between the camera and
the player and its health bar and damage numbers, over the tree's top, would be
drawn over the player's body: at the reach's edge straight north of it, and
closer, to the north-east. The player chops standing still. Every
few frames, every marker on a world canvas that faces the camera (the bar, each
damage number) must lie outside the player's screen box, which the driver's
`hud` query gives (`keepOut`). A marker is judged from its second frame on: in
the frame a pooled number first shows, its billboard has not started yet (it
starts with the next frame) and draws it where it was born. A screenshot of the chopping from the far side is
written to SHOTS_DIR when given.
"""

import sys
import tempfile
from pathlib import Path

from contact_window_test import RESOURCE_AT, scene_with
from hud_window_test import Run
from sandbox_test import Failure, check

TREE = "Resources/Here/Tree"
# Where the player stands and chops, metres from the tree's foot (x, z): the reach
# (the player's and the tree's) ends 1.9 m from it.
SIDES = {"north": (0.0, 1.7), "north-east": (0.9, 1.0)}
CHOP_FRAMES = 60     # frames chopped from each place: a strike or two (the tree takes six)
LOOK_EVERY = 1       # frames between two looks


TOUCH = 1.0          # pixels of overlap a projection's rounding may leave


def overlap(a, b):
    return (a[0] + TOUCH < b[0] + b[2] and b[0] + TOUCH < a[0] + a[2] and
            a[1] + TOUCH < b[1] + b[3] and b[1] + TOUCH < a[1] + a[3])


def walk(run, to, frames=400):
    for _ in range(frames // 4):
        p = run.send(cmd="object", path="Player")["position"]
        dx, dz = to[0] - p[0], to[1] - p[2]
        length = (dx * dx + dz * dz) ** 0.5
        if length < 0.15:
            break
        push = min(1.0, max(0.3, length / 2.0)) / length
        run.send(cmd="joystick", x=dx * push, y=dz * push)
        run.step(4)
    run.send(cmd="joystick", x=0, y=0)
    run.step(20)


def looks(run, before):
    """(markers shown, markers over the player) now, of those also shown in the
    look before (the set of paths `before`, updated)."""
    paths = run.send(cmd="find", component="CameraBillboard")["paths"]
    hud = run.send(cmd="hud", paths=paths)
    box = hud["keepOut"]
    check(box, "the driver gives no screen box of the player (keepOut)")
    shown = [e for e in hud["elements"] if e["shown"]]
    over = [(e["path"], e["rect"], box) for e in shown
            if e["path"] in before and overlap(e["rect"], box)]
    before.clear()
    before.update(e["path"] for e in shown)
    return len(shown), over


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    shots = Path(sys.argv[3]) if len(sys.argv) > 3 else None
    covered, seen = [], 0
    with tempfile.TemporaryDirectory() as folder:
        scene = scene_with(assets, "Tree", folder)
        run = Run(binary, assets, scene, (720, 1280), str(Path(folder) / "data"), debug=False)
        try:
            for side, (sx, sz) in SIDES.items():
                stand = (RESOURCE_AT[0] + sx, RESOURCE_AT[1] + sz)
                if side == "north":  # round the tree, clear of its reach
                    walk(run, (RESOURCE_AT[0] + 3.0, RESOURCE_AT[1] - 3.0))
                    walk(run, (RESOURCE_AT[0] + 3.0, stand[1]))
                walk(run, stand)
                before = set()
                for frame in range(0, CHOP_FRAMES, LOOK_EVERY):
                    run.step(LOOK_EVERY)
                    if not run.send(cmd="find", component="ResourceDamageable")["paths"]:
                        raise Failure(f"the tree fell while chopped from the {side}")
                    shown, over = looks(run, before)
                    seen += shown
                    covered += [(side, frame) + o for o in over]
                    if shots and frame == CHOP_FRAMES // 2:
                        shots.mkdir(parents=True, exist_ok=True)
                        run.send(cmd="screenshot", file=str(shots / f"chopping-{side}.png"))
                check(run.send(cmd="health", path=TREE)["health"] < 60,
                      f"the tree was not struck from the {side}")
            run.quit()
        except Exception:
            run.proc.kill()
            raise
    check(seen > 0, "no marker was shown while chopping")
    for side, frame, path, rect, box in covered[:10]:
        print(f"from the {side}, frame {frame}: {path} at {rect} covers the player at {box}")
    check(not covered, f"{len(covered)} looks found a marker over the player")
    print(f"{seen} markers seen over {len(SIDES)} sides, none over the player")


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"FAIL: {e}")
        sys.exit(1)
