"""Faster helpers: each helper's house has a level-2 zone (a second storey)
whose purchase switches on one HelperUpgradeController per helper of that
house, handing the helper a faster configuration.

make_town.py adds the zones to the helpers' houses (UPGRADES), the controllers
to the scene (controllers) and the configurations to the town's config
(configuration_assets)."""

from scenegen import comp, obj

# The house's key -> the level-2 zone: its key, title, text and price. Priced
# so that the tutorial's walk through the stages still pays every stage.
UPGRADES = {
    "FirstHouse": ("FirstHouseUpgrade", "Woodcutter's house", "A faster woodcutter",
                   [("Wood", 30), ("Stone", 20)], 5101731),
    "StoneLodge": ("StoneLodgeUpgrade", "Stonecutter's house", "A faster stonecutter",
                   [("Stone", 40), ("Money", 150)], 5101732),
    "FarmerHouse": ("FarmerHouseUpgrade", "Farmer's house", "A faster farmer",
                    [("Wood", 40), ("Money", 200)], 5101733),
}

# The faster values: walking speed (m/s), damage per strike, strike speed
# (percent of the clip's, 1 = as drawn).
FAST_CONFIGURATIONS = {"Wood": (4.5, 14, 1.3), "Stone": (4.0, 16, 1.3), "Wheat": (4.5, 14, 1.5)}


def fast_template(kind):
    return f"Fast{kind}HelperConfiguration"


def configuration_assets():
    return [{"type": "HelperConfiguration", "name": fast_template(k),
             "fields": {"Speed": s, "Damage": d, "AttackSpeedPercent": a}}
            for k, (s, d, a) in FAST_CONFIGURATIONS.items()]


def controllers(zones, helper_paths):
    """One switched-off controller per helper of each upgraded house; the
    house's level-2 zone switches them on (added to its `enables`).
    `helper_paths`: the house's key -> the paths of its helpers."""
    out = []
    for z in zones:
        if z["level"] != 1 or not z["helper"] or z["key"] not in UPGRADES:
            continue
        for path in helper_paths.get(z["key"], []):
            name = path.split("/")[-1] + "Upgrade"
            out.append(obj(name, active=False, components=[comp(
                "HelperUpgradeController", helperConfiguration=fast_template(z["helper"]),
                helperStateMachine=path)]))
            z["upgrade"]["enables"].append(f"HelperUpgrades/{name}")
    return obj("HelperUpgrades", children=out)
