// The gatherton program in its window (run under xvfb-run): a scene file with
// a camera, render components and an interface, screenshots from the command
// line and from the driver.

#include "platform/render/RenderView.h"
#include "platform/window/tests/Picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;
using test::LoadPicture;
using test::Picture;

namespace {

// A per-process prefix in the temp folder: other runs of the suite may share it.
std::string Temp() {
    return testing::TempDir() + "window-" + std::to_string(getpid()) + "-";
}

int RunProgram(const std::string& arguments) {
    const std::string command = std::string(GATHERTON_PROGRAM) + " --scene " +
                                GATHERTON_WINDOW_DEMO_SCENE + " --data-dir " + Temp() +
                                "gatherton-data " + arguments;
    return std::system(command.c_str());
}

// Where the demo scene's camera puts a world point.
Vec3 Project(Vec3 world) {
    RenderView view;
    view.view = render::LookAtView({0.f, 12.f, -14.f}, {0.f, 0.f, 2.f});
    view.projection = render::Perspective(50.f, 720.f / 1280.f, 0.3f, 1000.f);
    return render::WorldToScreen(view, world, 720, 1280);
}

} // namespace

TEST(Program, WritesAScreenshotOfTheSceneAfterTheFramesAsked) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::string shot = Temp() + "program-shot.png";
    std::remove(shot.c_str());
    ASSERT_EQ(RunProgram("--frames 10 --screenshot " + shot), 0);
    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 1280);
    std::set<int> cells;
    for (std::size_t i = 0; i < p.rgb.size(); i += 3)
        cells.insert((p.rgb[i] >> 5) << 6 | (p.rgb[i + 1] >> 5) << 3 | (p.rgb[i + 2] >> 5));
    EXPECT_GE(cells.size(), 6u) << "not a blank picture";
    const Vec3 box = Project({-2.f, 0.75f, 3.f});
    const glm::ivec3 red = p.At(int(box.x), int(box.y));
    EXPECT_GT(red.r, red.g + 60) << red.r << " " << red.g << " " << red.b;
    EXPECT_EQ(p.At(25, 1240), glm::ivec3(255, 208, 0)) << "the interface bar, top left";
    std::remove(shot.c_str());
}

TEST(Program, DriverScreenshotsShowAMovingObjectWhereItWent) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::string a = Temp() + "driver-a.png", b = Temp() + "driver-b.png";
    const std::string script = Temp() + "driver.jsonl";
    std::ofstream(script) << "{\"cmd\":\"screenshot\",\"file\":\"" << a << "\"}\n"
                          << "{\"cmd\":\"step\",\"frames\":90}\n"
                          << "{\"cmd\":\"screenshot\",\"file\":\"" << b << "\"}\n"
                          << "{\"cmd\":\"quit\"}\n";
    ASSERT_EQ(RunProgram("--dt 0.0166667 --script " + script + " > " + Temp() + "replies"), 0);
    const Picture first = LoadPicture(a), second = LoadPicture(b);
    ASSERT_EQ(first.width, 720);
    ASSERT_EQ(second.width, 720);
    // The walker starts at (-4, 0, -2) and heads east: its first place empties.
    const Vec3 start = Project({-4.f, 0.9f, -2.f});
    const glm::ivec3 before = first.At(int(start.x), int(start.y));
    const glm::ivec3 after = second.At(int(start.x), int(start.y));
    EXPECT_GT(before.b, before.r + 60) << "the walker is drawn where it starts";
    EXPECT_NE(before, after) << "and has left that place";
    std::remove(a.c_str());
    std::remove(b.c_str());
    std::remove(script.c_str());
}
