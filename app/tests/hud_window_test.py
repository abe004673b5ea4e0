#!/usr/bin/env python3
"""The HUD's layout in every state, in a window (run under xvfb-run).

    hud_window_test.py GATHERTON ASSETS_DIR [SHOTS_DIR]

Each state is reached in a portrait 720 x 1280 and a landscape 1280 x 720 window:
a quest shown, the purchase panel, the settings, the claim panel, the shop, the
upgrade station and the debug panel. In each, the driver's `hud` query gives the
drawn rectangle of every interface element: each shown one lies inside the
screen, no two overlap, the counters are shown, and the panels pinned over the
world (purchase, claim) keep off the player's figure; a screenshot of each state
is written (to SHOTS_DIR when given) and its counters' column must show their
white amounts.

The scene is the town as written, or a copy with a building put up and the
player starting at its stand point, so each state is a few seconds away. The
counters are filled by the debug tools' "+100 each" button, moved out of the
debug panel (which stays hidden) except in the debug panel's own state.
"""

import json
import shutil
import struct
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from window_run import WindowRun
from sandbox_test import Failure, check

ELEMENTS = ["HUD/Counters", "HUD/QuestPanel", "HUD/SettingsScreen/Open", "HUD/LeaveCar",
            "HUD/BuyPanel", "HUD/ClaimPanel", "HUD/ShopPanel", "HUD/UpgradePanel",
            "HUD/SettingsScreen/Panel", "HUD/Debug", "HUD/Hints/Buy", "HUD/Hints/LeaveCar",
            "HUD/Hints/CloseUpgrades"]
SIZES = [(720, 1280), (1280, 720)]
OVER_WORLD = ["HUD/BuyPanel", "HUD/ClaimPanel"]  # pinned over a place the player stands at
FILL = "HUD/AddResources"  # the moved "+100 each" button
FIRST_ZONE = (4.5, 4.0)    # the first house's ring, from the start


def find(scene, path):
    """The object at a slash path of a scene file and the sum of the positions on the
    way (the plots and buildings are not turned)."""
    objects, found, at = scene["objects"], None, [0.0, 0.0, 0.0]
    for name in path.split("/"):
        found = next(o for o in objects if o.get("name") == name)
        at = [a + b for a, b in zip(at, found.get("position", [0, 0, 0]))]
        objects = found.get("children", [])
    return found, at


def paths_with(scene, suffix):
    out = []

    def walk(objects, prefix):
        for o in objects:
            path = f"{prefix}{o.get('name', '')}"
            if path.endswith(suffix):
                out.append(path)
            walk(o.get("children", []), path + "/")
    walk(scene["objects"], "")
    return out


def town(assets, change, folder, name, keep_debug=False):
    """A copy of the town changed by `change(scene)`, with the fill button moved
    out of the debug panel."""
    scene = json.loads((Path(assets) / "scenes" / "town.json").read_text())
    if not keep_debug:
        debug, _ = find(scene, "HUD/Debug")
        button = next(b for b in debug["children"] if b["name"] == "AddResources")
        debug["children"].remove(button)
        for c in button["components"]:
            if c["type"] == "DebugButton":
                c["fields"]["button"] = FILL
            if c["type"] == "RectTransform":  # off the screen: clicked by the driver only
                c["fields"]["anchoredPosition"] = [-10000, -10000]
        hud, _ = find(scene, "HUD")
        hud["children"].append(button)
        gate, _ = find(scene, "HUD/DebugGate")
        for c in gate["components"]:
            if c["type"] == "DebugToolsGate":
                c["fields"]["objects"] = []
    if change:
        change(scene)
    path = Path(folder) / f"{name}.json"
    path.write_text(json.dumps(scene))
    return str(path)


def start_at(path_suffix, built):
    """A change: the plot whose building holds `path_suffix` is built, and the
    player starts on that point."""
    def change(scene):
        target = paths_with(scene, path_suffix)[0]
        plot = target.split("/Building/")[0]
        plot_obj, _ = find(scene, plot)
        plot_obj["active"] = True
        for child in plot_obj.get("children", []):
            if child["name"] == "Zone":
                child["active"] = False
            if child["name"] == "Building":
                child["active"] = True
        for extra in built:
            find(scene, extra)[0]["active"] = True
        _, at = find(scene, target)
        find(scene, "Player")[0]["position"] = [at[0], 0, at[2]]
    return change


def overlap(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return w > 1 and h > 1


def check_layout(state, size, hud):
    width, height = hud["screen"]
    check((width, height) == size, f"{state}: the screen is {width} x {height}, not {size}")
    shown = [e for e in hud["elements"] if e["shown"]]
    names = [e["path"] for e in shown]
    problems = []
    if "HUD/Counters" not in names:
        problems.append("the counters are not shown")
    for e in shown:
        x, y, w, h = e["rect"]
        if x < -1 or y < -1 or x + w > width + 1 or y + h > height + 1:
            problems.append(f"{e['path']} {[round(v) for v in e['rect']]} leaves the screen")
    for i, a in enumerate(shown):
        for b in shown[i + 1:]:
            if overlap(a["rect"], b["rect"]):
                problems.append(f"{a['path']} {[round(v) for v in a['rect']]} overlaps "
                                f"{b['path']} {[round(v) for v in b['rect']]}")
    # The panels pinned over the world keep off the player's figure (`keepOut`).
    player = hud.get("keepOut")
    for e in shown:
        if e["path"] in OVER_WORLD and player and overlap(e["rect"], player):
            problems.append(f"{e['path']} {[round(v) for v in e['rect']]} covers the player "
                            f"{[round(v) for v in player]}")
    return names, problems


class Run(WindowRun):
    """One program run in a window, driven line by line (debug tools on unless asked)."""

    def __init__(self, binary, assets, scene, size, data_dir, debug=True):
        super().__init__(binary, assets, scene, size, data_dir, debug)


def counters_drawn(shot, hud):
    """Whether the counters' amounts show white pixels in the screenshot."""
    counters = next(e for e in hud["elements"] if e["path"] == "HUD/Counters")
    if not counters["shown"]:
        return False
    x, y, w, h = counters["rect"]
    data = Path(shot).read_bytes()
    pos, chunks, dims = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            dims = struct.unpack(">II", body[:8]) + (body[8], body[9])
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    pw, ph, depth, colour = dims
    if depth != 8 or colour not in (2, 6):
        return True  # another format: leave it to the rectangles
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(chunks)
    stride = pw * channels
    rows, prev = [], bytearray(stride)
    i = 0
    # Rows run from the top: only those down to the counters' lower edge are needed.
    for _ in range(min(ph, int(ph - y) + 1)):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for k in range(stride):
            a = line[k - channels] if k >= channels else 0
            b, c = prev[k], prev[k - channels] if k >= channels else 0
            if f == 1:
                line[k] = (line[k] + a) & 255
            elif f == 2:
                line[k] = (line[k] + b) & 255
            elif f == 3:
                line[k] = (line[k] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[k] = (line[k] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    white = 0
    for yy in range(max(0, int(ph - (y + h))), min(len(rows), int(ph - y))):
        row = rows[yy]
        for xx in range(max(0, int(x)), min(pw, int(x + w))):
            r, g, b = row[xx * channels:xx * channels + 3]
            white += r > 230 and g > 230 and b > 230
    return white > 50


def play(binary, assets, folder, shots, size, plan):
    """Runs one scene and returns (state, size, problems) for each state it reaches."""
    name, scene, debug_panel, steps = plan
    tag = f"{name}-{size[0]}x{size[1]}"
    run = Run(binary, assets, scene, size, str(Path(folder) / f"data-{tag}"))
    out = []
    try:
        run.step(5)
        run.send(cmd="click", path="HUD/Debug/AddResources" if debug_panel else FILL)
        for state, actions in steps:
            for action in actions:
                if isinstance(action, int):
                    run.step(action)
                else:
                    run.send(**action)
            hud = run.send(cmd="hud", paths=ELEMENTS)
            shot = str(Path(shots) / f"hud-{state}-{size[0]}x{size[1]}.png")
            run.send(cmd="screenshot", file=shot)
            shown, problems = check_layout(state, size, hud)
            if not counters_drawn(shot, hud):
                problems.append("the counters' amounts are not drawn")
            out.append((state, size, shown, problems))
    finally:
        run.quit()
    return out


def main():
    binary, assets = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="hud-")
    shots = sys.argv[3] if len(sys.argv) > 3 else folder
    Path(shots).mkdir(parents=True, exist_ok=True)
    scene = json.loads((Path(assets) / "scenes" / "town.json").read_text())
    station = paths_with(scene, "UpgradeStation/StandPoint")[0]
    shop = paths_with(scene, "Shop/Building/Counter")[0]
    box = "Containers/FirstHouseContainer"

    def near_box(s):
        _, at = find(s, box)
        find(s, "Player")[0]["position"] = [at[0] - 2.5, 0, at[2]]

    push = [{"cmd": "joystick", "x": 0.747, "y": 0.664}, 88, {"cmd": "joystick", "x": 0, "y": 0}]
    plans = [
        ("main", town(assets, None, folder, "main"), False, [
            ("quest", [150]),
            ("purchase", push + [150]),
            ("settings", [{"cmd": "joystick", "x": -1, "y": -0.3}, 50,
                          {"cmd": "joystick", "x": 0, "y": 0}, 30,
                          {"cmd": "click", "path": "HUD/SettingsScreen/Open"}, 30]),
        ]),
        ("claim", town(assets, near_box, folder, "claim"), False, [
            ("claim", [{"cmd": "fillContainer", "path": box, "amount": 7}, 30,
                       {"cmd": "joystick", "x": 1, "y": 0}, 40,
                       {"cmd": "joystick", "x": 0, "y": 0}, 90]),
        ]),
        ("shop", town(assets, start_at("Shop/Building/Counter", []), folder, "shop"), False,
         [("shop", [150])]),
        ("upgrade", town(assets, start_at("UpgradeStation/StandPoint", []), folder, "upgrade"),
         False, [("upgrade", [150])]),
        ("debug", town(assets, None, folder, "debug", keep_debug=True), True,
         [("debug", [150])]),
    ]
    del station, shop
    results, failures = [], []
    jobs = [(size, plan) for size in SIZES for plan in plans]
    with ThreadPoolExecutor(max_workers=3) as pool:
        futures = [pool.submit(play, binary, assets, folder, shots, size, plan)
                   for size, plan in jobs]
        for future in futures:
            try:
                results += future.result()
            except Failure as e:
                failures.append(str(e))
    expected = {"quest": "HUD/QuestPanel", "purchase": "HUD/BuyPanel",
                "settings": "HUD/SettingsScreen/Panel", "claim": "HUD/ClaimPanel",
                "shop": "HUD/ShopPanel", "upgrade": "HUD/UpgradePanel", "debug": "HUD/Debug"}
    passed = 0
    for state, size, shown, problems in results:
        if expected[state] not in shown:
            problems = problems + [f"{expected[state]} is not shown"]
        label = f"{state} at {size[0]} x {size[1]}"
        if problems:
            failures += [f"{label}: {p}" for p in problems]
        else:
            passed += 1
        print(f"{label}: {', '.join(s.removeprefix('HUD/') for s in shown)}")
    shutil.rmtree(folder, ignore_errors=True)
    for f in failures:
        print("FAILED:", f)
    print(f"{passed} passed, {len(results) - passed + (len(failures) and not results)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
