/*
 * Runs Input inside a real Engine: the tests feed values, step RunFrame and compare what the
 * getters return, because fed keys, axes, stick and pointer become readable only when a frame
 * samples them. Reader is the probe for timing inside a frame, noting what its callbacks see in
 * the order they run. The key name test needs no engine, and the last test sends a joystick's
 * fields through the registry to JSON and back.
 */
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputRegistration.h"
#include "platform/input/Joystick.h"
#include "platform/input/JoystickHold.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so engine has to stay above input: this
    // initializer already calls into it.
    InputTest() : input(engine.AddService<Input>()) {}
    Engine engine;
    Input& input;
};

// Writes what it reads in each callback, and may feed the input mid-frame.
class Reader : public Component {
public:
    void FixedUpdate() override { Note("fixed"); }
    void Update() override {
        Note("update");
        // Comes after the note, so this frame's update entry cannot show the key fed here.
        if (feedDuringUpdate) input->SetKey(KeyCode::Space, true);
    }
    void LateUpdate() override { Note("late"); }
    void Awake() override { input = engine().GetService<Input>(); }

    // Builds one entry such as "update space x=0.500000 mouseX=2.000000". std::to_string prints
    // six decimals, so the expected strings below are written with six as well.
    void Note(const char* where) {
        seen.push_back(std::string(where) + (input->GetKey(KeyCode::Space) ? " space" : " -") +
                       " x=" + std::to_string(input->joystick().x) +
                       " mouseX=" + std::to_string(input->GetAxis(Input::kMouseX)));
    }
    Input* input = nullptr;
    bool feedDuringUpdate = false;
    std::vector<std::string> seen;
};

} // namespace

TEST_F(InputTest, TheJoystickIsZeroWhenReleasedAndNeverLongerThanOne) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vec2 fed;
        Vec2 read;
    } cases[] = {
        {{0.3f, 0.4f}, {0.3f, 0.4f}}, // half a push stays half
        {{3.f, 4.f}, {0.6f, 0.8f}},   // beyond the rim: shortened, same direction
        {{-1.f, 0.f}, {-1.f, 0.f}},   // exactly full
        {{0.7071f, 0.7071f}, {0.7071f, 0.7071f}},
        {{nan, 0.5f}, {0.f, 0.f}}, // nonsense from a device reads as released
        {{inf, 0.f}, {0.f, 0.f}},
    };
    // The cases share one Input, so each feed replaces the one before. For (3, 4) the length is 5,
    // and dividing by it gives (0.6, 0.8); in the NaN case the usable y of 0.5 is dropped along
    // with x.
    for (const auto& c : cases) {
        input.SetJoystick(c.fed);
        engine.RunFrame(0.02f);
        EXPECT_NEAR(input.joystick().x, c.read.x, 1e-5f) << c.fed.x << "," << c.fed.y;
        EXPECT_NEAR(input.joystick().y, c.read.y, 1e-5f) << c.fed.x << "," << c.fed.y;
        // The small slack allows for rounding when a direction is divided by its own length.
        EXPECT_LE(glm::length(input.joystick()), 1.f + 1e-6f);
    }
    input.ReleaseJoystick();
    engine.RunFrame(0.02f);
    EXPECT_EQ(input.joystick(), Vec2(0.f));
}

TEST_F(InputTest, TheJoystickComponentReadsTheSampledDirectionPastItsDeadZone) {
    auto& stick = engine.scene().CreateObject("Joystick").AddComponent<Joystick>();
    stick.deadZone = 0.1f;
    input.SetJoystick({0.05f, 0.05f}); // length 0.07: inside the dead zone
    engine.RunFrame(0.02f);
    EXPECT_EQ(stick.Direction(), Vec2(0.f));
    // Input shortens this to (0, 1) before the component compares it with the dead zone, so the
    // expected values can be exact.
    input.SetJoystick({0.f, 2.f});
    engine.RunFrame(0.02f);
    EXPECT_EQ(stick.Direction(), Vec2(0.f, 1.f));
    EXPECT_FLOAT_EQ(stick.Vertical(), 1.f);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.f);
}

// Two panels each hold the stick while they show: it reads released until both
// are gone, and a panel switched off twice releases once.
TEST_F(InputTest, PanelsHoldTheJoystickWhileTheyShow) {
    auto& stick = engine.scene().CreateObject("Joystick").AddComponent<Joystick>();
    const auto panel = [&](const char* name) -> SceneObject& {
        auto& o = engine.scene().CreateObject(name);
        // Switched off before the component is added, so the joystick field is already set when
        // OnEnable comes to read it.
        o.SetActive(false);
        o.AddComponent<JoystickHold>().joystick = stick.handleAs<Joystick>();
        return o;
    };
    SceneObject& settings = panel("Settings");
    SceneObject& claim = panel("Claim");
    input.SetJoystick({1.f, 0.f});
    engine.RunFrame(0.02f);
    EXPECT_EQ(stick.Direction(), Vec2(1.f, 0.f));

    settings.SetActive(true);
    claim.SetActive(true);
    EXPECT_TRUE(stick.held());
    EXPECT_EQ(stick.Direction(), Vec2(0.f)) << "held at once, within the frame";
    settings.SetActive(false);
    settings.SetActive(false);
    EXPECT_EQ(stick.Direction(), Vec2(0.f)) << "the claim panel still holds it";
    claim.SetActive(false);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.Direction(), Vec2(1.f, 0.f)) << "the push still there reads again";

    claim.SetActive(true);
    engine.scene().DestroyImmediate(claim);
    EXPECT_FALSE(stick.held()) << "a panel destroyed while showing lets go";
}

TEST_F(InputTest, EveryCallbackOfAFrameReadsWhatWasFedBeforeIt) {
    auto& reader = engine.scene().CreateObject("Reader").AddComponent<Reader>();
    input.SetKey(KeyCode::Space, true);
    input.SetJoystick({0.5f, 0.f});
    input.SetAxis(Input::kMouseX, 2.f);
    engine.RunFrame(0.04f); // two physics steps
    const std::string fed = " space x=0.500000 mouseX=2.000000";
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"fixed" + fed, "fixed" + fed, "update" + fed,
                                                     "late" + fed}));

    // Fed in the middle of a frame: the rest of that frame reads the old state.
    input.SetKey(KeyCode::Space, false);
    // Samples the release just fed. Its entries are cleared below, so the frame under test starts
    // with the key up.
    engine.RunFrame(0.02f);
    reader.seen.clear();
    reader.feedDuringUpdate = true;
    engine.RunFrame(0.02f);
    // The last entry is LateUpdate's. It ran after Update had fed the press and still reads the
    // key as up, because the fed byte waits for the next sample.
    EXPECT_EQ(reader.seen.back(), "late - x=0.500000 mouseX=2.000000");
    reader.feedDuringUpdate = false;
    reader.seen.clear();
    engine.RunFrame(0.02f);
    // The first entry is from the physics step, the earliest callback noted, and it already sees
    // the press fed during the previous frame.
    EXPECT_EQ(reader.seen.front(), "fixed space x=0.500000 mouseX=2.000000");
}

TEST_F(InputTest, DownAndUpLastOneFrameAndAQuickTapIsNotLost) {
    struct Frame {
        std::vector<bool> feed; // states fed, in order, before the frame
        bool held, down, up;
    };
    // The rows run in order on the same key and button, so each starts from the held state the row
    // above left. In the last row the fed byte starts at 1 (held); the release makes it 4 (up) and
    // the press 7, so held, down and up are all true in one frame.
    const Frame frames[] = {
        {{true}, true, true, false},        // pressed
        {{}, true, false, false},           // still held
        {{true}, true, false, false},       // fed "held" again: no new press
        {{false}, false, false, true},      // released
        {{}, false, false, false},          // nothing
        {{true, false}, false, true, true}, // a tap between two frames
        {{}, false, false, false},
        {{false, true}, true, true, false}, // releasing what is up is nothing; then a press
        {{false, true}, true, true, true},  // a release and a new press between two frames
    };

    for (std::size_t i = 0; i < std::size(frames); ++i) {
        const Frame& f = frames[i];
        for (bool state : f.feed) {
            input.SetKey(KeyCode::Space, state);
            input.SetPointerButton(PointerButton::Primary, state);
        }
        engine.RunFrame(0.02f);
        // Adds the row's index to a failure message, since the checks below read the same for
        // every row.
        SCOPED_TRACE(i);
        EXPECT_EQ(input.GetKey(KeyCode::Space), f.held);
        EXPECT_EQ(input.GetKeyDown(KeyCode::Space), f.down);
        EXPECT_EQ(input.GetKeyUp(KeyCode::Space), f.up);
        EXPECT_EQ(input.GetPointerButton(PointerButton::Primary), f.held);
        EXPECT_EQ(input.GetPointerButtonDown(PointerButton::Primary), f.down);
        EXPECT_EQ(input.GetPointerButtonUp(PointerButton::Primary), f.up);
        // Other keys and buttons are untouched.
        EXPECT_FALSE(input.GetKey(KeyCode::A));
        EXPECT_FALSE(input.GetPointerButton(PointerButton::Secondary));
    }
}

TEST_F(InputTest, NamedAxesAreFoundOnceAndKeepTheirValue) {
    for (const auto& [name, id] :
         {std::pair{"Horizontal", Input::kHorizontal}, std::pair{"Vertical", Input::kVertical},
          std::pair{"Mouse X", Input::kMouseX}, std::pair{"Mouse Y", Input::kMouseY}})
        EXPECT_EQ(input.FindAxis(name).index, id.index) << name;
    EXPECT_FALSE(input.FindAxis("horizontal").valid()); // names are exact
    EXPECT_EQ(input.GetAxis(AxisId{}), 0.f);
    // An unset id holds -1 and this one lies past the end; GetAxis answers 0 for both, whereas
    // SetAxis asserts on such ids.
    EXPECT_EQ(input.GetAxis(AxisId{99}), 0.f);

    const AxisId throttle = input.AddAxis("Throttle");
    // Adding a name again returns the id it already has, so callers can share an axis without
    // agreeing on who adds it.
    EXPECT_EQ(input.AddAxis("Throttle").index, throttle.index);
    input.SetAxis(throttle, 0.25f);
    input.SetAxis(Input::kHorizontal, -1.f);
    EXPECT_EQ(input.GetAxis(throttle), 0.f); // not before the next frame
    engine.RunFrame(0.02f);
    // Nothing is fed before this second frame, so the checks below show that an axis keeps its
    // value from frame to frame, unlike the down and up bits.
    engine.RunFrame(0.02f);
    EXPECT_EQ(input.GetAxis(throttle), 0.25f);
    EXPECT_EQ(input.GetAxis(input.FindAxis("Horizontal")), -1.f);
}

TEST_F(InputTest, PointerPositionAndItsMovementPerFrame) {
    input.SetPointerPosition({100, 200});
    engine.RunFrame(0.02f);
    EXPECT_EQ(input.pointerPosition(), Vec2(100, 200));
    EXPECT_EQ(input.pointerDelta(), Vec2(0.f)); // no previous frame to move from
    input.SetPointerPosition({130, 190});
    engine.RunFrame(0.02f);
    // The new position minus the one sampled before: 130 - 100 = 30 and 190 - 200 = -10.
    EXPECT_EQ(input.pointerDelta(), Vec2(30, -10));
    // With no new position fed, the sample subtracts (130, 190) from itself.
    engine.RunFrame(0.02f);
    EXPECT_EQ(input.pointerDelta(), Vec2(0.f));

    // The lock is not sampled: the setter writes the very flag the getter returns, so no frame is
    // needed in between.
    input.SetCursorLocked(true);
    EXPECT_TRUE(input.cursorLocked());
}

TEST(KeyCodes, EveryKeyHasItsOwnNameAndIsFoundByIt) {
    std::set<std::string_view> names;
    for (int i = 0; i < kKeyCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = KeyName(key);
        // Stops the test at the first nameless key, as the checks after it would mean nothing for
        // an empty name.
        ASSERT_FALSE(name.empty()) << i;
        // The set's insert reports false for a name it already has, so two keys sharing a name
        // fail here.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(KeyCodeFromName(name), key);
    }
    // Lookup ignores case, unlike the axis names above, which have to match exactly.
    EXPECT_EQ(KeyCodeFromName("space"), KeyCode::Space);
    EXPECT_EQ(KeyCodeFromName("f12"), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromName("Alpha1"), KeyCode::Alpha1);
    // A known name with more letters after it is still unknown, so a match on the beginning is not
    // enough.
    EXPECT_FALSE(KeyCodeFromName("Spacebar"));
    EXPECT_FALSE(KeyCodeFromName(""));
}

TEST_F(InputTest, TheJoystickIsRegisteredWithItsDeadZone) {
    ComponentRegistry registry;
    RegisterInputComponents(registry);
    FieldContext ctx;
    ctx.registry = &registry;
    auto& stick = engine.scene().CreateObject("Joystick").AddComponent<Joystick>();
    // A quarter has an exact binary form, so the JSON and the value read back can be compared
    // without a tolerance.
    stick.deadZone = 0.25f;
    const ClassInfo& info = *registry.Find("Joystick");
    const Json fields = info.WriteFields(stick, ctx);
    EXPECT_EQ(fields, Json::parse(R"({"deadZone": 0.25})"));
    // The copy starts with the default dead zone of 0, so finding 0.25 in it afterwards shows that
    // ReadFields wrote the field.
    auto& copy = engine.scene().CreateObject("Copy").AddComponent<Joystick>();
    ASSERT_TRUE(info.ReadFields(copy, fields, ctx)) << ctx.error();
    EXPECT_EQ(copy.deadZone, 0.25f);
}
