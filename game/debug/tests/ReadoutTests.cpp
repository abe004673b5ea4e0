// The frame-rate read-outs: what their labels show frame by frame, the window
// of the lowest and highest rate, and the click that hides one.

#include "game/debug/FPSDebugger.h"
#include "game/debug/FPSScript.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The members are initialised in the order they are declared: the engine must come first, then the
// object, then the label and button placed on it.
struct Readouts : ::testing::Test {
    platform::Engine engine;
    platform::SceneObject& object = engine.scene().CreateObject("Readout");
    platform::Text& label = object.AddComponent<platform::Text>();
    platform::Button& button = object.AddComponent<platform::Button>();

    FPSScript& Script(bool active = true) {
        // A colour unlike black or opaque white, set before the script is added, so the tests can
        // tell a restored colour from a default one.
        label.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        auto& s = object.AddComponent<FPSScript>();
        s.txt = label.handleAs<platform::Text>();
        s.active = active;
        return s;
    }
};

TEST_F(Readouts, TheScriptShowsTheRateAndTheWindowsLowestAndHighest) {
    Script();
    struct Frame {
        float dt;
        const char* shown;
    };
    // The first line is 1/dt, the second the lowest and highest rate so far: 0.04 s gives 25,
    // which lowers the minimum, and 0.01 s gives 100, which raises the maximum.
    const Frame frames[] = {{0.02f, "50\n50/50"},
                            {0.04f, "25\n25/50"},
                            {0.01f, "100\n25/100"},
                            {0.008f, "125\n25/125"}};
    for (const Frame& f : frames) {
        engine.RunFrame(f.dt);
        EXPECT_EQ(label.text, f.shown) << f.dt;
    }
    // 0.078 s so far: the 56th frame of 1/60 s passes one second; it still
    // shows the old window, which then starts again.
    for (int i = 0; i < 56; ++i)
        engine.RunFrame(1.f / 60.f);
    // 55 such frames bring the window to about 0.995 s, the 56th to 1.011 s. Their rate of 60 lies
    // between 25 and 125, so neither bound moves.
    EXPECT_EQ(label.text, "60\n25/125") << "the window that passed one second";
    engine.RunFrame(1.f / 60.f);
    // The first frame of a window is both its lowest and its highest rate.
    EXPECT_EQ(label.text, "60\n60/60") << "a new window";
}

TEST_F(Readouts, AClickHidesTheScriptsLabelAndASecondShowsItInItsColour) {
    FPSScript& s = Script();
    engine.RunFrame(0.02f);
    const platform::Color start{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ(s.textColor, start);
    ASSERT_TRUE(button.Click().clicked());
    EXPECT_FALSE(s.active);
    // Hidden means all four channels at zero, not just the alpha.
    EXPECT_EQ(label.GetColor(), (platform::Color{0.f, 0.f, 0.f, 0.f}));
    engine.RunFrame(0.02f);
    EXPECT_EQ(label.text, "50\n50/50") << "the hidden read-out still counts";
    ASSERT_TRUE(button.Click().clicked());
    EXPECT_TRUE(s.active);
    EXPECT_EQ(label.GetColor(), start);
}

TEST_F(Readouts, AScriptThatStartsInactiveIsHiddenUntilClicked) {
    FPSScript& s = Script(false);
    engine.RunFrame(0.02f);
    EXPECT_EQ(label.GetColor().a, 0.f);
    ASSERT_TRUE(button.Click().clicked());
    EXPECT_TRUE(s.active);
    // The script kept the label's own colour although it hid the label before any click.
    EXPECT_EQ(label.GetColor(), (platform::Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(Readouts, TheDebuggerRefreshesEveryTenthOfASecondRoundingHalvesToEven) {
    auto& d = object.AddComponent<FPSDebugger>();
    d.text = label.handleAs<platform::Text>();
    // A marker text that no rate could produce, so an early write would be noticed.
    label.text = "before";
    for (int i = 0; i < 4; ++i)
        engine.RunFrame(0.02f);
    EXPECT_EQ(label.text, "before") << "less than 0.1 s waited";
    // 0.08 s + 0.04 s passes the 0.1 s limit. The label shows 1/0.04 = 25, not the average over
    // the five frames, which would be about 42.
    engine.RunFrame(0.04f);
    EXPECT_EQ(label.text, "25") << "the rate of the frame that ends the wait";
    for (int i = 0; i < 3; ++i)
        engine.RunFrame(0.02f);
    EXPECT_EQ(label.text, "25") << "the wait starts again";
    // 0.06 s + 0.05 s ends the second wait, and 1/0.05 gives 20.
    engine.RunFrame(0.05f);
    EXPECT_EQ(label.text, "20");
    // 62.5 goes down to the even 62 and 63.5 up to the even 64; rounding halves up would give 63
    // for the first.
    EXPECT_EQ(FPSDebugger::Rate(1.f / 62.5f), 62);
    EXPECT_EQ(FPSDebugger::Rate(1.f / 63.5f), 64);
}

TEST_F(Readouts, APausedGameStillShowsItsRate) {
    Script();
    // With scaled time standing still, a rate of 50 can only come from the unscaled frame time.
    engine.mutableTime().timeScale = 0.f;
    engine.RunFrame(0.02f);
    EXPECT_EQ(label.text, "50\n50/50");
}

} // namespace
