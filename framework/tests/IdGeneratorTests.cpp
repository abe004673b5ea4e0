#include "framework/IdGenerator.h"

#include "platform/prefs/tests/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace Corvane;
using platform::Json;

namespace {

TEST(Ids, UniqueIdsAreKeptAndEveryLaterCopyOrMissingIdIsDrawnAnew) {
    platform::Random random(11);
    std::vector<std::optional<int>> ids = {5, 7, 5, std::nullopt, 7, 9};
    const auto r = IdGenerator::AssignUniqueIds(ids, 12, random);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rewritten, 3);
    EXPECT_EQ(ids[0], 5);
    EXPECT_EQ(ids[1], 7);
    EXPECT_EQ(ids[5], 9);
    std::set<int> all;
    for (const auto& id : ids)
        all.insert(*id);
    EXPECT_EQ(all.size(), ids.size());
    for (int id : all)
        EXPECT_TRUE(id >= 0 && id < 12);
}

TEST(Ids, AFullRangeStillComesOutUniqueAndAnOverfullOneFails) {
    // Many draws collide in a tight range: every one must be drawn again.
    platform::Random random(2);
    std::vector<std::optional<int>> ids(300);
    ASSERT_TRUE(IdGenerator::AssignUniqueIds(ids, 300, random).ok);
    std::set<int> all;
    for (const auto& id : ids)
        all.insert(*id);
    EXPECT_EQ(all.size(), 300u);

    std::vector<std::optional<int>> tooMany(4);
    EXPECT_FALSE(IdGenerator::AssignUniqueIds(tooMany, 3, random).ok);
}

TEST(Ids, ASceneFileGetsUniqueIdsOfOneKindOnly) {
    platform::test::TempDirectory dir;
    const auto file = dir.path() / "scene.json";
    {
        std::ofstream out(file);
        out << R"({"objects": [
            {"name": "Zone A", "components": [{"type": "BuyZoneController", "fields": {"id": 42, "level": 1}}]},
            {"name": "Zone B", "components": [{"type": "BuyZoneController", "fields": {"id": 42}}]},
            {"name": "Town", "children": [
                {"name": "Zone C", "components": [{"type": "BuyZoneController"}]},
                {"name": "Tree", "components": [{"type": "ResourceDeSpawner", "fields": {"ids": 42}}]}]},
            {"template": "Zone", "name": "Zone D", "overrides": [
                {"component": "BuyZoneController", "fields": {"id": 42}}]}
        ]})";
    }
    platform::Random random(5);
    const auto r = IdGenerator::RewriteIdsInFile(file, IdGenerator::kHouseIds, random);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.found, 4);
    EXPECT_EQ(r.rewritten, 3);

    std::ifstream in(file);
    const Json doc = Json::parse(in);
    const auto& objects = doc["objects"];
    EXPECT_EQ(objects[0]["components"][0]["fields"]["id"], 42);
    EXPECT_EQ(objects[0]["components"][0]["fields"]["level"], 1);
    std::set<int> ids = {42, objects[1]["components"][0]["fields"]["id"].get<int>(),
                         objects[2]["children"][0]["components"][0]["fields"]["id"].get<int>(),
                         objects[3]["overrides"][0]["fields"]["id"].get<int>()};
    EXPECT_EQ(ids.size(), 4u);
    for (int id : ids)
        EXPECT_TRUE(id >= 0 && id < 10000000);
    // Another kind's ids are left alone.
    EXPECT_EQ(objects[2]["children"][1]["components"][0]["fields"]["ids"], 42);
}

TEST(Ids, AFileThatCannotBeReadIsLeftUntouched) {
    platform::test::TempDirectory dir;
    const auto file = dir.path() / "scene.json";
    const std::string text =
        R"({"objects": [{"name": "Z", "components": [{"type": "ResourceDeSpawner", "fields": {"ids": "x"}}]}]})";
    std::ofstream(file) << text;
    platform::Random random(1);
    const auto r = IdGenerator::RewriteIdsInFile(file, IdGenerator::kResourceIds, random);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not a whole number"), std::string::npos);
    EXPECT_EQ(platform::test::ReadFile(file), text);
    EXPECT_FALSE(
        IdGenerator::RewriteIdsInFile(dir.path() / "missing.json", IdGenerator::kHouseIds, random)
            .ok);
}

} // namespace
