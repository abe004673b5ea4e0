#!/usr/bin/env python3
"""Walkers in the whole town never jam: every zone bought (the debug panel's
Open all), the game played headless through the driver, and every helper and
townsperson sampled once a game second.

    town_walkers_test.py GATHERTON ASSETS_DIR [--minutes M] [--seeds S,S]
                         [--copies N] [--max-stall S] [--report FILE]

A walker is stalled while it stays in one walking state (a helper's walks to
its target, its container or its start; a townsperson's walks home, to a visit
or to its idle spot) without getting 0.5 m away from where the stretch began.
The run fails when a stretch passes --max-stall seconds (15), when a helper
delivers nothing or (in a run of 10 game minutes or more) a townsperson never
gets home, or when the game logs an error. The containers are made large enough that no helper waits at a full
one, so the deliveries per game minute per helper are the helpers' own pace;
they are printed per container. --copies N plays the town's crowded copy (N of
every helper and townsperson, written by the town's generator). Every seed
runs in its own process, side by side.
"""

import argparse
import json
import math
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from sandbox_test import Failure, Game, check  # noqa: E402

DEBUG = "HUD/Debug"
PROGRESS = 0.5          # metres that end a stalled stretch
SAMPLE_FRAMES = 60      # one sample a game second
FRAME = 1.0 / 60.0
HELPER_WALKS = {"helperMovementState", "helperMoveToContainer", "moveToStartPosition"}
FOLK_WALKS = {"helperMoveBackHouse", "helperMoveToTargetHouse", "helperMoveToFreeState"}
BIG_CONTAINER = 1000000
HOME_CHECK_MINUTES = 10  # game minutes a run must last to check that everyone got home


class Launched(Game):
    """The game under the driver with the debug tools, on `scene` and `seed`."""

    def __init__(self, binary, assets, data_dir, scene, seed):
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            [binary, "--headless", "--debug-tools", "--scene", scene, "--seed", str(seed),
             "--script", "-", "--data-dir", data_dir, "--assets", assets],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True)


def walk_all(node):
    yield node
    for child in node.get("children", []):
        yield from walk_all(child)


def large_containers(scene_file, out_file):
    """The scene with every container holding BIG_CONTAINER."""
    scene = json.loads(Path(scene_file).read_text())
    for root in scene["objects"]:
        for o in walk_all(root):
            for c in o.get("components", []):
                if c["type"] == "ResourceContainer" and c["fields"].get("resourceType") != "Money":
                    c["fields"]["maxAmount"] = BIG_CONTAINER
    Path(out_file).write_text(json.dumps(scene))


class Stretch:
    """A walker's current stretch in one walking state."""

    def __init__(self):
        self.state, self.at, self.since = None, None, 0.0
        self.longest, self.where = 0.0, None

    def sample(self, state, walking, x, z, now):
        if not walking or state != self.state or math.hypot(x - self.at[0], z - self.at[1]) >= PROGRESS:
            self.state, self.at, self.since = (state if walking else None), (x, z), now
            return
        if now - self.since > self.longest:
            self.longest, self.where = now - self.since, (round(x, 1), round(z, 1), state)


def run_seed(binary, assets, scene, seed, minutes, result):
    with tempfile.TemporaryDirectory() as data:
        game = Launched(binary, assets, data, scene, seed)
        game.step(2)
        game.ok(cmd="click", path=DEBUG + "/OpenAll")
        game.step(1)
        zones = game.ok(cmd="zones")["zones"]
        check(zones and all(z["bought"] for z in zones), f"seed {seed}: not every zone bought")
        stretches, homes, carried, delivered, kinds = {}, {}, {}, {}, {}
        started = time.monotonic()
        samples = int(minutes * 60)
        for i in range(samples):
            game.step(SAMPLE_FRAMES)
            now = (i + 1) * SAMPLE_FRAMES * FRAME
            for h in game.ok(cmd="helpers")["helpers"]:
                if not h["active"]:
                    continue
                x, _, z = h["position"]
                stretches.setdefault(h["path"], Stretch()).sample(
                    h["state"], h["state"] in HELPER_WALKS, x, z, now)
                c = h["container"]
                if c:
                    # A delivery: what it carried is handed over, its stack empties.
                    kinds[c["path"]] = kinds.get(c["path"], set()) | {h["path"]}
                    if carried.get(h["path"], 0) > 0 and h["stack"] == 0:
                        delivered[c["path"]] = delivered.get(c["path"], 0) + 1
                    carried[h["path"]] = h["stack"]
            for n in game.ok(cmd="npcs")["npcs"]:
                if n["state"] is None:
                    continue
                x, _, z = n["position"]
                s = stretches.setdefault(n["path"], Stretch())
                if s.state == "helperMoveBackHouse" and n["state"] == "homeState":
                    homes[n["path"]] = homes.get(n["path"], 0) + 1
                homes.setdefault(n["path"], 0)
                s.sample(n["state"], n["state"] in FOLK_WALKS, x, z, now)
        wall = time.monotonic() - started
        errors = game.errors()
        game.quit()
        result[seed] = {"stretches": stretches, "homes": homes, "delivered": delivered,
                        "helpers": {k: len(v) for k, v in kinds.items()}, "wall": wall,
                        "errors": errors, "minutes": minutes}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("--minutes", type=float, default=30.0)
    parser.add_argument("--seeds", default="5489,7")
    parser.add_argument("--copies", type=int, default=1)
    parser.add_argument("--max-stall", type=float, default=15.0)
    parser.add_argument("--report")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    try:
        with tempfile.TemporaryDirectory() as work:
            source = Path(args.assets) / "scenes" / "town.json"
            if args.copies != 1:
                source = Path(work) / "copy.json"
                subprocess.run([sys.executable, str(Path(args.assets) / "tools" / "make_town.py"),
                                "--agents", str(args.copies), "--scene-only", str(source)],
                               check=True, stdout=subprocess.DEVNULL)
            scene = str(Path(work) / "walkers.json")
            large_containers(source, scene)
            result, failures = {}, []

            def one(seed):
                try:
                    run_seed(args.binary, args.assets, scene, seed, args.minutes, result)
                except Exception as e:  # reported below, with the other seeds' figures
                    failures.append(f"seed {seed}: {e}")

            threads = [threading.Thread(target=one, args=(s,)) for s in seeds]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            report = {}
            for seed in seeds:
                if seed not in result:
                    continue
                r = result[seed]
                worst = max(r["stretches"].items(), key=lambda kv: kv[1].longest)
                over = sorted((p, round(s.longest, 1), s.where) for p, s in r["stretches"].items()
                              if s.longest > args.max_stall)
                per_kind = {}
                for box, amount in r["delivered"].items():
                    per_kind[box] = round(amount / r["minutes"] / r["helpers"][box], 2)
                never_home = [p for p, n in r["homes"].items() if n == 0]
                idle = [b for b in r["helpers"] if r["delivered"].get(b, 0) == 0]
                report[seed] = {"walkers": len(r["stretches"]),
                                "longest_stall_s": round(worst[1].longest, 1),
                                "longest_at": [worst[0], worst[1].where],
                                "over_limit": over, "per_helper_per_minute": per_kind,
                                "wall_s": round(r["wall"], 1)}
                print(f"seed {seed}: {json.dumps(report[seed])}")
                if over:
                    failures.append(f"seed {seed}: {len(over)} walkers stalled over "
                                    f"{args.max_stall} s: {over[:5]}")
                # A walk along the whole street takes minutes: only a long run
                # sees everyone home.
                if never_home and args.minutes >= HOME_CHECK_MINUTES:
                    failures.append(f"seed {seed}: never got home: {never_home[:5]}")
                if idle:
                    failures.append(f"seed {seed}: containers never filled: {idle}")
                if r["errors"]:
                    failures.append(f"seed {seed}: errors {r['errors'][:3]}")
            if args.report:
                Path(args.report).write_text(json.dumps(report, indent=1))
            if failures:
                raise Failure("; ".join(failures))
    except Failure as e:
        print(f"FAIL: {e}")
        return 1
    print("town_walkers_test: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
