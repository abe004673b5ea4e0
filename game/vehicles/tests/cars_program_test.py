#!/usr/bin/env python3
"""A harvester car in the real program, played headless through the driver.

    cars_program_test.py GATHERTON ASSETS_DIR

The sandbox scene, copied with a wood car parked beside the nearest tree, is run
from a fresh data directory. The player walks into the car's entry volume and
stands for a second, drives to the tree with the same stick command it walks
with, and the car's harvesting fills the wood counter; leaving puts the car back
at its start pose and the entry volume ignores the player for a second.
"""

import json
import math
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "app" / "tests"))
from sandbox_test import FRAME, Failure, Files, Game, check, nearest  # noqa: E402

CAR = "WoodCar"
ENTRY_RADIUS = 2.0


def car_object(x, z):
    return {"name": CAR, "layer": 8, "position": [x, 0, z], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "mass": 800, "freezeRotation": True}},
        {"type": "BoxCollider", "fields": {"size": [1.6, 1.2, 2.8], "center": [0, 0.6, 0]}},
        {"type": "Animator", "fields": {"controller": "TestCarAnimator"}},
        {"type": "CharacterAttackController", "fields": {
            "isCustomDamage": True, "customDamage": 10, "isCustomDamageType": True,
            "damageType": "Wood", "attachTransform": CAR + "/Harvester", "attackMask": 1024,
            "attackRadius": 2.0}},
        {"type": "CarStateMachine", "fields": {
            "carAnimation": CAR, "button": "HUD/LeaveCar", "characterConfigurations": "TestCarSpeeds",
            "carRb": CAR, "joystick": "HUD/Joystick", "cameraCenter": CAR + "/CameraCenter",
            "characterSitPosition": CAR + "/Seat", "leavePosition": CAR + "/Leave"}},
        {"type": "WheelRotator", "fields": {"FrontWheels": [CAR + "/WheelFL", CAR + "/WheelFR"],
                                            "joystick": "HUD/Joystick", "speed": 1,
                                            "tiltAngleY": 30, "smooth": 120}}],
        "children": [
            {"name": "WheelFL", "position": [-0.8, 0.35, 0.9]},
            {"name": "WheelFR", "position": [0.8, 0.35, 0.9]},
            {"name": "Harvester", "position": [0, 0.6, 1.8]},
            {"name": "Seat", "position": [0, 0.9, -0.2]},
            {"name": "CameraCenter", "position": [0, 1, 0]},
            {"name": "Leave", "position": [-3.5, 0, 0]},
            {"name": "Entry", "layer": 0, "components": [
                {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": ENTRY_RADIUS}},
                {"type": "CarSettingTrigger", "fields": {
                    "carStateMachine": CAR, "images": [CAR + "/Entry/Ring"],
                    "slider": CAR + "/Entry/Ring"}}],
             "children": [{"name": "Ring", "components": [
                 {"type": "Image", "fields": {"type": "Filled"}}]}]}]}


def write_assets(source, target):
    """The assets copied, with the car 8 m behind the player's start (facing +Z) and
    its speeds and clip added. Returns the scene's path and the tree it aims at."""
    shutil.copytree(source, target)
    files = Files(target)
    config_path = Path(target) / "config" / "sandbox.json"
    config = json.loads(config_path.read_text())
    config["assets"].append({"type": "CharacterConfigurations", "name": "TestCarSpeeds",
                             "fields": {"Speed": 250.0, "SpeedRotate": 3.0}})
    config["assets"].append({"type": "AnimatorController", "name": "TestCarAnimator", "fields": {
        "states": [{"name": "Harvest", "length": 0.5, "loop": True,
                    "events": [{"time": 0.25, "function": "Attack"}]}],
        "defaultState": "Harvest"}})
    config_path.write_text(json.dumps(config))
    x, z = 0.0, -8.0
    placed = [p for group in ("Trees", "Stones", "WheatFields") for p in files.placements(group)]
    check(all(math.hypot(px - x, pz - z) > 4 for _, px, pz in placed),
          "a resource stands where the car should park")
    files.scene["objects"].append(car_object(x, z))
    path = Path(target) / "scenes" / "cars_test.json"
    path.write_text(json.dumps(files.scene))
    return path, (x, z), nearest(files.placements("Trees"), x, z)


def car(game):
    cars = game.ok(cmd="cars")["cars"]
    check(len(cars) == 1 and cars[0]["path"] == CAR, f"one car expected: {cars}")
    return cars[0]


def seconds(game, s):
    game.step(int(round(s / FRAME)))


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        scene, (cx, cz), tree = write_assets(assets, Path(tmp) / "assets")
        game = Game(binary, str(Path(tmp) / "assets"), str(Path(tmp) / "data"), str(scene))
        try:
            game.step(2)
            c = car(game)
            check(c["live"] and not c["driven"] and c["state"] == "parked", f"parked: {c}")
            check(c["trigger"] == "cooldown", f"no entry in the car's first second: {c}")
            seconds(game, 0.3)
            check(car(game)["pointer"] is False, "the sandbox has no pointer manager")

            # Walk (the same stick command) into the entry volume and stand a second.
            for _ in range(400):
                px, pz = game.position("Player")
                if math.hypot(px - cx, pz - cz) < ENTRY_RADIUS - 0.5:
                    break
                dx, dz = cx - px, cz - pz
                length = math.hypot(dx, dz)
                game.ok(cmd="joystick", x=dx / length, y=dz / length)
                game.step(2)
            game.ok(cmd="joystick", x=0, y=0)
            seconds(game, 0.1)
            check(car(game)["trigger"] == "filling", f"the ring fills: {car(game)}")
            seconds(game, 1.0)
            c = car(game)
            check(c["driven"], f"a second by the car seats the player: {c}")
            check(game.ok(cmd="object", path="HUD/LeaveCar")["active"], "the leave button shows")
            start = c["start"]

            # Drive towards the tree; the harvest strikes it and the wood comes in.
            wood = game.counter("Wood")
            _, tx, tz = tree
            gained = False
            for _ in range(600):
                c = car(game)
                x, _, z = c["position"]
                dx, dz = tx - x, tz - z
                length = math.hypot(dx, dz)
                if length > 2.5:
                    game.ok(cmd="joystick", x=dx / length, y=dz / length)
                else:
                    game.ok(cmd="joystick", x=0, y=0)
                game.step(3)
                if game.counter("Wood") > wood:
                    gained = True
                    break
            check(gained, f"driving by the tree brought no wood; the car is at {c['position']}")
            check(car(game)["driven"], "still driving")

            # Leave anywhere: the car is back at its start pose, the volume cools down.
            game.ok(cmd="joystick", x=0, y=0)
            game.ok(cmd="click", path="HUD/LeaveCar")
            game.step(1)
            c = car(game)
            check(not c["driven"] and c["state"] == "parked", f"left: {c}")
            check(all(abs(a - b) < 1e-3 for a, b in zip(c["position"], start["position"])),
                  f"back at its start: {c['position']} vs {start['position']}")
            check(abs(c["yaw"] - start["yaw"]) < 1e-2, f"facing as at start: {c}")
            check(c["trigger"] == "cooldown", f"the volume ignores the player: {c}")
            check(not game.ok(cmd="object", path="HUD/LeaveCar")["active"], "the button hides")
            seconds(game, 1.1)
            check(car(game)["trigger"] == "idle", f"the cooldown is over: {car(game)}")
            game.quit()
        except Failure as failure:
            print(f"FAIL: {failure}")
            return 1
        finally:
            if game.proc.poll() is None:
                game.proc.kill()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
