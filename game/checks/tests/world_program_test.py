#!/usr/bin/env python3
"""The whole town under the world checker, played headless through the driver.

    world_program_test.py GATHERTON ASSETS_DIR [--minutes N] [--seeds S,S]
                          [--tolerate TEXT]... [--delivery-minutes N] [--agents N]

For each seed (the runs go side by side) the program starts with
`--debug-tools --check-world`, every zone is bought at once (the debug panel's
OpenAll), and the town lives for 30 game minutes while the player stands at
the start; then every helper has the faster configuration its house's second
storey hands over. The checker must see no one inside a building's footprint, no one
off the ground, no non-finite position, no negative counter, no panel off the
screen or over the counters, and no walker stalled longer than its limit.
Every violation is listed; those whose line holds a `--tolerate` text are
listed without failing the test.

Beside them, a drive in the town: the player gets into the wood car, drives
it at its shed and then through the trees west of the street (harvesting them)
to the ground's west edge; each time it stops at it,
outside the footprint and on the ground, and leaving puts the player on the
ground outside every footprint.

With `--agents N` the seeds' runs play a copy of the town with N of every
helper and townsperson (the generator's crowded copy).

And the helpers' deliveries: a copy of the town whose containers
never fill and whose helpers keep their first configuration (no upgrade is
handed over), every zone bought, sampled every game second for
`--delivery-minutes`: each helper delivers within 20 % of its rate per game
minute in DELIVERIES.
"""

import argparse
import json
import math
import shutil
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

FRAME = 1 / 30        # frame time of the runs: two physics steps a frame, half the frames
CHUNK_MINUTES = 5     # game minutes per driver step command
TIMEOUT = 1500        # wall seconds for one run
# Deliveries per game minute of each helper with containers that never fill,
# before any configuration swap (measured on the town as it was built).
DELIVERIES = {"Helpers/FirstHouseHelper": 3.8, "Helpers/StoneLodgeHelper": 2.35,
              "Helpers/FarmerHouseHelper": 2.65}
DELIVERY_TOLERANCE = 0.2


class Failure(Exception):
    pass


def start(binary, assets, data_dir, seed=None, scene="town"):
    """The town under the driver with the world checker; without a seed, the program's
    own seed and frame time."""
    timing = ["--seed", str(seed), "--dt", str(FRAME)] if seed is not None else []
    what = f"seed {seed}" if seed is not None else "drive"
    proc = subprocess.Popen(
        [binary, "--headless", "--scene", scene, "--script", "-", "--data-dir", data_dir,
         "--assets", assets, *timing, "--debug-tools", "--check-world"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(**command):
        proc.stdin.write(json.dumps(command) + "\n")
        proc.stdin.flush()
        line = proc.stdout.readline()
        if not line:
            raise Failure(f"{what}: the program ended at {command}")
        reply = json.loads(line)
        if not reply.get("ok"):
            raise Failure(f"{what}: {command} was refused: {reply}")
        return reply

    return proc, send


def run(binary, assets, seed, minutes, results):
    with tempfile.TemporaryDirectory() as data_dir:
        proc, send = start(binary, assets, data_dir, seed)
        try:
            send(cmd="step", frames=3)
            send(cmd="click", path="HUD/Debug/OpenAll")
            send(cmd="step", frames=3)
            checks = send(cmd="worldChecks")
            if checks["watched"] < 10 or checks["footprints"] < 10:
                raise Failure(f"seed {seed}: the checker watches too little: {checks}")
            frames = int(round(CHUNK_MINUTES * 60 / FRAME))
            for _ in range(int(minutes // CHUNK_MINUTES)):
                send(cmd="step", frames=frames)
            checks = send(cmd="worldChecks")
            live = send(cmd="helpers")["helpers"]
            # Every house's second storey is bought: each helper walks at its faster speed.
            for h in live:
                fields = send(cmd="field", path=h["path"], component="HelperStateMachine",
                              field="helperConfiguration")
                if not str(fields["value"]).startswith("Fast"):
                    raise Failure(f"seed {seed}: {h['path']} kept {fields['value']}")
            send(cmd="quit")
            results[seed] = (checks, sum(1 for h in live if h["active"]))
        except Failure as failure:
            results[seed] = failure
        finally:
            try:
                proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                proc.kill()


class Driven:
    """The driver's replies as the town's walking helpers read them."""

    def __init__(self, send):
        self.send = send

    def ok(self, **command):
        return self.send(**command)

    def step(self, frames):
        return self.send(cmd="step", frames=frames)

    def position(self, path):
        p = self.send(cmd="object", path=path)["position"]
        return p[0], p[2]


def footprints(assets):
    town = json.loads((Path(assets) / "scenes" / "town.json").read_text())
    obstacles = next(o for o in town["objects"] if o["name"] == "Obstacles")
    boxes = []
    for o in obstacles["children"]:
        (x, _, z), size = o["position"], o["components"][0]["fields"]["size"]
        boxes.append((o["name"], x - size[0] / 2, x + size[0] / 2, z - size[2] / 2,
                      z + size[2] / 2))
    ground = next(o for o in town["objects"] if o["name"] == "Ground")
    (gx, _, gz) = ground["position"]
    size = next(c for c in ground["components"] if c["type"] == "NavSurface")["fields"]["size"]
    return boxes, (gx - size[0] / 2, gx + size[0] / 2, gz - size[2] / 2, gz + size[2] / 2)


def drive_run(binary, assets, results):
    """The wood car driven at its shed and at the west edge, from the player's
    seat, at the driver's default frame time."""
    sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "app" / "tests"))
    from town_play import walk_to  # noqa: E402
    boxes, (west, east, south, north) = footprints(assets)

    def inside(x, z, margin=0.0):
        return next((b[0] for b in boxes
                     if b[1] - margin < x < b[2] + margin and b[3] - margin < z < b[4] + margin),
                    None)

    def on_ground(x, z):
        return west <= x <= east and south <= z <= north

    with tempfile.TemporaryDirectory() as data_dir:
        proc, send = start(binary, assets, data_dir)
        game = Driven(send)
        seen = []

        def car():
            return next(c for c in send(cmd="cars")["cars"] if c["path"] == "Cars/WoodCar")

        def wood_held():
            record = send(cmd="record")["record"]
            return next(c["AmountResource"] for c in record["ResourceConfigurations"]
                        if c["ResourceType"] == "Wood")

        def ride(target, name):
            """Gets in, steers at `target` (x, z) for 10 s, leaves; where the car stopped."""
            c = car()
            cx, _, cz = c["position"]
            walk_to(game, (0.0, cz), near=0.5)
            walk_to(game, (cx - 1.5, cz), near=0.4)
            game.step(75)
            if not car()["driven"]:
                raise Failure(f"drive {name}: a second by the car seats the player: {car()}")
            stopped = None
            for _ in range(100):
                x, _, z = car()["position"]
                dx, dz = target[0] - x, target[1] - z
                length = math.hypot(dx, dz) or 1.0
                send(cmd="joystick", x=dx / length, y=dz / length)
                game.step(6)
                stopped = car()["position"]
            send(cmd="joystick", x=0, y=0)
            game.step(2)
            send(cmd="click", path="HUD/LeaveCar")
            game.step(30)
            px, pz = game.position("Player")
            seen.append((name, stopped, (px, pz)))
            if inside(px, pz) or not on_ground(px, pz):
                raise Failure(f"drive {name}: leaving put the player at ({px:.2f}, {pz:.2f})")
            game.step(90)  # the entry's cooldown
            return stopped

        try:
            send(cmd="step", frames=3)
            send(cmd="click", path="HUD/Debug/OpenAll")
            game.step(60)
            shed = next(b for b in boxes if b[0] == "WoodCarShed")
            centre = ((shed[1] + shed[2]) / 2, (shed[3] + shed[4]) / 2)
            x, _, z = ride(centre, "at its shed")
            # Stopped at the wall: outside the footprint, within the car's half length of it.
            if inside(x, z) or not inside(x, z, margin=1.6):
                raise Failure(f"drive at its shed: the car stopped at ({x:.2f}, {z:.2f})")
            # West, through the stage's trees: the wood car drives through them,
            # harvesting on the way, and stops at the edge.
            wood = wood_held()
            x, _, z = ride((west - 50.0, car()["position"][2]), "at the west edge")
            if not (west < x < west + 1.6):
                raise Failure(f"drive at the west edge: the car stopped at x = {x:.2f}")
            if wood_held() <= wood:
                raise Failure("drive at the west edge: the harvester brought no wood on the way")
            checks = send(cmd="worldChecks")
            send(cmd="quit")
            results["drive"] = (seen, checks)
        except Failure as failure:
            results["drive"] = failure
        finally:
            try:
                proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                proc.kill()


def never_full_copy(assets, folder):
    """The assets with the town's containers too large to fill and no helper
    upgrade controllers; the copied scene's path."""
    shutil.copytree(assets, folder)
    path = Path(folder) / "scenes" / "town.json"
    town = json.loads(path.read_text())

    def walk(objects):
        for o in objects:
            if "components" in o:
                o["components"] = [c for c in o["components"]
                                   if c["type"] != "HelperUpgradeController"]
            for c in o.get("components", []):
                if c["type"] == "ResourceContainer":
                    c["fields"]["maxAmount"] = 1000000
            walk(o.get("children", []))

    walk(town["objects"])
    path.write_text(json.dumps(town))
    return str(path)


def deliveries(binary, assets, minutes, results):
    """Deliveries per game minute of each helper, counted as rises of its
    container's amount, sampled every game second."""
    with tempfile.TemporaryDirectory() as scratch:
        copy = str(Path(scratch) / "assets")
        scene = never_full_copy(assets, copy)
        data_dir = str(Path(scratch) / "data")
        Path(data_dir).mkdir()
        proc, send = start(binary, copy, data_dir, 5489, scene)
        try:
            send(cmd="step", frames=3)
            send(cmd="click", path="HUD/Debug/OpenAll")
            last, counts = {}, {}
            per_second = int(round(1 / FRAME))
            for _ in range(int(minutes * 60)):
                send(cmd="step", frames=per_second)
                for h in send(cmd="helpers")["helpers"]:
                    amount = h["container"]["amount"] if h.get("container") else 0
                    if h["path"] in last and amount > last[h["path"]]:
                        counts[h["path"]] = counts.get(h["path"], 0) + 1
                    last[h["path"]] = amount
            send(cmd="quit")
            results["deliveries"] = {p: counts.get(p, 0) / minutes for p in last}
        except Failure as failure:
            results["deliveries"] = failure
        finally:
            try:
                proc.wait(timeout=30)
            except subprocess.TimeoutExpired:
                proc.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--seeds", default="5489,7")
    parser.add_argument("--tolerate", action="append", default=[],
                        help="violations whose line holds this are listed, not failed")
    parser.add_argument("--delivery-minutes", type=float, default=20)
    parser.add_argument("--agents", type=int, default=1,
                        help="play a copy with this many of every helper and townsperson")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    results = {}
    scratch = tempfile.TemporaryDirectory()
    crowd = args.assets
    if args.agents > 1:
        crowd = str(Path(scratch.name) / "assets")
        shutil.copytree(args.assets, crowd)
        subprocess.run([sys.executable, str(Path(args.assets) / "tools" / "make_town.py"),
                        "--agents", str(args.agents), "--scene-only",
                        str(Path(crowd) / "scenes" / "town.json")],
                       check=True, stdout=subprocess.DEVNULL)
    threads = [threading.Thread(target=run, args=(args.binary, crowd, s, args.minutes,
                                                  results)) for s in seeds]
    threads.append(threading.Thread(target=drive_run, args=(args.binary, args.assets, results)))
    if args.delivery_minutes > 0:
        threads.append(threading.Thread(target=deliveries, args=(
            args.binary, args.assets, args.delivery_minutes, results)))
    for t in threads:
        t.start()
    for t in threads:
        t.join(TIMEOUT)
    failed = False
    for seed in seeds:
        r = results.get(seed, Failure(f"seed {seed}: no end within {TIMEOUT} wall seconds"))
        if isinstance(r, Failure):
            print(f"FAIL: {r}", file=sys.stderr)
            failed = True
            continue
        checks, helpers = r
        print(f"seed {seed}: {args.minutes:.0f} game minutes, {checks['watched']} watched, "
              f"{helpers} helpers working, {checks['violations']} violations")
        failing = 0
        for line in checks["lines"]:
            tolerated = any(t in line for t in args.tolerate)
            failing += not tolerated
            print(f"  {line}{'  (tolerated)' if tolerated else ''}")
        if checks["violations"] > len(checks["lines"]) or failing or helpers < 3:
            failed = True
    drive = results.get("drive", Failure("the drive did not end"))
    if isinstance(drive, Failure):
        print(f"FAIL: {drive}", file=sys.stderr)
        failed = True
    else:
        rides, checks = drive
        for name, stopped, player in rides:
            print(f"drive {name}: the car stopped at ({stopped[0]:.2f}, {stopped[2]:.2f}), the "
                  f"player got out at ({player[0]:.2f}, {player[1]:.2f})")
        failing = [l for l in checks["lines"] if not any(t in l for t in args.tolerate)]
        for line in checks["lines"]:
            print(f"  drive: {line}")
        failed = failed or bool(failing)
    if args.delivery_minutes > 0:
        rates = results.get("deliveries", Failure("the deliveries run did not end"))
        if isinstance(rates, Failure):
            print(f"FAIL: {rates}", file=sys.stderr)
            failed = True
        else:
            for path, expected in DELIVERIES.items():
                rate = rates.get(path, 0.0)
                ok = abs(rate - expected) <= DELIVERY_TOLERANCE * expected
                print(f"{path}: {rate:.2f} deliveries per game minute (expected {expected} "
                      f"within {DELIVERY_TOLERANCE:.0%}){'' if ok else '  FAIL'}")
                failed = failed or not ok
    if failed:
        print("FAIL: the town was seen where it must never be (listed above)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
