// The autopilot playing the town in a window (run under xvfb-run): pictures of
// two moments of a fresh run, taken with --autoplay --frames N --screenshot.

#include "app/tests/PictureShare.h"
#include "platform/window/tests/Picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <unistd.h>

using app::test::Share;
using platform::test::LoadPicture;
using platform::test::Picture;

namespace {

constexpr int kWidth = 720, kHeight = 1280; // the window's default size
// Inside the quest panel, at the top right under the settings button, origin
// bottom-left.
constexpr int kPanelX0 = 420, kPanelX1 = 700, kPanelY0 = kHeight - 210, kPanelY1 = kHeight - 130;

std::string Temp(const std::string& name) {
    return testing::TempDir() + "autoplay-" + std::to_string(getpid()) + "-" + name;
}

// A fresh autoplay run of `frames` frames of 1/30 s (half the frames of the
// default frame time, for the software renderer's sake); its last frame as a
// picture (empty when the run failed).
Picture Shoot(long long frames) {
    const std::string tag = std::to_string(frames), data = Temp("data-" + tag),
                      shot = Temp(tag + ".png");
    const std::string command = std::string("rm -rf ") + data + " && " + GATHERTON_PROGRAM +
                                " --assets " + GATHERTON_ASSETS + " --data-dir " + data +
                                " --autoplay --dt 0.0333333 --frames " + tag + " --screenshot " +
                                shot + " > /dev/null 2>&1 && rm -rf " + data;
    if (std::system(command.c_str()) != 0) return {};
    Picture p = LoadPicture(shot);
    std::remove(shot.c_str());
    return p;
}

// The share over the whole picture.
float Share(const Picture& p, const std::function<bool(glm::ivec3)>& test) {
    return app::test::Share(p, 0, 0, p.width, p.height, test);
}

// The quest panel's dark background.
bool Dark(glm::ivec3 c) {
    return c.r < 80 && c.g < 90 && c.b < 100;
}
// The guiding arrow; neither the grass, the street nor the panels are this yellow.
bool Yellow(glm::ivec3 c) {
    return c.r > 190 && c.g > 160 && c.b < 90;
}
// A built house's dark timber walls; the helpers' container is lighter.
bool HouseWall(glm::ivec3 c) {
    return c.r >= 105 && c.r <= 135 && c.g >= 65 && c.g <= 92 && c.b >= 30 && c.b <= 58 &&
           c.r - c.g > 30;
}

} // namespace

TEST(AutoplayWindow, TheTownIsPlayedTheQuestPanelTheArrowAndABoughtHouseAreOnShow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    // 41.3 s in, the first house has just been bought, the player beside it;
    // 50 s in, the player walks to the second area, its quest on the panel and
    // the arrow ahead. Both runs at once, in two windows of the one display.
    auto bought = std::async(std::launch::async, Shoot, 1240);
    auto secondArea = std::async(std::launch::async, Shoot, 1500);
    const Picture house = bought.get(), walking = secondArea.get();
    ASSERT_EQ(house.width, kWidth) << "the run to the purchase wrote its picture";
    ASSERT_EQ(walking.width, kWidth) << "the run to the second area wrote its picture";
    ASSERT_EQ(walking.height, kHeight);

    EXPECT_GT(Share(walking, kPanelX0, kPanelY0, kPanelX1, kPanelY1, Dark), 0.5f)
        << "the quest panel is on show";
    EXPECT_GT(Share(walking, Yellow), 0.0003f) << "the arrow points the way";
    EXPECT_GT(Share(house, HouseWall), 0.004f) << "the first house stands built";
    EXPECT_LT(Share(walking, HouseWall), 0.001f) << "no house in the second area's view";
}
