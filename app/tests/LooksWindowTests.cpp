// The town's looks in a window (run under xvfb-run): every kind of building
// standing on its plot, a street of houses and a townsperson beside the player.
//
// A building is checked for its parts by painting them in colours the light
// cannot mistake (walls red, roof blue, door green) in a copy of the town
// where only it is built, seen from over the street: the roof must show above
// the walls, and the door on the street side of them. Which parts are which is
// read from the building's model in the scene file, as its own colours say:
// the walls take the colour of its biggest box or column, the roof every
// roof-shaped part of another colour, the door the thin upright box that
// stands furthest out on the street side. The pictures are kept as
// looks-<name>.png in the test's temporary folder.

#include "app/tests/PictureShare.h"
#include "platform/window/tests/Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using Json = nlohmann::json;
using app::test::Share;
using platform::test::LoadPicture;
using platform::test::Picture;

namespace {

constexpr int kWidth = 720; // the window's width in pixels, wider than any blob found in it

std::string Temp(const std::string& name) {
    return testing::TempDir() + "looks-" + std::to_string(getpid()) + "-" + name;
}

Json ReadTown() {
    std::ifstream in(std::string(GATHERTON_ASSETS) + "/scenes/town.json");
    return Json::parse(in);
}

Json* Child(Json& list, const std::string& name) {
    for (Json& o : list)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// The object at a slash path of the scene.
Json& Find(Json& scene, const std::string& path) {
    Json* list = &scene["objects"];
    Json* found = nullptr;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        found = Child(*list, path.substr(from, to - from));
        if (!found) throw std::runtime_error("no " + path + " in the town");
        from = to + 1;
        if (from <= path.size()) list = &(*found)["children"];
    }
    return *found;
}

Json& Fields(Json& object, const std::string& type) {
    for (Json& c : object["components"])
        if (c["type"] == type) return c["fields"];
    throw std::runtime_error("no " + type + " on " + object.value("name", ""));
}

// Builds the plot `plot` ("Town/ThirdBlock/Cottage"): its zone and bare plot
// off, its building on.
void Build(Json& scene, const std::string& plot) {
    Find(scene, plot)["active"] = true;
    Find(scene, plot + "/Zone")["active"] = false;
    Find(scene, plot + "/Plot")["active"] = false;
    Find(scene, plot + "/Building")["active"] = true;
}

// Every camera looks from over the street's west side at `target` (world),
// the player standing on the street beside it.
void LookAt(Json& scene, float x, float z, float distance = 1.f) {
    Json& player = Find(scene, "Player");
    player["position"] = {1.0, 0.0, z};
    for (Json& camera : Find(scene, "Cameras")["children"])
        for (Json& c : camera["components"])
            if (c["type"] == "VirtualCamera") {
                c["fields"]["followOffset"] = {-6.0 * distance, 11.0 * distance, -11.0 * distance};
                c["fields"]["lookAtOffset"] = {x - 1.0, 1.5, 0.0};
            }
}

bool Roofish(const std::string& shape) {
    return shape == "Prism" || shape == "Hip" || shape == "Pyramid" || shape == "Cone";
}

// One packed part of a model: its shape and its 13 numbers (offset, size,
// rotation, colour) in the scene file.
struct Part {
    std::string shape;
    Json* numbers;
    std::size_t at;
    float Get(std::size_t i) const { return (*numbers)[at + i].get<float>(); }
    float Volume() const { return Get(3) * Get(4) * Get(5); }
    bool Turned() const { return Get(6) != 0.f || Get(7) != 0.f || Get(8) != 0.f; }
    Json Colour() const { return Json::array({Get(9), Get(10), Get(11), Get(12)}); }
    void Paint(glm::vec3 rgb) const {
        for (int c = 0; c < 3; ++c)
            (*numbers)[at + 9 + c] = rgb[c];
    }
};

std::vector<Part> Parts(Json& renderer) {
    std::vector<Part> out;
    Json& numbers = renderer["packed"];
    for (std::size_t i = 0; i < renderer["packedShapes"].size(); ++i)
        out.push_back({renderer["packedShapes"][i].get<std::string>(), &numbers, i * 13});
    return out;
}

// Paints the building's walls red, its roof blue and its door green; false
// when the model has no door (a car shed is open towards the street).
bool Paint(Json& building) {
    std::vector<Part> parts = Parts(Fields(*Child(building["children"], "Model"), "PartsRenderer"));
    const Part* biggest = nullptr;
    for (const Part& p : parts)
        if ((p.shape == "Box" || p.shape == "Cylinder") &&
            (!biggest || p.Volume() > biggest->Volume()))
            biggest = &p;
    const Json walls = biggest->Colour();
    const Part* door = nullptr;
    for (const Part& p : parts) {
        const bool thinUpright = p.shape == "Box" && !p.Turned() && p.Get(3) <= 0.1f &&
                                 p.Get(4) >= 1.f && p.Get(1) < 2.f;
        if (thinUpright && (!door || p.Get(0) < door->Get(0))) door = &p;
    }
    for (const Part& p : parts) {
        if (p.Colour() == walls)
            p.Paint({1.f, 0.f, 0.f});
        else if (Roofish(p.shape))
            p.Paint({0.f, 0.f, 1.f});
    }
    if (door) door->Paint({0.f, 1.f, 0.f});
    return door != nullptr;
}

bool Red(glm::ivec3 c) {
    return c.r > 110 && c.g < 40 && c.b < 40;
}
bool Blue(glm::ivec3 c) {
    return c.b > 110 && c.r < 40 && c.g < 40;
}
bool Green(glm::ivec3 c) {
    return c.g > 110 && c.r < 40 && c.b < 40;
}

struct Blob {
    int count = 0;
    double x = 0, y = 0; // centroid, pixels, origin bottom-left
    int minX = kWidth, maxX = -1;
};
template <class Test> Blob FindBlob(const Picture& p, Test test) {
    Blob b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (test(p.At(x, y))) {
                ++b.count;
                b.x += x;
                b.y += y;
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
            }
    if (b.count) {
        b.x /= b.count;
        b.y /= b.count;
    }
    return b;
}

// Runs the edited town for a few frames and shoots its last one.
std::optional<Picture> Shoot(const Json& scene, const std::string& name) {
    const std::string file = Temp(name + ".json"), shot = Temp(name + ".png"),
                      data = Temp("data-" + name);
    std::ofstream(file) << scene.dump();
    const std::string command = std::string("rm -rf ") + data + " && " + GATHERTON_PROGRAM +
                                " --assets " + GATHERTON_ASSETS + " --scene " + file +
                                " --data-dir " + data + " --frames 45 --screenshot " + shot +
                                " > /dev/null 2>&1; status=$?; rm -rf " + data + " " + file +
                                "; exit $status";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return LoadPicture(shot);
}

struct Kind {
    const char* name;
    const char* plot; // under Town/
};
// clang-format off
const Kind kKinds[] = {
    {"wood-helper", "FirstBlock/FirstHouse"}, {"stone-helper", "SevenBlock/StoneLodge"},
    {"farm", "CarBlock/FarmerHouse"},         {"barn", "FourthBlock/Barn"},
    {"mill", "FifthBlock/Mill"},              {"granary", "FinalBlock/Granary"},
    {"bank", "Bank/Bank"},                    {"shop", "EughtBlock/Shop"},
    {"upgrade", "UpgradeHouse/UpgradeHouse"}, {"car-shed", "WoodCar/WoodCarShed"},
    {"chapel", "FifthBlock/Chapel"},          {"well", "FourthBlock/Well"},
    {"house-gable", "ThirdBlock/Cottage"},    {"house-hip", "ThirdBlock/Cabin"},
    {"house-timber", "ThirdBlock/Lodge"},     {"house-tall", "FourthBlock/Smithy"},
};
// clang-format on

struct Checked {
    std::string name;
    std::optional<Picture> picture;
    bool hasDoor = false;
};

// The building's picture with its parts painted, seen from over the street.
Checked Painted(const std::string& name, const std::string& plot, const Json& town) {
    Json scene = town;
    Build(scene, "Town/" + plot);
    Json& building = Find(scene, "Town/" + plot + "/Building");
    const bool door = Paint(building);
    const Json& at = Find(scene, "Town/" + plot)["position"];
    LookAt(scene, at[0].get<float>() + building["position"][0].get<float>(), at[2].get<float>());
    return {name, Shoot(scene, name), door};
}

void ExpectParts(const Checked& c) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.picture) << "the run or its screenshot failed";
    const Picture& p = *c.picture;
    const Blob walls = FindBlob(p, Red), roof = FindBlob(p, Blue), door = FindBlob(p, Green);
    const int all = p.width * p.height;
    EXPECT_GT(walls.count, all / 200) << "the walls show";
    EXPECT_GT(roof.count, all / 200) << "the roof shows";
    // Seen from above the street, what lies higher shows higher on the screen.
    EXPECT_GT(roof.y, walls.y) << "the roof stands on the walls";
    if (!c.hasDoor) return;
    EXPECT_GT(door.count, 150) << "the door shows";
    // The street is to the west: on the screen's left.
    EXPECT_LT(door.x, walls.x) << "the door faces the street";
}

} // namespace

TEST(LooksWindow, EveryKindOfBuildingShowsItsRoofOverItsWallsAndItsDoorTowardsTheStreet) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    const Json town = ReadTown();
    // The runs are independent programs: a few at a time.
    constexpr std::size_t kAtOnce = 4;
    std::vector<Checked> checked;
    for (std::size_t first = 0; first < std::size(kKinds); first += kAtOnce) {
        std::vector<std::future<Checked>> runs;
        for (std::size_t i = first; i < std::min(first + kAtOnce, std::size(kKinds)); ++i)
            runs.push_back(std::async(std::launch::async, Painted, kKinds[i].name, kKinds[i].plot,
                                      std::cref(town)));
        for (auto& r : runs)
            checked.push_back(r.get());
    }
    for (const Checked& c : checked)
        ExpectParts(c);
}

TEST(LooksWindow, AStreetOfBuiltHousesShowsEachOnesRoofOverItsWallsAndDoorTowardsTheStreet) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    // The block of three houses, all built; each painted in turn, seen from
    // further off so that the whole street shows.
    const char* houses[] = {"Cottage", "Cabin", "Lodge"};
    Json town = ReadTown();
    for (const char* h : houses)
        Build(town, std::string("Town/ThirdBlock/") + h);
    {
        Json street = town;
        const Json& middle = Find(street, "Town/ThirdBlock/Cabin")["position"];
        LookAt(street, 10.5f, middle[2].get<float>(), 1.5f);
        ASSERT_TRUE(Shoot(street, "street")) << "the street as it looks";
    }
    std::vector<std::future<Checked>> runs;
    for (const char* h : houses)
        runs.push_back(std::async(std::launch::async, [&town, h] {
            Json scene = town;
            const std::string plot = std::string("Town/ThirdBlock/") + h;
            const bool door = Paint(Find(scene, plot + "/Building"));
            const Json& middle = Find(scene, "Town/ThirdBlock/Cabin")["position"];
            LookAt(scene, 10.5f, middle[2].get<float>(), 1.5f);
            return Checked{std::string("street-") + h, Shoot(scene, std::string("street-") + h),
                           door};
        }));
    for (auto& r : runs)
        ExpectParts(r.get());
}

namespace {

// A colour's share of each channel: the light makes a face brighter or
// darker, not another hue.
glm::vec3 Chroma(glm::ivec3 c) {
    const float sum = float(c.r + c.g + c.b) + 1e-3f;
    return {c.r / sum, c.g / sum, c.b / sum};
}
glm::ivec3 Hex(const std::string& colour) {
    return {std::stoi(colour.substr(1, 2), nullptr, 16),
            std::stoi(colour.substr(3, 2), nullptr, 16),
            std::stoi(colour.substr(5, 2), nullptr, 16)};
}
auto Like(glm::ivec3 colour) {
    const glm::vec3 want = Chroma(colour);
    return [want](glm::ivec3 c) {
        return c.r + c.g + c.b > 90 && glm::length(Chroma(c) - want) < 0.035f;
    };
}

} // namespace

TEST(LooksWindow, ATownspersonBesideThePlayerWearsOtherColoursThanThePlayer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    Json scene = ReadTown();
    // The first townsperson's figure, standing still a metre and a half to the
    // player's right (east, the screen's right) on the open street.
    Json& folk = Find(scene, "Townspeople")["children"][0];
    Json look = Fields(folk["children"][0]["children"][0], "FigureRenderer");
    look.erase("toolSlot");
    Json& player = Find(scene, "Player");
    player["position"] = {0.0, 0.0, 20.0};
    scene["objects"].push_back({{"name", "Neighbour"},
                                {"position", {1.5, 0.0, 20.0}},
                                {"components", {{{"type", "FigureRenderer"}, {"fields", look}}}}});
    const Json playerLook = Fields(Find(scene, "Player/Model"), "FigureRenderer");
    const auto p = Shoot(scene, "neighbour");
    ASSERT_TRUE(p);
    const glm::ivec3 playerShirt = Hex(playerLook["shirt"]), folkShirt = Hex(look["shirt"]);
    ASSERT_GT(glm::length(Chroma(playerShirt) - Chroma(folkShirt)), 0.1f)
        << "the palette never dresses a townsperson in the player's shirt";
    const Blob mine = FindBlob(*p, Like(playerShirt)), theirs = FindBlob(*p, Like(folkShirt));
    EXPECT_GT(mine.count, 300) << "the player's shirt shows";
    EXPECT_GT(theirs.count, 300) << "the townsperson's shirt shows";
    EXPECT_GT(theirs.x, mine.x + 30) << "each in its own place: the townsperson to the right";
    // The player's red cap is theirs alone: none over the townsperson.
    const Blob cap = FindBlob(*p, Like(Hex(playerLook["hat"])));
    EXPECT_GT(cap.count, 50) << "the player's cap shows";
    EXPECT_LT(std::abs(cap.x - mine.x), 25) << "over the player";
}
