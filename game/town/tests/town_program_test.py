#!/usr/bin/env python3
"""Townspeople in the real program, played headless through the driver.

    town_program_test.py GATHERTON TOWN_ASSETS_DIR

The test town (tests/town/) loads through the program's scene list, which builds
its navigation mesh. With only Folk's home built, `npcs` must show Folk going
between its home and its idle spot and nowhere else, hidden exactly while it is
in its home, and Baker, whose house is not built, never woken.
"""

import math
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "app" / "tests"))
from sandbox_test import Failure, Game, check  # noqa: E402

HOME_DOOR = (-10.0, 4.5)
SPOT = (-10.0, 1.0)
STOP = 0.5  # a walk ends this close to its target


def main(binary, assets):
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, assets, data, scene="town")
        seen = []
        try:
            for _ in range(60 * 4):  # 60 s in quarter seconds
                game.step(15)
                npcs = game.ok(cmd="npcs")["npcs"]
                check([n["path"] for n in npcs] == ["Houses/Bakery/Baker", "Folk"],
                      f"the townspeople in scene order: {npcs}")
                baker, folk = npcs
                check(baker["state"] is None, f"Baker's house is not built: {baker}")
                check(folk["home"] == "Houses/Home", f"Folk's home: {folk}")
                check(folk["target"] is None, f"no other house is built: {folk}")
                inside = folk["state"] in ("homeState", "visitState")
                check(folk["shown"] != inside, f"hidden exactly inside: {folk}")
                x, _, z = folk["position"]
                if folk["state"] == "homeState":
                    check(math.dist((x, z), HOME_DOOR) < STOP, f"home at its door: {folk}")
                if folk["state"].startswith("nearHouseAnimation_"):
                    check(math.dist((x, z), SPOT) < STOP, f"idling at its spot: {folk}")
                if not seen or seen[-1] != folk["state"]:
                    seen.append(folk["state"])
        finally:
            game.quit()
        check("visitState" not in seen and "helperMoveToTargetHouse" not in seen,
              f"never a visit: {seen}")
        check(seen.count("helperMoveToFreeState") >= 3, f"out to its spot again and again: {seen}")
        check(any(s.startswith("nearHouseAnimation_") for s in seen), f"an idle animation: {seen}")
    print("town program: ok")


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
