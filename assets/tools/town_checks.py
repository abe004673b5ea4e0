"""The world checker's values for the town (WorldCheckSettings): how long a
walker may walk without progress, and the panels that must stay on the screen
and off the resource counters (the full-screen shop and upgrade screens are
checked by their rows, not their backgrounds, which cover the screen by
design)."""

from scenegen import COUNTERS, comp, obj

STALL_SECONDS = 15.0        # walking this long without progress is a stall
PROGRESS_METRES = 1.0       # moving this far is progress
WALKER_SAMPLE_SECONDS = 0.25
FOOTPRINT_TOLERANCE = 0.05  # metres inside a footprint before it counts
PANELS = ["HUD/BuyPanel", "HUD/ClaimPanel", "HUD/QuestPanel", "HUD/LeaveCar",
          "HUD/SettingsScreen/Panel", "HUD/Hints/Buy", "HUD/Hints/LeaveCar",
          "HUD/Hints/CloseUpgrades"] + [
    f"HUD/{screen}/{part}" for screen in ("ShopPanel", "UpgradePanel")
    for part in ("Title", "WoodRow", "StoneRow", "WheatRow")] + ["HUD/ShopPanel/SellAll"]


def settings_object():
    return obj("WorldChecks", components=[comp(
        "WorldCheckSettings", stallSeconds=STALL_SECONDS, progressMetres=PROGRESS_METRES,
        walkerSampleSeconds=WALKER_SAMPLE_SECONDS, footprintTolerance=FOOTPRINT_TOLERANCE,
        panels=PANELS, counters=[f"HUD/Counters/{kind}" for kind, _icon in COUNTERS])])
