#!/usr/bin/env python3
"""The autopilot plays the tutorial in a window (run under xvfb-run), with a
screenshot at the beginning of each step.

    autoplay_window_test.py GATHERTON ASSETS_DIR SHOTS_DIR

The frames between two steps' beginnings are not drawn (the driver's `draw`
command), so the whole tutorial takes little more than a headless run; each
step's first polled frame is drawn and written to SHOTS_DIR/step-NN-Class.png.
At each beginning:
- the player stands in the lower half of the screen;
- the guiding arrow's target, when it has one, is on the screen and under
  none of the HUD's panels (the quest panel, the counters), or its edge-of-screen
  pointer is shown, outside the panels (a target under a panel counts as off the
  screen);
- nothing covers the counters (an element still moving, the quest panel in its
  flight or shake, is judged where it comes to rest), and the quest panel covers
  neither the player nor the arrow's target.
"""

import json
import math
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from hud_window_test import ELEMENTS, overlap
from sandbox_test import Failure, check

SIZE = (720, 1280)
FIELD_OF_VIEW = 50.0  # degrees, vertical, at the design's portrait aspect
CHEST = 0.9           # metres above the player's feet
CHUNK = 20            # frames between two looks at the log
WALL_LIMIT = 400      # seconds
PANELS = ("HUD/QuestPanel", "HUD/Counters")  # what the HUD draws over the world
STEP_LINE = re.compile(r"autoplay: step (\d+)/\d+ (\w+) at ")


def rotate(q, v):
    """The quaternion q = (x, y, z, w) applied to v."""
    x, y, z, w = q
    ux, uy, uz = v
    # t = 2 * cross(q.xyz, v); v' = v + w t + cross(q.xyz, t)
    tx, ty, tz = 2 * (y * uz - z * uy), 2 * (z * ux - x * uz), 2 * (x * uy - y * ux)
    return (ux + w * tx + (y * tz - z * ty), uy + w * ty + (z * tx - x * tz),
            uz + w * tz + (x * ty - y * tx))


def project(camera, point):
    """Screen pixels (origin bottom-left) of a world point, and whether it lies
    in front of the camera."""
    eye, q = camera["position"], camera["rotation"]
    forward, up = rotate(q, (0, 0, 1)), rotate(q, (0, 1, 0))
    right = (up[1] * forward[2] - up[2] * forward[1], up[2] * forward[0] - up[0] * forward[2],
             up[0] * forward[1] - up[1] * forward[0])
    d = [p - e for p, e in zip(point, eye)]
    depth = sum(a * b for a, b in zip(d, forward))
    if depth <= 0.1:
        return None
    t = math.tan(math.radians(FIELD_OF_VIEW) / 2)
    aspect = SIZE[0] / SIZE[1]
    x = sum(a * b for a, b in zip(d, right)) / depth / (t * aspect)
    y = sum(a * b for a, b in zip(d, up)) / depth / t
    return ((x + 1) / 2 * SIZE[0], (y + 1) / 2 * SIZE[1])


def inside(point, rect, margin=0.0):
    x, y, w, h = rect
    return x - margin <= point[0] <= x + w + margin and y - margin <= point[1] <= y + h + margin


class Run:
    def __init__(self, binary, assets, data_dir):
        # Read through a handle of its own: the program's one shares no offset with it.
        log = Path(data_dir) / "stderr.txt"
        self.err = open(log, "ab")
        self.log = open(log, "rb")
        self.proc = subprocess.Popen(
            [binary, "--window", f"{SIZE[0]}x{SIZE[1]}", "--script", "-", "--data-dir", data_dir,
             "--assets", assets], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=self.err, text=True)

    def ok(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            self.log.seek(0)
            raise Failure(f"the program ended at {command}: {self.log.read().decode()[-1500:]}")
        reply = json.loads(line)
        check(reply["ok"], f"{command} was refused: {reply}")
        return reply

    def quit(self):
        self.ok(cmd="quit")
        self.proc.wait(timeout=30)


def look(run, shots, number, step):
    """The checks at a step's beginning; returns the problems found."""
    shot = str(Path(shots) / f"step-{number:02d}-{step}.png")
    run.ok(cmd="screenshot", file=shot)
    hud = {e["path"]: e for e in run.ok(cmd="hud", paths=ELEMENTS)["elements"]}
    # An element in flight or shaking (the quest panel's feedback) is judged where it
    # rests: one frame later, whatever was drawn elsewhere is still moving.
    run.ok(cmd="step", frames=1)
    later = {e["path"]: e for e in run.ok(cmd="hud", paths=ELEMENTS)["elements"]}
    moving = {p for p, e in hud.items() if e["rect"] and later[p]["rect"] and
              any(abs(a - b) > 1.0 for a, b in zip(e["rect"], later[p]["rect"]))}
    camera = run.ok(cmd="object", path="Main Camera")
    # Seated in a car the player's object hangs under the car: found by its marker.
    player_path = run.ok(cmd="find", component="CharacterTrigger")["paths"][0]
    player = run.ok(cmd="object", path=player_path)["position"]
    arrow = run.ok(cmd="arrow")["arrow"]
    icons = run.ok(cmd="pointers")["icons"]
    problems = []
    seen = project(camera, [player[0], player[1] + CHEST, player[2]])
    if not seen or not (0 <= seen[0] <= SIZE[0] and 0 <= seen[1] <= SIZE[1] / 2):
        problems.append(f"the player is not in the lower half: {seen}")
    quest = hud["HUD/QuestPanel"]
    if quest["shown"] and seen and inside(seen, quest["rect"]):
        problems.append("the quest panel covers the player")
    notes = []
    if arrow and arrow.get("shown") and arrow.get("target"):
        target = project(camera, arrow["target"])
        on_screen = target and 0 <= target[0] <= SIZE[0] and 0 <= target[1] <= SIZE[1]
        # What points the way to a target off the screen or under a panel: the
        # target's own edge pointer, itself clear of the panels.
        panels = [hud[p]["rect"] for p in PANELS if hud[p]["shown"] and p not in moving]
        pointer = [i for i in icons if i["type"] == "GuideTarget" and i["shown"]]
        for i in pointer:
            if any(inside(i["position"], r) for r in panels):
                problems.append(f"the arrow target's pointer at {i['position']} lies under a panel")
        under = [p for p in PANELS if on_screen and hud[p]["shown"] and p not in moving and
                 inside(target, hud[p]["rect"])]
        if under:
            notes.append(f"{' and '.join(under)} cover the arrow's target {arrow['target']}")
        if (not on_screen or under) and not pointer:
            problems.append(f"the arrow's target {arrow['target']} is "
                            f"{'under ' + under[0] if under else 'off the screen'} "
                            f"({target}) and nothing points to it")
    counters = hud["HUD/Counters"]
    if counters["shown"]:
        for path, e in hud.items():
            if (path != "HUD/Counters" and path not in moving and e["shown"] and
                    overlap(e["rect"], counters["rect"])):
                problems.append(f"{path} covers the counters")
    return problems, notes


def main():
    binary, assets, shots = sys.argv[1], sys.argv[2], sys.argv[3]
    Path(shots).mkdir(parents=True, exist_ok=True)
    for old in Path(shots).glob("step-*.png"):
        old.unlink()
    nodes = json.loads((Path(assets) / "config" / "town.json").read_text())["assets"]
    total = sum(len(a["fields"]["steps"]) for a in nodes if a["type"] == "TutorialNode")
    data = tempfile.mkdtemp(prefix="autoplay-window-")
    run = Run(binary, assets, data)
    failures, notes, seen, started, last = [], [], [], time.monotonic(), 0
    try:
        run.ok(cmd="draw", on=False)
        run.ok(cmd="autoplay", on=True)
        read = 0  # bytes of the program's log looked at
        while last < total and time.monotonic() - started < WALL_LIMIT:
            # The autopilot's progress lines name each step as it begins; steps begun
            # since the last look share the picture of this frame.
            run.log.seek(read)
            raw = run.log.read()
            complete = raw[:raw.rfind(b"\n") + 1]  # whole lines only, counted in bytes
            read += len(complete)
            for number, step in STEP_LINE.findall(complete.decode(errors="replace")):
                seen.append(step)
                last = max(last, int(number))
                problems, step_notes = look(run, shots, int(number), step)
                notes += [f"step {number} {step}: {n}" for n in step_notes]
                failures += [f"step {number} {step}: {p}" for p in problems]
                print(f"step {int(number):2d}/{total} {step} ({time.monotonic() - started:.0f} s): "
                      f"{'; '.join(problems + step_notes) if problems or step_notes else 'ok'}")
            if last >= total:
                break
            run.ok(cmd="step", frames=CHUNK)
    except Failure as e:
        failures.append(str(e))
    finally:
        run.quit()
        shutil.rmtree(data, ignore_errors=True)
    if last < total:
        failures.append(f"{last} of {total} steps begun within {WALL_LIMIT} s")
    # A target under a panel with something pointing to it is told, not failed.
    for n in notes:
        print("NOTE:", n)
    for f in failures:
        print("FAILED:", f)
    print(f"autoplay in a window: {len(seen)} steps in {time.monotonic() - started:.0f} s, "
          f"pictures in {shots}")
    failed = len({f.split(':')[0] for f in failures})
    print(f"{len(seen) - failed if len(seen) >= failed else 0} passed, {failed} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
