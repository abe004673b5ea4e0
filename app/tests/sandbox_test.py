#!/usr/bin/env python3
"""The gathering loop of the sandbox scene, played headless through the driver.

    sandbox_test.py GATHERTON ASSETS_DIR CASE
                    CASE: tree, stone, wheat, pools, headless, one-per-swing or switched-off

Each case starts the real program on the sandbox with a fresh data directory
and drives it line by line over standard input. The expectations (health,
tool damage, what the stages drop, where the resources stand) are read from
the scene, template and asset files the program loads, so the test checks
that the game does what its files say.
"""

import json
import math
import subprocess
import sys
import tempfile
from pathlib import Path

FRAME = 1.0 / 60.0  # the driver's default frame time

# Per case: the placed template, its group in the scene, the counter it fills
# and the tool the player should hold.
KINDS = {
    "tree": ("Tree", "Trees", "Wood", "Axe", "Wood"),
    "stone": ("Stone", "Stones", "Stone", "Pickaxe", "Stone"),
    "wheat": ("WheatField", "WheatFields", "Wheat", "Sickle", "Wheat"),
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def counters(record):
    """A player record's four counters, by resource name."""
    return {c["ResourceType"]: c["AmountResource"] for c in record["ResourceConfigurations"]}


class Files:
    """What the scene and its assets say."""

    def __init__(self, assets):
        self.assets = Path(assets)
        self.scene = json.loads((self.assets / "scenes" / "sandbox.json").read_text())
        config = json.loads((self.assets / "config" / "sandbox.json").read_text())
        self.config = {a["name"]: a for a in config["assets"]}

    def template(self, name):
        return json.loads((self.assets / "templates" / f"{name}.json").read_text())["object"]

    def component(self, obj, type_):
        return next(c for c in obj.get("components", []) if c["type"] == type_)

    def root(self, name):
        return next(o for o in self.scene["objects"] if o["name"] == name)

    def placements(self, group):
        """(path, x, z) of every resource placed in Resources/<group>."""
        resources = self.root("Resources")
        items = next(g for g in resources["children"] if g["name"] == group)["children"]
        out = []
        for i, item in enumerate(items):
            name = item.get("name", item["template"])
            check(not any(o.get("name", o["template"]) == name for o in items[:i]),
                  f"two resources in {group} are named {name}")
            out.append((f"Resources/{group}/{name}", item["position"][0], item["position"][2]))
        return out

    def health(self, template):
        damageable = self.component(self.template(template), "ResourceDamageable")
        return self.config[damageable["fields"]["damageableConfiguration"]]["fields"]["Health"]

    def drops(self, template):
        damageable = self.component(self.template(template), "ResourceDamageable")
        return sum(s["AddResource"] for s in damageable["fields"]["resourcePercentDamageEffects"])

    def tool_damage(self, tool):
        systems = self.root("Game")["children"]
        weapons = next(o for o in systems if o["name"] == "Weapons")
        lines = self.component(weapons, "WeaponSystem")["fields"]["weaponConfigurations"]
        line = next(w for w in lines if w["weapon"] == tool)
        return self.config[line["Damage"][0]]["fields"]["damage"]  # a fresh player: level 0


def ask(proc, err, command):
    """One driver command to `proc` and its reply; when the program has ended, the
    failure carries the end of its log (`err`, a file it writes its standard error to)."""
    proc.stdin.write(json.dumps(command) + "\n")
    proc.stdin.flush()
    line = proc.stdout.readline()
    if not line:
        err.seek(0)
        raise Failure(f"the program ended at {command}: {err.read().decode()[-2000:]}")
    return json.loads(line)


class Game:
    """The program under the driver, one command and one reply at a time."""

    def __init__(self, binary, assets, data_dir, scene="sandbox"):
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            [binary, "--headless", "--scene", scene, "--script", "-", "--data-dir", data_dir,
             "--assets", assets],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True)

    def send(self, **command):
        return ask(self.proc, self.err, command)

    def ok(self, **command):
        reply = self.send(**command)
        check(reply["ok"], f"{command} was refused: {reply}")
        return reply

    def step(self, frames):
        return self.ok(cmd="step", frames=frames)

    def counter(self, kind):
        record = self.ok(cmd="record")["record"]
        return next(c["AmountResource"] for c in record["ResourceConfigurations"]
                    if c["ResourceType"] == kind)

    def position(self, path):
        p = self.ok(cmd="object", path=path)["position"]
        return p[0], p[2]

    def reach(self):
        return self.ok(cmd="reach", path="Player/Reach")

    def pieces_in_flight(self):
        return self.ok(cmd="find", component="DroppedResource")["paths"]

    def errors(self):
        lines = self.ok(cmd="log", since=0)["lines"]
        return [line["text"] for line in lines if line["level"] in ("error", "fatal")]

    def quit(self):
        errors = self.errors()
        check(errors == [], f"the run logged errors: {errors}")
        self.send(cmd="quit")
        code = self.proc.wait(timeout=30)
        self.err.seek(0)
        check(code == 0, f"the program exited {code}: {self.err.read().decode()[-2000:]}")


def nearest(placements, x, z, skip=()):
    return min((p for p in placements if p[0] not in skip),
               key=lambda p: math.hypot(p[1] - x, p[2] - z))


def walk_into_reach(game, target, seconds=8.0):
    """Holds the stick towards `target` (path, x, z) until it is in reach; returns
    the distances to it, first and last."""
    path, tx, tz = target
    px, pz = game.position("Player")
    start = math.hypot(tx - px, tz - pz)
    for _ in range(int(seconds / FRAME / 4)):
        px, pz = game.position("Player")
        dx, dz = tx - px, tz - pz
        length = math.hypot(dx, dz)
        game.ok(cmd="joystick", x=dx / length, y=dz / length)
        game.step(4)
        if path in game.reach()["targets"]:
            game.ok(cmd="joystick", x=0, y=0)
            px, pz = game.position("Player")
            return start, math.hypot(tx - px, tz - pz)
    raise Failure(f"{path} never came into reach; the player stands at {game.position('Player')}")


def chop(game, files, case, target):
    """Stands by `target` until it breaks; checks every hit, the pieces, the
    counter and the reach list on the way. Returns the counter at the end."""
    template, _group, counter, tool, attack = KINDS[case]
    path = target[0]
    health, damage, drops = files.health(template), files.tool_damage(tool), files.drops(template)
    before = game.counter(counter)

    healths = [health]
    counts = [before]
    tool_seen = False
    flights = {}  # piece path -> distances to the player while it flies
    for _ in range(int(60.0 / FRAME / 5)):
        game.step(5)
        reply = game.send(cmd="health", path=path)
        if not reply["ok"]:
            break  # the resource's object is gone: it broke
        if reply["health"] != healths[-1]:
            healths.append(reply["health"])
        reach = game.reach()
        check(reach["last"] == attack, f"the last target kind is {reach['last']}, not {attack}")
        # Every kind's tool is kept under the hand, hidden while another is in use.
        hand = [name for name in game.ok(cmd="object", path="Player/Model/Hand")["children"]
                if game.ok(cmd="object", path=f"Player/Model/Hand/{name}")["active"]]
        tool_seen = tool_seen or tool in hand
        check(all(name == tool for name in hand), f"the hand shows {hand} at {path}")
        px, pz = game.position("Player")
        for piece in game.pieces_in_flight():
            x, z = game.position(piece)
            flights.setdefault(piece, []).append(math.hypot(x - px, z - pz))
        count = game.counter(counter)
        check(count >= counts[-1], f"the {counter} counter fell from {counts[-1]} to {count}")
        if count != counts[-1]:
            counts.append(count)
    else:
        raise Failure(f"{path} did not break in a minute; its health went {healths}")

    # Hit by hit, one tool damage each, and exactly 0 still standing.
    hits = int(health // damage) + 1
    expected = [health - damage * i for i in range(hits)]
    check(healths == expected, f"{path} went {healths}, expected {expected} before it broke")
    check(tool_seen, f"the {tool} was never in the hand")
    check(any(len(d) > 1 and d[-1] < d[0] for d in flights.values()),
          f"no piece was seen flying towards the player: {flights}")

    # The broken resource drops out of the reach list within a clean-up period or two.
    for _ in range(12):
        if path not in game.reach()["targets"]:
            break
        game.step(3)
    check(path not in game.reach()["targets"], f"{path} stayed in the reach list")

    # The last pieces land.
    game.step(90)
    final = game.counter(counter)
    check(final == before + drops, f"the {counter} counter is {final}, expected {before + drops}")
    check(len(counts) > 2, f"the {counter} counter rose only as {counts}; it should rise per stage")
    check(game.pieces_in_flight() == [], "pieces still fly after the run")

    # The swings struck the target alone: every other resource still standing
    # is unhurt (one chopped before this one is gone).
    struck = []
    for other, group, *_rest in KINDS.values():
        full = files.health(other)
        for other_path, _x, _z in files.placements(group):
            reply = game.send(cmd="health", path=other_path)
            if reply["ok"] and reply["health"] != full:
                struck.append((other_path, reply["health"]))
    check(struck == [], f"swings at {path} struck other resources too: {struck}")
    return final


def stored(binary, assets, data_dir, counter):
    """The counter as the preference store holds it, read by the program."""
    game = Game(binary, assets, data_dir, scene="empty")
    record = game.ok(cmd="storedRecord", key="saveKey")["record"]
    game.quit()
    return next(c["AmountResource"] for c in record["ResourceConfigurations"]
                if c["ResourceType"] == counter)


def gather(binary, assets, case):
    files = Files(assets)
    template, group, counter, _tool, _attack = KINDS[case]
    with tempfile.TemporaryDirectory() as data_dir:
        game = Game(binary, assets, data_dir)
        game.step(1)
        check(game.counter(counter) == 0, "a fresh data directory starts with an empty counter")
        check(game.reach()["targets"] == [], "nothing is in reach at the start")
        target = nearest(files.placements(group), 0.0, 0.0)
        start, end = walk_into_reach(game, target)
        check(end < start, f"the player did not walk towards {target[0]}")
        final = chop(game, files, case, target)
        game.quit()
        kept = stored(binary, assets, data_dir, counter)
        check(kept == final, f"the store holds {kept} {counter}, the run ended with {final}")
        print(f"{case}: {target[0]} broke; {counter} {final}, stored {kept}")


def pools(binary, assets):
    """Pools grow while the first tree falls and not at all for the second."""
    files = Files(assets)
    trees = files.placements("Trees")
    with tempfile.TemporaryDirectory() as data_dir:
        game = Game(binary, assets, data_dir)
        game.step(1)
        first = nearest(trees, 0.0, 0.0)
        walk_into_reach(game, first)
        chop(game, files, "tree", first)
        warm = game.ok(cmd="pools")
        px, pz = game.position("Player")
        second = nearest(trees, px, pz, skip={first[0]})
        walk_into_reach(game, second)
        chop(game, files, "tree", second)
        after = game.ok(cmd="pools")
        game.quit()

    def created(reply):
        return {f"{group}/{name}": pool["created"] for group in reply if group != "ok"
                for name, pool in (reply[group].items() if "created" not in reply[group]
                                   else [("", reply[group])])}

    for pool in ("pieces/Wood", "effects/woodenResourseHit", "numbers/"):
        check(created(warm).get(pool, 0) > 0, f"chopping used no {pool} pool: {created(warm)}")
    check(created(after) == created(warm),
          f"pools grew after warming up: {created(warm)} -> {created(after)}")
    print(f"pools: {created(after)}")


def headless(binary, assets):
    """The plain headless run of the sandbox: its frames, exit 0, no errors."""
    with tempfile.TemporaryDirectory() as data_dir:
        run = subprocess.run([binary, "--headless", "--scene", "sandbox", "--frames", "600",
                              "--data-dir", data_dir, "--assets", assets, "--verbose"],
                             capture_output=True, text=True, timeout=120)
        outbox = Path(data_dir) / "analytics.jsonl"
        lines = outbox.read_text().splitlines() if outbox.exists() else []
        calls = [json.loads(line)["call"] for line in lines]
    check(calls == ["interstitialDelay", "bannerShow", "impressionSubscribe"],
          f"the publisher bridge's start-up calls in analytics.jsonl: {calls}")
    check(run.returncode == 0, f"the run exited {run.returncode}: {run.stderr[-2000:]}")
    check('ran 600 frames of scene "sandbox"' in run.stderr, f"no end line: {run.stderr[-2000:]}")
    errors = [line for line in run.stderr.splitlines() if line.startswith("error: ")]
    check(errors == [], f"the run logged errors: {errors}")
    print("headless: 600 frames, exit 0")


def one_per_swing(assets):
    """What the files say about a swing: it strikes only what is in reach, and
    wherever the player stands with one resource in reach, no other resource
    lies within the swing. Read from the player's reach trigger, its attacker
    and every placed resource's reach shape."""
    files = Files(assets)
    player = files.root("Player")
    reach_object = next(o for o in player["children"] if o["name"] == "Reach")
    reach = files.component(reach_object, "SphereCollider")["fields"]["radius"]
    attacker = files.component(player, "CharacterAttackController")["fields"]
    swing = attacker["attackRadius"]
    # The swing's centre is the reach's: the player, or its reach object (set ahead
    # of the player), so what is in reach is struck and the spacing below holds.
    check(attacker["attachTransform"] in ("Player", "Player/Reach"),
          "the swing is centred neither on the player nor on its reach")
    check(swing <= reach, f"the swing radius {swing} exceeds the reach {reach}: a swing "
          "strikes resources that are not in reach")

    placed = []  # (path, x, z, radius of the shape a swing can strike)
    for group in files.root("Resources")["children"]:
        for item in group["children"]:
            root = files.template(item["template"])
            check(attacker["attackMask"] & (1 << root.get("layer", 0)),
                  f"{item['template']} is not on a layer the swing strikes")
            shape = files.component(root, "SphereCollider")["fields"]["radius"]
            x, _y, z = item["position"]
            placed.append((item.get("name", item["template"]), x, z, shape))
    close = [(a[0], b[0]) for i, a in enumerate(placed) for b in placed[:i]
             if math.hypot(a[1] - b[1], a[2] - b[2]) - a[3] - b[3] <= reach + swing]
    check(close == [], f"a swing at one of these reaches the other: {close}")
    print(f"one-per-swing: {len(placed)} resources, swing {swing} m, reach {reach} m")


def switched_off(binary, assets):
    """The sandbox with its counter system switched off in the file: the game
    runs without it (the system is neither set up nor called), and a tree
    still falls and drops its pieces, which nothing counts."""
    files = Files(assets)
    for root in files.scene["objects"]:
        for system in root.get("children", []):
            for component in system.get("components", []):
                if component["type"] == "ResourceController":
                    component["enabled"] = False
    with tempfile.TemporaryDirectory() as work:
        scene = Path(work) / "sandbox-off.json"
        scene.write_text(json.dumps(files.scene))
        game = Game(binary, assets, str(Path(work) / "data"), scene=str(scene))
        game.step(1)
        check(game.ok(cmd="gamedata")["gamedata"]["ResourceController"] is False,
              "the switched-off counter system registered itself")
        target = nearest(files.placements("Trees"), 0.0, 0.0)
        walk_into_reach(game, target)
        for _ in range(int(60.0 / FRAME / 30)):
            game.step(30)
            if not game.send(cmd="health", path=target[0])["ok"]:
                break
        else:
            raise Failure(f"{target[0]} did not break in a minute")
        game.step(90)
        check(game.pieces_in_flight() == [], "pieces still fly after the run")
        record = game.ok(cmd="record")["record"]
        counted = [c for c in record["ResourceConfigurations"] or [] if c["AmountResource"]]
        check(counted == [], f"pieces were counted without the counter system: {counted}")
        game.quit()
    print("switched-off: the tree fell, nothing was counted")


def main():
    binary, assets, case = sys.argv[1:4]
    try:
        if case == "headless":
            headless(binary, assets)
        elif case == "one-per-swing":
            one_per_swing(assets)
        elif case == "switched-off":
            switched_off(binary, assets)
        elif case == "pools":
            pools(binary, assets)
        else:
            gather(binary, assets, case)
    except Failure as failure:
        print(f"FAIL ({case}): {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
