"""Playing the town through the driver as a player would: the tutorial's
read-outs, walking around the buildings, gathering what a price asks for and
buying zones by standing in them. Shared by the town's tutorial tests.

Everything is read from the scene or asked of the driver: where things stand,
what they cost, what a resource gives. Only buttons the player sees (shown and
interactable) are pressed, and nothing but `step` is used to pass time.
"""

import json
import math
from pathlib import Path

from sandbox_test import FRAME, Failure, check, counters
from town_test import CLAIM, PANEL, active, box, break_resource, exists

CONFIG = "TutorialConfigurations"
LEAVE_CAR = "HUD/LeaveCar"


def tutorial(game):
    return game.ok(cmd="tutorial")


def wait_for(game, what, until, seconds, frames=10):
    for _ in range(max(1, int(seconds * 60 / frames))):
        if until():
            return
        game.step(frames)
    if until():
        return
    raise Failure(f"{what} within {seconds} s: {tutorial(game)}")


def outbox(data_dir):
    path = Path(data_dir) / "analytics.jsonl"
    return [json.loads(line).get("name") for line in path.read_text().splitlines()]


def near(a, b, metres):
    return math.dist(a, b) < metres


WALK_SPEED = 3.0  # metres per second the player walks at least (it is a little faster)


def walk_to(game, target, until=None, seconds=60.0, near=0.3):
    """Steers towards the world point `target` (x, z) until `until()` holds or,
    without one, until the player stands within `near` of it; with `until`, the
    player stands still on the point until it holds. Long ways are walked in
    long strides of frames (never more than half the way left), so a walk
    across the town costs few driver round trips."""
    x, z = target
    frames, held_stick = 0, None
    while frames * FRAME < seconds:
        px, pz = game.position("Player")
        dx, dz = x - px, z - pz
        length = math.hypot(dx, dz)
        if until and until() or not until and length < near:
            game.ok(cmd="joystick", x=0, y=0)
            return
        if length < near:
            stick, stride = (0.0, 0.0), 6  # standing on the point: wait for `until`
        else:
            stick = (round(dx / length, 2), round(dz / length, 2))
            stride = max(2, min(30, int(length / 2 / (WALK_SPEED * FRAME))))
        if stick != held_stick:
            game.ok(cmd="joystick", x=stick[0], y=stick[1])
            held_stick = stick
        game.step(stride)
        frames += stride
    raise Failure(f"never reached {target}: the player stands at {game.position('Player')}")


def press(game, path):
    """Clicks a button the player sees: shown, and its button interactable."""
    check(active(game, path), f"{path} is not shown")
    check(game.ok(cmd="field", path=path, component="Button", field="interactable")["value"],
          f"{path} cannot be pressed")
    game.ok(cmd="click", path=path)


def zones(game):
    return {z["id"]: z for z in game.ok(cmd="zones")["zones"]}


def zone_at(game, path):
    return next(z for z in game.ok(cmd="zones")["zones"] if z["path"] == path)


def held(game):
    return counters(game.ok(cmd="record")["record"])


class Streets:
    """Walks between two points of the town around its buildings: the street
    along x = 0 is clear, and so is a lane around every building's footprint."""

    MARGIN = 1.2  # metres kept off a footprint

    def __init__(self, town):
        self.boxes = []
        for o in town.object("Obstacles")["children"]:
            (x, _, z), size = o["position"], o["components"][0]["fields"]["size"]
            self.boxes.append((x - size[0] / 2, x + size[0] / 2, z - size[2] / 2,
                               z + size[2] / 2))

    def blocked(self, a, b):
        """The first footprint the straight way from a to b crosses, or None."""
        m = self.MARGIN / 2
        for box_ in self.boxes:
            x0, x1, z0, z1 = box_[0] - m, box_[1] + m, box_[2] - m, box_[3] + m
            for i in range(1, 40):
                t = i / 40
                x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
                if x0 < x < x1 and z0 < z < z1:
                    return box_
        return None

    def route(self, a, b, depth=0):
        """Way points from a to b (b last): round the end of a footprint in the
        way that makes the shorter detour, each leg routed again."""
        box_ = self.blocked(a, b)
        if not box_ or depth > 3:
            return [b]
        z0, z1 = box_[2] - self.MARGIN, box_[3] + self.MARGIN
        side = min((z0, z1), key=lambda s: abs(a[1] - s) + abs(b[1] - s))
        p1, p2 = (a[0], side), (b[0], side)
        return (self.route(a, p1, depth + 1) + self.route(p1, p2, depth + 1) +
                self.route(p2, b, depth + 1))

    def walk(self, game, target, **kw):
        here = game.position("Player")
        points = self.route(here, target)[:-1]
        if abs(here[1] - target[1]) > 6.0:  # a long way: along the street, clear of everything
            points = [(0.0, here[1])] + self.route((0.0, here[1]), (0.0, target[1])) + \
                self.route((0.0, target[1]), target)[:-1]
        for point in points:
            walk_to(game, point, near=0.6)
        walk_to(game, target, **kw)


class Player:
    """The player of one run: walks, gathers and buys."""

    def __init__(self, game, town):
        self.game = game
        self.town = town
        self.streets = Streets(town)
        self.kinds = {}  # resource path -> the counter it fills

    def walk(self, target, **kw):
        self.streets.walk(self.game, target, **kw)

    def kind(self, path):
        if path not in self.kinds:
            self.kinds[path] = self.game.ok(cmd="field", path=path, component="AttackTarget",
                                            field="AttackType")["value"]
        return self.kinds[path]

    def fell(self, path):
        """Walks to a resource and breaks it."""
        self.walk(self.game.position(path), near=2.5)
        break_resource(self.game, path)

    def standing(self, kind):
        """Live resources giving `kind`, nearest first."""
        here = self.game.position("Player")
        paths = [p for p in self.game.ok(cmd="find", component="ResourceDamageable")["paths"]
                 if self.kind(p) == kind]
        return sorted(paths, key=lambda p: math.dist(here, self.game.position(p)))

    def claimable(self, kind):
        return [b for b in self.game.ok(cmd="containers")["containers"]
                if b["type"] == kind and b["amount"] > 0]

    def claim(self, path):
        x, z = self.game.position(path)
        self.walk((x, z), until=lambda: box(self.game, path)["panel"], seconds=60)
        press(self.game, CLAIM + "/Claim")
        self.game.step(90)  # the pieces fly in

    def collect_money(self):
        """Picks up the stacks lying at the money houses, the richest first;
        waits for the rings when none lies."""
        lying = [g for g in self.game.ok(cmd="money")["generators"] if g["running"]]
        check(lying, "no money house stands to earn money from")
        best = max(lying, key=lambda g: g["lying"])
        if best["lying"] == 0:
            self.game.step(120)
            return
        path = best["path"]
        drop = self.game.position(path + "/MoneyDrop")
        self.walk(drop, until=lambda: self.money_lying(path) == 0, seconds=30)
        self.game.step(60)

    def money_lying(self, path):
        return next(g for g in self.game.ok(cmd="money")["generators"]
                    if g["path"] == path)["lying"]

    def gather(self, kind, amount):
        """Gathers until the counter of `kind` holds `amount`."""
        for _ in range(200):
            if held(self.game).get(kind, 0) >= amount:
                return
            boxes = self.claimable(kind)
            if boxes and boxes[0]["amount"] >= 10:
                self.claim(boxes[0]["path"])
            elif kind == "Money":
                self.collect_money()
            else:
                found = self.standing(kind)
                if found:
                    self.fell(found[0])
                elif boxes:
                    self.claim(boxes[0]["path"])
                else:
                    self.game.step(300)  # the cleared groups grow back
        raise Failure(f"could not gather {amount} {kind}: {held(self.game)}")

    def afford(self, price):
        for _ in range(10):
            short = [(r, a) for r, a in ((p["ResourceType"], p["AmountResource"]) for p in price)
                     if held(self.game).get(r, 0) < a]
            if not short:
                return
            for kind, amount in short:
                self.gather(kind, amount)
        raise Failure(f"could not afford {price}: {held(self.game)}")

    def buy(self, zone_path):
        """Pays for the zone on `zone_path` (a `<plot>/Zone` object) by standing
        in it and pressing the panel's buy button."""
        zone = zone_at(self.game, zone_path)
        check(not zone["bought"], f"{zone_path} is bought already")
        self.afford(zone["price"])
        check(active(self.game, zone_path), f"{zone_path} is not shown")
        self.walk(self.game.position(zone_path), until=lambda: active(self.game, PANEL),
                  seconds=60)
        press(self.game, PANEL + "/Buy")
        self.game.step(30)  # the building grows in
        check(zone_at(self.game, zone_path)["bought"], f"{zone_path} was not bought")

    def clear(self, zone):
        """Breaks every resource a tutorial zone still watches."""
        for path in self.town.fields(zone, "TutorialZone")["resourceDamageables"]:
            if exists(self.game, path):
                self.fell(path)

    def board(self, car):
        """Walks into the car's entry and stands there until the player sits in
        it. Entry is ignored in the car's first second (and a second after a
        ride); a player who came in then steps out and in again."""
        spot = self.game.position(car)
        for _ in range(3):
            here = self.game.position("Player")
            self.walk(spot, until=lambda: math.dist(self.game.position("Player"), spot) < 1.8
                      or self.car(car)["driven"], seconds=60)
            for _ in range(20):
                if self.car(car)["driven"]:
                    return
                self.game.step(10)
            away = (spot[0] + (here[0] - spot[0]) * 4 / max(math.dist(here, spot), 1e-6),
                    spot[1] + (here[1] - spot[1]) * 4 / max(math.dist(here, spot), 1e-6))
            walk_to(self.game, away, near=0.5)
        raise Failure(f"never seated in {car}: {self.car(car)}")

    def car(self, path):
        return next(c for c in self.game.ok(cmd="cars")["cars"] if c["path"] == path)

    def drive_through(self, car, targets, until, seconds=120):
        """Steers the driven car at the nearest of `targets` still standing
        until `until()` holds."""
        for _ in range(int(seconds / FRAME / 4)):
            if until():
                self.game.ok(cmd="joystick", x=0, y=0)
                return
            standing = [t for t in targets if exists(self.game, t)]
            here = self.game.position(car)
            goal = min(standing, key=lambda t: math.dist(here, self.game.position(t))) \
                if standing else here
            dx, dz = (g - h for g, h in zip(self.game.position(goal), here))
            length = math.hypot(dx, dz)
            if length < 0.5:
                self.game.ok(cmd="joystick", x=0, y=0)
            else:
                self.game.ok(cmd="joystick", x=dx / length, y=dz / length)
            self.game.step(4)
        raise Failure(f"the car did not get there: {self.car(car)}")
