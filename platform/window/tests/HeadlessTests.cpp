// What the window does where there is no display: tell the caller why, add
// nothing to the engine, so the program can run headless.

#include "platform/window/Window.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

TEST(WindowHeadless, WithoutADisplayOpenFailsWithAOneLineReasonAndAddsNothing) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    Engine engine;
    const auto before = engine.screen().width;
    const WindowOpenResult result = Window::Open(engine);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.window, nullptr);
    EXPECT_NE(result.error.find("no display"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    EXPECT_EQ(engine.GetService<Window>(), nullptr);
    EXPECT_EQ(engine.screen().width, before);
    engine.RunFrame(1.f / 60.f); // the engine runs on headless
}

TEST(WindowHeadless, APngThatCannotBeWrittenIsAnErrorNamingTheFile) {
    const std::vector<std::uint8_t> pixels(4 * 2 * 2, 128);
    const auto bad = WritePng("/nonexistent-dir/shot.png", 2, 2, pixels);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("/nonexistent-dir/shot.png"), std::string::npos) << bad.error;

    const std::string good = testing::TempDir() + "tiny.png";
    const auto ok = WritePng(good, 2, 2, pixels);
    EXPECT_TRUE(ok.ok) << ok.error;
    std::remove(good.c_str());
}
