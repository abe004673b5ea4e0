"""The town's settings panel and debug tools, for make_town.py.

    hud["children"] += town_settings.hud_objects(text, image, button)

Settings: a button in the game screen's top right corner opens a panel (a card in
the panel area, as the shop's) with three switches, sound, haptics and ads,
a link button to the game's page and a close button. A switch's button shows a
filled circle while on and a ring while off, and the word "On" or "Off" beside
it. A page that cannot be opened says so under the link for a few seconds.
While the panel shows the joystick is held (the character stands, a driver
stays in the car); Escape closes the top panel on the screen, or opens the
settings when none shows.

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
ON_TEXT, OFF_TEXT = "On", "Off"
LINK_FAILED = "The page could not be opened here"
LINK_MESSAGE_SECONDS = 3
JOYSTICK = "HUD/Joystick"
# The panels Escape closes, top first (the later a panel is in the HUD, the
# higher it is drawn), each with its close button or None.
ESCAPE_PANELS = [(PANEL, PANEL + "/Close"), ("HUD/UpgradePanel", "HUD/UpgradePanel/Close"),
                 ("HUD/ShopPanel", "HUD/ShopPanel/Close"), ("HUD/ClaimPanel", None),
                 ("HUD/BuyPanel", None)]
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
    """A label, the state's word and a round switch button."""
    return [text(f"{name}Label", label, [360, 90], [-140, y], 44, "Left"),
            text(f"{name}State", ON_TEXT, [120, 90], [100, y], 40),
            obj(name, components=[rect([0.5, 0.5], [0.5, 0.5], [90, 90], [230, y]),
                                  comp("Image", color=SWITCH_COLOUR, picture=SWITCH_ON),
                                  comp("Button")] + list(extra))]


def settings_panel(text, image, button):
    y0 = ROWS_TOP
    rows = (switch_row("Sound", "Sound", y0, text, image) +
            switch_row("Haptic", "Haptics", y0 - ROW_SPACING, text, image) +
            switch_row("Ads", "Ads", y0 - 2 * ROW_SPACING, text, image, [comp(
                "AdsSwitch", button=PANEL + "/Ads", onSprite=SWITCH_ON,
                offSprite=SWITCH_OFF, stateText=PANEL + "/AdsState", onText=ON_TEXT,
                offText=OFF_TEXT)]))
    link_y = y0 - 3 * ROW_SPACING - 10
    link = button("Link", [380, 90], [0, link_y], "Our page", "#3f7fd0", font=40)
    link["components"].append(comp(
        "OpenURLButtonComponent", _url=LINK_URL, _message=PANEL + "/LinkMessage",
        _failedText=LINK_FAILED, _messageSeconds=LINK_MESSAGE_SECONDS))
    message = dict(text("LinkMessage", "", [700, 50], [0, link_y - 70], 32, colour="#ffc080"),
                   active=False)
    return obj("Panel", active=False, components=[
        rect([0.5, 0.5], [0.5, 0.5], PANEL_SIZE, PANEL_CENTRE),
        comp("SettingsUI", _soundEnabledSprite=SWITCH_ON, _soundDisabledSprite=SWITCH_OFF,
             _hapticEnabledSprite=SWITCH_ON, _hapticDisabledSprite=SWITCH_OFF,
             _soundButton=PANEL + "/Sound", _hapticButton=PANEL + "/Haptic",
             _closeButton=PANEL + "/Close", _soundStateText=PANEL + "/SoundState",
             _hapticStateText=PANEL + "/HapticState", _onText=ON_TEXT, _offText=OFF_TEXT),
        comp("JoystickHold", joystick=JOYSTICK)],
        children=[image("Back", PANEL_SIZE, [0, 0], colour="#1d2b3af2"),
                  text("Title", "Settings", [500, 80], [0, 250], 60)] + rows + [
                  link, message, button("Close", [90, 90], [-55, -55], "X", "#b04040", font=52,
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
             hideOnOpen=[SCREEN + "/Open"]),
        comp("EscapeKey", settings=SCREEN,
             panels=[{"panel": p, "close": c} for p, c in ESCAPE_PANELS])],
        children=[button("Open", SETTINGS_BUTTON[0], SETTINGS_BUTTON[1], "Set", "#506070",
                         font=40, anchor=(1, 1)),
                  settings_panel(text, image, button)])
    gate = obj("DebugGate", components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 0], sizeDelta=[0, 0]),
        comp("DebugToolsGate", objects=[DEBUG]), comp("Hack")])
    return [screen, debug_panel(text, button), gate]
