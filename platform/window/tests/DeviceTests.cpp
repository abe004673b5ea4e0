/*
 * Checks, without opening a window, the parts that turn device input into engine input, and the
 * frame timings. Raw pointer positions drive the on-screen joystick, which DeviceState holds
 * beside the gamepad stick and the keys and merges with them into one direction. Scancodes are
 * checked against the engine's key codes, and FrameStats against hand-computed means. Each test
 * builds its own objects, so the order of the tests does not matter.
 */
#include "platform/window/DeviceState.h"
#include "platform/window/FrameStats.h"
#include "platform/window/PointerJoystick.h"
#include "platform/window/SdlKeys.h"

#include <SDL.h>

#include <gtest/gtest.h>

using namespace platform;

TEST(PointerJoystick, AppearsWherePressedAndTheKnobStaysWithinItsRadius) {
    PointerJoystick j;
    j.radius = 100.f;
    EXPECT_FALSE(j.active());
    j.PointerMove({500.f, 500.f});
    EXPECT_EQ(j.direction(), Vec2(0.f)) << "moving without pressing does nothing";

    j.PointerDown({300.f, 400.f});
    EXPECT_TRUE(j.active());
    EXPECT_EQ(j.centre(), Vec2(300.f, 400.f));
    EXPECT_EQ(j.direction(), Vec2(0.f));

    struct Case {
        Vec2 pointer, direction, knob;
    };
    // The cases share one press, so the centre stays at (300, 400) however far the pointer goes.
    // In the last one the offset (300, 400) is 500 long, five times the radius: the direction
    // becomes (0.6, 0.8) and the knob stops at the centre plus (60, 80).
    const Case cases[] = {
        {{350.f, 400.f}, {0.5f, 0.f}, {350.f, 400.f}},
        {{300.f, 300.f}, {0.f, -1.f}, {300.f, 300.f}},
        {{300.f, 700.f}, {0.f, 1.f}, {300.f, 500.f}}, // dragged far: clamped to full tilt
        {{600.f, 800.f}, {0.6f, 0.8f}, {360.f, 480.f}},
    };
    for (const Case& c : cases) {
        j.PointerMove(c.pointer);
        EXPECT_NEAR(j.direction().x, c.direction.x, 1e-5f);
        EXPECT_NEAR(j.direction().y, c.direction.y, 1e-5f);
        EXPECT_NEAR(j.knob().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(j.knob().y, c.knob.y, 1e-3f);
    }
    j.PointerUp();
    EXPECT_FALSE(j.active());
    EXPECT_EQ(j.direction(), Vec2(0.f));

    j.PointerDown({10.f, 10.f});
    EXPECT_EQ(j.centre(), Vec2(10.f, 10.f)) << "each press places it anew";
}

TEST(DeviceState, TheJoystickWinsThenAStickOutsideItsDeadZoneThenTheKeys) {
    struct Case {
        const char* name;
        bool pointer;
        Vec2 stick, keys, expected;
    };
    const float diag = 1.f / std::sqrt(2.f);
    // The stick numbers fit a dead zone of 0.2: 0.15 falls inside it, and 0.6 gives (0.6 - 0.2) /
    // (1 - 0.2) = 0.5. Without the rescaling the stick would jump from nothing to 0.2 at the
    // zone's edge.
    const Case cases[] = {
        {"keys alone", false, {0.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}},
        {"diagonal keys are not faster", false, {0.f, 0.f}, {1.f, 1.f}, {diag, diag}},
        {"stick in its dead zone leaves the keys", false, {0.15f, 0.f}, {0.f, -1.f}, {0.f, -1.f}},
        {"stick at full tilt", false, {0.f, 1.f}, {1.f, 0.f}, {0.f, 1.f}},
        {"stick rescaled from the dead zone", false, {0.6f, 0.f}, {0.f, 0.f}, {0.5f, 0.f}},
        {"stick corner clamped", false, {1.f, 1.f}, {0.f, 0.f}, {diag, diag}},
        {"joystick over everything", true, {1.f, 0.f}, {1.f, 0.f}, {0.f, 0.5f}},
    };
    for (const Case& c : cases) {
        DeviceState d;
        d.joystick.radius = 100.f;
        d.gamepadStick = c.stick;
        d.keys = c.keys;
        // Half a radius of drag gives 0.5, weaker than the full stick and keys in the same case,
        // so the joystick has to win by rank and not by size.
        if (c.pointer) {
            d.joystick.PointerDown({0.f, 0.f});
            d.joystick.PointerMove({0.f, 50.f});
        }
        const Vec2 got = d.Direction();
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
    }
}

TEST(FrameStats, AveragesTheRecentWindowOfFrames) {
    FrameStats s;
    EXPECT_EQ(s.meanFrameMs(), 0.0);
    // Times go in as seconds, the frame first and then its drawing, and come out as milliseconds:
    // 10 and 30 average 20, 4 and 6 average 5.
    s.Add(0.010, 0.004);
    s.Add(0.030, 0.006);
    EXPECT_NEAR(s.meanFrameMs(), 20.0, 1e-9);
    EXPECT_NEAR(s.meanDrawMs(), 5.0, 1e-9);
    EXPECT_NEAR(s.maxFrameMs(), 30.0, 1e-9);
    EXPECT_NEAR(s.lastDrawMs(), 6.0, 1e-9);
    // A full window of new frames pushes out both earlier ones, so the count stops at kWindow and
    // the 30 ms maximum goes too.
    for (std::size_t i = 0; i < FrameStats::kWindow; ++i)
        s.Add(0.016, 0.002);
    EXPECT_EQ(s.count(), FrameStats::kWindow);
    EXPECT_NEAR(s.meanFrameMs(), 16.0, 1e-9) << "old frames leave the window";
    EXPECT_NEAR(s.maxFrameMs(), 16.0, 1e-9);
}

TEST(SdlKeys, PhysicalKeysMapToTheEngineKeyCodes) {
    struct Case {
        SDL_Scancode scancode;
        std::optional<KeyCode> key;
    };
    // SDL numbers the digit keys 1 to 9 and then 0, so 0 needs its own case beside 1 and 9. Keys
    // without an engine code give an empty optional.
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},         {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_W, KeyCode::W},         {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},    {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},       {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},  {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_SPACE, KeyCode::Space}, {SDL_SCANCODE_RALT, KeyCode::RightAlt},
        {SDL_SCANCODE_KP_5, std::nullopt},    {SDL_SCANCODE_F13, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}
