#!/usr/bin/env python3
"""The autopilot in the real program: `--autoplay` headless on the town.

    autoplay_test.py GATHERTON ASSETS_DIR

From a fresh data directory the autopilot plays the tutorial for a fixed
number of frames: one progress line per step reached, the steps in order and
the game time rising, the counters on each line; the same seed gives the same
lines; a second seed plays on as far. The step classes come from the scene's
tutorial nodes, so the test follows the generator.
"""

import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

FRAMES = 30000  # 500 game seconds at the default frame time
LINE = re.compile(r"autoplay: step (\d+)/(\d+) (\w+) at ([\d.]+) s: "
                  r"wood (-?\d+), money (-?\d+), stone (-?\d+), wheat (-?\d+)$")
# How far 500 game seconds of play reach at least (the first car ridden and
# left, the third block's houses built, the fifth area cleared).
REACHED = 14


class Failure(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failure(what)


def step_classes(assets):
    """The tutorial's step classes in play order, from the town's nodes."""
    scene = json.loads((Path(assets) / "scenes" / "town.json").read_text())
    nodes = []

    def walk(objects):
        for o in objects:
            for c in o.get("components", []):
                if c["type"] == "TutorialSystem":
                    nodes.extend(c["fields"]["nodes"])
            walk(o.get("children", []))

    walk(scene["objects"])
    steps = {}
    for f in (Path(assets) / "config").glob("*.json"):
        for a in json.loads(f.read_text()).get("assets", []):
            if a.get("type") == "TutorialNode":
                steps[a["name"]] = [s["type"] for s in a["fields"]["steps"]]
    return [cls for node in nodes for cls in steps[node]]


def autoplay(binary, assets, seed):
    with tempfile.TemporaryDirectory() as data_dir:
        run = subprocess.run([binary, "--autoplay", "--headless", "--frames", str(FRAMES),
                              "--seed", str(seed), "--data-dir", data_dir, "--assets", assets],
                             capture_output=True, text=True, timeout=600)
    check(run.returncode == 0, f"seed {seed}: exit {run.returncode}: {run.stderr[-2000:]}")
    lines = [l for l in run.stdout.splitlines() if l.startswith("autoplay: ")]
    check(not any("stuck" in l for l in lines), f"seed {seed}: stuck: {lines}")
    return [LINE.match(l) for l in lines], lines


def check_run(matches, lines, classes, seed):
    check(all(matches), f"seed {seed}: every line has the progress form: {lines}")
    numbers = [int(m[1]) for m in matches]
    check(numbers[0] == 1 and numbers == sorted(set(numbers)),
          f"seed {seed}: the steps come in order from the first: {numbers}")
    check(numbers[-1] >= REACHED, f"seed {seed}: the autopilot reached step {numbers[-1]}")
    for m in matches:
        n = int(m[1])
        check(int(m[2]) == len(classes) and m[3] == classes[n - 1],
              f"seed {seed}: step {n} is {classes[n - 1]} of {len(classes)}: {m[0]}")
    times = [float(m[4]) for m in matches]
    check(times == sorted(times) and times[-1] > 0, f"seed {seed}: the game time rises: {times}")
    # Steps a node skips inside one call (one that completes in its own begin) print no line.
    return times


def main():
    binary, assets = sys.argv[1:3]
    try:
        classes = step_classes(assets)
        check(len(classes) == 30, f"the town's tutorial has thirty steps: {classes}")
        first, lines = autoplay(binary, assets, 5489)
        times = check_run(first, lines, classes, 5489)
        again, lines_again = autoplay(binary, assets, 5489)
        check(lines_again == lines, f"the same seed plays the same run:\n{lines}\n{lines_again}")
        other, other_lines = autoplay(binary, assets, 77)
        check_run(other, other_lines, classes, 77)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print(f"autoplay: {len(first)} steps reached in {times[-1]:.0f} game seconds, "
          "the same for the same seed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
