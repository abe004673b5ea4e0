#!/usr/bin/env python3
"""The autopilot in the real program: `--autoplay` headless on the town.

    autoplay_test.py GATHERTON ASSETS_DIR [--tolerate TEXT]...

From a fresh data directory the autopilot plays the whole tutorial and the
town after it: exit 0, no error line, one progress line per step reached (in
order, the game time rising, the counters on each), the closing line with game
time, wall time and their ratio, and the stored record saying the tutorial is
finished.
The same seed gives the same lines; three seeds all finish. The runs go side
by side, with the world checker on: its last line counts no violation (lines
holding a `--tolerate` text are listed without failing the test). Where nothing can be played (the sandbox has no zone to buy and no
tutorial), the autopilot says where it is stuck and why once the settings'
stuck time has passed, and the program exits 5. The step classes come from the scene's tutorial nodes, so the test
follows the generator.
"""

import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from sandbox_test import Failure, Game, check  # noqa: E402

LINE = re.compile(r"autoplay: step (\d+)/(\d+) (\w+) at ([\d.]+) s: "
                  r"wood (-?\d+), money (-?\d+), stone (-?\d+), wheat (-?\d+)$")
CLOSING = re.compile(r"autoplay: tutorial finished at ([\d.]+) game s in ([\d.]+) wall s "
                     r"\(([\d.]+) times real time\): wood -?\d+, money -?\d+, stone -?\d+, "
                     r"wheat -?\d+$")
STUCK = re.compile(r"autoplay: stuck in step 0/0 \(none\) at ([\d.]+) s: (.+); "
                   r"nothing moved on for (\d+) game seconds$")
EXIT_STUCK = 5
SEEDS = (5489, 77, 3)
TIMEOUT = 600  # wall seconds for one run


def node_steps(assets):
    """The tutorial's nodes in play order, each with its step classes, from the town."""
    scene = json.loads((Path(assets) / "scenes" / "town.json").read_text())
    order = []

    def walk(objects):
        for o in objects:
            for c in o.get("components", []):
                if c["type"] == "TutorialSystem":
                    order.extend(c["fields"]["nodes"])
            walk(o.get("children", []))

    walk(scene["objects"])
    steps = {}
    for f in (Path(assets) / "config").glob("*.json"):
        for a in json.loads(f.read_text()).get("assets", []):
            if a.get("type") == "TutorialNode":
                steps[a["name"]] = [s["type"] for s in a["fields"]["steps"]]
    return [(node, steps[node]) for node in order]


def step_classes(assets):
    """The tutorial's step classes in play order."""
    return [cls for _, steps in node_steps(assets) for cls in steps]


def start_autoplay(binary, assets, data_dir, seed, extra=()):
    return subprocess.Popen([binary, "--autoplay", "--headless", "--seed", str(seed),
                             "--data-dir", data_dir, "--assets", assets, *extra],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def finish(proc, what):
    """Waits for an autoplay run; its progress lines, checked to end as a finished run,
    and its log (standard error)."""
    try:
        out, err = proc.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise Failure(f"{what}: no end within {TIMEOUT} wall seconds")
    lines = [l for l in out.splitlines() if l.startswith("autoplay: ")]
    check(proc.returncode == 0,
          f"{what}: exit {proc.returncode}: {lines[-3:]} {err[-1500:]}")
    check(lines and CLOSING.match(lines[-1]), f"{what}: the last line closes the run: {lines[-3:]}")
    errors = [l for l in err.splitlines() if l.startswith(("error:", "fatal:"))]
    check(not errors, f"{what}: the run logged errors: {errors[:5]}")
    return lines, err, out


WORLD_CHECK = "world check: "
WORLD_SUMMARY = re.compile(r"world checks: (\d+) violations?$")


def check_world(out, what, tolerate):
    """The world checker's lines of a run: its summary last, no violation but
    tolerated ones (printed)."""
    lines = out.splitlines()
    check(lines and WORLD_SUMMARY.match(lines[-1]), f"{what}: the last line counts the world "
          f"checker's violations: {lines[-2:]}")
    seen = [l for l in lines if l.startswith(WORLD_CHECK)]
    check(int(WORLD_SUMMARY.match(lines[-1])[1]) == len(seen), f"{what}: {lines[-1]} for {seen}")
    failing = [l for l in seen if not any(t in l for t in tolerate)]
    for l in seen:
        print(f"{what}: {l}{'' if l in failing else '  (tolerated)'}")
    check(not failing, f"{what}: the world checker saw {len(failing)} violations: {failing[:5]}")


def check_steps(lines, classes, what, first=1, last_first=1):
    """The progress lines before the closing one: the steps in order to the last, the
    first of them from `first` to `last_first` (steps that end inside their own
    begin, such as a purchase already made, print no line)."""
    matches = [LINE.match(l) for l in lines[:-1]]
    check(all(matches), f"{what}: every line has the progress form: {lines}")
    numbers = [int(m[1]) for m in matches]
    check(numbers and first <= numbers[0] <= max(first, last_first) and
          numbers == sorted(set(numbers)),
          f"{what}: the steps come in order from step {first}: {numbers}")
    check(numbers[-1] == len(classes), f"{what}: the last step reached is {numbers[-1]}")
    # A step that ends inside its own begin prints no line: at most a few go unseen.
    check(len(numbers) >= len(classes[first - 1:]) - 3, f"{what}: steps unseen: {numbers}")
    for m in matches:
        n = int(m[1])
        check(int(m[2]) == len(classes) and m[3] == classes[n - 1],
              f"{what}: step {n} is {classes[n - 1]} of {len(classes)}: {m[0]}")
    times = [float(m[4]) for m in matches]
    check(times == sorted(times), f"{what}: the game time rises: {times}")
    return matches


def stored_record(binary, assets, data_dir):
    """The player record as stored in `data_dir`, read by the program's driver."""
    game = Game(binary, assets, data_dir, scene="town")
    try:
        return game.ok(cmd="storedRecord", key="saveKey")["record"]
    finally:
        game.send(cmd="quit")
        game.proc.wait(timeout=30)


def check_stuck(binary, assets):
    """The sandbox: the stuck line after the settings' stuck time, exit 5."""
    config = json.loads((Path(assets) / "config" / "autopilot.json").read_text())
    stuck_seconds = config["assets"][0]["fields"]["stuckSeconds"]
    with tempfile.TemporaryDirectory() as data_dir:
        run = subprocess.run([binary, "--autoplay", "--headless", "--scene", "sandbox",
                              "--data-dir", data_dir, "--assets", assets],
                             capture_output=True, text=True, timeout=TIMEOUT)
    lines = [l for l in run.stdout.splitlines() if l.startswith("autoplay: ")]
    check(run.returncode == EXIT_STUCK, f"the sandbox: exit {run.returncode}: {lines}")
    m = STUCK.match(lines[-1]) if lines else None
    check(len(lines) == 1 and m, f"the sandbox: one line saying where it is stuck: {lines}")
    check(abs(float(m[1]) - stuck_seconds) < 1 and int(m[3]) == stuck_seconds,
          f"the sandbox: stuck after {stuck_seconds} game seconds: {m[0]}")
    check("no zone" in m[2], f"the sandbox: why it is stuck: {m[2]}")


def closing(lines):
    m = CLOSING.match(lines[-1])
    return float(m[1]), float(m[2]), float(m[3])


def main():
    binary, assets = sys.argv[1:3]
    rest = sys.argv[3:]
    tolerate = [rest[i + 1] for i in range(len(rest) - 1) if rest[i] == "--tolerate"]
    try:
        classes = step_classes(assets)
        check(len(classes) == 30, f"the town's tutorial has thirty steps: {classes}")
        with tempfile.TemporaryDirectory() as scratch:
            dirs = [str(Path(scratch) / f"run{i}") for i in range(len(SEEDS) + 1)]
            for d in dirs:
                Path(d).mkdir()
            seeds = (*SEEDS, SEEDS[0])  # the first seed twice
            procs = [start_autoplay(binary, assets, d, s, ["--check-world"])
                     for d, s in zip(dirs, seeds)]
            check_stuck(binary, assets)
            finished = [finish(p, f"seed {s}") for p, s in zip(procs, seeds)]
            runs = [lines for lines, _err, _out in finished]
            for (_lines, _err, out), s in zip(finished, seeds):
                check_world(out, f"seed {s}", tolerate)
            for lines, seed, d in zip(runs, seeds, dirs):
                check_steps(lines, classes, f"seed {seed}")
                record = stored_record(binary, assets, d)
                check(record.get("isTutorialFinish") is True,
                      f"seed {seed}: the stored record has the tutorial finished")
            check(runs[0][:-1] == runs[-1][:-1],
                  f"the same seed plays the same run:\n{runs[0]}\n{runs[-1]}")
            check(closing(runs[0])[0] == closing(runs[-1])[0],
                  f"the same seed ends at the same game time: {runs[0][-1]} {runs[-1][-1]}")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    for lines, seed in zip(runs, seeds):
        game_s, wall_s, ratio = closing(lines)
        print(f"autoplay seed {seed}: finished at {game_s:.0f} game s in {wall_s:.1f} wall s "
              f"({ratio:.0f}x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
