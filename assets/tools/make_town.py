#!/usr/bin/env python3
# Long file: the designer tables of the town and the one layout that places them.
"""Writes the town: the scene the game lives in.

    python3 assets/tools/make_town.py      (from anywhere; writes into assets/)

Outputs, committed with this script:
    assets/scenes/town.json            the scene
    assets/templates/<Name>.json       respawning and one-time resources, the money
                                       stack and the edge-of-screen pointer icon
    assets/config/town.json            prices, money houses, the shop and the exchanger

The layout. The player starts at the origin, facing +Z, in a clearing at the
south edge of the town. One street runs north along x = 0. The buy zones line
its east side (x = ZONE_X) with their buildings behind them (x = BUILDING_X);
the resources of each stage lie on its west side. The stages follow one
another north in the order in which the tutorial opens them, each beside the
resources it first asks the player to clear:

    FirstBlock   the first house (a wood helper's house with its container)
    ThirdBlock   a block of houses
    WoodCar      the wood car's shed
    FourthBlock  a block of houses
    FifthBlock   a block that opens later
    Bank         the bank (a money house)
    UpgradeHouse the upgrade house, with the upgrade station's spot behind it
    SevenBlock   a block of houses, one of them the stone helper's
    StoneCar     the stone car's shed
    CarBlock     the farmer's house (the wheat helper's; the wheat car comes with it)
    EughtBlock   the shop, beside the wheat fields and the exchanger
    FinalBlock   houses left for the final quest, opened by the shop, each with an
                 upgrade of level 2 in its place once it is built

Every zone lives in a plot, `Town/<Stage>/<Key>`, holding the zone itself
(`Zone`: trigger, ring, pad; switched off by its purchase) and what the purchase
switches on (`Building`). A block's plots are the block's `buyPlace` entries:
switching them on again never brings back a bought zone, which lies one level
below. Blocks stand from the start (the tutorial hides a block while the
player clears its resources). A single zone's plot, and the final block's, stay
off until the purchase before it switches them on, so the player meets them in
order; a zone following a block is switched on by any zone of that block.

The resources the tutorial asks to clear are one-time resources (ids in the
player record), so a cleared area stays cleared; the others grow back. Two
locks each keep resources hidden until their one-time resources are broken.
Places for helpers, cars, the upgrade station and townspeople are empty named
objects (see the *_place functions), so their components can be added there.

The economy is worked out below (check_economy): walking the stages in order,
what the stages so far yield must pay for every zone of the next one, and the
amounts the tutorial asks the player to hold must be reachable. The script
prints the table and stops if a stage cannot be paid. Re-running it gives the
same files (fixed seed).
"""

import argparse
import math
import random
from pathlib import Path

from scenegen import (COUNTERS, KINDS, LAYER_OBSTACLE, PANEL_CARD, PANEL_CENTRE, comp, far_enough, gathering_systems, hud_object,
                      layer_pairs, obj, player_object, publisher_object, feedback_object, rect,
                      resource_template, round3, start_objects, view_objects, write)
import town_agents as agents
import town_checks as checks
import town_edge as edge
import town_helper_upgrades as helper_upgrades
import town_settings as settings
import town_looks as looks
import town_tutorial as tutorial

ASSETS = Path(__file__).resolve().parent.parent
SEED = 13

# --- The street and the plots (metres).
ZONE_X = 4.5              # zone centres, east of the street
BUILDING_X = 10.5         # building centres, behind their zones
FIRST_ZONE_Z = 4.0        # the first house's zone, beside the start
ZONE_SPACING = 7.0        # between zones along the street
STAGE_GAP = 4.0           # extra room between two stages
STREET_WIDTH = 3.0
ZONE_SIZE = [2.6, 1.0, 2.6]  # the stand-still trigger
STAND_SECONDS = 1.5       # standing still this long opens the purchase panel
PANEL_POINT = 3.0         # the panel floats over this point above the zone
RESOURCE_X = (-20.0, -3.5)  # where a stage's resources lie, west of the street
RESOURCES_PER_SLOT = 3    # a stage takes one zone spacing of street per this many resources
START_CLEAR = 3.5         # nothing lies this close to the start
GROUND_MARGIN = 14.0      # ground beyond the first and the last stage
GROUND_X = (-24.0, 20.0)
# The strip behind the building row, cut out of the navigation mesh: from this
# far behind the buildings' centres (0.5 m behind the widest one's back wall,
# so no walkable sliver stays between, and clear of the upgrade station's
# stand-still point in the gap beside its house) to the ground's east edge,
# this much beyond the row's ends.
BACK_STRIP_FROM = 3.0
CROWD_CARE = 30.0         # metres around the player within which walkers steer round one another
BACK_STRIP_MARGIN = 2.0
BACK_STRIP_HEIGHT = 1.0

# --- Buildings: footprint (x, z), height and colour per kind of zone.
BUILDINGS = {
    "house": ([4.5, 4.5], 3.0, "#c98d58"),
    "helper": ([4.5, 4.5], 3.0, "#b5733c"),
    "shed": ([5.0, 4.5], 2.6, "#8f6a45"),
    "bank": ([5.0, 5.0], 3.6, "#d8c9a0"),
    "upgrade": ([5.0, 5.0], 3.2, "#8da0b0"),
    "shop": ([5.0, 5.0], 3.2, "#c05050"),
    "farm": ([5.0, 5.0], 3.0, "#d0a050"),
    "extension": ([3.5, 3.5], 2.0, "#e0b080"),  # a level-2 upgrade: a storey on top
}
ROOF_HEIGHT = looks.ROOF_RISE
APPEAR_SECONDS = 0.4      # a bought building grows in

# --- Money houses: money per stack and seconds per ring.
MONEY_HOUSES = {"HouseMoney": (5, 8.0), "BankMoney": (20, 4.0), "InnMoney": (10, 6.0)}
MONEY_STACK_FLIGHT = (0.5, 0.8)  # seconds a picked-up stack flies to the player
MONEY_STACK_RADIUS = 0.5

# --- Containers beside helper houses.
CONTAINER_CAPACITY = 20
CONTAINER_RADIUS = 1.2

# --- The shop (units per coin), its stand-still time, and the exchanger.
SHOP_PRICES = [("Wood", 5), ("Stone", 3), ("Wheat", 2)]
SHOP_SECONDS = 1.5
EXCHANGE = {"Reduce": 2, "Add": 3}  # wheat taken and money given per swap
EXCHANGER_START = 1.0     # seconds between the first swaps
EXCHANGER_REDUCE = 6.0    # the interval shrinks by this times the frame time per swap
EXCHANGER_SIZE = [2.5, 1.0, 2.5]

# --- Resources.
RESPAWN_SECONDS = 30
RESPAWN_TYPES = {"Tree": "Wood_1", "Stone": "Stone_1", "WheatField": "Wheat_1"}
POINTER_BORDER = 80       # pixels of the band pointers keep to: room for the rim arrow
POINTER_SIZE = 90         # pixels: an edge-of-screen pointer's icon
POINTER_ARROW = [30, 26]  # pixels: the arrow on its rim, long and wide
POINTER_ARROW_RIM = 58    # pixels from the icon's centre to its arrow's
POINTER_SPACING = 130     # pixels: least distance between two pointers' centres, arrows clear
POINTER_PICTURES = [("Container_Wood", "icon:log"), ("Container_Stone", "icon:stone"),
                    ("Container_Wheat", "icon:wheat"), ("CarPointer_Wood", "icon:log"),
                    ("CarPointer_Stone", "icon:stone"), ("CarPointer_Wheat", "icon:wheat"),
                    ("GuideTarget", "icon:star")]
# Pictures of what a zone offers, on the purchase panel.
ZONE_PICTURES = [("Wood", "icon:log"), ("Axe", "icon:star"), ("WheatDestroyer", "icon:wheat"),
                 ("Bank", "icon:coin"), ("Upgrade", "icon:star"), ("Shop", "icon:coin"),
                 ("Character", "icon:heart"), ("CarStone", "icon:stone"),
                 ("CarWheat", "icon:wheat"), ("CarWood", "icon:log")]
PRICE_BLOCKS = 4          # price lines the purchase panel can show
PLAYER_DAMAGE_NUMBERS = 2  # damage numbers of the player's strikes shown at once at most
HELPER_DAMAGE_NUMBERS = 3  # the same for each helper
PLAYER_PIECES = 6          # pieces of a kind in flight at once at most, from the player
HELPER_PIECES = 1          # the same for each helper
PLAYER_EFFECTS = 6         # hit effects of a kind shown at once at most, from the player (a
                           # swing or a car's run can strike several resources)
HELPER_EFFECTS = 2         # the same for each helper (one strike's effect is up 0.6 s)
TWEENS = 1024             # tweens running at once at the town's busiest (whole autoplay runs
                           # peak between 512 and 768), with room to spare
AMOUNT_LABELS = 10         # "+N" labels up at once: two money piles of 5 stacks picked up
                           # within a label's 0.6 s

# --- The economy: money a built money house makes while the player works one
# stage (it is counted for every stage after the one that built it).
COLLECT_SECONDS = 60.0


def zone(key, title, text, buy, price, kind="house", level=1, id=None, event=None,
         money=None, helper=None, car=None, station=False, upgrade=None):
    """One buy zone. `price` is [(resource, amount)]; `money` a MONEY_HOUSES key;
    `helper` the resource its helper gathers (a container and a helper's place);
    `car` the car parked at it; `station` an upgrade station's place behind it;
    `upgrade` a level-2 zone that its purchase opens in its place."""
    return {"key": key, "title": title, "text": text, "buy": buy, "price": price, "kind": kind,
            "level": level, "id": id, "event": event or f"buy_{snake(key)}", "money": money,
            "helper": helper, "car": car, "station": station, "upgrade": upgrade}


def snake(key):
    return "".join("_" + c.lower() if c.isupper() and i else c.lower() for i, c in enumerate(key))


# Stages in the tutorial's order. `area`: one-time resources to clear there
# (the tutorial's zone); `grow`: resources that grow back; `grants`: what the
# tutorial hands out once the stage is done; `hold`: amounts the tutorial asks
# the player to hold before the stage's purchases; `block`: a block of zones
# (standing from the start) rather than zones opened one by one.
STAGES = [
    {"name": "FirstBlock", "area": {"Tree": 5}, "grow": {"Tree": 3}, "zones": [
        zone("FirstHouse", "Woodcutter's house", "A helper fells trees for you", "Wood",
             [("Wood", 30)], kind="helper", id=4772088, helper="Wood")]},
    {"name": "ThirdBlock", "block": True, "area": {"Tree": 11}, "grants": {"Wood": 75, "Money": 75},
     "zones": [
         zone("Cottage", "Cottage", "Pays rent in coins", "Wood", [("Wood", 40)],
              money="HouseMoney"),
         zone("Cabin", "Cabin", "Pays rent in coins", "Wood", [("Wood", 40)], money="HouseMoney"),
         zone("Lodge", "Lodge", "Pays rent in coins", "Wood", [("Wood", 45)], money="HouseMoney"),
     ]},
    {"name": "WoodCar", "grow": {"Tree": 8}, "zones": [
        zone("WoodCarShed", "Wood car", "Drive it through the forest", "CarWood",
             [("Wood", 60), ("Money", 50)], kind="shed", id=4465490, car="Wood")]},
    {"name": "FourthBlock", "block": True, "area": {"Tree": 12, "Stone": 5}, "zones": [
        zone("Bakery", "Bakery", "Pays rent in coins", "Wood", [("Wood", 60)], money="HouseMoney"),
        zone("Smithy", "Smithy", "Sharper tools for the town", "Axe", [("Wood", 60)]),
        zone("Tavern", "Tavern", "Pays rent in coins", "Wood", [("Wood", 50), ("Stone", 20)],
             money="HouseMoney"),
        zone("Barn", "Barn", "Room for the harvest", "Wood", [("Wood", 40), ("Stone", 25)]),
        zone("Well", "Well", "Fresh water for the street", "Character",
             [("Stone", 30), ("Money", 40)]),
    ]},
    {"name": "FifthBlock", "block": True, "area": {"Stone": 6, "Tree": 7}, "zones": [
        zone("Mill", "Mill", "Grinds the wheat", "WheatDestroyer", [("Wood", 40), ("Stone", 30)]),
        zone("Storehouse", "Storehouse", "Keeps the stone dry", "Wood", [("Stone", 40)]),
        zone("Chapel", "Chapel", "Rings for the town", "Character", [("Wood", 30), ("Stone", 20)]),
    ]},
    {"name": "Bank", "area": {"Stone": 4}, "grow": {"Stone": 5}, "hold": {"Stone": 50},
     "zones": [zone("Bank", "Bank", "Makes money for you", "Bank", [("Stone", 50)], kind="bank",
                    id=4649061, money="BankMoney")]},
    {"name": "UpgradeHouse", "hold": {"Money": 300}, "zones": [
        zone("UpgradeHouse", "Upgrade house", "Train your helpers", "Upgrade", [("Money", 150)],
             kind="upgrade", id=6780781, station=True)]},
    {"name": "SevenBlock", "block": True, "area": {"Tree": 6, "Stone": 6},
     "grants": {"Wood": 75, "Money": 75}, "zones": [
         zone("StoneLodge", "Stonecutter's house", "A helper breaks stones for you", "Wood",
              [("Wood", 40), ("Stone", 40)], kind="helper", helper="Stone"),
         zone("Workshop", "Workshop", "Tools and carts", "Axe", [("Wood", 40), ("Stone", 30)]),
         zone("Inn", "Inn", "Pays rent in coins", "Wood", [("Stone", 30), ("Money", 60)],
              money="InnMoney"),
     ]},
    {"name": "StoneCar", "grow": {"Stone": 8}, "zones": [
        zone("StoneCarShed", "Stone car", "Drive it through the quarry", "CarStone",
             [("Stone", 100), ("Money", 75)], kind="shed", id=6696585, car="Stone")]},
    {"name": "CarBlock", "area": {"Tree": 4, "Stone": 3}, "grants_first": {"Wood": 75, "Money": 75},
     "zones": [zone("FarmerHouse", "Farmer's house", "A farmer and the wheat car", "CarWheat",
                    [("Wood", 80), ("Stone", 40), ("Money", 75)], kind="farm", id=6122532,
                    helper="Wheat", car="Wheat")]},
    {"name": "EughtBlock", "grow": {"WheatField": 10}, "hold": {"Wheat": 50},
     "grants": {"Money": 50}, "market": True, "zones": [
         zone("Shop", "Shop", "Sell what you gather", "Shop", [("Wheat", 40), ("Wood", 20)],
              kind="shop", id=6419698)]},
    {"name": "FinalBlock", "block": True, "opened": True,
     "area": {"Tree": 4, "Stone": 3, "WheatField": 4}, "zones": [
         zone("Manor", "Manor", "Pays rent in coins", "Wood", [("Wood", 50), ("Wheat", 10)],
              money="HouseMoney",
              upgrade=zone("ManorUpgrade", "Manor", "A second storey", "Upgrade",
                           [("Wood", 40), ("Stone", 30)], kind="extension", level=2)),
         zone("Villa", "Villa", "Pays rent in coins", "Wood", [("Stone", 40), ("Money", 50)],
              money="HouseMoney",
              upgrade=zone("VillaUpgrade", "Villa", "A second storey", "Upgrade",
                           [("Stone", 30), ("Money", 80)], kind="extension", level=2)),
         zone("Granary", "Granary", "Stores the wheat", "WheatDestroyer",
              [("Wheat", 20), ("Money", 60)],
              upgrade=zone("GranaryUpgrade", "Granary", "A bigger loft", "Upgrade",
                           [("Wheat", 10), ("Money", 80)], kind="extension", level=2)),
     ]},
]

# The helpers' houses get their level-2 zones (faster helpers).
for _stage in STAGES:
    for _z in _stage["zones"]:
        if _z["key"] in helper_upgrades.UPGRADES:
            _key, _title, _text, _price, _id = helper_upgrades.UPGRADES[_z["key"]]
            _z["upgrade"] = zone(_key, _title, _text, "Upgrade", _price, kind="extension",
                                 level=2, id=_id)

# Locks: one-time resources that keep a group of growing resources hidden.
# (stage, lock name, the kind and points of its resources, the hidden group's
# kind, count, and area (x range, z range) relative to the stage's first zone).
LOCKS = [
    ("FirstBlock", "Boulders", "Stone", [(5.5, -11.0), (10.5, -11.0)],
     "HiddenQuarry", "Stone", 3, ((4.0, 19.0), (-17.5, -14.0))),
    ("SevenBlock", "Thicket", "Tree", [(15.0, -3.0), (15.0, 1.5)],
     "Orchard", "Tree", 5, ((14.5, 19.0), (4.0, 18.0))),
]

# --- Templates -----------------------------------------------------------------

def templates():
    out = {}
    for kind, respawn in RESPAWN_TYPES.items():
        grows = resource_template(kind, KINDS[kind])
        grows["object"]["components"].append(comp("ResourceRespawner", respawerType=respawn))
        out[f"Respawning{kind}"] = looks.resource_shadow(kind, grows)
        once = resource_template(kind, KINDS[kind])
        once["object"]["components"].append(comp("ResourceDeSpawner", ids=0))
        out[f"OneTime{kind}"] = looks.resource_shadow(kind, once)
    out["MoneyStack"] = {"object": obj("MoneyStack", components=[
        comp("SphereCollider", isTrigger=True, radius=MONEY_STACK_RADIUS),
        comp("DroppedMoney", timer_1=MONEY_STACK_FLIGHT[0], timer_2=MONEY_STACK_FLIGHT[1]),
        comp("ParaFlight"),
        looks.coin_stack()])}
    arrow = obj("Arrow", components=[
        rect([0.5, 0.5], [0.5, 0.5], POINTER_ARROW, [0, 0]),
        comp("Image", picture="triangle", color="#ffffff")])
    out["PointerIcon"] = {"object": obj("PointerIcon", components=[
        rect([0, 0], [0.5, 0.5], [POINTER_SIZE, POINTER_SIZE], [0, 0]),
        comp("Image", color="#ffffff"),
        comp("PointerIcon", _image="PointerIcon", _arrow="PointerIcon/Arrow",
             arrowRim=POINTER_ARROW_RIM)], children=[arrow])}
    return out


# --- Configuration assets --------------------------------------------------------

def price_name(z):
    return f"{z['key']}Price"


def config(zones):
    assets = []
    for z in zones:
        assets.append({"type": "PriceConfiguration", "name": price_name(z), "fields": {
            "PriceConfigurations": [{"ResourceType": r, "AmountResource": a}
                                    for r, a in z["price"]]}})
    for name, (amount, timer) in MONEY_HOUSES.items():
        assets.append({"type": "MoneyGeneratorConfiguration", "name": name,
                       "fields": {"Amount": amount, "Timer": timer}})
    assets.append({"type": "ResourceShopConfiguration", "name": "ShopPrices", "fields": {
        "ResourceShopPriceConfigurations": [{"ResourceType": r, "ResourceAmount": a}
                                            for r, a in SHOP_PRICES]}})
    assets.append({"type": "ExchangerConfiguration", "name": "WheatExchange", "fields": EXCHANGE})
    need_level = 1 + sum(z["level"] == 1 for z in zones)  # every level-1 zone bought
    return {"assets": assets + agents.configuration_assets() +
            helper_upgrades.configuration_assets() + tutorial.node_assets() +
            tutorial.quest_assets(need_level) + [tutorial.arrow_animator(agents.animator)]}


# --- The economy -----------------------------------------------------------------

DROPS = {kind: sum(s[1] for s in k["stages"]) for kind, k in KINDS.items()}


def check_economy():
    """Walks the stages in order; returns the printed table. Stops the script
    when a stage cannot be paid from what the stages before it yield."""
    held = {"Wood": 0, "Stone": 0, "Wheat": 0, "Money": 0}
    money_rate = 0.0  # money per second of the money houses built so far
    lines = [f"{'stage':<13}{'yields':<34}{'pays':<34}left"]
    for stage in STAGES:
        gained = {}
        for group in ("area", "grow"):
            for kind, count in stage.get(group, {}).items():
                r = KINDS[kind]["resource"]
                gained[r] = gained.get(r, 0) + count * DROPS[kind]
        for lock in LOCKS:
            if lock[0] == stage["name"]:
                kind = lock[2]
                r = KINDS[kind]["resource"]
                gained[r] = gained.get(r, 0) + len(lock[3]) * DROPS[kind]
        for r, a in tutorial.rewards(stage["name"]).items():
            gained[r] = gained.get(r, 0) + a
        for r, a in stage.get("grants_first", {}).items():
            gained[r] = gained.get(r, 0) + a
        if money_rate:
            gained["Money"] = gained.get("Money", 0) + int(money_rate * COLLECT_SECONDS)
        for r, a in gained.items():
            held[r] += a
        for r, a in stage.get("hold", {}).items():
            assert held[r] >= a, f"{stage['name']}: the tutorial asks for {a} {r}, {held[r]} held"
        paid = {}
        for z in stage_zones(stage):
            for r, a in z["price"]:
                paid[r] = paid.get(r, 0) + a
                held[r] -= a
                assert held[r] >= 0, f"{stage['name']}: {z['key']} costs more {r} than held"
            if z["money"]:
                amount, timer = MONEY_HOUSES[z["money"]]
                money_rate += amount / timer
        for r, a in stage.get("grants", {}).items():
            held[r] += a
        lines.append(f"{stage['name']:<13}{fmt(gained):<34}{fmt(paid):<34}{fmt(held)}")
    return lines


def fmt(amounts):
    return " ".join(f"{r[:2].lower()}{a}" for r, a in amounts.items() if a) or "-"


def stage_zones(stage):
    """The stage's zones in purchase order, each upgrade after its house."""
    out = []
    for z in stage["zones"]:
        out.append(z)
        if z["upgrade"]:
            out.append(z["upgrade"])
    return out


# --- The scene -------------------------------------------------------------------

def ring(name, size, colour, filled):
    """A ring picture on a world canvas: the back one full, the filling one empty."""
    fields = dict(picture="ring", color=colour)
    if filled:
        fields.update(type="Filled", fillMethod="Radial360", fillAmount=0)
    return obj(name, components=[rect([0.5, 0.5], [0.5, 0.5], [size, size], [0, 0]),
                                 comp("Image", **fields)])


def stand_marks(pad_colour, fill_colour, *extra):
    """A stand-still point's pad on the ground and its ring (`Ring/Fill` fills)
    on a world canvas lying on it, with `extra` pictures in the ring."""
    size = ZONE_SIZE[0] * 100
    return [
        obj("Pad", [0, 0.02, 0], components=[comp("MeshRenderer", shape="Plane",
                                                  size=[ZONE_SIZE[0], 0, ZONE_SIZE[2]],
                                                  color=pad_colour)]),
        obj("Ring", [0, 0.05, 0], rotation=[90, 0, 0], scale=[0.01, 0.01, 0.01],
            components=[comp("Canvas", space="World")],
            children=[ring("Back", size, "#ffffff55", False),
                      ring("Fill", size, fill_colour, True)] + list(extra)),
    ]


def zone_object(z, path):
    return obj("Zone", components=[
        comp("BoxCollider", isTrigger=True, size=ZONE_SIZE),
        comp("PlayerTriggerPoint", timer=STAND_SECONDS, slider=f"{path}/Zone/Ring/Fill"),
        comp("BuyZoneController", triggerPoint=f"{path}/Zone", buyType=z["buy"],
             name=z["title"], descriton=z["text"], textEvent=z["event"], level=z["level"],
             id=z["id"], buyZoneUI="HUD/BuyPanel", bilboardTarget=f"{path}/Zone/PanelPoint",
             priceConfiguration=price_name(z), enableObjects=z["enables"],
             disableObjects=[f"{path}/Zone"]),
    ], children=stand_marks("#e8dfb8", "#40d040", obj("Picture", components=[
        rect([0.5, 0.5], [0.5, 0.5], [110, 110], [0, 0]),
        comp("Image", picture=dict(ZONE_PICTURES)[z["buy"]])])) + [
        obj("PanelPoint", [0, PANEL_POINT, 0]),
    ])


def building_object(z, path):
    (w, d), h, _colour = BUILDINGS[z["kind"]]
    base = h if z["kind"] != "extension" else BUILDINGS["house"][1]
    if z["kind"] == "extension":
        model = looks.extension(z, z["below"], z["look"], w, d, base, h)
    else:
        model = looks.building(z, z["look"], w, d, h)
    parts = [obj("Model", components=[model])]
    components = [comp("EnableEffect", SomeEnum="Show", scale=[1, 1, 1],
                       sceleDuration=APPEAR_SECONDS)]
    if z["kind"] != "extension":
        parts.append(obj("Body", layer=LAYER_OBSTACLE,
                         components=[comp("BoxCollider", size=[w, h, d], center=[0, h / 2, 0])]))
        parts += agents.door_places((w, d))
        # Townspeople live in and visit a house while it stands.
        components.append(comp("HouseNPc", TargetHouse=f"{path}/Building/Door"))
    if z["money"]:
        parts += money_parts(path, h + ROOF_HEIGHT + 1.2)
        components.append(comp(
            "MoneyGenerator", slider=f"{path}/Building/MoneyRing/Fill",
            dropMoneyPosition=f"{path}/Building/MoneyDrop",
            startPosition=f"{path}/Building/MoneyStart", moneyGeneratorConfiguration=z["money"],
            moneyImage=[f"{path}/Building/MoneyRing/Coin"]))
    if z["helper"]:
        parts.append(agents.helper_place((w, d), z.get("copies", 1)))
    if z["car"]:
        parts.append(agents.car_place(z["car"]))
    if z["station"]:
        parts.append(agents.upgrade_station(path, stand_marks))
    if z["kind"] == "shop":
        parts.append(shop_counter(path, -(BUILDING_X - ZONE_X)))
    return obj("Building", [BUILDING_X - ZONE_X, 0, 0], active=False,
               components=components, children=parts)


def money_parts(path, height):
    """The ring over a money house, its coin, and where its stacks start and land
    (on the street side, where the zone was)."""
    return [
        obj("MoneyRing", [0, height, 0], scale=[0.01, 0.01, 0.01],
            components=[comp("Canvas", space="World"), comp("CameraBillboard", keepOut=True)],
            children=[ring("Back", 140, "#00000066", False), ring("Fill", 140, "#ffd000", True),
                      obj("Coin", components=[rect([0.5, 0.5], [0.5, 0.5], [80, 80], [0, 0]),
                                              comp("Image", picture="icon:coin",
                                                   color="#ffffff00")])]),
        obj("MoneyStart", [-1.5, 1.5, 0]),
        obj("MoneyDrop", [-(BUILDING_X - ZONE_X) + 0.5, 0, 0]),
    ]


def shop_counter(path, x):
    """Where the player stands to open the shop: the zone's spot, once it is built."""
    counter = f"{path}/Building/Counter"
    return obj("Counter", [x, 0, 0], components=[
        comp("BoxCollider", isTrigger=True, size=ZONE_SIZE),
        comp("PlayerTriggerPoint", timer=SHOP_SECONDS, slider=f"{counter}/Ring/Fill"),
    ], children=stand_marks("#f0c0c0", "#ffd000") + [
        obj("SoldPieces", [BUILDING_X - ZONE_X - x, 1.5, 0]),
    ])


def layout():
    """Gives every stage its z range and every zone its plot, path, place and the
    objects its purchase switches on."""
    rng = random.Random(SEED)
    taken = {z["id"] for s in STAGES for z in stage_zones(s) if z["id"] is not None}
    z_at = FIRST_ZONE_Z
    looks_drawn = 0  # each building's number, which picks its look
    previous = []  # the zones whose purchase opens the next single zone
    for stage in STAGES:
        stage["path"] = f"Town/{stage['name']}"
        count = sum(stage.get("area", {}).values()) + sum(stage.get("grow", {}).values())
        slots = max(len(stage["zones"]), math.ceil(count / RESOURCES_PER_SLOT))
        stage["z"] = (z_at, z_at + ZONE_SPACING * (len(stage["zones"]) - 1))
        stage["band"] = (z_at - ZONE_SPACING / 2, z_at + ZONE_SPACING * (slots - 0.5))
        for i, z in enumerate(stage["zones"]):
            z["at"] = z_at + ZONE_SPACING * i
            z["path"] = f"{stage['path']}/{z['key']}"
            z["look"] = looks_drawn
            looks_drawn += 1
            if z["upgrade"]:
                u = z["upgrade"]
                u["at"], u["path"] = z["at"], f"{stage['path']}/{u['key']}"
                u["look"], u["below"] = z["look"], z
        z_at += ZONE_SPACING * slots + STAGE_GAP
        for z in stage_zones(stage):
            while z["id"] is None:
                drawn = rng.randrange(10000000)
                if drawn not in taken:
                    z["id"] = drawn
                    taken.add(drawn)
            z["enables"] = [f"{z['path']}/Building"]
            z["opened"] = False
        opens = [z["path"] for z in stage["zones"]]
        if stage.get("opened") or not stage.get("block"):
            if previous:
                for z in previous:
                    z["enables"] += opens
                for z in stage["zones"]:
                    z["opened"] = True
        for z in stage["zones"]:
            if z["upgrade"]:
                z["enables"].append(z["upgrade"]["path"])
                z["upgrade"]["opened"] = True
        previous = [z for z in stage["zones"]]


def plots(stage):
    out = []
    for z in stage_zones(stage):
        out.append(obj(z["key"], [ZONE_X, 0, z["at"]], active=not z["opened"], children=[
            zone_object(z, z["path"]), building_object(z, z["path"]),
            obj("Plot", [BUILDING_X - ZONE_X, 0.01, 0], components=[looks.plot_outline(
                z, z["look"], *BUILDINGS[z["kind"]][0], BUILDINGS[z["kind"]][1])])
            if z["level"] == 1 else obj("Plot")]))
    return obj(stage["name"], children=out)


def containers(zones):
    out = []
    for z in zones:
        if not z["helper"]:
            continue
        name = f"{z['key']}Container"
        path = f"Containers/{name}"
        out.append(obj(name, container_at(z), components=[
            comp("SphereCollider", isTrigger=True, radius=CONTAINER_RADIUS),
            comp("ResourceContainer", fullObject=f"{path}/Full", maxAmount=CONTAINER_CAPACITY,
                 enableIfContainerFull=f"{path}/Marker", uiTransform=f"{path}/PanelPoint",
                 spawnResource=path, resourceType=z["helper"],
                 resourceContainerClaimerUI="HUD/ClaimPanel"),
        ], children=[
            obj("Crate", components=[looks.crate(z["helper"])]),
            obj("Full", active=False, components=[looks.crate_heap(z["helper"])]),
            obj("Marker", [0, 2.2, 0], active=False, scale=[0.01, 0.01, 0.01],
                components=[comp("Canvas", space="World"), comp("CameraBillboard", keepOut=True)],
                children=[obj("Icon", components=[
                    rect([0.5, 0.5], [0.5, 0.5], [90, 90], [0, 0]),
                    comp("Image", picture={"Wood": "icon:log", "Stone": "icon:stone",
                                           "Wheat": "icon:wheat"}[z["helper"]])])]),
            obj("PanelPoint", [0, 2.0, 0]),
        ]))
    return obj("Containers", children=out)


def hints(zones):
    """The tutorial's markers over the first helper's container and the upgrade
    station's stand-still point."""
    helper = next(z for z in zones if z["helper"])
    station = next(z for z in zones if z["station"])
    stand = [BUILDING_X + agents.UPGRADE_STATION[i] + agents.UPGRADE_STAND[i] for i in (0, 1, 2)]
    stand[2] += station["at"]
    return tutorial.world_hints({"Container": container_at(helper), "UpgradeStation": stand})


def container_at(z):
    return [ZONE_X - 1.5, 0, z["at"] - 3.5]


def obstacles(zones):
    """Every building's footprint, cut out of the navigation mesh from the start
    (the mesh is built once, when the scene loads), and the strip behind the
    building row: nobody's door, spot or work lies there, and without it the
    mesh's coarse polygons on the wide street side make a way round the back
    look as short as the street, so walkers took the narrow gaps between the
    houses and met head-on in them."""
    out = []
    row = []
    for z in zones:
        if z["level"] != 1:
            continue
        (w, d), h, _colour = BUILDINGS[z["kind"]]
        row.append((z["at"] - d / 2, z["at"] + d / 2))
        out.append(obj(z["key"], [BUILDING_X, 0, z["at"]], components=[
            comp("NavObstacle", shape="Box", size=[w, h, d], center=[0, h / 2, 0])]))
    z0, z1 = min(a for a, _ in row) - BACK_STRIP_MARGIN, max(b for _, b in row) + BACK_STRIP_MARGIN
    x0 = BUILDING_X + BACK_STRIP_FROM
    out.append(obj("BackStrip", [(x0 + GROUND_X[1]) / 2, 0, (z0 + z1) / 2], components=[
        comp("NavObstacle", shape="Box", size=[GROUND_X[1] - x0, BACK_STRIP_HEIGHT, z1 - z0],
             center=[0, BACK_STRIP_HEIGHT / 2, 0])]))
    return obj("Obstacles", children=out)


def resource_places(rng):
    """Places every stage's resources west of the street within the stage's z
    range, spaced so that one swing strikes one resource. Returns groups of
    placements by name and the one-time ids drawn."""
    placed = []  # (kind, x, z)
    groups = {}
    ids = set()

    def free(kind, x, z):
        if math.hypot(x, z) < START_CLEAR or abs(x) < STREET_WIDTH:
            return False
        return all(far_enough(kind, x, z, k, px, pz) for k, px, pz in placed)

    def place(group, kind, x, z, once):
        placed.append((kind, x, z))
        n = len(groups.setdefault(group, [])) + 1
        p = {"template": ("OneTime" if once else "Respawning") + kind,
             "name": f"{kind}{n:02d}", "position": round3([x, 0, z]),
             "rotation": [0, round(rng.uniform(0, 360), 1), 0]}
        if once:
            while True:
                i = rng.randrange(100000)
                if i not in ids:
                    ids.add(i)
                    break
            p["overrides"] = [{"component": "ResourceDeSpawner", "fields": {"ids": i}}]
        groups[group].append(p)

    def scatter(group, kind, count, xs, zs, once):
        tries = 0
        for _ in range(count):
            while True:
                tries += 1
                assert tries < 200000, f"no room for {count} of {kind} in {group}"
                x, z = rng.uniform(*xs), rng.uniform(*zs)
                if free(kind, x, z):
                    place(group, kind, x, z, once)
                    break

    start = {s["name"]: s["z"][0] for s in STAGES}
    for stage_name, lock, kind, points, hidden, hidden_kind, count, (xs, zs) in LOCKS:
        for x, z in points:
            assert free(kind, x, start[stage_name] + z), f"the lock {lock} overlaps"
            place(lock, kind, x, start[stage_name] + z, True)
    for stage in STAGES:
        zs = stage["band"] if stage["name"] != "FirstBlock" else (-2.0, 10.0)
        for kind, count in stage.get("area", {}).items():
            scatter(f"{stage['name']}Area", kind, count, RESOURCE_X, zs, True)
        for kind, count in stage.get("grow", {}).items():
            grow_zs = zs if stage["name"] != "FirstBlock" else (-10.0, -4.0)
            scatter(f"{stage['name']}Grow", kind, count, RESOURCE_X, grow_zs, False)
    for stage_name, lock, kind, points, hidden, hidden_kind, count, (xs, zs) in LOCKS:
        z0 = start[stage_name]
        scatter(hidden, hidden_kind, count, xs, (z0 + zs[0], z0 + zs[1]), False)
    return groups


def town_systems(zones):
    money_houses = [f"{z['path']}/Building" for z in zones if z["money"]]
    shop = next(z for z in zones if z["kind"] == "shop")
    counter = f"{shop['path']}/Building/Counter"
    return [
        obj("Data", components=[comp("DataInitializer")]),
        obj("BuyPlaces", components=[comp("BuyPlaceSystem", buyZoneControllers=[
            f"{z['path']}/Zone" for z in zones])]),
        obj("Respawns", components=[comp("ResourceRespawnSystem", timer=RESPAWN_SECONDS,
                                         respawnConfigurations=[
            {"ResourceRespawerType": t, "ResourcePrefab": f"Respawning{kind}"}
            for kind, t in RESPAWN_TYPES.items()])]),
        obj("DeSpawns", components=[comp("ResourceDeSpawnerSystem")]),
        obj("MoneyStacks", components=[comp("MoneySpawnSystem", moneyPrefab="MoneyStack")]),
        obj("MoneyHouses", components=[comp("MoneyGeneratorSystem", generators=money_houses)]),
        obj("Shop", components=[comp(
            "ResourceShopSystem", shopObject="HUD/ShopPanel",
            sellAllMoney="HUD/ShopPanel/SellAll/Amount", resourceShopConfiguration="ShopPrices",
            resourcePanels=[f"HUD/ShopPanel/{r}Row" for r, _ in SHOP_PRICES],
            playerTriggerPoint=counter, closeButton="HUD/ShopPanel/Close",
            collectAllButton="HUD/ShopPanel/SellAll",
            endResourcePosition=f"{counter}/SoldPieces")]),
        obj("Pointers", components=[comp(
            "PointerManager", borderSize=POINTER_BORDER, spacing=POINTER_SPACING,
            _pointerPrefab="PointerIcon",
            _playerTransform="Player", _camera="Main Camera", targetInst="HUD/Pointers",
            pointerConfigurations=[{"sprite": s, "pointerType": t} for t, s in POINTER_PICTURES],
            # What the HUD draws over the world: a target under it is shown beside it.
            panels=["HUD/QuestPanel", "HUD/SettingsScreen/Open"] +
            [f"HUD/Counters/{kind}" for kind, _icon in COUNTERS])]),
    ]


def market(stage):
    """The exchanger beside the wheat fields, on the street's west side."""
    z = stage["z"][0] - 1.0
    return obj("Market", [-STREET_WIDTH / 2 - 2.0, 0, z], components=[
        comp("Exchanger", endTarget="Market/Stall", exchangerConfiguration="WheatExchange")],
        children=[
            obj("Trigger", components=[
                comp("BoxCollider", isTrigger=True, size=EXCHANGER_SIZE),
                comp("ExchangerTrigger", exchanger="Market", startTimer=EXCHANGER_START,
                     reduceTimer=EXCHANGER_REDUCE)],
                children=[obj("Pad", [0, 0.02, 0], components=[comp(
                    "MeshRenderer", shape="Plane", size=[EXCHANGER_SIZE[0], 0, EXCHANGER_SIZE[2]],
                    color="#f0e0a0")])]),
            obj("Stall", [-2.5, 0, 0], components=[looks.market_stall([1.5, 1.4, 2.5])]),
            obj("StallBody", [-2.5, 0, 0], layer=LAYER_OBSTACLE, components=[
                comp("BoxCollider", size=[1.5, 1.4, 2.5], center=[0, 0.7, 0])]),
        ])


def text(name, value, size, at, font, align="Center", colour="#ffffff", anchor=(0.5, 0.5)):
    return obj(name, components=[rect(list(anchor), [0.5, 0.5], size, at),
                                 comp("Text", text=value, fontSize=font, alignment=align,
                                      color=colour)])


def image(name, size, at, picture=None, colour="#ffffff", anchor=(0.5, 0.5), **fields):
    fields = dict(fields)
    if picture:
        fields["picture"] = picture
    return obj(name, components=[rect(list(anchor), [0.5, 0.5], size, at),
                                 comp("Image", color=colour, **fields)])


def button(name, size, at, label, colour, font=40, anchor=(0.5, 0.5), children=(),
           label_at=(0, 0)):
    return obj(name, components=[rect(list(anchor), [0.5, 0.5], size, at),
                                 comp("Image", color=colour, picture="button"), comp("Button")],
               children=[text("Label", label, size, list(label_at), font)] + list(children))


def buy_panel():
    p = "HUD/BuyPanel"
    blocks = []
    for i in range(PRICE_BLOCKS):
        y = 60 - 60 * i
        blocks.append(obj(f"Price{i}", active=False,
                          components=[rect([0.5, 0.5], [0.5, 0.5], [260, 56], [110, y])],
                          children=[image("Icon", [50, 50], [-95, 0]),
                                    text("Amount", "0", [180, 56], [30, 0], 40, "Left")]))
    return obj("BuyPanel", active=False, components=[
        rect([0, 0], [0.5, 0], [600, 440], [0, 0]),
        comp("BuyZoneUI", getScreenFromChild=False, screen=p, levelText=f"{p}/Level",
             name=f"{p}/Title", description=f"{p}/Description",
             buyWithoutMoneyButton=f"{p}/Buy", buttinImage=f"{p}/Buy",
             buySprite="button", upgradeSprite="button-upgrade", upgradeImage=f"{p}/Picture",
             zoneConfigurations=[{"Sprite": s, "BuyType": t} for t, s in ZONE_PICTURES],
             uiObjectBilboard=p,
             buyZoneUIConstructors=[{"Image": f"{p}/Price{i}/Icon",
                                     "PriceText": f"{p}/Price{i}/Amount",
                                     "ContructorRoot": f"{p}/Price{i}"}
                                    for i in range(PRICE_BLOCKS)]),
        comp("UIObjectBilboard", keepInside="HUD/PanelArea", keepOut=True)],
        children=[image("Back", [600, 440], [0, 0], colour="#1d2b3ae6"),
                  text("Title", "", [560, 60], [0, 175], 46),
                  text("Description", "", [560, 44], [0, 125], 30, colour="#d0d8e0"),
                  image("Picture", [130, 130], [-180, 20]),
                  text("Level", "Lvl 1", [200, 50], [-180, -75], 34)]
        + blocks + [button("Buy", [280, 80], [0, -170], "Buy", "#3fae49")])



def claim_panel():
    p = "HUD/ClaimPanel"
    return obj("ClaimPanel", active=False, components=[
        rect([0, 0], [0.5, 0], [320, 220], [0, 0]),
        comp("UIObjectBilboard", keepInside="HUD/PanelArea", keepOut=True),
        comp("ResourceContainerClaimerUI", objectBilboard=p, claimButton=f"{p}/Claim",
             amountText=f"{p}/Amount", resourceImage=f"{p}/Icon"),
        # The character stands while the panel asks (Take, or Escape to leave it).
        comp("JoystickHold", joystick=settings.JOYSTICK)],
        children=[image("Back", [320, 220], [0, 0], colour="#1d2b3ae6"),
                  image("Icon", [70, 70], [-70, 50]),
                  text("Amount", "0", [140, 70], [40, 50], 48, "Left"),
                  button("Claim", [240, 80], [0, -55], "Take", "#3f7fd0")])


def card_at(x, y):
    """A point of a full-screen panel's card (its centre is 0, 0) on the screen."""
    return [x + PANEL_CENTRE[0], y + PANEL_CENTRE[1]]


# The full-screen panels' rows: a row per resource kind down the card.
CARD_ROW = [960, 110]
CARD_ROWS_Y = [140, 20, -100]


def card_close(text_button):
    """The close button in the card's top right corner."""
    half_w, half_h = PANEL_CARD[0] / 2, PANEL_CARD[1] / 2
    return text_button("Close", [100, 100], card_at(half_w - 60, half_h - 60), "X", "#b04040",
                       font=52)


def shop_panel():
    rows = []
    icons = dict(COUNTER_ICONS)
    for i, (r, _price) in enumerate(SHOP_PRICES):
        rows.append(obj(f"{r}Row", components=[
            rect([0.5, 0.5], [0.5, 0.5], CARD_ROW, card_at(0, CARD_ROWS_Y[i])),
            comp("ResourcePanel", ResourceType=r,
                 ResourceAmountText=f"HUD/ShopPanel/{r}Row/Units",
                 MoneyAmountText=f"HUD/ShopPanel/{r}Row/Money",
                 BuyButton=f"HUD/ShopPanel/{r}Row/Sell")],
            children=[image("Back", CARD_ROW, [0, 0], colour="#2e4257"),
                      image("Icon", [90, 90], [-410, 0], icons[r]),
                      text("Units", "0", [180, 80], [-250, 0], 48, "Left"),
                      text("Arrow", "=", [60, 80], [-120, 0], 48),
                      image("Coin", [70, 70], [-50, 0], icons["Money"]),
                      text("Money", "0", [160, 80], [90, 0], 48, "Left"),
                      button("Sell", [180, 90], [360, 0], "Sell", "#3fae49")]))
    return obj("ShopPanel", active=False, components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
        children=[image("Back", PANEL_CARD, card_at(0, 0), colour="#101820f2"),
                  text("Title", "Shop", [600, 80], card_at(0, 255), 60),
                  ] + rows + [
                  button("SellAll", [420, 110], card_at(0, -235), "Sell all", "#d09a20",
                         font=40, label_at=(0, 22),
                         children=[image("Coin", [50, 50], [-60, -25], "icon:coin"),
                                   text("Amount", "0", [200, 50], [80, -25], 40, "Left")]),
                  card_close(button)])


COUNTER_ICONS = [("Wood", "icon:log"), ("Money", "icon:coin"), ("Stone", "icon:stone"),
                 ("Wheat", "icon:wheat")]


def focused_player():
    """The player, the crowd's focus: walkers farther than CROWD_CARE from it
    skip steering round one another (they are kept apart all the same)."""
    player = player_object()
    player["components"].append(comp("NavFocus", avoidanceRange=CROWD_CARE))
    return player


def agent_objects(zones, copies):
    """The helpers, cars and townspeople, each switched on by its zone's purchase
    (added to the zone's `enables`); `copies` of every helper and townsperson."""
    helpers, cars, folk = [], [], []
    for z in zones:
        if z["level"] != 1:
            continue
        size = BUILDINGS[z["kind"]][0]
        added = []
        z["copies"] = copies
        if z["helper"]:
            for copy in range(copies):
                helpers.append(agents.helper(z, BUILDING_X, size, copy))
                added.append(f"Helpers/{helpers[-1]['name']}")
        if z["car"]:
            park = agents.CAR_PARKING
            cars.append(agents.car(z["car"], [BUILDING_X + park[0], 0, z["at"] + park[2]]))
            added.append(f"Cars/{cars[-1]['name']}")
        if z["kind"] in agents.FOLK_KINDS:
            for copy in range(copies):
                folk.append(agents.townsperson(z, BUILDING_X, size, len(folk), copy))
                added.append(f"Townspeople/{folk[-1]['name']}")
        z["enables"] += added
    return [obj("Helpers", children=helpers), obj("Cars", children=cars),
            obj("Townspeople", children=folk)]


def pooled(helpers):
    """Damage numbers shown at once at most, pieces of a kind in flight and hit
    effects of a kind shown: the player's, and those of every helper striking on
    its own beat (a number stays up a little over a second, a helper strikes up to
    about twice a second); the amount labels of collected money; the tweens."""
    n = len(helpers.get("children", []))
    return (PLAYER_DAMAGE_NUMBERS + HELPER_DAMAGE_NUMBERS * n,
            PLAYER_PIECES + HELPER_PIECES * n,
            PLAYER_EFFECTS + HELPER_EFFECTS * n, AMOUNT_LABELS, TWEENS)


def scene(copies=1):
    layout()
    zones = [z for s in STAGES for z in stage_zones(s)]
    living = agent_objects(zones, copies)
    helper_paths = {z["key"]: [p for p in z["enables"] if p.startswith("Helpers/")] for z in zones}
    living.append(helper_upgrades.controllers(zones, helper_paths))
    station = next(z for z in zones if z["station"])
    rng = random.Random(SEED + 1)
    groups = resource_places(rng)
    last_z = STAGES[-1]["band"][1]
    ground_z = (-GROUND_MARGIN, last_z + GROUND_MARGIN)
    ground_size = [GROUND_X[1] - GROUND_X[0], 0, ground_z[1] - ground_z[0]]
    ground_centre = [(GROUND_X[0] + GROUND_X[1]) / 2, 0, (ground_z[0] + ground_z[1]) / 2]
    # The paths, the square and the border round the edge, in the ground's space.
    scenery = looks.paths(
        zones, {z["key"]: BUILDINGS[z["kind"]][0][0] for z in zones}, BUILDING_X, STREET_WIDTH) + \
        looks.square(STREET_WIDTH) + looks.border(GROUND_X, ground_z)
    copies, scales = looks.border_trees(GROUND_X, ground_z)
    posts, post_at = looks.fence_posts(GROUND_X, ground_z)
    for p in scenery:
        p["offset"] = round3([p["offset"][0] - ground_centre[0], p["offset"][1],
                              p["offset"][2] - ground_centre[2]])
    ground = obj("Ground", ground_centre, components=[
        comp("MeshRenderer", shape="Plane", size=ground_size, color="#6aa84f"),
        comp("NavSurface", size=ground_size), looks.parts_renderer(scenery),
        looks.parts_renderer(looks.tree_model(), copies=looks.copies(copies, scales, ground_centre)),
        looks.parts_renderer(posts, copies=looks.copies(post_at, None, ground_centre))])

    town = obj("Town", children=[plots(s) for s in STAGES])
    # A level-1 purchase also takes its empty plot away.
    for stage_obj, stage in zip(town["children"], STAGES):
        for plot, z in zip(stage_obj["children"], stage_zones(stage)):
            zone_fields = plot["children"][0]["components"][2]["fields"]
            if z["level"] == 1:
                zone_fields["disableObjects"].append(f"{z['path']}/Plot")
    locks = []
    for _stage, lock, _kind, points, hidden, *_rest in LOCKS:
        locks.append(obj(f"{lock}Lock", components=[comp(
            "ResourceLocker",
            resourceDamageables=[f"Resources/{lock}/{p['name']}" for p in groups[lock]],
            lockObjects=[f"Resources/{hidden}"])]))
    resources = []
    hidden_groups = {lock[4] for lock in LOCKS}
    for name, items in groups.items():
        resources.append(obj(name, active=name not in hidden_groups, children=items))
    street = obj("Street", [0, 0.01, ground_centre[2]], components=[comp(
        "MeshRenderer", shape="Plane", size=[STREET_WIDTH, 0, ground_size[2]],
        color="#cdbb8a")])
    market_stage = next(s for s in STAGES if s.get("market"))
    hud = hud_object([obj("Pointers", components=[rect([0, 0], [0, 0], [0, 0], [0, 0])]),
                      buy_panel(), claim_panel(), shop_panel()] +
                     agents.quest_panel(text, image) +
                     [agents.upgrade_panel(text, image, button, card_at, card_close),
                      tutorial.hud_hints(text)] +
                     settings.hud_objects(text, image, button))
    houses = [f"{z['path']}/Building" for z in zones if z["level"] == 1]
    game = obj("Game", components=[comp("GameStateComponent", id="Game")],
               children=gathering_systems(*pooled(living[0])) + town_systems(zones) + agents.quest_systems() + [
                   agents.upgrade_system(station["path"]), agents.house_npcs(houses)])
    return {
        "name": "town",
        "objects": looks.light(looks.mark_static(start_objects(layer_pairs()) + [game] + view_objects(ground) + [
            focused_player(), hud, street, town, containers(zones), market(market_stage),
            obj("Resources", children=resources), obj("Locks", children=locks),
            obstacles(zones), edge.edge_objects(ground_centre, ground_size)] + living + tutorial.tutorial_objects(STAGES, zones) + [
            tutorial.zone_objects(groups), tutorial.arrow_object(), hints(zones),
            publisher_object(), feedback_object(), checks.settings_object(),
        ])),
    }, zones


def main():
    parser = argparse.ArgumentParser(description="Writes the town into assets/.")
    parser.add_argument("--agents", type=int, default=1,
                        help="copies of every helper and townsperson (the bench's crowd)")
    parser.add_argument("--scene-only", metavar="FILE",
                        help="write only the scene, to FILE (for a crowded copy)")
    args = parser.parse_args()
    table = check_economy()
    data, zones = scene(args.agents)
    table += [""] + tutorial.check_reach(STAGES, zones)
    if args.scene_only:
        write(Path(args.scene_only), data)
        return
    write(ASSETS / "scenes" / "town.json", data)
    for name, t in templates().items():
        write(ASSETS / "templates" / f"{name}.json", t)
    write(ASSETS / "config" / "town.json", config(zones))
    print("\n".join(table))
    print(f"{len(zones)} zones, {sum(z['level'] == 1 for z in zones)} of level 1")


if __name__ == "__main__":
    main()
