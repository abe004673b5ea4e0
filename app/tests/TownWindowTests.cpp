// The town drawn in a window (run under xvfb-run): the first house's ring
// filling and its purchase panel over it, and the shop's full-screen panel.

#include "app/tests/PictureShare.h"
#include "platform/window/tests/Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using Json = nlohmann::json;
using app::test::Share;
using platform::test::LoadPicture;
using platform::test::Picture;

namespace {

constexpr int kWidth = 720, kHeight = 1280; // the window's default size
constexpr const char* kFirstZone = "Town/FirstBlock/FirstHouse/Zone";
constexpr const char* kShopPlot = "Town/EughtBlock/Shop";

std::string Temp(const std::string& name) {
    return testing::TempDir() + "town-" + std::to_string(getpid()) + "-" + name;
}

int RunProgram(const std::string& scene, const std::string& arguments) {
    const std::string command = std::string(GATHERTON_PROGRAM) + " --assets " + GATHERTON_ASSETS +
                                " --scene " + scene + " --data-dir " + Temp("data") + " " +
                                arguments;
    return std::system(command.c_str());
}

Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

// The object at a slash path of a scene file ("Town/EughtBlock/Shop").
Json& Find(Json& scene, const std::string& path) {
    Json* list = &scene["objects"];
    Json* found = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        found = nullptr;
        for (Json& o : *list)
            if (o.value("name", "") == name) found = &o;
        if (!found) throw std::runtime_error("no " + path + " in the town");
        list = &(*found)["children"];
        from = to + 1;
    }
    return *found;
}

// The panels' dark backgrounds; neither the grass, the street nor a building is this dark.
bool Dark(glm::ivec3 c) {
    return c.r < 80 && c.g < 90 && c.b < 100;
}
// The filling ring of a zone.
bool RingGreen(glm::ivec3 c) {
    return c.g > 170 && c.r < 110 && c.b < 110 && c.g - c.r > 90;
}
// The shop's sell-all button.
bool Amber(glm::ivec3 c) {
    return c.r > 170 && c.g > 110 && c.g < 190 && c.b < 80;
}

std::vector<Json> Replies(const std::string& file) {
    std::vector<Json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(Json::parse(line, nullptr, false));
    return out;
}

} // namespace

TEST(TownWindow, StandingInTheFirstZoneFillsItsRingAndOpensThePurchasePanelOverIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::string ring = Temp("ring.png"), panel = Temp("panel.png"),
                      script = Temp("panel.jsonl"), replies = Temp("panel-replies.jsonl");
    // From the start to the first zone (4.5, 4): push towards it, stop inside,
    // shoot while the ring fills and again once the panel is open.
    std::ofstream(script) << "{\"cmd\":\"step\",\"frames\":5}\n"
                          << "{\"cmd\":\"joystick\",\"x\":0.747,\"y\":0.664}\n"
                          << "{\"cmd\":\"step\",\"frames\":88}\n"
                          << "{\"cmd\":\"joystick\",\"x\":0,\"y\":0}\n"
                          << "{\"cmd\":\"step\",\"frames\":50}\n"
                          << "{\"cmd\":\"screenshot\",\"file\":\"" << ring << "\"}\n"
                          << "{\"cmd\":\"step\",\"frames\":70}\n"
                          << "{\"cmd\":\"object\",\"path\":\"HUD/BuyPanel\"}\n"
                          << "{\"cmd\":\"field\",\"path\":\"HUD/BuyPanel/Title\","
                             "\"component\":\"Text\",\"field\":\"text\"}\n"
                          << "{\"cmd\":\"screenshot\",\"file\":\"" << panel << "\"}\n"
                          << "{\"cmd\":\"quit\"}\n";
    ASSERT_EQ(RunProgram("town", "--dt 0.0166667 --script " + script + " > " + replies), 0);
    const std::vector<Json> r = Replies(replies);
    ASSERT_EQ(r.size(), 11u);
    for (const Json& reply : r)
        ASSERT_EQ(reply.value("ok", false), true) << reply.dump();
    const Json& object = r[7];
    ASSERT_TRUE(object["activeInScene"].get<bool>()) << "the panel opened";
    Json scene = ReadJson(std::string(GATHERTON_ASSETS) + "/scenes/town.json");
    for (const Json& c : Find(scene, kFirstZone)["components"]) {
        if (c["type"] == "BuyZoneController") {
            EXPECT_EQ(r[8]["value"], c["fields"]["name"]) << "the title of the zone";
        }
    }

    const Picture filling = LoadPicture(ring), open = LoadPicture(panel);
    ASSERT_EQ(filling.width, kWidth);
    ASSERT_EQ(open.width, kWidth);
    EXPECT_GT(Share(filling, 0, 0, kWidth, kHeight, RingGreen), 0.002f)
        << "part of the ring is filled";
    EXPECT_EQ(Share(open, 0, 0, kWidth, kHeight, RingGreen), 0.f)
        << "a completed ring is empty again";

    // The panel stands where its screen-follow component put it: pivot at the
    // bottom middle, 600 x 440 reference pixels scaled to the window.
    const float scale = object["scale"][0].get<float>();
    const int x = int(object["position"][0].get<float>()),
              y = int(object["position"][1].get<float>());
    const int w = int(600 * scale), h = int(440 * scale);
    EXPECT_GT(Share(open, x - w / 2 + 10, y + 10, x + w / 2 - 10, y + h - 10, Dark), 0.6f)
        << "the panel's background over the zone";
    EXPECT_LT(Share(filling, x - w / 2 + 10, y + 10, x + w / 2 - 10, y + h - 10, Dark), 0.05f)
        << "nothing there before the panel opened";
    // Light text (title, price) inside it.
    EXPECT_GT(Share(open, x - w / 2, y, x + w / 2, y + h,
                    [](glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; }),
              0.005f);
    for (const auto& f : {ring, panel, script, replies})
        std::remove(f.c_str());
}

TEST(TownWindow, StandingAtTheBuiltShopsCounterOpensTheFullScreenShopPanel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    // The town with its shop built and the player starting on the shop's counter.
    Json scene = ReadJson(std::string(GATHERTON_ASSETS) + "/scenes/town.json");
    Json& plot = Find(scene, kShopPlot);
    plot["active"] = true;
    Find(scene, std::string(kShopPlot) + "/Zone")["active"] = false;
    Find(scene, std::string(kShopPlot) + "/Building")["active"] = true;
    Json counter = plot["position"];
    Json& player = Find(scene, "Player");
    player["position"] = counter;
    const std::string file = Temp("shop-town.json"), shot = Temp("shop.png");
    std::ofstream(file) << scene.dump();
    std::remove(shot.c_str());
    ASSERT_EQ(RunProgram(file, "--frames 150 --screenshot " + shot), 0);

    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    EXPECT_GT(Share(p, 0, 0, kWidth, kHeight, Dark), 0.6f) << "the panel covers the screen";
    EXPECT_GT(Share(p, 0, 0, kWidth, kHeight, Amber), 0.01f) << "the sell-all button";
    // The close button sits at the top right corner.
    EXPECT_GT(Share(p, kWidth - 90, kHeight - 90, kWidth - 30, kHeight - 30,
                    [](glm::ivec3 c) { return c.r > 120 && c.g < 90 && c.b < 90; }),
              0.3f);
    std::remove(file.c_str());
    std::remove(shot.c_str());
}
