"""The town's settings panel and debug tools, for make_town.py.

    hud["children"] += town_settings.hud_objects(text, image, button)

Settings: a button in the game screen's top right corner opens a panel (a card in
the panel area, as the shop's) with three switches, sound, haptics and ads,
a link button to the game's page and a close button. A switch's button shows a
filled circle while on and a ring while off.

Debug tools: a panel on the left edge with two frame-rate read-outs (the
10-per-second one and the button that shows the rate with its lowest and
highest of the last second, a click hiding it) and the shortcuts: open every
zone, remove every one-time resource, 100 of every resource. The panel is off
in the scene; the gate switches it on in runs started with --debug-tools.
"""

from scenegen import PANEL_CENTRE, SETTINGS_BUTTON, comp, obj, rect

SCREEN = "HUD/SettingsScreen"
PANEL = SCREEN + "/Panel"
DEBUG = "HUD/Debug"
GATE = "HUD/DebugGate"
COUNTERS = "Game/Counters"

LINK_URL = "https://gatherton.example.org/"  # the game's page, opened by the link button
SWITCH_ON, SWITCH_OFF = "circle", "ring"
SWITCH_COLOUR = "#3fae49"
PANEL_SIZE = [760, 620]
ROW_SPACING = 110
ROWS_TOP = 130          # the first switch's row, from the card's centre
DEBUG_SIZE = [300, 560]
DEBUG_AT = [20, 20]     # its lower left corner from the screen's: the bottom band, under
                        # the counters' column
DEBUG_BUTTONS = [("OpenAll", "Open all", "OpenAll"),
                 ("DestroyAll", "Clear one-time", "DestroyAllResource"),
                 ("AddResources", "+100 each", "AddResources")]


def switch_row(name, label, y, text, image, extra=()):
    """A label and a round switch button."""
    return [text(f"{name}Label", label, [360, 90], [-140, y], 44, "Left"),
            obj(name, components=[rect([0.5, 0.5], [0.5, 0.5], [90, 90], [230, y]),
                                  comp("Image", color=SWITCH_COLOUR, picture=SWITCH_ON),
                                  comp("Button")] + list(extra))]


def settings_panel(text, image, button):
    y0 = ROWS_TOP
    rows = (switch_row("Sound", "Sound", y0, text, image) +
            switch_row("Haptic", "Haptics", y0 - ROW_SPACING, text, image) +
            switch_row("Ads", "Ads", y0 - 2 * ROW_SPACING, text, image, [comp(
                "AdsSwitch", button=PANEL + "/Ads", onSprite=SWITCH_ON,
                offSprite=SWITCH_OFF)]))
    link = button("Link", [380, 90], [0, y0 - 3 * ROW_SPACING - 10], "Our page", "#3f7fd0",
                  font=40)
    link["components"].append(comp("OpenURLButtonComponent", _url=LINK_URL))
    return obj("Panel", active=False, components=[
        rect([0.5, 0.5], [0.5, 0.5], PANEL_SIZE, PANEL_CENTRE),
        comp("SettingsUI", _soundEnabledSprite=SWITCH_ON, _soundDisabledSprite=SWITCH_OFF,
             _hapticEnabledSprite=SWITCH_ON, _hapticDisabledSprite=SWITCH_OFF,
             _soundButton=PANEL + "/Sound", _hapticButton=PANEL + "/Haptic",
             _closeButton=PANEL + "/Close")],
        children=[image("Back", PANEL_SIZE, [0, 0], colour="#1d2b3af2"),
                  text("Title", "Settings", [500, 80], [0, 250], 60)] + rows + [
                  link, button("Close", [90, 90], [-55, -55], "X", "#b04040", font=52,
                               anchor=(1, 1))])


def debug_panel(text, button):
    buttons = []
    for i, (name, label, action) in enumerate(DEBUG_BUTTONS):
        b = button(name, [300, 90], [0, 30 - 105 * i], label, "#606878", font=36)
        b["components"].append(comp("DebugButton", button=f"{DEBUG}/{name}", action=action,
                                    hack=GATE, counters=COUNTERS))
        buttons.append(b)
    rate = button("Rate", [300, 100], [0, 220], "", "#303848", font=36)
    rate["children"][0]["components"][1]["fields"]["text"] = "0\n0/0"
    rate["components"].append(comp("FPSScript", txt=f"{DEBUG}/Rate/Label"))
    fps = text("Fps", "0", [300, 60], [0, 120], 44)
    fps["components"].append(comp("FPSDebugger", text=f"{DEBUG}/Fps"))
    return obj("Debug", active=False, components=[
        rect([0, 0], [0, 0], DEBUG_SIZE, DEBUG_AT)], children=[rate, fps] + buttons)


def hud_objects(text, image, button):
    """The settings screen (its open button and panel), the debug panel and its gate."""
    screen = obj("SettingsScreen", components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("SettingsScreen", openButton=SCREEN + "/Open", panel=PANEL,
             hideOnOpen=[SCREEN + "/Open"])],
        children=[button("Open", SETTINGS_BUTTON[0], SETTINGS_BUTTON[1], "Set", "#506070",
                         font=40, anchor=(1, 1)),
                  settings_panel(text, image, button)])
    gate = obj("DebugGate", components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 0], sizeDelta=[0, 0]),
        comp("DebugToolsGate", objects=[DEBUG]), comp("Hack")])
    return [screen, debug_panel(text, button), gate]
