/*
 * Checks that ids are made unique in a plain list, in a parsed scene document and in a scene file
 * on disk. The first holder of an id keeps it, and later copies and missing ids get newly drawn
 * numbers. With a template source, the search also goes into placed templates, and a new id is
 * written as an override on the placement in the scene. The random source is seeded, but the tests
 * check uniqueness, range and counts and do not expect particular numbers.
 */
#include "framework/IdGenerator.h"

#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/Template.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>

using namespace Corvane;
using platform::Json;

namespace {

TEST(Ids, UniqueIdsAreKeptAndEveryLaterCopyOrMissingIdIsDrawnAnew) {
    platform::Random random(11);
    // The second 5, the empty entry and the second 7 are redrawn, which makes three. The 9 comes
    // after all of them and is still kept, so the draws have to avoid ids that appear later in the
    // list as well.
    std::vector<std::optional<int>> ids = {5, 7, 5, std::nullopt, 7, 9};
    const auto r = IdGenerator::AssignUniqueIds(ids, 12, random);
    // The entries are dereferenced below, which is only valid once each of them holds an id.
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
    // Three hundred empty entries in a range of 300 have to use every number from 0 to 299 exactly
    // once, so the last draw has a single free number left.
    std::vector<std::optional<int>> ids(300);
    ASSERT_TRUE(IdGenerator::AssignUniqueIds(ids, 300, random).ok);
    std::set<int> all;
    for (const auto& id : ids)
        all.insert(*id);
    EXPECT_EQ(all.size(), 300u);

    // Four ids cannot differ within a range of three numbers, so this has to be reported as a
    // failure.
    std::vector<std::optional<int>> tooMany(4);
    EXPECT_FALSE(IdGenerator::AssignUniqueIds(tooMany, 3, random).ok);
}

TEST(Ids, ASceneFileGetsUniqueIdsOfOneKindOnly) {
    platform::test::TempDirectory dir;
    const auto file = dir.path() / "scene.json";
    {
        // The inner block closes the stream before the rewrite opens the file; otherwise part of
        // the text might still be in the buffer.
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
    // The four are zones A to D, with D's id found inside an override. A keeps 42, B and D repeat
    // it, and C has none, so three are rewritten. The tree's 42 belongs to another component and
    // is not counted.
    EXPECT_EQ(r.found, 4);
    EXPECT_EQ(r.rewritten, 3);

    std::ifstream in(file);
    const Json doc = Json::parse(in);
    const auto& objects = doc["objects"];
    EXPECT_EQ(objects[0]["components"][0]["fields"]["id"], 42);
    EXPECT_EQ(objects[0]["components"][0]["fields"]["level"], 1);
    // Only 42 is known beforehand. Four distinct members show that the three new ids differ from
    // it and from each other.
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
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the rewrite reads it.
    std::ofstream(file) << text;
    platform::Random random(1);
    const auto r = IdGenerator::RewriteIdsInFile(file, IdGenerator::kResourceIds, random);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not a whole number"), std::string::npos);
    // The comparison is byte for byte, so even writing the same data back in another layout would
    // fail.
    EXPECT_EQ(platform::test::ReadFile(file), text);
    EXPECT_FALSE(
        IdGenerator::RewriteIdsInFile(dir.path() / "missing.json", IdGenerator::kHouseIds, random)
            .ok);
}

// Templates by name, from their files' JSON text.
class Templates : public platform::TemplateSource {
public:
    void Add(const std::string& name, const char* text) {
        byName_[name] = std::make_unique<platform::Template>(name, "templates/" + name + ".json",
                                                             Json::parse(text));
    }
    // Returns null for an unknown name, which the test for a missing template relies on. The map
    // is keyed by std::string and has no lookup by view, hence the copy.
    const platform::Template* FindTemplate(std::string_view name) const override {
        const auto it = byName_.find(std::string(name));
        return it == byName_.end() ? nullptr : it->second.get();
    }

private:
    // Owns the templates, so a pointer from FindTemplate is good only while this object lives and
    // the name is not added again.
    std::map<std::string, std::unique_ptr<platform::Template>> byName_;
};

TEST(Ids, CopiesOfATemplateThatShareItsIdEachGetOneOfTheirOwnAsAnOverride) {
    Templates templates;
    templates.Add("Stone", R"({"object": {"name": "Stone", "children": [
        {"name": "Body", "components": [{"type": "ResourceDeSpawner", "fields": {"ids": 7}}]}]}})");
    // A template that places the stone twice, once with an id of its own.
    templates.Add("Quarry", R"({"object": {"name": "Quarry", "children": [
        {"template": "Stone"},
        {"template": "Stone", "overrides": [
            {"path": "Body", "component": "ResourceDeSpawner", "fields": {"ids": 8}}]}]}})");
    Json doc = Json::parse(R"({"objects": [
        {"template": "Stone"},
        {"template": "Stone", "overrides": [
            {"path": "Body", "component": "MeshRenderer", "fields": {}}]},
        {"template": "Stone", "name": "Kept", "overrides": [
            {"path": "Body[0]", "component": "ResourceDeSpawner", "fields": {"ids": 9}}]},
        {"name": "Rocks", "children": [{"template": "Quarry"}]}]})");
    platform::Random random(3);
    const auto r = IdGenerator::RewriteIds(doc, IdGenerator::kResourceIds, random, &templates);
    ASSERT_TRUE(r.ok) << r.error;
    // Stone, Stone[1], Kept, and in the quarry Stone (7) and Stone[1] (8).
    EXPECT_EQ(r.found, 5);
    // In scene order the ids are 7, 7, 9, 7 and 8. The first 7 stays, the other two are redrawn,
    // and 9 and 8 are unique already.
    EXPECT_EQ(r.rewritten, 2);
    const auto& objects = doc["objects"];
    EXPECT_FALSE(objects[0].contains("overrides")) << "the first copy keeps the template's id";
    // This placement already had a MeshRenderer override at index 0, so the new one follows it at
    // index 1.
    const Json& added = objects[1]["overrides"][1];
    EXPECT_EQ(added["path"], "Body");
    EXPECT_EQ(added["component"], "ResourceDeSpawner");
    const Json& quarry = objects[3]["children"][0];
    ASSERT_EQ(quarry["overrides"].size(), 1u);
    // The stone inside the quarry comes from the quarry's template, so its override sits on the
    // quarry's placement in the scene, with a path that leads down through the stone.
    EXPECT_EQ(quarry["overrides"][0]["path"], "Stone/Body");
    const std::set<int> ids = {7, added["fields"]["ids"].get<int>(), 9,
                               quarry["overrides"][0]["fields"]["ids"].get<int>(), 8};
    EXPECT_EQ(ids.size(), 5u) << doc.dump();
    ASSERT_EQ(r.changes.size(), 2u);
    // The [1] marks the second sibling with the same name, counted from 0.
    EXPECT_EQ(r.changes[0], fmt::format("Stone[1]/Body (template Stone): 7 -> {}, written as an "
                                        "override",
                                        added["fields"]["ids"].get<int>()));
    // rfind with position 0 matches only at the start of the text, which makes this a prefix test
    // that leaves out the drawn number.
    EXPECT_EQ(r.changes[1].rfind("Rocks/Quarry/Stone/Body (template Quarry): 7 -> ", 0), 0u)
        << r.changes[1];

    // Run again: nothing left to change.
    const auto again = IdGenerator::RewriteIds(doc, IdGenerator::kResourceIds, random, &templates);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.found, 5);
    EXPECT_EQ(again.rewritten, 0);
}

TEST(Ids, APlacedTemplateThatIsNotThereFailsAndChangesNothing) {
    Templates templates;
    Json doc = Json::parse(R"({"objects": [{"template": "Missing"}]})");
    // A full copy taken beforehand, so any edit made before the failure would show in the last
    // comparison.
    const Json before = doc;
    platform::Random random(1);
    const auto r = IdGenerator::RewriteIds(doc, IdGenerator::kHouseIds, random, &templates);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "no template named \"Missing\"");
    EXPECT_EQ(doc, before);
}

} // namespace
