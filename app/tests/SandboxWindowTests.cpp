// The sandbox drawn in a window (run under xvfb-run): the clearing after the
// first second, and the player drawn where the driver walked it.

#include "app/tests/DriverView.h"

#include "platform/core/Math.h"
#include "platform/window/tests/Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;
using Json = nlohmann::json;
using app::test::JsonVec3;
using app::test::Project;
using platform::test::LoadPicture;
using platform::test::Picture;

namespace {

// Each test runs the built program as a separate process, waits for it to end and judges the files
// it leaves in the temp folder. One looks for the clearing's colours in a single screenshot. The
// other scripts a walk and uses the positions in the replies to work out where the player should
// appear in two screenshots. Both read the player's colour from the scene file and compare it by
// direction, and both are skipped when there is no display.
constexpr int kWidth = 720, kHeight = 1280; // the window's default size
constexpr float kPlayerChest = 0.8f;        // metres above the player's feet

// Names unique to this process: other runs of the suite may share the temp folder.
std::string Temp(const std::string& name) {
    return testing::TempDir() + "sandbox-" + std::to_string(getpid()) + "-" + name;
}

// Blocks until the program exits and returns the shell's status, 0 for success. The arguments
// reach the shell unquoted, which is what lets a caller append "> file" to collect the replies;
// paths passed in must therefore hold no spaces or shell characters.
int RunProgram(const std::string& arguments) {
    const std::string command = std::string(GATHERTON_PROGRAM) + " --assets " + GATHERTON_ASSETS +
                                " --scene sandbox --data-dir " + Temp("data") + " " + arguments;
    return std::system(command.c_str());
}

// The player's colour as the scene file gives it ("#rrggbb" on Player/Model: a
// figure's shirt, or a single shape's colour).
glm::vec3 PlayerColour() {
    std::ifstream in(std::string(GATHERTON_ASSETS) + "/scenes/sandbox.json");
    const Json scene = Json::parse(in);
    for (const auto& object : scene["objects"]) {
        if (object["name"] != "Player") continue;
        for (const auto& child : object["children"]) {
            if (child["name"] != "Model") continue;
            for (const auto& c : child["components"])
                if (c["type"] == "MeshRenderer" || c["type"] == "FigureRenderer") {
                    const std::string hex =
                        c["fields"][c["type"] == "MeshRenderer" ? "color" : "shirt"];
                    // Drops the "#" and reads the rest as one number, then takes a byte per
                    // channel: "#3a5a9a" becomes (58, 90, 154). The 0-255 scale matches the
                    // pixels.
                    const unsigned v = std::stoul(hex.substr(1), nullptr, 16);
                    return {float(v >> 16 & 255), float(v >> 8 & 255), float(v & 255)};
                }
        }
    }
    // Records the failure without leaving the function, since a fatal assertion cannot be used
    // where a value is returned.
    ADD_FAILURE() << "sandbox.json has no Player/Model MeshRenderer or FigureRenderer colour";
    return {};
}

// Shading scales a flat colour; its direction in colour space stays.
bool LooksLike(glm::ivec3 pixel, glm::vec3 colour) {
    const glm::vec3 p(pixel);
    // Very dark pixels have no reliable direction, and black cannot be normalized: (10, 10, 10)
    // has length 17.3 and is refused.
    if (glm::length(p) < 20.f) return false;
    // 0.985 allows an angle of about 10 degrees. A colour (200, 100, 50) shaded to (100, 50, 25)
    // keeps its direction and gives 1.
    return glm::dot(glm::normalize(p), glm::normalize(colour)) > 0.985f;
}

// The share of a 13 x 13 patch around a screen point that looks like `colour`.
float ShareLike(const Picture& p, Vec3 screen, glm::vec3 colour) {
    int like = 0, all = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            const int x = int(screen.x) + dx, y = int(screen.y) + dy;
            // Pixels outside the picture count neither way, so a patch cut by the edge is judged
            // by what is visible. One wholly outside gives 0.
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            ++all;
            like += LooksLike(p.At(x, y), colour);
        }
    return all ? float(like) / float(all) : 0.f;
}

} // namespace

TEST(SandboxWindow, TheFirstSecondShowsTheClearingWithThePlayerInTheMiddle) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::string shot = Temp("shot.png");
    // Removes any old picture first, so that a run which writes none cannot pass on a stale one.
    std::remove(shot.c_str());
    ASSERT_EQ(RunProgram("--frames 60 --screenshot " + shot), 0);
    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    std::set<int> cells;
    int grey = 0, yellow = 0;
    for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
        const int r = p.rgb[i], g = p.rgb[i + 1], b = p.rgb[i + 2];
        // Keeps the top three bits of each channel, so that near shades mostly share a cell: (200,
        // 100, 50) gives 6, 3, 1 and cell 409. The size of the set is then the number of clearly
        // different colours.
        cells.insert((r >> 5) << 6 | (g >> 5) << 3 | (b >> 5));
        grey += std::abs(r - g) < 12 && std::abs(g - b) < 12 && r > 100; // stones
        // The gap between red and blue keeps pale surfaces out: (180, 150, 90) counts, (190, 180,
        // 120) does not.
        yellow += r > 170 && g > 140 && b < 130 && r - b > 80;           // wheat
    }
    EXPECT_GE(cells.size(), 10u) << "ground, trees, stones, wheat and the player";
    EXPECT_GT(grey, 500) << "stones in view";
    EXPECT_GT(yellow, 100) << "wheat in view";

    // The default camera follows the player: it stands in the middle of the picture.
    const glm::vec3 colour = PlayerColour();
    // The searched box is 180 x 300 pixels, so the 400 asked for is under one percent of it; the
    // figure need not fill the box or stand exactly in its centre. The size checks above keep the
    // box inside the picture.
    int near = 0;
    for (int y = kHeight / 2 - 150; y < kHeight / 2 + 150; ++y)
        for (int x = kWidth / 2 - 90; x < kWidth / 2 + 90; ++x)
            near += LooksLike(p.At(x, y), colour);
    EXPECT_GT(near, 400) << "the player's colour near the centre";
    std::remove(shot.c_str());
}

TEST(SandboxWindow, AJoystickPushMovesTheDrawnPlayer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::string a = Temp("a.png"), b = Temp("b.png"), script = Temp("walk.jsonl"),
                      replies = Temp("replies.jsonl");
    // Walk towards the camera (-Z), where the clearing is open, then let the camera settle.
    std::ofstream(script) << "{\"cmd\":\"step\",\"frames\":30}\n"
                          << "{\"cmd\":\"screenshot\",\"file\":\"" << a << "\"}\n"
                          << "{\"cmd\":\"object\",\"path\":\"Player\"}\n"
                          << "{\"cmd\":\"object\",\"path\":\"Main Camera\"}\n"
                          << "{\"cmd\":\"joystick\",\"x\":0,\"y\":-1}\n"
                          << "{\"cmd\":\"step\",\"frames\":60}\n"
                          << "{\"cmd\":\"joystick\",\"x\":0,\"y\":0}\n"
                          << "{\"cmd\":\"step\",\"frames\":60}\n"
                          << "{\"cmd\":\"screenshot\",\"file\":\"" << b << "\"}\n"
                          << "{\"cmd\":\"object\",\"path\":\"Player\"}\n"
                          << "{\"cmd\":\"object\",\"path\":\"Main Camera\"}\n"
                          << "{\"cmd\":\"quit\"}\n";
    // The fixed time step makes the 60 pushed frames about one second of walking, however fast the
    // machine draws.
    ASSERT_EQ(RunProgram("--dt 0.0166667 --script " + script + " > " + replies), 0);

    std::vector<Json> objects;
    std::ifstream in(replies);
    for (std::string line; std::getline(in, line);) {
        // Parsing without exceptions lets a line that is not JSON fail the test with its text
        // shown.
        const Json reply = Json::parse(line, nullptr, false);
        ASSERT_FALSE(reply.is_discarded()) << line;
        ASSERT_EQ(reply.value("ok", false), true) << line;
        // Picks out the "object" replies, in script order: player and camera at the first
        // screenshot, then player and camera at the second.
        if (reply.contains("position")) objects.push_back(reply);
    }
    ASSERT_EQ(objects.size(), 4u);
    const Vec3 start = JsonVec3(objects[0]["position"]), end = JsonVec3(objects[2]["position"]);
    // The picture checks need this distance: if the player had hardly moved, the patches at its
    // start and end would overlap.
    ASSERT_GT(glm::length(end - start), 1.f) << "the push walked the player";

    const Picture first = LoadPicture(a), second = LoadPicture(b);
    ASSERT_EQ(first.width, kWidth);
    ASSERT_EQ(second.width, kWidth);
    const glm::vec3 colour = PlayerColour();
    const Vec3 up(0.f, kPlayerChest, 0.f);
    EXPECT_GT(ShareLike(first, Project(objects[1], start + up), colour), 0.5f)
        << "drawn where it started";
    // The start point is projected with the second camera reply, because the camera has followed
    // the player and the same place on the ground now falls on other pixels.
    EXPECT_LT(ShareLike(second, Project(objects[3], start + up), colour), 0.2f)
        << "that place is empty afterwards";
    EXPECT_GT(ShareLike(second, Project(objects[3], end + up), colour), 0.5f)
        << "drawn where it went";
    for (const auto& f : {a, b, script, replies})
        std::remove(f.c_str());
}
