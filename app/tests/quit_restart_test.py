#!/usr/bin/env python3
"""Quit or kill the town at many moments of whole autopilot runs; every start
goes on from the store alone and nothing is asked, paid or reported twice.

    quit_restart_test.py GATHERTON ASSETS_DIR [--jobs N] [--only SEED:MOMENT]

For each of two seeds the autopilot plays the town from a fresh data
directory and is stopped at one moment (each moment its own directory, the
moments run side by side in a pool of processes):
- `quit`: under the driver (`{"cmd":"autoplay","on":true}`), stepped some
  frames, then the driver's `quit`;
- `kill`: the same, then SIGKILL instead of the quit;
- `line`: `--autoplay` killing itself right after its n-th outbox line
  (GATHERTON_KILL_AFTER_LINES), the window where a report is in the file;
- `commit`: right after its n-th call was committed, before its line is
  written (GATHERTON_KILL_AFTER_COMMITS), the window where a report is only in
  the store.
Then `--autoplay` starts again on the same directory and plays to the end. For
every moment:
- the run finishes: exit 0, no error line, the stored record has the tutorial
  finished;
- analytics.jsonl holds every tutorial report exactly once (the first-launch
  pair, the 21 steps, the completion), and its sequence numbers rise;
- no bought zone is lost, no reward paid twice (each quest number once in the
  record; no step of a node stored as complete begins again, so no bonus);
- the autopilot is back at the step that was live at the stop within 100 game
  seconds of the restart.
It prints a table of moment, step and game seconds to get back.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from autoplay_test import LINE, finish, node_steps, stored_record  # noqa: E402
from autoplay_kill_test import completed_nodes  # noqa: E402
from sandbox_test import Failure, Game, check  # noqa: E402

SEEDS = (5489, 77)
BACK_WITHIN = 100.0  # game seconds from the restart to the step live at the stop
# The moments of one seed: (how, n). Frames for `quit` and `kill` (at 60 per
# second, spread over a run of about a thousand game seconds); for the hooks,
# the line or commit number, chosen where a fresh run writes a tutorial report
# (line 6 is the first-launch event, 8 the first step's report, 84 the
# completion), so the kill lands between the report's commit and its line, or
# right after its line.
# clang-format off
STOPS = [("quit", f) for f in (400, 2500, 6000, 11000, 16000, 21000, 27000, 33000, 40000, 47000)] + \
        [("kill", f) for f in (1500, 9000, 24000, 37000)]
HOOKS = {5489: [("line", 7), ("line", 30), ("line", 58), ("commit", 6), ("commit", 24), ("commit", 69)],
         77: [("line", 12), ("line", 47), ("line", 79), ("commit", 8), ("commit", 51), ("commit", 84)]}
# clang-format on
REPORT = re.compile(r"^(tutorial_step\d+_\w+|first_game_launch|tutorial_started |tutorial_completed)$")
BEGINS = re.compile(r"Tutorial step (\w+) begins")
PAID = re.compile(r"Quest (\w+): reward paid")
STEP_REPORTS = 21
TIMEOUT = 600


def driven(binary, assets, data_dir, seed, frames, how):
    """Plays `frames` frames under the driver, then quits or kills; the live step
    and the bought zones at that moment."""
    err = tempfile.TemporaryFile()
    proc = subprocess.Popen([binary, "--headless", "--scene", "town", "--script", "-",
                             "--seed", str(seed), "--data-dir", data_dir, "--assets", assets],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err, text=True)

    def ask(**command):
        proc.stdin.write(json.dumps(command) + "\n")
        proc.stdin.flush()
        line = proc.stdout.readline()
        if not line:
            err.seek(0)
            raise Failure(f"the program ended at {command}: {err.read().decode()[-1500:]}")
        reply = json.loads(line)
        check(reply["ok"], f"{command} was refused: {reply}")
        return reply

    ask(cmd="autoplay", on=True)
    ask(cmd="step", frames=frames)
    step = ask(cmd="tutorial").get("step")
    zones = ask(cmd="record")["record"]["BuyPlayerSaveId"]
    log = ask(cmd="log", since=0)["lines"]
    errors = [l["text"] for l in log if l["level"] in ("error", "fatal")]
    check(not errors, f"the run before the stop logged errors: {errors[:5]}")
    paid = PAID.findall("\n".join(l["text"] for l in log))
    if how == "quit":
        proc.stdin.write(json.dumps({"cmd": "quit"}) + "\n")
        proc.stdin.flush()
        check(proc.wait(timeout=60) == 0, "the quit exits 0")
    else:
        proc.send_signal(signal.SIGKILL)
        proc.wait(timeout=60)
    return step, zones, paid


def hooked(binary, assets, data_dir, seed, how, n):
    """`--autoplay` that kills itself at its n-th outbox line or commit; the step
    live then (the last begun in its log) and the stored zones."""
    env = dict(os.environ)
    env["GATHERTON_KILL_AFTER_LINES" if how == "line" else "GATHERTON_KILL_AFTER_COMMITS"] = str(n)
    run = subprocess.run([binary, "--autoplay", "--headless", "--seed", str(seed), "--data-dir",
                          data_dir, "--assets", assets], env=env, capture_output=True, text=True,
                         timeout=TIMEOUT)
    check(run.returncode == -signal.SIGKILL, f"{how} {n}: the hook killed the run "
          f"(exit {run.returncode}): {run.stderr[-800:]}")
    errors = [l for l in run.stderr.splitlines() if l.startswith(("error:", "fatal:"))]
    check(not errors, f"the run before the stop logged errors: {errors[:5]}")
    begun = BEGINS.findall(run.stderr)
    zones = stored_zones(binary, assets, data_dir)
    return (begun[-1] if begun else None), zones, PAID.findall(run.stderr)


def stored_zones(binary, assets, data_dir):
    """The bought zones of the stored record; none when no record is stored yet
    (a kill before the first save)."""
    game = Game(binary, assets, data_dir, scene="town")
    try:
        reply = game.send(cmd="storedRecord", key="saveKey")
        return (reply.get("record") or {}).get("BuyPlayerSaveId") or [] if reply["ok"] else []
    finally:
        game.send(cmd="quit")
        game.proc.wait(timeout=30)


def reports(data_dir):
    """The outbox's lines: (seq, name of each custom event)."""
    path = Path(data_dir) / "analytics.jsonl"
    lines = [json.loads(l) for l in path.read_text().splitlines()] if path.exists() else []
    return [(l.get("seq"), l["name"] if l["call"] == "customEvent" else None) for l in lines]


def moment(args):
    binary, assets, seed, how, n = args
    nodes = node_steps(assets)
    classes = [c for _, steps in nodes for c in steps]
    what = f"seed {seed}, {how} {n}"
    with tempfile.TemporaryDirectory() as data_dir:
        if how in ("quit", "kill"):
            step, zones, paid_before = driven(binary, assets, data_dir, seed, n, how)
        else:
            step, zones, paid_before = hooked(binary, assets, data_dir, seed, how, n)
        stored = completed_nodes(data_dir)
        proc = subprocess.Popen([binary, "--autoplay", "--headless", "--seed", str(seed),
                                 "--data-dir", data_dir, "--assets", assets],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        lines, err, _out = finish(proc, f"{what}: the run after the stop")
        record = stored_record(binary, assets, data_dir)
        check(record.get("isTutorialFinish") is True, f"{what}: the tutorial is finished")
        final = record.get("BuyPlayerSaveId") or []
        lost = [z for z in zones if z not in final]
        check(not lost, f"{what}: bought zones lost: {lost}")
        # Every stop lands outside a store transaction (between frames, or at an
        # outbox write, which follows a commit): a payment logged before it was kept.
        paid_after = PAID.findall(err)
        twice = sorted({q for q in paid_before + paid_after
                        if (paid_before + paid_after).count(q) > 1})
        check(not twice, f"{what}: quest rewards paid twice: {twice}")
        begun = set(BEGINS.findall(err))
        for node, steps in nodes:
            again = sorted(set(steps) & begun) if node in stored else []
            check(not again, f"{what}: {node} was stored as complete, yet {again} began again "
                  "(its bonus would be paid twice)")
        sent = reports(data_dir)
        seqs = [s for s, _ in sent]
        check(all(isinstance(s, int) for s in seqs) and seqs == sorted(set(seqs)),
              f"{what}: the outbox's sequence numbers rise: {seqs[:10]}...")
        names = [name for _, name in sent if name and REPORT.match(name)]
        twice = sorted({x for x in names if names.count(x) > 1})
        check(not twice, f"{what}: reported more than once: {twice}")
        steps_sent = [x for x in names if x.startswith("tutorial_step")]
        check(len(steps_sent) == STEP_REPORTS and {"first_game_launch", "tutorial_started ",
                                                   "tutorial_completed"} <= set(names),
              f"{what}: every tutorial report is in the outbox: {sorted(set(names))}")
        # Back at the step live at the stop: the first progress line at it or past it.
        live = classes.index(step) + 1 if step in classes else 1
        back = None
        for line in lines[:-1]:
            m = LINE.match(line)
            if m and int(m[1]) >= live:
                back = float(m[4])
                break
        if back is None:  # the live step ends inside its begin: the run's end
            back = float(re.search(r"finished at ([\d.]+)", lines[-1])[1])
        check(back <= BACK_WITHIN, f"{what}: back at step {live} ({step}) only after {back} "
              "game seconds")
        return seed, how, n, live, step, back


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 2))
    parser.add_argument("--only", help="SEED:HOW:N, one moment")
    parser.add_argument("--every", type=int, default=1,
                        help="every N-th moment only (the list interleaves quits, kills and "
                             "hooks, so every third still has each kind of both seeds)")
    args = parser.parse_args()
    work = [(args.binary, args.assets, seed, how, n) for seed in SEEDS
            for how, n in STOPS + HOOKS[seed]][::max(1, args.every)]
    if args.only:
        seed, how, n = args.only.split(":")
        work = [(args.binary, args.assets, int(seed), how, int(n))]
    started = time.monotonic()
    failures = []
    rows = []
    with ProcessPoolExecutor(max_workers=args.jobs) as pool:
        futures = [(w, pool.submit(moment, w)) for w in work]
        for w, future in futures:
            try:
                rows.append(future.result())
            except Failure as failure:
                failures.append(f"seed {w[2]}, {w[3]} {w[4]}: {failure}")
    print(f"{'seed':<6}{'moment':<14}{'step':<36}back (game s)")
    for seed, how, n, live, step, back in rows:
        print(f"{seed:<6}{f'{how} {n}':<14}{f'{live} {step}':<36}{back:.1f}")
    print(f"{len(work)} moments, {len(failures)} failed, {time.monotonic() - started:.0f} wall s "
          f"with {args.jobs} jobs")
    for f in failures:
        print(f"FAIL {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
