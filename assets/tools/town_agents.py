"""What lives and moves in the town: worker helpers, harvester cars, the
upgrade station and its panel, townspeople and the quest flow, and the figures
and vehicles they are drawn as. make_town.py calls these with its zones (each
with `key`, `path`, `at`, `kind`, `helper`, `car`, `station`) and writes what
they return; every value is a named constant here.

Agents stand at the top level (`Helpers/`, `Cars/`, `Townspeople/`) switched
off, and the purchase of their zone switches them on (`agent_paths`). They are
not children of a building: a bought building grows in from a scale of zero,
and a walker under it would be carried along while it grows.

    agent_count (make_town.py --agents N) repeats every helper and townsperson
    N times, for the bench's crowded copy of the town.
"""

from scenegen import (CAR_LAYERS, LAYER_DEFAULT, LAYER_RESOURCE, PANEL_CARD, comp, obj, rect,
                      round3)
import town_looks as looks

# --- Worker helpers: Speed (m/s), Damage per strike, AttackSpeedPercent.
HELPER_CONFIGURATIONS = {"Wood": (3.5, 10, 1.0), "Stone": (3.0, 12, 1.0), "Wheat": (3.5, 10, 1.2)}
TUTORIAL_HELPER = (6.0, 100, 2.0)   # every helper's values while the helper tutorial runs
HELPER_SEARCH_RADIUS = 40.0         # metres around the helper it looks for resources: the wheat
                                    # helper's nearest field lies 36 m from its house
HELPER_ATTACK_RADIUS = 2.2          # metres around it that a strike reaches
HELPER_AGENT = {"speed": 0, "radius": 0.35, "height": 1.6, "angularSpeed": 540}
HELPER_HOME = (-1.0, -0.5)          # from the building's south-west corner (x, z)
FREE_SPOT = [-2.0, 0, 0]            # the free spot, from the helper's home
FREE_SPOT_STEP = 0.9                # metres between the spots of a crowded copy's helpers
FREE_SPOT_ROWS = 5                  # spots along the street before the next column
HELPER_TOOLS = {"Wood": ("Box", [0.08, 0.6, 0.08], "#6b4a2b"),
                "Stone": ("Box", [0.08, 0.55, 0.08], "#5f5f5f"),
                "Wheat": ("Box", [0.05, 0.5, 0.05], "#c0c0c0")}

# --- The upgrade station: levels' prices in money per kind (a ladder each).
UPGRADE_LADDERS = {"Wood": [50, 150, 400], "Stone": [80, 240, 600], "Wheat": [60, 180, 500]}
UPGRADE_STATION = [2.0, 0, 0]       # from the upgrade house's centre
UPGRADE_STAND = [0, 0, -4.0]        # the stand-still point, from the station: behind the house
UPGRADE_STAND_SIZE = [2.6, 1.0, 2.6]
UPGRADE_STAND_SECONDS = 1.0
UPGRADE_ICONS = {"Wood": "icon:log", "Stone": "icon:stone", "Wheat": "icon:wheat"}
BUTTON_ON, BUTTON_OFF = "button", "button-off"

# --- Harvester cars.
CAR_SPEED = 250.0                   # like the player's Speed: x physics step (0.02 s) = 5 m/s
CAR_TURN = 3.0                      # radians per second
CAR_DAMAGE = 10
CAR_REACH = 1.8                     # metres around the harvester that it strikes
CAR_HARVEST_SECONDS = 0.5           # one harvesting stroke; it strikes half-way
CAR_ENTRY_RADIUS = 2.2
CAR_PARKING = [-3.0, 0, 3.2]        # from the shed's centre
CAR_YAW = -90.0                     # parked facing the street (west)
CAR_SEAT = [0, 0.9, -0.2]
CAR_LEAVE = [-2.2, 0, 0]
CAR_LEAVE_CLEARANCE = 0.45          # metres free around the leave point (the player's 0.35 and some)
CAR_CAMERA_CENTRE = [0, 1.0, 0]
CAR_CAMERA_OFFSET = [0, 16, -14]    # the car camera's point, from the car
CAR_BODY = [1.6, 1.2, 2.8]
CAR_WHEELS = {"tilt": 30, "gain": 1, "smooth": 120}  # degrees, degrees per degree, degrees/s
CAR_COLOURS = {"Wood": "#d0a030", "Stone": "#8090a0", "Wheat": "#c05030"}
# The car's body is on its kind's layer (scenegen.CAR_LAYERS: walls, other cars and
# what it does not harvest stop it; never the player, who sits inside it); its entry
# volume is on the default layer, which touches the player.

# --- Townspeople.
FOLK_KINDS = ("house", "helper", "farm", "bank")  # buildings a townsperson lives in
DOOR_OFF = 1.5                      # metres between the door point and the house's wall
YARD = [-1.0, 0, 2.5]               # the idle spot, from the door: towards the street, off
                                    # the way from door to door and short of the gap to the
                                    # next house
FOLK_AGENT = {"speed": 2.0, "radius": 0.3, "height": 1.7}

# --- Figures (metres): body, head, arms and legs, and how they move.
HOP_HEIGHT = 0.35                   # the cheer: a hop per play of the clip
WALK_BOB = 0.06
ARM_SWING = 80                      # degrees at the peak of a strike
SWING_HIT = 0.5                     # clip time of the strike's peak (the Attack event's)
LEG_SWING = 35                      # degrees of a leg's step
FIGURE_SHADOW = (0.4, 0.4)          # radius (metres) and strength of a person's ground shadow
CAR_SHADOW = (1.9, 0.45)            # the same under a car

# --- The quest panel: its size and inner margins (screen canvas units, of a
# 1080-wide reference screen) and its anchors. It is wide enough for the
# longest progress line at its text size ("Complete construction of city.
# 88/88 Houses built" is 21.3 ems).
QUEST_PANEL = [740, 150]
QUEST_SCREEN_MARGIN = 40     # from the screen's right edge: room for the panel's shake
QUEST_TOP = 180              # from the screen's top edge: under the settings button
QUEST_PADDING = 20           # between the panel's edges, the icon and the text
QUEST_ICON = 100
QUEST_TITLE_SIZE = 32
QUEST_PROGRESS_SIZE = 26
# In the top band, anchored to the top right corner: clear of the counters' column at
# the left and of the player, who stands in the lower part of the screen.
QUEST_X = -QUEST_SCREEN_MARGIN - QUEST_PANEL[0] / 2
QUEST_FROM = [QUEST_X, -60]
QUEST_TO = [QUEST_X, -QUEST_TOP - QUEST_PANEL[1] / 2]
# The upgrade station's card (as the shop's) and its rows.
UPGRADE_ROW = [960, 130]
UPGRADE_ROWS_Y = [90, -55, -200]


def helper_template(kind):
    return f"{kind}HelperConfiguration"


def configuration_assets():
    assets = [{"type": "HelperConfiguration", "name": helper_template(k),
               "fields": {"Speed": s, "Damage": d, "AttackSpeedPercent": a}}
              for k, (s, d, a) in HELPER_CONFIGURATIONS.items()]
    s, d, a = TUTORIAL_HELPER
    assets.append({"type": "HelperConfiguration", "name": "TutorialHelperConfiguration",
                   "fields": {"Speed": s, "Damage": d, "AttackSpeedPercent": a}})
    assets.append({"type": "HelperUpgradeConfiguration", "name": "HelperUpgrades", "fields": {
        "helperUpgradeConstructors": [
            {"HelperType": k, "HelperConstructors": [{"Price": p} for p in ladder]}
            for k, ladder in UPGRADE_LADDERS.items()]}})
    assets.append({"type": "CharacterConfigurations", "name": "CarSpeeds",
                   "fields": {"Speed": CAR_SPEED, "SpeedRotate": CAR_TURN}})
    assets.append(animator("HelperAnimator", ["Walk", "Attack", "Happy"], [
        ("Walk", 0.7, None), ("Attack", 1.0, 0.5), ("Happy", 0.5, None)]))
    assets.append(animator("TownsfolkAnimator", ["Walk", "Happy", "IdleOne", "IdleTwo",
                                                 "IdleThree"], [
        ("Walk", 0.8, None), ("Happy", 0.5, None), ("IdleOne", 1.5, None),
        ("IdleTwo", 1.5, None), ("IdleThree", 0.75, None)]))
    assets.append({"type": "AnimatorController", "name": "CarAnimator", "fields": {
        "states": [{"name": "Harvest", "length": CAR_HARVEST_SECONDS, "loop": True,
                    "events": [{"time": CAR_HARVEST_SECONDS / 2, "function": "Attack"}]}],
        "defaultState": "Harvest"}})
    return assets


def animator(name, flags, states):
    """An idle state and one looping state per flag, entered while it is set."""
    idle = {"name": "Idle", "length": 1.0, "loop": True, "transitions": [
        {"destination": f, "conditions": [{"mode": "If", "parameter": f}]} for f, *_ in states]}
    out = [idle]
    for f, length, hit in states:
        s = {"name": f, "length": length, "loop": True, "transitions": [
            {"destination": "Idle", "conditions": [{"mode": "IfNot", "parameter": f}]}]}
        if hit is not None:
            s["events"] = [{"time": hit * length, "function": "Attack"}]
        out.append(s)
    return {"type": "AnimatorController", "name": name, "fields": {
        "parameters": [{"name": f, "type": "Bool"} for f in flags], "states": out,
        "defaultState": "Idle"}}


# --- Figures --------------------------------------------------------------------

def shadow(look):
    radius, strength = look
    return comp("BlobShadow", radius=radius, strength=strength)


def mesh(shape, size, colour, offset=None):
    fields = dict(shape=shape, size=size, color=colour)
    if offset:
        fields["offset"] = offset
    return comp("MeshRenderer", **fields)


def figure(name, path, look, tool=None, swing=(), cheer=()):
    """A low-poly person dressed in `look` (FigureRenderer colours) that walks in the animator's Walk state,
    swings its right arm (and `tool`, held in its hand) in the states `swing`
    and cheers (arms up, a hop per play) in `cheer`. `path` is this object's."""
    components = [comp("FigureRenderer", **look,
                       **({"toolSlot": f"{path}/Hand"} if tool else {})),
                  comp("ProceduralMotion", walkStates=["Walk"], bobHeight=WALK_BOB,
                       strideAngle=LEG_SWING, attackStates=list(swing), swingAngle=ARM_SWING,
                       hitTime=SWING_HIT, cheerStates=list(cheer), hopHeight=HOP_HEIGHT,
                       hopsPerPlay=1)]
    children = []
    if tool:
        shape, size, tool_colour = tool
        # The tool stands on the palm along the hand's +Y, as the player's tools do.
        children = [obj("Hand", children=[obj("Tool", components=[
            mesh(shape, size, tool_colour, [0, size[1] / 2, 0])])])]
    return obj(name, components=components, children=children)


# --- Helpers --------------------------------------------------------------------

def building_corner(size):
    (w, d) = size
    return [-w / 2 + HELPER_HOME[0], 0, -d / 2 + HELPER_HOME[1]]


def free_spot(copy):
    return "FreeSpot" + (f"{copy:02d}" if copy else "")


def helper_place(size, copies=1):
    """Where a helper lives and where it waits while its container is full (in
    the building, so it exists only once the house is built); in a crowded copy
    every helper of the house has a spot of its own, on a grid towards the
    street, so none of them waits for good for a spot another one stands on."""
    spots = []
    for copy in range(copies):
        column, row = divmod(copy, FREE_SPOT_ROWS)
        spots.append(obj(free_spot(copy), round3([FREE_SPOT[0] - FREE_SPOT_STEP * column, 0,
                                                  FREE_SPOT[2] - FREE_SPOT_STEP * row])))
    return obj("HelperHome", building_corner(size), children=spots)


def helper(z, building_x, size, copy=0):
    kind = z["helper"]
    name = f"{z['key']}Helper" + (f"{copy:02d}" if copy else "")
    path = f"Helpers/{name}"
    home = building_corner(size)
    at = [building_x + home[0], 0, z["at"] + home[2] - 0.8 * copy]
    return obj(name, round3(at), active=False, components=[
        comp("NavAgent", **HELPER_AGENT),
        comp("Animator", controller="HelperAnimator"),
        comp("CharacterAttackController", isEnemy=True, isCustomDamageType=True, damageType=kind,
             helperStateMachine=path, attachTransform=path, attackMask=1 << LAYER_RESOURCE,
             attackRadius=HELPER_ATTACK_RADIUS),
        comp("HelperTargetSearcher", damageableMask=1 << LAYER_RESOURCE, resourceType=kind,
             radius=HELPER_SEARCH_RADIUS),
        comp("HelperStateMachine", freeTarget=f"{z['path']}/Building/HelperHome/{free_spot(copy)}",
             navMeshAgent=path, animator=path, helperTargetSearcher=path,
             resourceContainer=f"Containers/{z['key']}Container",
             helperConfiguration=helper_template(kind)),
        shadow(FIGURE_SHADOW),
    ], children=[figure("Model", f"{path}/Model", looks.helper_look(kind), HELPER_TOOLS[kind],
                        ["Attack"], ["Happy"])])


# --- The upgrade station ----------------------------------------------------------

def upgrade_station(path, stand_marks):
    """The station behind the upgrade house and its stand-still point."""
    stand = f"{path}/Building/UpgradeStation/StandPoint"
    return obj("UpgradeStation", UPGRADE_STATION, children=[
        obj("StandPoint", UPGRADE_STAND, components=[
            comp("BoxCollider", isTrigger=True, size=UPGRADE_STAND_SIZE),
            comp("PlayerTriggerPoint", timer=UPGRADE_STAND_SECONDS, slider=f"{stand}/Ring/Fill")],
            children=stand_marks("#c0d0e0", "#40a0f0")),
    ])


def upgrade_system(station_path):
    p = "HUD/UpgradePanel"
    return obj("HelperUpgrades", components=[comp(
        "HelperUpgradeSystem", tutorialConfiguration="TutorialHelperConfiguration",
        exitButton=f"{p}/Close", playerTriggerPoint=f"{station_path}/Building/UpgradeStation/"
                                                    "StandPoint",
        shopCanvas=p, helperUpgradePanels=[f"{p}/{k}Row" for k in UPGRADE_LADDERS],
        helperUpgradeConfiguration="HelperUpgrades")])


def upgrade_panel(text, image, button, card_at, card_close):
    """The full-screen panel, a card like the shop's: a row per kind (icon, next
    level, price, buy) and the close button."""
    p = "HUD/UpgradePanel"
    rows = []
    for i, kind in enumerate(UPGRADE_LADDERS):
        row = f"{p}/{kind}Row"
        rows.append(obj(f"{kind}Row", components=[
            rect([0.5, 0.5], [0.5, 0.5], UPGRADE_ROW, card_at(0, UPGRADE_ROWS_Y[i])),
            comp("HelperUpgradePannel", PriceText=f"{row}/Price", LevelText=f"{row}/Level",
                 HelperUpgradeButton=f"{row}/Buy", HelperType=kind, EnableButton=BUTTON_ON,
                 DisableButton=BUTTON_OFF)],
            children=[image("Back", UPGRADE_ROW, [0, 0], colour="#2e4257"),
                      image("Icon", [90, 90], [-410, 0], UPGRADE_ICONS[kind]),
                      text("Level", "Lvl 1", [200, 80], [-240, 0], 44),
                      image("Coin", [70, 70], [-90, 0], "icon:coin"),
                      text("Price", "0", [200, 80], [40, 0], 44, "Left"),
                      button("Buy", [180, 90], [360, 0], "Up", "#3fae49")]))
    return obj("UpgradePanel", active=False, components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
        children=[image("Back", PANEL_CARD, card_at(0, 0), colour="#101820f2"),
                  text("Title", "Helpers", [600, 80], card_at(0, 220), 60)] + rows + [
                  card_close(button)])


# --- Cars -----------------------------------------------------------------------

def wheel(name, at):
    return obj(name, at, children=[obj("Tyre", rotation=[0, 0, 90], components=[
        mesh("Cylinder", [0.7, 0.2, 0.7], "#202020")])])


def car(kind, at):
    name = f"{kind}Car"
    path = f"Cars/{name}"
    w, h, length = CAR_BODY
    return obj(name, round3(at), active=False, layer=CAR_LAYERS[kind], rotation=[0, CAR_YAW, 0],
               components=[
        comp("Rigidbody", isKinematic=True, mass=800, linearDamping=2, freezeRotation=True),
        comp("BoxCollider", size=CAR_BODY, center=[0, h / 2, 0]),
        comp("Animator", controller="CarAnimator"),
        comp("CharacterAttackController", isCustomDamage=True, customDamage=CAR_DAMAGE,
             isCustomDamageType=True, damageType=kind, attachTransform=f"{path}/Harvester",
             attackMask=1 << LAYER_RESOURCE, attackRadius=CAR_REACH),
        comp("CarStateMachine", carAnimation=path, button="HUD/LeaveCar",
             characterConfigurations="CarSpeeds", carRb=path, joystick="HUD/Joystick",
             cameraCenter=f"{path}/CameraCenter", characterSitPosition=f"{path}/Seat",
             leavePosition=f"{path}/Leave", leaveClearance=CAR_LEAVE_CLEARANCE),
        comp("WheelRotator", FrontWheels=[f"{path}/Body/WheelFL", f"{path}/Body/WheelFR"],
             joystick="HUD/Joystick", speed=CAR_WHEELS["gain"], tiltAngleY=CAR_WHEELS["tilt"],
             smooth=CAR_WHEELS["smooth"]),
        shadow(CAR_SHADOW),
    ], children=[
        obj("Body", children=[
            obj("Hull", components=[mesh("Box", [w, 0.8, length], CAR_COLOURS[kind],
                                         [0, 0.7, 0])]),
            obj("Cab", components=[mesh("Box", [w * 0.8, 0.7, 1.0], "#e0e0e0",
                                        [0, 1.45, -0.5])]),
            wheel("WheelFL", [-w / 2, 0.35, 0.9]), wheel("WheelFR", [w / 2, 0.35, 0.9]),
            wheel("WheelRL", [-w / 2, 0.35, -0.9]), wheel("WheelRR", [w / 2, 0.35, -0.9]),
        ]),
        obj("Harvester", [0, 0.6, length / 2 + 0.4], components=[
            mesh("Box", [w + 0.2, 0.3, 0.4], "#a0a0a0"),
            comp("ProceduralMotion", attackStates=["Harvest"], swingAngle=40, hitTime=0.5)]),
        obj("Seat", CAR_SEAT), obj("CameraCenter", CAR_CAMERA_CENTRE), obj("Leave", CAR_LEAVE),
        obj("Entry", layer=LAYER_DEFAULT, components=[
            comp("SphereCollider", isTrigger=True, radius=CAR_ENTRY_RADIUS),
            comp("CarSettingTrigger", carStateMachine=path,
                 images=[f"{path}/Entry/Ring/Back", f"{path}/Entry/Ring/Fill"],
                 slider=f"{path}/Entry/Ring/Fill")],
            children=[obj("Ring", [0, 0.05, 0], rotation=[90, 0, 0], scale=[0.01, 0.01, 0.01],
                          components=[comp("Canvas", space="World")], children=[
                obj("Back", components=[rect([0.5, 0.5], [0.5, 0.5], [400, 400], [0, 0]),
                                        comp("Image", picture="ring", color="#ffffff55")]),
                obj("Fill", components=[rect([0.5, 0.5], [0.5, 0.5], [400, 400], [0, 0]),
                                        comp("Image", picture="ring", color="#40d040",
                                             type="Filled", fillMethod="Radial360",
                                             fillAmount=0)])])]),
    ])


def car_place(kind):
    """The car's parking spot in its shed's plot, with where the player sits
    in, steps out and the car camera's point (the car's own points mirror them)."""
    return obj(f"{kind}CarParking", CAR_PARKING, children=[
        obj("SitPoint", [CAR_SEAT[2], 0, 0]), obj("LeavePoint", [-CAR_LEAVE[0], 0, 0]),
        obj("CameraPoint", CAR_CAMERA_OFFSET)])


# --- Townspeople ------------------------------------------------------------------

def door_places(size):
    """A house's door point, DOOR_OFF off its street-side wall, and the idle
    spot of the townsperson who lives there."""
    w, _d = size
    door = [-w / 2 - DOOR_OFF, 0, 0]
    return [obj("Door", door), obj("Yard", [door[0] + YARD[0], 0, YARD[2]])]


def townsperson(z, building_x, size, index, copy=0):
    name = f"{z['key']}Folk" + (f"{copy:02d}" if copy else "")
    path = f"Townspeople/{name}"
    w, _d = size
    at = [building_x - w / 2 - DOOR_OFF, 0, z["at"]]
    building = f"{z['path']}/Building"
    model = f"{path}/Model"
    return obj(name, round3(at), active=False, components=[
        comp("NavAgent", **FOLK_AGENT),
        comp("CityNPCStateMachine", homePosition=building, nearTransform=f"{building}/Yard",
             navMeshAgent=path, animator=model, renderObject=model),
    ], children=[obj("Model", components=[
        # The shadow goes with the model, which is hidden while they are indoors.
        comp("Animator", controller="TownsfolkAnimator"), shadow(FIGURE_SHADOW)],
        children=[figure("Figure", f"{model}/Figure", looks.folk_look(index),
                         swing=["IdleOne"], cheer=["Happy", "IdleThree"])])])


# --- Systems and the quest panel ------------------------------------------------

def quest_systems():
    p = "HUD/QuestPanel"
    return [
        obj("Routines", components=[comp("CoroutineControllerSystem")]),
        obj("Quests", components=[comp(
            "QuestStateMachine",
            questUI={"Description": f"{p}/Title", "Progress": f"{p}/Progress",
                     "Image": f"{p}/Icon", "Slider": f"{p}/Bar", "QuestPanel": p},
            questUIAnimationConfiguration={"StartPosition": "HUD/QuestFrom",
                                           "EndPosition": "HUD/QuestTo",
                                           "StartScale": [0.2, 0.2, 0.2]})]),
    ]


def quest_panel(text, image):
    width, height = QUEST_PANEL
    # The icon at the left; the title, the progress line and the bar to its right.
    icon_x = -width / 2 + QUEST_PADDING + QUEST_ICON / 2
    text_left = -width / 2 + 2 * QUEST_PADDING + QUEST_ICON
    text_width = width / 2 - QUEST_PADDING - text_left
    text_x = text_left + text_width / 2
    return [
        obj("QuestFrom", components=[rect([1, 1], [0.5, 0.5], [10, 10], QUEST_FROM)]),
        obj("QuestTo", components=[rect([1, 1], [0.5, 0.5], [10, 10], QUEST_TO)]),
        obj("QuestPanel", active=False,
            components=[rect([1, 1], [0.5, 0.5], QUEST_PANEL, QUEST_TO)],
            children=[image("Back", QUEST_PANEL, [0, 0], colour="#1d2b3ae6"),
                      text("Title", "", [text_width, 44], [text_x, 40], QUEST_TITLE_SIZE, "Left"),
                      text("Progress", "", [text_width, 40], [text_x, 0], QUEST_PROGRESS_SIZE,
                           "Left"),
                      image("Icon", [QUEST_ICON, QUEST_ICON], [icon_x, 0]),
                      image("Bar", [text_width, 20], [text_x, -45], colour="#40d040",
                            type="Filled", fillMethod="Horizontal", fillAmount=0)]),
    ]


def house_npcs(buildings):
    return obj("HouseNPCs", components=[comp("HouseNPCManager", houseNPCs=buildings)])
