#!/usr/bin/env python3
"""Edge-of-screen pointers in a window (run under xvfb-run): spread, with arrows.

    pointers_window_test.py GATHERTON ASSETS_DIR [SHOTS_DIR]

The two far containers (north of the start, one behind the other as the camera
sees them) are filled, so each asks for a pointer. Both pointers show on the
screen's band, their centres at least the manager's spacing apart and their
drawn rectangles (icon and rim arrow) apart; each arrow sits on its icon's rim on
the side of its turn, and the turn leads from the player towards the target. A
screenshot is written to SHOTS_DIR when given.
"""

import json
import math
import sys
import tempfile
from pathlib import Path

from hud_window_test import Run, overlap
from sandbox_test import Failure, check

CONTAINERS = ["Containers/StoneLodgeContainer", "Containers/FarmerHouseContainer"]
SIZE = (720, 1280)


def manager_fields(assets):
    scene = json.loads((Path(assets) / "scenes" / "town.json").read_text())
    todo = list(scene["objects"])
    while todo:
        o = todo.pop()
        for c in o.get("components", []):
            if c["type"] == "PointerManager":
                return c["fields"]
        todo += o.get("children", [])
    raise Failure("the town has no pointer manager")


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    shots = Path(sys.argv[3]) if len(sys.argv) > 3 else None
    fields = manager_fields(assets)
    spacing, border = fields["spacing"], fields["borderSize"]
    with tempfile.TemporaryDirectory() as data:
        run = Run(binary, assets, str(Path(assets) / "scenes" / "town.json"), SIZE, data,
                  debug=False)
        try:
            run.step(30)
            for path in CONTAINERS:
                run.send(cmd="fillContainer", path=path, amount=20)
            run.step(60)  # past the icons' fade-in
            icons = [i for i in run.send(cmd="pointers")["icons"] if i["shown"]]
            targets = sorted(i["target"] for i in icons)
            check(targets == sorted(CONTAINERS), f"shown pointers point at {targets}")
            a, b = (i["position"] for i in icons)
            gap = math.dist(a, b)
            check(gap >= spacing - 0.5, f"the pointers' centres are {gap:.0f} px apart, "
                  f"less than {spacing}: {a} and {b}")
            for i in icons:
                x, y = i["position"]
                check(border - 0.5 <= x <= SIZE[0] - border + 0.5 and
                      border - 0.5 <= y <= SIZE[1] - border + 0.5,
                      f"the pointer to {i['target']} at {i['position']} is off the band")
                # The containers lie north, up the screen from the player.
                check(0 < i["arrow"] < 180, f"the pointer to {i['target']} turns to "
                      f"{i['arrow']:.0f} degrees, not up the screen")

            paths = [f"HUD/Pointers/PointerIcon[{k}]" if k else "HUD/Pointers/PointerIcon"
                     for k in range(8)]
            elements = run.send(cmd="hud", paths=paths + [p + "/Arrow" for p in paths])
            drawn = {e["path"]: e for e in elements["elements"] if e["shown"]}
            whole = [drawn[p] for p in paths if p in drawn]
            check(len(whole) == 2, f"{len(whole)} pointer icons are drawn: {sorted(drawn)}")
            check(not overlap(whole[0]["rect"], whole[1]["rect"]),
                  f"the drawn pointers overlap: {whole[0]['rect']} and {whole[1]['rect']}")
            width, height = elements["screen"]
            for icon in whole:
                x, y, w, h = icon["rect"]
                check(x >= -1 and y >= -1 and x + w <= width + 1 and y + h <= height + 1,
                      f"{icon['path']} {icon['rect']} leaves the screen")
                arrow = drawn.get(icon["path"] + "/Arrow")
                check(arrow is not None, f"{icon['path']} draws no arrow")
                ix, iy, iw, ih = icon["rect"]
                ax, ay, aw, ah = arrow["rect"]
                check(ay + ah / 2 > iy + ih / 2 - 1 and ay + ah > iy + ih - 1,
                      f"{icon['path']}'s arrow {arrow['rect']} is not on the top of its rim "
                      f"{icon['rect']}")
            if shots:
                shots.mkdir(parents=True, exist_ok=True)
                run.send(cmd="screenshot", file=str(shots / "pointers.png"))
            run.quit()
        except Exception:
            run.proc.kill()
            raise
    print("pointers spread, with arrows")


if __name__ == "__main__":
    try:
        main()
    except Failure as e:
        print(f"FAIL: {e}")
        sys.exit(1)
