#!/usr/bin/env python3
"""An autoplay run killed at random moments still finishes, paying no bonus twice.

    autoplay_kill_test.py GATHERTON ASSETS_DIR [SEED]

First the autopilot plays the town from a fresh data directory under the
driver (`{"cmd":"autoplay","on":true}`) for a random number of frames; right
after the driver has reported the live record the program is killed with
SIGKILL: the store holds that record, counters, zones and all (every credit is
saved in its frame). Then `--autoplay` headless goes on from the store and is
killed at random moments; each time it starts again on the same directory, and
the last run plays to the end. The moments are drawn from SEED (printed, so a
failure can be replayed). The tutorial's progress and its bonuses go to the
store in one transaction, so:
- a run after a kill starts where the store says: its first step is the first
  step of the first node the store does not have completed;
- a step of a node stored as completed never begins again, so the bonus of
  its last step is never paid twice;
- the store never loses a node it had completed;
- the last run finishes: exit 0, the stored record says the tutorial is finished.
"""

import json
import random
import re
import signal
import sqlite3
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from autoplay_test import (check_steps, finish, node_steps, start_autoplay,  # noqa: E402
                           stored_record)
from sandbox_test import Failure, Game, check, counters  # noqa: E402

KILLS = 2
DRIVEN = (1000, 30000)  # frames played under the driver before its kill
# Wall seconds into each run; a run goes on where the last one was killed, and a
# whole Debug run takes about ten.
WINDOW = (0.5, 4.0)
BEGINS = re.compile(r"Tutorial step (\w+) begins")


def completed_nodes(data_dir):
    """The nodes the store has completed (the tutorial's own record is plain JSON)."""
    path = Path(data_dir) / "preferences.sqlite3"
    if not path.exists():
        return set()
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        row = db.execute("select value from preferences where key = 'TutorialDataController'"
                         ).fetchone()
    return set(json.loads(row[0])["CompletedNodes"]) if row else set()



def driven_then_killed(binary, assets, data_dir, frames):
    """Plays `frames` frames under the driver, kills the program right after the
    live record's reply, and checks the store holds that record."""
    game = Game(binary, assets, data_dir, scene="town")
    game.ok(cmd="autoplay", on=True)
    game.step(frames)
    live = game.ok(cmd="record")["record"]
    game.proc.kill()
    game.proc.wait(timeout=30)
    stored = stored_record(binary, assets, data_dir)
    check(counters(stored) == counters(live),
          f"after {frames} frames, the store holds {counters(stored)}; the game had "
          f"{counters(live)}")
    check(stored.get("BuyPlayerSaveId") == live.get("BuyPlayerSaveId"),
          f"after {frames} frames, the stored zones {stored.get('BuyPlayerSaveId')} are the "
          f"game's {live.get('BuyPlayerSaveId')}")


def killed_run(binary, assets, data_dir, seed, delay):
    """Starts `--autoplay`, kills it `delay` wall seconds in; its log lines."""
    proc = start_autoplay(binary, assets, data_dir, seed)
    time.sleep(delay)
    proc.send_signal(signal.SIGKILL)
    out, err = proc.communicate(timeout=30)
    return out, err


def no_replay(nodes, stored, paid_after, log, what):
    """No step of a node the store had completed begins in a run's log."""
    begun = set(BEGINS.findall(log))
    for node, steps in nodes:
        if node in stored:
            check(not set(steps) & begun, f"{what}: a step of {node}, stored as completed "
                  f"at kill {paid_after[node]}, began again: {sorted(set(steps) & begun)}")


def main():
    binary, assets = sys.argv[1:3]
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else random.randrange(1 << 30)
    draw = random.Random(seed)
    driven = draw.randrange(*DRIVEN)
    delays = [round(draw.uniform(*WINDOW), 2) for _ in range(KILLS)]
    print(f"autoplay kill test: seed {seed}, killed after {driven} frames under the driver, "
          f"then at {delays} wall seconds into a run")
    nodes = node_steps(assets)
    classes = [cls for _, steps in nodes for cls in steps]
    try:
        with tempfile.TemporaryDirectory() as data_dir:
            driven_then_killed(binary, assets, data_dir, driven)
            stored = completed_nodes(data_dir)  # nodes completed before the run now starting
            # A stored node -> the kill it was stored before.
            paid_after = {node: "under the driver" for node in stored}
            for kill, delay in enumerate(delays):
                _, err = killed_run(binary, assets, data_dir, seed, delay)
                no_replay(nodes, stored, paid_after, err, f"run {kill + 1}")
                now = completed_nodes(data_dir)
                check(stored <= now, f"kill {kill + 1}: stored nodes went missing: "
                      f"{sorted(stored - now)}")
                for node in now - stored:
                    paid_after[node] = f"{kill + 1} of --autoplay"
                stored = now

            # The last run, to the end, from where the store says.
            last = start_autoplay(binary, assets, data_dir, seed)
            lines, err, _out = finish(last, "the run after the kills")
            no_replay(nodes, stored, paid_after, err, "the run after the kills")
            first = next((i for i, (node, _) in enumerate(nodes) if node not in stored), None)
            if first is None:  # finished before the last kill: it only says so
                first_step = None
                check(len(lines) == 1, f"a finished tutorial plays no step again: {lines}")
            else:
                first_step = 1 + sum(len(steps) for _, steps in nodes[:first])
                check_steps(lines, classes, "the run after the kills", first=first_step,
                            last_first=first_step + len(nodes[first][1]))
            record = stored_record(binary, assets, data_dir)
            check(record.get("isTutorialFinish") is True,
                  "the stored record has the tutorial finished after the kills")
    except Failure as failure:
        print(f"FAIL (seed {seed}): {failure}", file=sys.stderr)
        return 1
    print(f"killed {KILLS + 1} times; the store had {len(stored)} of {len(nodes)} nodes at the last "
          f"kill; the last run began at step {first_step or '(none left)'} and finished")
    return 0


if __name__ == "__main__":
    sys.exit(main())
