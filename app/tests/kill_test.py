#!/usr/bin/env python3
"""The player's record survives the program being killed while it gathers.

    kill_test.py GATHERTON ASSETS_DIR

The real program plays the sandbox headless through the driver and is killed
with SIGKILL at several moments: during start-up, idle just after a credit,
and inside long steps while pieces fly and are credited. After each kill it
starts again on the same data directory: it must start cleanly (no error line,
the record read, not replaced), and the stored record must hold at least what
the driver reported before the kill, less one credit at most.
"""

import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from sandbox_test import Failure, Files, Game, check, counters, nearest, walk_into_reach  # noqa: E402



def kill(game):
    game.proc.kill()
    game.proc.wait(timeout=30)


def start(binary, assets, data_dir, acknowledged, moment):
    """Starts the program after a kill; checks the start and the stored record."""
    game = Game(binary, assets, data_dir)
    game.step(1)
    errors = game.errors()
    check(errors == [], f"after a kill {moment}, the start logged errors: {errors}")
    reply = game.send(cmd="storedRecord", key="saveKey")
    # Nothing is stored before the first credit.
    check(reply["ok"] or not acknowledged, f"after a kill {moment}, no record is stored: {reply}")
    stored = counters(reply["record"]) if reply["ok"] else {}
    live = counters(game.ok(cmd="record")["record"])
    for kind, amount in acknowledged.items():
        check(stored.get(kind, 0) >= amount - 1,
              f"after a kill {moment}, the store holds {kind} {stored.get(kind)}; "
              f"{amount} was acknowledged")
        check(live.get(kind, 0) >= amount - 1,
              f"after a kill {moment}, the game started with {kind} {live.get(kind)}; "
              f"{amount} was acknowledged")
    return game


def standing_tree(game, files):
    """The nearest tree still standing, as (path, x, z)."""
    px, pz = game.position("Player")
    gone = set()
    trees = files.placements("Trees")
    while True:
        target = nearest(trees, px, pz, skip=gone)
        if game.send(cmd="health", path=target[0])["ok"]:
            return target
        gone.add(target[0])
        check(len(gone) < len(trees), "no tree is left standing")


def gather_until_credit(game, files):
    """Walks to a tree and chops until a counter rises; returns the counters."""
    walk_into_reach(game, standing_tree(game, files))
    before = counters(game.ok(cmd="record")["record"])
    for _ in range(600):
        game.step(5)
        now = counters(game.ok(cmd="record")["record"])
        if now != before:
            return now
    raise Failure(f"no credit in 50 s of chopping; the counters stay {before}")


def run(binary, assets):
    files = Files(assets)
    acknowledged = {}
    with tempfile.TemporaryDirectory() as data_dir:
        # 1. During start-up, before a single reply.
        game = Game(binary, assets, data_dir)
        time.sleep(0.05)
        kill(game)
        game = start(binary, assets, data_dir, acknowledged, "during start-up")

        # 2. Idle, just after the driver reported a credit.
        acknowledged = gather_until_credit(game, files)
        kill(game)
        game = start(binary, assets, data_dir, acknowledged, "just after a credit")

        # 3. Inside a long step (600 frames, over a second of real time) while the tree
        # is chopped and its pieces fly in, at several points: its reply is never read.
        delays = (0.05, 0.2, 0.4, 0.8)
        for delay in delays:
            moment = f"{delay} s into a step"
            acknowledged = gather_until_credit(game, files)
            game.proc.stdin.write('{"cmd":"step","frames":600}\n')
            game.proc.stdin.flush()
            time.sleep(delay)
            kill(game)
            game = start(binary, assets, data_dir, acknowledged, moment)

        # And a last run that ends as it should.
        final = counters(game.ok(cmd="record")["record"])
        game.quit()
        print(f"killed {2 + len(delays)} times; the record went on to {final}")


def main():
    binary, assets = sys.argv[1:3]
    try:
        run(binary, assets)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
