// The town drawn in a window (run under xvfb-run): the first house's ring
// filling and its purchase panel over it, the shop's full-screen panel, and
// the tutorial's first quest: its panel flying in and shaking once done, its
// progress bar, the guiding arrow and the marker ring around the area to clear.

#include "app/tests/DriverView.h"
#include "app/tests/PictureShare.h"

#include "platform/render/FontAtlas.h"
#include "platform/window/tests/Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using Json = nlohmann::json;
using app::test::JsonVec3;
using app::test::Project;
using app::test::Share;
using platform::Vec2;
using platform::Vec3;
using platform::test::LoadPicture;
using platform::test::Picture;

namespace {

constexpr int kWidth = 720, kHeight = 1280; // the window's default size
constexpr const char* kFirstZone = "Town/FirstBlock/FirstHouse/Zone";
constexpr const char* kShopPlot = "Town/EughtBlock/Shop";
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; // the window's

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
        from = to + 1;
        // (Not past the last name: a placed template takes no "children" key.)
        if (from <= path.size()) list = &(*found)["children"];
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

namespace {

constexpr const char* kQuestPanel = "HUD/QuestPanel";
constexpr const char* kFirstArea = "TutorialZones/FirstArea";

// A scripted run of the town (`scene`: "town" or a file): `lines` are driver
// commands, each answered by one reply; a quit is added.
std::vector<Json> Play(const std::string& scene, const std::vector<std::string>& lines) {
    const std::string script = Temp("quest.jsonl"), replies = Temp("quest-replies.jsonl");
    std::ofstream out(script);
    for (const std::string& line : lines)
        out << line << "\n";
    out << "{\"cmd\":\"quit\"}\n";
    out.close();
    std::remove(Temp("data").c_str());
    EXPECT_EQ(RunProgram(scene, "--dt 0.0166667 --script " + script + " > " + replies), 0);
    std::vector<Json> r = Replies(replies);
    for (const Json& reply : r)
        EXPECT_EQ(reply.value("ok", false), true) << reply.dump();
    std::remove(script.c_str());
    std::remove(replies.c_str());
    return r;
}

std::string Step(int frames) {
    return "{\"cmd\":\"step\",\"frames\":" + std::to_string(frames) + "}";
}
std::string Object(const std::string& path) {
    return "{\"cmd\":\"object\",\"path\":\"" + path + "\"}";
}
std::string Shot(const std::string& file) {
    return "{\"cmd\":\"screenshot\",\"file\":\"" + file + "\"}";
}

// A screen object's rect in the scene: its size and its place in its parent.
struct SceneRect {
    Vec2 size, at;
};
SceneRect RectOf(Json& scene, const std::string& path) {
    for (const Json& c : Find(scene, path)["components"])
        if (c["type"] == "RectTransform") {
            const Json& f = c["fields"];
            return {{f["sizeDelta"][0].get<float>(), f["sizeDelta"][1].get<float>()},
                    {f["anchoredPosition"][0].get<float>(), f["anchoredPosition"][1].get<float>()}};
        }
    throw std::runtime_error("no rect on " + path);
}
Vec2 SizeDelta(Json& scene, const std::string& path) {
    return RectOf(scene, path).size;
}

// The quest panel on the screen, from a driver reply on it and its size in
// the scene: centre and size in pixels.
struct PanelRect {
    float x, y, width, height;
    float top() const { return y + height / 2; }
    float bottom() const { return y - height / 2; }
    float right() const { return x + width / 2; }
};
PanelRect PanelOnScreen(const Json& object, Vec2 size) {
    return {object["position"][0].get<float>(), object["position"][1].get<float>(),
            size.x * object["scale"][0].get<float>(), size.y * object["scale"][1].get<float>()};
}

// The first dark pixel going down column x from the top, going left along row
// y from the right: the panel's edges (nothing above or right of it is dark).
int DarkFromTop(const Picture& p, int x) {
    for (int y = p.height - 1; y >= 0; --y)
        if (Dark(p.At(x, y))) return y;
    return -1;
}
int DarkFromRight(const Picture& p, int y) {
    for (int x = p.width - 1; x >= 0; --x)
        if (Dark(p.At(x, y))) return x;
    return -1;
}

// The share of the quest bar's length [from, to) (fractions of its width)
// drawn in the bar's green, along its middle rows. `bar` is its rect in the
// panel, whose unscaled size is `panelSize`.
float BarGreen(const Picture& p, const PanelRect& panel, Vec2 panelSize, const SceneRect& bar,
               float from, float to) {
    const float sx = panel.width / panelSize.x, sy = panel.height / panelSize.y;
    const float left = panel.x + (bar.at.x - bar.size.x / 2) * sx, y = panel.y + bar.at.y * sy;
    return Share(p, int(left + from * bar.size.x * sx), int(y) - 2,
                 int(left + to * bar.size.x * sx), int(y) + 3, RingGreen);
}

bool ArrowYellow(glm::ivec3 c) {
    return c.r > 170 && c.g > 130 && c.b < 90 && c.r - c.b > 110;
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
                          << "{\"cmd\":\"object\",\"path\":\"HUD/QuestPanel\"}\n"
                          << "{\"cmd\":\"quit\"}\n";
    ASSERT_EQ(RunProgram("town", "--dt 0.0166667 --script " + script + " > " + replies), 0);
    const std::vector<Json> r = Replies(replies);
    ASSERT_EQ(r.size(), 12u);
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
    // (The quest panel, wide enough for its longest line, reaches over the
    // top of that place: only below it.)
    const int questBottom = int(PanelOnScreen(r[10], SizeDelta(scene, kQuestPanel)).bottom());
    ASSERT_GT(questBottom - y, h / 3);
    EXPECT_LT(Share(filling, x - w / 2 + 10, y + 10, x + w / 2 - 10,
                    std::min(y + h - 10, questBottom), Dark),
              0.05f)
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
    // The panel is a card centred in the screen's panel area, below the counters
    // and the quest panel: its back (centre-anchored, in canvas units of a
    // 1080-wide reference screen) is dark where no row or button lies.
    const float units = float(kWidth) / 1080.f;
    const SceneRect card = RectOf(scene, "HUD/ShopPanel/Back");
    const int left = int(kWidth / 2 + (card.at.x - card.size.x / 2) * units),
              bottom = int(kHeight / 2 + (card.at.y - card.size.y / 2) * units),
              right = int(kWidth / 2 + (card.at.x + card.size.x / 2) * units),
              top = int(kHeight / 2 + (card.at.y + card.size.y / 2) * units);
    EXPECT_GT(Share(p, left, bottom, right, top, Dark), 0.2f) << "the card's back";
    EXPECT_GT(Share(p, left, bottom, right, top, Amber), 0.01f) << "the sell-all button";
    // The close button sits at the card's top right corner.
    const SceneRect close = RectOf(scene, "HUD/ShopPanel/Close");
    const int cx = int(kWidth / 2 + close.at.x * units), cy = int(kHeight / 2 + close.at.y * units);
    EXPECT_GT(Share(p, cx - 20, cy - 20, cx + 20, cy + 20,
                    [](glm::ivec3 c) { return c.r > 120 && c.g < 90 && c.b < 90; }),
              0.3f);
    std::remove(file.c_str());
    std::remove(shot.c_str());
}

TEST(TownWindow, TheFirstQuestsPanelFliesInAndTheArrowHoversPointingAtTheNearestTree) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::string early = Temp("fly-early.png"), late = Temp("fly-late.png");
    const std::vector<Json> r = Play(
        "town", {Step(45), Object(kQuestPanel), Shot(early), Step(55), Object(kQuestPanel),
                 "{\"cmd\":\"quest\"}", "{\"cmd\":\"arrow\"}", Object("GuideArrow/Model/Bob/Cone"),
                 Object("Player"), Object("Main Camera"), Shot(late)});
    ASSERT_EQ(r.size(), 12u);
    Json scene = ReadJson(std::string(GATHERTON_ASSETS) + "/scenes/town.json");
    const Vec2 size = SizeDelta(scene, kQuestPanel);
    const PanelRect flying = PanelOnScreen(r[1], size), resting = PanelOnScreen(r[4], size);
    ASSERT_GT(flying.top() - resting.top(), 30.f) << "half-way, the panel is higher and smaller";
    ASSERT_LT(flying.width, resting.width * 0.8f);

    const Picture a = LoadPicture(early), b = LoadPicture(late);
    ASSERT_EQ(a.width, kWidth);
    ASSERT_EQ(b.width, kWidth);
    // Each picture shows the panel where it was at that frame: its top edge
    // and its right edge (on a row of its top margin, clear of the labels).
    for (const auto& [picture, panel] : {std::pair{&a, flying}, std::pair{&b, resting}}) {
        EXPECT_NEAR(DarkFromTop(*picture, int(panel.x + 0.3f * panel.width)), panel.top(), 2.f);
        EXPECT_NEAR(DarkFromRight(*picture, int(panel.top() - 0.04f * panel.height)), panel.right(),
                    2.f);
    }
    // Nothing done yet: an empty bar.
    const Json& quest = r[5]["quest"];
    ASSERT_EQ(quest["fill"].get<float>(), 0.f);
    const SceneRect bar = RectOf(scene, std::string(kQuestPanel) + "/Bar");
    EXPECT_LT(BarGreen(b, resting, size, bar, 0.f, 1.f), 0.02f);
    // The panel stands off the screen's left edge, and its progress line, as
    // the window's font draws it, ends inside it.
    EXPECT_GT(resting.x - resting.width / 2, 10.f);
    platform::FontAtlas font;
    ASSERT_TRUE(font.LoadFile(kFont).ok);
    const std::string line = quest["progress"].get<std::string>();
    ASSERT_FALSE(line.empty());
    const SceneRect progress = RectOf(scene, std::string(kQuestPanel) + "/Progress");
    const float scale = resting.width / size.x;
    float fontSize = 0.f;
    for (const Json& c : Find(scene, std::string(kQuestPanel) + "/Progress")["components"])
        if (c["type"] == "Text") fontSize = c["fields"]["fontSize"].get<float>();
    ASSERT_GT(fontSize, 0.f);
    const float lineLeft = resting.x + (progress.at.x - progress.size.x / 2) * scale;
    EXPECT_LT(lineLeft + font.MeasureWidth(line, fontSize * scale), resting.right() - 5.f) << line;

    // The arrow hovers off the player towards the tree it points at, drawn there.
    const Json& arrow = r[6]["arrow"];
    ASSERT_TRUE(arrow["shown"].get<bool>());
    ASSERT_FALSE(arrow["onTarget"].get<bool>()) << "the tree is further than the arrow reaches";
    const Json& camera = r[9];
    const Vec3 cone = Project(camera, JsonVec3(r[7]["position"]));
    const Vec3 player = Project(camera, JsonVec3(r[8]["position"]) + Vec3(0.f, 1.f, 0.f));
    const Vec3 target = Project(camera, JsonVec3(arrow["target"]));
    glm::vec2 sum(0.f);
    int yellow = 0;
    for (int y = int(cone.y) - 80; y < int(cone.y) + 80; ++y)
        for (int x = int(cone.x) - 80; x < int(cone.x) + 80; ++x)
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && ArrowYellow(b.At(x, y))) {
                sum += glm::vec2(x, y);
                ++yellow;
            }
    ASSERT_GT(yellow, 150) << "the arrow is drawn where it hovers";
    const glm::vec2 centre = sum / float(yellow);
    EXPECT_LT(glm::distance(centre, glm::vec2(cone)), 25.f);
    const glm::vec2 towards = glm::normalize(glm::vec2(target) - glm::vec2(player));
    EXPECT_GT(glm::dot(glm::normalize(centre - glm::vec2(player)), towards), 0.9f)
        << "between the player and the tree";
    for (const auto& f : {early, late})
        std::remove(f.c_str());
}

TEST(TownWindow, AFelledTreeFillsItsShareOfTheQuestBarInsideTheAreasMarkerRing) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    // The player starts beside the area's nearest tree and fells it.
    Json scene = ReadJson(std::string(GATHERTON_ASSETS) + "/scenes/town.json");
    Json& zone = Find(scene, kFirstArea);
    const Json trees = zone["components"][0]["fields"]["resourceDamageables"];
    ASSERT_GE(trees.size(), 2u);
    Json& player = Find(scene, "Player");
    player["position"] = Find(scene, trees[1].get<std::string>())["position"];
    player["position"][0] = player["position"][0].get<float>() + 1.2f;
    const std::string file = Temp("felled-town.json"), shot = Temp("felled.png");
    std::ofstream(file) << scene.dump();
    const std::vector<Json> r = Play(file, {Step(420), "{\"cmd\":\"quest\"}", Object(kQuestPanel),
                                            Object("Main Camera"), Shot(shot)});
    ASSERT_EQ(r.size(), 6u);
    const float fill = 1.f / float(trees.size());
    ASSERT_NEAR(r[1]["quest"]["fill"].get<float>(), fill, 1e-4f) << r[1].dump();

    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, kWidth);
    const Vec2 panelSize = SizeDelta(scene, kQuestPanel);
    const PanelRect panel = PanelOnScreen(r[2], panelSize);
    const SceneRect bar = RectOf(scene, std::string(kQuestPanel) + "/Bar");
    EXPECT_GT(BarGreen(p, panel, panelSize, bar, 0.02f, fill - 0.03f), 0.9f) << "filled";
    EXPECT_LT(BarGreen(p, panel, panelSize, bar, fill + 0.05f, 1.f), 0.02f) << "the rest empty";

    // The marker: a ring lying on the ground around the area (its rect's size
    // on its canvas), the ground inside it untouched.
    const float radius = SizeDelta(scene, std::string(kFirstArea) + "/Marker/Fill").x / 2 *
                         Find(scene, std::string(kFirstArea) + "/Marker")["scale"][0].get<float>();
    const Vec3 centre = JsonVec3(zone["position"]) + Vec3(0.f, 0.04f, 0.f);
    const auto tinted = [](glm::ivec3 c) { return c.r > 150 && c.b < 120 && c.r > c.g * 0.8f; };
    struct Samples {
        int seen = 0, tinted = 0;
    } ring, inside;
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const float a = glm::radians(float(degrees));
        const Vec3 out(std::cos(a), 0.f, std::sin(a));
        for (auto [share, samples] : {std::pair{0.91f, &ring}, std::pair{0.6f, &inside}}) {
            const Vec3 s = Project(r[3], centre + out * (share * radius));
            if (s.x < 5 || s.y < 5 || s.x >= kWidth - 5 || s.y >= kHeight - 5) continue;
            ++samples->seen;
            samples->tinted += tinted(p.At(s));
        }
    }
    ASSERT_GT(ring.seen, 5) << "part of the ring is in view";
    EXPECT_GT(float(ring.tinted) / float(ring.seen), 0.8f) << "the ring is drawn on the ground";
    EXPECT_LT(float(inside.tinted) / float(std::max(inside.seen, 1)), 0.1f) << "not inside it";

    std::remove(file.c_str());
    std::remove(shot.c_str());
}

TEST(TownWindow, TheArrowOnATreeItPointsAtIsSeenAboveTheTreesTip) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    // The player starts beside the area's first tree, within the arrow's reach of it
    // but not yet gathering it (nearer, the arrow makes way for the player).
    Json scene = ReadJson(std::string(GATHERTON_ASSETS) + "/scenes/town.json");
    const std::string tree =
        Find(scene, kFirstArea)["components"][0]["fields"]["resourceDamageables"][0]
            .get<std::string>();
    Json& player = Find(scene, "Player");
    player["position"] = Find(scene, tree)["position"];
    player["position"][0] = player["position"][0].get<float>() + 2.15f;
    const std::string file = Temp("arrow-town.json");
    std::ofstream(file) << scene.dump();
    const std::vector<Json> r = Play(
        file, {Step(60), "{\"cmd\":\"arrow\"}", Object("GuideArrow/Model/Bob/Cone"), Object(tree)});
    ASSERT_EQ(r.size(), 5u);
    ASSERT_TRUE(r[1]["arrow"]["onTarget"].get<bool>()) << r[1].dump();
    ASSERT_FALSE(r[1]["arrow"]["hiddenNear"].get<bool>()) << r[1].dump();
    const Vec3 cone = JsonVec3(r[2]["position"]), base = JsonVec3(r[3]["position"]);
    EXPECT_LT(glm::distance(Vec2(cone.x, cone.z), Vec2(base.x, base.z)), 0.3f) << "over the tree";
    // A tree's tip is 3.2 m over its base; the cone is 0.5 m across.
    EXPECT_GT(cone.y - 0.25f, base.y + 3.2f) << "above the tree, not inside its crown";
    std::remove(file.c_str());
}

TEST(TownWindow, AWallStandingInFrontOfTheAreasMarkerRingHidesItsPartBehind) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    // The player at the area's centre; the camera looks along +z, so a wall
    // just short of the ring's far side stands between the camera and that
    // part of the ring.
    Json scene = ReadJson(std::string(GATHERTON_ASSETS) + "/scenes/town.json");
    const Json& zone = Find(scene, kFirstArea);
    const float radius = SizeDelta(scene, std::string(kFirstArea) + "/Marker/Fill").x / 2 *
                         Find(scene, std::string(kFirstArea) + "/Marker")["scale"][0].get<float>();
    const Vec3 centre = JsonVec3(zone["position"]) + Vec3(0.f, 0.04f, 0.f);
    Find(scene, "Player")["position"] = {centre.x, 0.f, centre.z};
    const Vec3 wall = centre + Vec3(0.f, 0.f, radius - 0.7f);
    scene["objects"].push_back(
        {{"name", "Wall"},
         {"position", {wall.x, 1.5f, wall.z}},
         {"components",
          {{{"type", "MeshRenderer"},
            {"fields", {{"shape", "Box"}, {"size", {3.f, 3.f, 0.4f}}, {"color", "#3a5a9a"}}}}}}});
    const std::string file = Temp("wall-town.json"), shot = Temp("wall.png");
    std::ofstream(file) << scene.dump();
    const std::vector<Json> r = Play(file, {Step(120), Object("Main Camera"), Shot(shot)});
    ASSERT_EQ(r.size(), 4u);
    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, kWidth);

    const auto tinted = [](glm::ivec3 c) { return c.r > 150 && c.b < 120 && c.r > c.g * 0.8f; };
    const auto blue = [](glm::ivec3 c) { return c.b > c.r + 30 && c.b > 100; };
    struct Samples {
        int seen = 0, tinted = 0, wall = 0;
    } behind, open;
    for (int degrees = 0; degrees < 360; degrees += 3) {
        const float a = glm::radians(float(degrees));
        const Vec3 s = Project(r[1], centre + Vec3(std::cos(a), 0.f, std::sin(a)) * 0.91f * radius);
        if (s.x < 5 || s.y < 5 || s.x >= kWidth - 5 || s.y >= kHeight - 5) continue;
        // Within 9 degrees of the far side the wall (3 m wide) covers the rim.
        Samples& samples = std::abs(degrees - 90) <= 9 ? behind : open;
        ++samples.seen;
        samples.tinted += tinted(p.At(s));
        samples.wall += blue(p.At(s));
    }
    ASSERT_GE(behind.seen, 4) << "the far side of the ring is in view";
    ASSERT_GT(open.seen, 10);
    EXPECT_GT(float(open.tinted) / float(open.seen), 0.6f) << "the ring is drawn elsewhere";
    EXPECT_EQ(behind.tinted, 0) << "the wall hides the ring behind it";
    EXPECT_EQ(behind.wall, behind.seen) << "the wall is seen there";
    std::remove(file.c_str());
    std::remove(shot.c_str());
}

TEST(TownWindow, ACompletedQuestShakesItsPanelWithAFullBar) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    // An area with nothing to clear: the quest is done as soon as its panel is in.
    Json scene = ReadJson(std::string(GATHERTON_ASSETS) + "/scenes/town.json");
    Find(scene, kFirstArea)["components"][0]["fields"]["resourceDamageables"] = Json::array();
    const std::string file = Temp("done-town.json");
    std::ofstream(file) << scene.dump();
    std::vector<std::string> lines{Step(78)};
    std::vector<std::string> shots;
    for (int i = 0; i < 3; ++i) {
        shots.push_back(Temp("shake" + std::to_string(i) + ".png"));
        lines.insert(lines.end(),
                     {Object(kQuestPanel), "{\"cmd\":\"quest\"}", Shot(shots.back()), Step(6)});
    }
    const std::vector<Json> r = Play(file, lines);
    ASSERT_EQ(r.size(), 14u);
    const Vec2 panelSize = SizeDelta(scene, kQuestPanel);
    const SceneRect bar = RectOf(scene, std::string(kQuestPanel) + "/Bar");
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 3; ++i) {
        const Json& object = r[1 + 4 * i];
        EXPECT_EQ(r[2 + 4 * i]["quest"]["state"], "disable") << "the completed quest's shake";
        const PanelRect panel = PanelOnScreen(object, panelSize);
        lowest = std::min(lowest, panel.top());
        highest = std::max(highest, panel.top());
        const Picture p = LoadPicture(shots[i]);
        ASSERT_EQ(p.width, kWidth);
        // The picture follows the shaken scale, each axis its own.
        EXPECT_NEAR(DarkFromTop(p, int(panel.x + 0.3f * panel.width)), panel.top(), 2.f) << i;
        EXPECT_NEAR(DarkFromRight(p, int(panel.top() - 0.04f * panel.height)), panel.right(), 2.f)
            << i;
        EXPECT_GT(BarGreen(p, panel, panelSize, bar, 0.03f, 0.97f), 0.9f) << "a full bar " << i;
        std::remove(shots[i].c_str());
    }
    EXPECT_GT(highest - lowest, 3.f) << "the panel's size changes while it shakes";
    std::remove(file.c_str());
}
