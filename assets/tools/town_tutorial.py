"""The town's tutorial: its nodes, quests, zones of resources to clear, hints,
the guiding arrow and the `TutorialConfigurations` that names the town's real
objects for the script's steps. make_town.py calls these with its stages,
zones and resource groups; every value is a named constant here.

The script walks the stages in make_town's order, so each block below names a
stage: its one-time resources are the zone to clear, its plots the places to
buy. The quests' rewards are counted by make_town's economy check (`rewards`).
"""

from scenegen import PANEL_CARD, PANEL_CENTRE, comp, obj, rect, round3

# --- Nodes: the script's steps grouped so that every step paying a bonus ends
# its node (a completed node is never replayed, so a bonus is paid once), and
# so that no node holds a step asking the player to hold a resource followed
# by a step that spends it (a replay would ask again for what was spent).
# A third entry lists older keys whose stored completion covers the node: the
# first two parts of the stone-bank node were split off it, which keeps its key.
NODES = [
    ("FirstArea", ["TutorialFirstState", "TutorialSecondState", "TutorialThirdState",
                   "TutorialFourthState"]),
    ("SecondHouses", ["TutorialFifthState", "TutorialSixthState"]),
    ("LumberjackCar", ["TutorialUpgradeWoodState", "SittingInWoodCar", "ExitWoodCarStep"]),
    ("ThirdHouses", ["TutorialSeventhState", "TutorialEightState"]),
    ("FifthArea", ["TutorialNinthState", "TutorialTenthState"]),
    ("StoneFarm", ["TutorialEleventhState", "TutorialTwelthState"], ["StoneBankUpgrade"]),
    ("BankEarnings", ["TutorialThirteenthStep", "TutorialEarnedUpgradeMoney"], ["StoneBankUpgrade"]),
    ("StoneBankUpgrade", ["TutorialFourteenthStep", "TutorialFifteenthStep",
                          "TutorialSixteenthStep"]),
    ("FourthHouses", ["TutorialSeventeenthState", "TutorialEighteenthState"]),
    ("StoneHouse", ["TutorialUpgradeStoneState"]),
    ("FarmerZone", ["OpenFarmerHouse"]),
    ("FarmerCar", ["UnlockFarmerHouse", "SittingInCar", "TutorialNintheenState", "ExitCarStep"]),
    ("Shop", ["TutorialTwentyStep"]),
    ("EndGame", ["EndGameQuest"]),
]

# --- Quests: (asset type, name, reward resource, reward amount, the stage whose
# work earns the reward). Each kind has its own icon on the quest panel, so kinds
# can be told apart at a glance whatever the title says.
KIND_ICONS = {
    "DestroyResourceQuest": "icon:axe",     # clear an area
    "OpenNewBuilding": "icon:house",        # build houses
    "StoneResourceQuest": "icon:stone",     # hold stone
    "MoneyResourceQuest": "icon:coin",      # hold money
    "WheatResourceQuest": "icon:wheat",     # hold wheat
    "OpenAllHouseQuest": "icon:heart",      # build the whole town
}
# Amounts to hold and houses to build are set by the steps when they queue the quest.
QUESTS = [
    ("DestroyResourceQuest", "ClearFirstArea", "Wood", 10, "FirstBlock"),
    ("DestroyResourceQuest", "ClearSecondArea", "Wood", 15, "ThirdBlock"),
    ("OpenNewBuilding", "BuildSecondHouses", "Money", 20, "ThirdBlock"),
    ("DestroyResourceQuest", "ClearThirdArea", "Wood", 15, "FourthBlock"),
    ("OpenNewBuilding", "BuildThirdHouses", "Money", 25, "FourthBlock"),
    ("DestroyResourceQuest", "ClearFifthArea", "Stone", 10, "FifthBlock"),
    ("StoneResourceQuest", "MineStone", "Money", 20, "Bank"),
    ("MoneyResourceQuest", "EarnMoney", "Wood", 20, "UpgradeHouse"),
    ("DestroyResourceQuest", "ClearFourthArea", "Stone", 15, "SevenBlock"),
    ("OpenNewBuilding", "BuildFourthHouses", "Money", 30, "SevenBlock"),
    ("DestroyResourceQuest", "ClearFarmerArea", "Wood", 15, "CarBlock"),
    ("WheatResourceQuest", "ReapWheat", "Money", 30, "EughtBlock"),
    ("OpenAllHouseQuest", "BuildCity", "Money", 100, "FinalBlock"),
]

# --- Zones to clear: (zone name, the resource group of one-time resources it
# watches, its quest). The first four and the farmer's are stages' areas; the
# stone and wheat zones only point at what to gather (their steps ask for an
# amount held, not a cleared patch).
ZONES = [
    ("FirstArea", "FirstBlockArea", "ClearFirstArea"),
    ("SecondArea", "ThirdBlockArea", "ClearSecondArea"),
    ("ThirdArea", "FourthBlockArea", "ClearThirdArea"),
    ("FifthArea", "FifthBlockArea", "ClearFifthArea"),
    ("StoneArea", "BankGrow", "MineStone"),
    ("FourthArea", "SevenBlockArea", "ClearFourthArea"),
    ("WheatArea", "EughtBlockGrow", "ReapWheat"),
    ("FarmerArea", "CarBlockArea", "ClearFarmerArea"),
]
ZONE_MARKER_MARGIN = 1.5     # metres of marker beyond the outermost resource
ZONE_MARKER_COLOUR = "#ffe06080"
MARKER_PIXELS = 100          # world-canvas pixels per metre of marker

# --- The zone ids the script's steps wait for (make_town's zones carry them).
FIRST_HOUSE = 4772088
WOOD_CAR_HOUSE = 4465490
BANK = 4649061
UPGRADE_HOUSE = 6780781
STONE_CAR_HOUSE = 6696585
FARMER_HOUSE = 6122532
SHOP = 6419698

# --- The blocks: which stage each block's houses are (its plots are `buyPlace`).
HOUSE_BLOCKS = {"ThirdBlock": ("ThirdBlock", "SecondArea", "BuildSecondHouses"),
                "FourthBlock": ("FourthBlock", "ThirdArea", "BuildThirdHouses"),
                "SevenBlock": ("SevenBlock", "FourthArea", "BuildFourthHouses")}
# The fifth block shows its own plots and the bank's and the upgrade house's:
# the tutorial walks the player to the bank next.
FIFTH_BLOCK_PLACES = ["FifthBlock", "Bank", "UpgradeHouse"]

# --- The guiding arrow, anchored on the player.
ARROW_SIZE = [0.5, 0.9, 0.5]  # the cone, pointing along its forward axis
# A zone points the arrow at a spot 2 m over its resource, inside a tree's
# crown (a tree's tip is 3.2 m up, the tallest resource): the cone sits this
# high over the arrow's point, so the arrow on its target is seen above every
# resource, and the hover height is lowered by the same so the arrow still
# hovers at 2.5 m beside the player.
ZONE_POINT_HEIGHT = 2.0       # over a resource, where a zone points the arrow
TALLEST_RESOURCE = 3.2
ARROW_CLEARANCE = 0.4         # from the tip of the tallest resource to the cone's underside
ARROW_LIFT = round(TALLEST_RESOURCE + ARROW_CLEARANCE + ARROW_SIZE[0] / 2 - ZONE_POINT_HEIGHT, 3)
ARROW_HOVER = 2.5             # the cone's height while it hovers beside the player
# 2.5 m out from the player towards the target: seen from the camera above and
# behind, clear of the player's body whichever way it points.
# Hidden while the player gathers its target or stands on it: the point is 2 m up,
# so 2.8 m from the player's feet is some 1.96 m across, the player's reach plus a
# resource's reach shape.
ARROW = {"forwardSetting": 2.5, "upSetting": round(ARROW_HOVER - ARROW_LIFT, 3),
         "indificationDistance": 3.0, "gatherDistance": 2.8}
ARROW_COLOUR = "#ffd020"
ARROW_BOB = 0.3               # metres the arrow hops while it sits on its target
ARROW_BOB_SECONDS = 0.6

# --- Hints: world markers over a spot, and labels on the screen.
HINT_HEIGHT = 2.6             # a world hint floats this high over its spot
HINT_SIZE = [0.5, 0.5, 0.5]
HINT_COLOUR = "#ffd020"
HUD_HINTS = {  # name: (text, anchor, position, size)
    "Buy": ("Stand on the ring to buy", (0.5, 0), [0, 620], [700, 90]),
    "LeaveCar": ("Tap to leave the car", (1, 0), [-280, 420], [520, 80]),
    # Just above the upgrade card, under the top band.
    "CloseUpgrades": ("Close when you are done", (0.5, 0.5),
                      [0, PANEL_CENTRE[1] + PANEL_CARD[1] / 2 + 45], [560, 80]),
}
HINT_FONT = 40
HINT_TEXT_COLOUR = "#ffe060"
# What step 3 hides while the helper camera shows the helper at work.
HELPER_SHOW_HIDES = "HUD/Counters"


def node_assets():
    out = []
    for name, steps, *former in NODES:
        fields = {"steps": [{"type": s} for s in steps]}
        if former:
            fields["completedWith"] = former[0]
        out.append({"type": "TutorialNode", "name": name, "fields": fields})
    return out


def quest_assets(need_level):
    out = []
    # Each quest's number (its place in QUESTS, from 1) is what the player record
    # keeps once its reward is paid: append new quests, never reorder.
    for number, (type_, name, reward, amount, _stage) in enumerate(QUESTS, 1):
        icon = KIND_ICONS[type_]
        fields = {"AddResource": reward, "AddResourceAmount": amount, "questNumber": number}
        if type_ == "OpenAllHouseQuest":
            fields.update(sprite=icon, needHouse=need_level)
        else:
            fields["questSprite"] = icon
        out.append({"type": type_, "name": name, "fields": fields})
    return out


def rewards(stage_name):
    """What the quests of a stage pay: {resource: amount}."""
    out = {}
    for _type, _name, reward, amount, stage in QUESTS:
        if stage == stage_name:
            out[reward] = out.get(reward, 0) + amount
    return out


def zone_objects(groups):
    """A `TutorialZone` per zone to clear, with its ground marker around its
    resources (`groups`: make_town's resource placements by group)."""
    out = []
    for name, group, _quest in ZONES:
        items = groups[group]
        xs = [p["position"][0] for p in items]
        zs = [p["position"][2] for p in items]
        centre = [(min(xs) + max(xs)) / 2, 0, (min(zs) + max(zs)) / 2]
        size = max(max(xs) - min(xs), max(zs) - min(zs)) + 2 * ZONE_MARKER_MARGIN
        path = f"TutorialZones/{name}"
        pixels = round(size * MARKER_PIXELS)
        out.append(obj(name, round3(centre), components=[comp(
            "TutorialZone", resourceDamageables=[f"Resources/{group}/{p['name']}" for p in items],
            imageSlider=f"{path}/Marker/Fill")], children=[
            obj("Marker", [0, 0.04, 0], rotation=[90, 0, 0],
                scale=[1 / MARKER_PIXELS] * 3, components=[comp("Canvas", space="World")],
                children=[obj("Fill", components=[
                    rect([0.5, 0.5], [0.5, 0.5], [pixels, pixels], [0, 0]),
                    comp("Image", picture="ring", color=ZONE_MARKER_COLOUR, type="Filled",
                         fillMethod="Radial360", fillAmount=0)])])]))
    return obj("TutorialZones", children=out)


def arrow_object():
    model = "GuideArrow/Model"
    # Target: kept on the arrow's target point, where its edge pointer points.
    return obj("GuideArrow", components=[comp(
        "TutorialArrow", car="Player", arrow=model, targetMark="GuideArrow/Target", **ARROW)],
        children=[obj("Target"),
        # Hidden is scaled to nothing: the arrow grows the model when a step shows it.
        obj("Model", scale=[0, 0, 0], components=[comp("Animator", controller="ArrowAnimator")],
            children=[obj("Bob", components=[comp(
                "ProceduralMotion", walkStates=["Play"], bobHeight=ARROW_BOB, stepsPerPlay=1)],
                children=[obj("Cone", [0, ARROW_LIFT, 0], rotation=[90, 0, 0], components=[comp(
                    "MeshRenderer", shape="Cone", size=ARROW_SIZE, color=ARROW_COLOUR)])])])])


def arrow_animator(animator):
    return animator("ArrowAnimator", ["Play"], [("Play", ARROW_BOB_SECONDS, None)])


def world_hints(spots):
    """A marker floating over each spot, switched off until a step shows it
    (`spots`: {name: [x, y, z]})."""
    return obj("Hints", children=[
        obj(name, round3([x, y + HINT_HEIGHT, z]), active=False, components=[comp(
            "MeshRenderer", shape="Sphere", size=HINT_SIZE, color=HINT_COLOUR)])
        for name, (x, y, z) in spots.items()])


def hud_hints(text):
    """Labels on the screen, switched off until a step shows them."""
    out = []
    for name, (label, anchor, at, size) in HUD_HINTS.items():
        hint = text(name, label, size, at, HINT_FONT, colour=HINT_TEXT_COLOUR, anchor=anchor)
        hint["active"] = False
        out.append(hint)
    return obj("Hints", components=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                         sizeDelta=[0, 0])], children=out)


def tutorial_objects(stages, zones):
    """The tutorial's system and its configuration, naming the town's objects."""
    by_id = {z["id"]: z for z in zones}
    stage = {s["name"]: s for s in stages}

    def zone_at(zone_id):
        return f"{by_id[zone_id]['path']}/Zone"

    def plots(name):
        return [z["path"] for z in stage[name]["zones"]]

    def car(zone_id):
        return f"Cars/{by_id[zone_id]['car']}Car"

    def car_block(zone_id):
        return {"TargetHouse": zone_at(zone_id), "Car": car(zone_id),
                "CarStateMachine": car(zone_id),
                "ExitButton": "HUD/LeaveCar", "ExitCar": "HUD/Hints/LeaveCar"}

    quest_of = {name: quest for name, _group, quest in ZONES}

    def houses(block):
        stage_name, zone_name, building = HOUSE_BLOCKS[block]
        return {"Target": f"TutorialZones/{zone_name}", "Quest": quest_of[zone_name],
                "Zone": f"TutorialZones/{zone_name}", "buyPlace": plots(stage_name),
                "QuestBuilding": building}

    container = f"Containers/{by_id[FIRST_HOUSE]['key']}Container"
    config = {
        "QuestFirstBlock": {"Target": "TutorialZones/FirstArea", "TargetShop": zone_at(FIRST_HOUSE),
                            "BuyArrow": "HUD/Hints/Buy", "BuyPanel": "HUD/BuyPanel",
                            "Quest": quest_of["FirstArea"],
                            "Zone": "TutorialZones/FirstArea"},
        "SecondBlock": {"Container": container, "ContainerTarget": container,
                        "ContainerArrow": "Hints/Container", "shopPanel": HELPER_SHOW_HIDES},
        "ThirdBlock": houses("ThirdBlock"),
        "FourthBlock": houses("FourthBlock"),
        "FifthBlock": {"Target": "TutorialZones/FifthArea", "Quest": quest_of["FifthArea"],
                       "Zone": "TutorialZones/FifthArea",
                       "buyPlace": [p for s in FIFTH_BLOCK_PLACES for p in plots(s)]},
        "SixthBlock": {"BuyArrow": "Hints/UpgradeStation", "CloseArrow": "HUD/Hints/CloseUpgrades",
                       "Panel": "HUD/UpgradePanel", "ShopTargetTarget": zone_at(BANK),
                       "UpgradeTargetTarget": zone_at(UPGRADE_HOUSE),
                       "StoneTargetTarget": "TutorialZones/StoneArea",
                       "Quest": quest_of["StoneArea"], "Zone": "TutorialZones/StoneArea"},
        "SevenBlock": houses("SevenBlock"),
        "EughtBlock": {"Quest": quest_of["WheatArea"], "target": "TutorialZones/WheatArea",
                       "targetShop": zone_at(SHOP), "MoneyResourceQuest": "EarnMoney",
                       "Zone": "TutorialZones/WheatArea"},
        "OpenWoodHouse": car_block(WOOD_CAR_HOUSE),
        "OpenStoneHouse": car_block(STONE_CAR_HOUSE),
        "CarBlock": dict(car_block(FARMER_HOUSE),
                         TargetCar=car(FARMER_HOUSE), Quest=quest_of["FarmerArea"],
                         Zone="TutorialZones/FarmerArea"),
        "OpenAllHouseQuest": "BuildCity",
    }
    return [
        obj("Tutorial", components=[
            comp("TutorialSystem", nodes=[name for name, _steps, *_former in NODES]),
            comp("TutorialLauncher")]),
        obj("TutorialConfigurations", components=[comp("TutorialConfigurations", **config)]),
    ]


# --- What the steps switch on and off in the town, for the reach check below.
# A block name stands for the block's buy places (`buyPlace`); "buys" is the
# zone a buy-one-zone step waits for, whose plot its begin switches on; "count"
# the bought zones a build-houses step waits for. "restore": switched on again
# at a start once the step's node is complete (the C++ steps' OnRestore).
# The rows mirror the step classes of game/tutorial (TutorialPatterns.h, TutorialSteps.h).
STEP_SWITCHES = {
    "TutorialSecondState": {"buys": FIRST_HOUSE},
    "TutorialFifthState": {"off": "ThirdBlock"},
    "TutorialSixthState": {"on": "ThirdBlock", "count": 4},
    "TutorialUpgradeWoodState": {"buys": WOOD_CAR_HOUSE},
    "TutorialSeventhState": {"off": "FourthBlock"},
    "TutorialEightState": {"on": "FourthBlock", "count": 10},
    "TutorialNinthState": {"off": "FifthBlock"},
    "TutorialTenthState": {"on": "FifthBlock"},
    "TutorialThirteenthStep": {"buys": BANK},
    "TutorialFourteenthStep": {"buys": UPGRADE_HOUSE},
    "TutorialSeventeenthState": {"off": "SevenBlock"},
    "TutorialEighteenthState": {"on": "SevenBlock", "count": 15},
    "TutorialUpgradeStoneState": {"buys": STONE_CAR_HOUSE},
    "UnlockFarmerHouse": {"buys": FARMER_HOUSE},
    "TutorialTwentyStep": {"buys": SHOP},
}
# Build-houses and buy-one-zone steps, and the step that shows the fifth block,
# leave their places on: a start after their node switches them on again.
RESTORED = {name for name, rule in STEP_SWITCHES.items() if "on" in rule or "buys" in rule}


def check_reach(stages, zones):
    """Every start the tutorial can resume from (each node boundary, with the
    nodes before it complete) and every way of reaching a build-houses step's
    count: a buy-one-zone step's zone must be on when the step is live. For
    each such zone the check plays the tutorial from each start as a player who
    never buys a zone that switches that zone's plot on, for as long as every
    count can still be reached without one: if the step then finds the plot
    off, the zone can be out of reach, and the script stops. Returns the
    printed table: per node, what its steps switch on, the plots on at a start
    before it, and how many zones can be bought from there."""
    stage = {s["name"]: s for s in stages}
    by_id = {z["id"]: z for z in zones}
    places = {block: [z["path"] for z in stage[block]["zones"]] for block in HOUSE_BLOCKS}
    places["FifthBlock"] = [z["path"] for name in FIFTH_BLOCK_PLACES for z in stage[name]["zones"]]
    plot_of = {z["path"]: z for z in zones}
    steps = [(n, step) for n, (_name, node_steps, *_f) in enumerate(NODES) for step in node_steps]

    def buy(on, bought, z):
        bought.add(z["id"])
        on.update(p for p in z["enables"] if p in plot_of)

    def switch(on, rule, restoring):
        if "on" in rule:
            on.update(places[rule["on"]])
        if "buys" in rule:
            on.add(by_id[rule["buys"]]["path"])
        if "off" in rule and not restoring:
            on.difference_update(places[rule["off"]])

    def most(on, bought, avoid=frozenset()):
        """What buying every zone that is on (but those to avoid) reaches."""
        on, bought = set(on), set(bought)
        grew = True
        while grew:
            grew = False
            for z in zones:
                if z["id"] not in bought and z["id"] not in avoid and z["path"] in on:
                    buy(on, bought, z)
                    grew = True
        return on, bought

    def at_start(start):
        """The plots on and the zones surely bought at a start before node `start`."""
        on = {z["path"] for z in zones if not z["opened"]}
        bought = set()
        for n, step in steps:
            rule = STEP_SWITCHES.get(step, {})
            if n < start and "buys" in rule:
                buy(on, bought, by_id[rule["buys"]])
        for n, step in steps:
            if n < start and step in RESTORED:
                switch(on, STEP_SWITCHES[step], True)
        return on, bought

    lines = [f"{'node (a start before it)':<26}{'its steps switch on':<32}{'plots on':<10}"
             "zones that can be bought"]
    for start, (node, node_steps, *_former) in enumerate(NODES):
        shows = sorted({str(r.get("on") or r.get("buys")) for st in node_steps
                        for r in [STEP_SWITCHES.get(st, {})] if "on" in r or "buys" in r})
        on, bought = at_start(start)
        lines.append(f"{node:<26}{' '.join(shows) or '-':<32}{len(on):<10}"
                     f"{len(most(on, bought)[1])}")
        for target_at, (_n, target) in enumerate(steps):
            if _n < start or "buys" not in STEP_SWITCHES.get(target, {}):
                continue
            z = by_id[STEP_SWITCHES[target]["buys"]]
            # The zones whose purchase switches the target's plot on.
            avoid = frozenset(o["id"] for o in zones if z["path"] in o["enables"])
            on, bought = at_start(start)
            for n, step in steps[:target_at + 1]:
                if n < start:
                    continue
                rule = STEP_SWITCHES.get(step, {})
                switch(on, rule, False)
                if step == target:
                    assert z["path"] in on, (
                        f"a start before node {node}: step {step} waits for zone {z['id']}, "
                        f"whose plot {z['path']} can be off")
                elif "buys" in rule:
                    buy(on, bought, by_id[rule["buys"]])
                elif "count" in rule:
                    avoided_on, avoided = most(on, bought, avoid)
                    if len(avoided) >= rule["count"]:
                        on, bought = avoided_on, avoided  # reached without the plot
                    else:
                        on, bought = most(on, bought)     # only by switching it on
                        assert len(bought) >= rule["count"], (
                            f"a start before node {node}: step {step} waits for "
                            f"{rule['count']} zones, at most {len(bought)} can be bought")
    return lines
