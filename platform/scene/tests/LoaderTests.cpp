// Loading scene files: objects, references, waking, and the one clear error
// each kind of bad input gets, with nothing left behind.

#include "platform/scene/AssetLibrary.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/tests/SceneTestKit.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// Gives each test a fresh engine, registry, asset library and template library, already filled
// with two assets and one template. The tests read back what happened in two ways: by looking at
// the scene, and through the journal, whose lines show which components woke or started and in
// what order.
struct LoaderFixture : ::testing::Test {
    LoaderFixture() : assets(registry), templates(registry, &assets) {
        // Registration has to come first: the documents below name the types "Speeds" and "Probe",
        // and a load refuses a type name the registry does not know.
        RegisterTestComponents(registry);
        journal = &engine.AddService<Journal>();
        // Slow names Fast as its fallback although Fast comes later in the list, so a load can
        // resolve such names only once all assets of the file exist.
        EXPECT_TRUE(assets.LoadDocuments({{"speeds.json", Json::parse(R"({"assets": [
            {"type": "Speeds", "name": "Slow", "fields": {"walk": 0.5, "fallback": "Fast"}},
            {"type": "Speeds", "name": "Fast", "fields": {"walk": 4}}]})")}}));
        // The template points at itself in each way a file can: by path from its own root
        // ("Tree/Trunk"), by id from root to child (2), and by id from child to root (1). Its ids
        // 1 and 2 are also used by scenes below, which shows that ids in a template are separate
        // from those of the scene that places it.
        EXPECT_TRUE(templates.LoadDocuments({{"Tree",
                                              "templates/Tree.json",
                                              Json::parse(R"({
            "object": {"name": "Tree", "id": 1, "components": [
                {"type": "Probe", "fields": {"tag": "tree", "target": "Tree/Trunk",
                                             "partner": {"id": 2}}}],
              "children": [{"name": "Trunk", "id": 2, "components": [
                {"type": "Probe", "fields": {"tag": "trunk", "target": {"id": 1}}}]}]}})"),
                                              {}}}))
            << "template";
    }
    // Passes no source text to the loader, so messages expected from it begin with
    // "scenes/test.json: " and carry no line number. A literal that is not valid JSON throws in
    // Json::parse before the loader runs.
    LoadResult Load(const char* text) {
        const SceneLoader loader(registry, &assets, &templates);
        return loader.Load(engine.scene(), Json::parse(text), "scenes/test.json");
    }
    // The path must lead to an object that carries a Probe, since the result is dereferenced. The
    // check is an EXPECT because the fatal ASSERT form works only in functions that return void.
    Probe& ProbeAt(const char* path) {
        SceneObject* o = FindObjectByPath(engine.scene(), path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<Probe>();
    }

    // The order of these members matters. Both libraries are built from the registry, and the
    // templates also keep a pointer to the assets, so each is declared after what it refers to and
    // is destroyed before it.
    Engine engine;
    ComponentRegistry registry;
    AssetLibrary assets;
    TemplateLibrary templates;
    Journal* journal = nullptr;
};

// One scene covers the main forms of input: references by path, by id and by asset name, a
// disabled component, an inactive parent, and a list with a null in it. Player comes first yet
// points at a Cell declared later, which works only if all objects exist before fields are
// resolved.
TEST_F(LoaderFixture, LoadsObjectsResolvesReferencesAndWakesBeforeAnyStart) {
    ASSERT_TRUE(Load(R"({"name": "demo", "objects": [
        {"name": "Player", "id": 10, "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2],
         "components": [{"type": "Probe", "fields": {"tag": "player", "target": "Row[1]/Cell",
                                                     "speeds": "Slow", "amount": 7}}]},
        {"name": "Row", "components": [{"type": "Probe", "enabled": false,
                                        "fields": {"tag": "row0", "partner": {"id": 10}}}]},
        {"name": "Row", "active": false, "children": [
            {"name": "Cell", "components": [{"type": "Probe", "fields": {"tag": "cell"}}]}]},
        {"name": "Last", "components": [{"type": "Probe", "fields": {
            "tag": "last", "target": {"id": 10}, "list": ["Player", "Row[1]/Cell", null]}}]}
    ]})"));
    Scene& s = engine.scene();
    EXPECT_EQ(s.name(), "demo");
    // Children count too: Player, the two Rows, Cell and Last make five.
    EXPECT_EQ(s.objectCount(), 5u);
    SceneObject& player = *s.Find("Player");
    EXPECT_EQ(player.layer(), 3);
    EXPECT_EQ(player.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(player.transform().localScale(), Vec3(2.f));
    // A rotation of 90 degrees about Y turns the forward direction onto +X. The comparison allows
    // a small error because the angle goes through floating-point trigonometry.
    EXPECT_NEAR(player.transform().forward().x, 1.f, 1e-5f);

    Probe& p = ProbeAt("Player");
    EXPECT_EQ(p.target.get(), FindObjectByPath(s, "Row[1]/Cell"));
    EXPECT_EQ(p.speeds->walk, 0.5f);
    EXPECT_EQ(p.speeds->fallback->walk, 4.f); // assets refer to each other by name
    EXPECT_EQ(p.amount, 7);
    // A path without an index means the first sibling of that name, so "Row" is the disabled one.
    // Its partner was given as the id of an object, and the loader found the Probe on that object.
    EXPECT_EQ(ProbeAt("Row").partner.get(), &p);
    EXPECT_FALSE(ProbeAt("Row").enabled());
    EXPECT_FALSE(FindObjectByPath(s, "Row[1]")->activeSelf());
    // The null entry is kept as an empty reference, so later entries would not shift: three values
    // in the file give three in the list.
    ASSERT_EQ(ProbeAt("Last").list.size(), 3u);
    EXPECT_EQ(ProbeAt("Last").list[1].get(), FindObjectByPath(s, "Row[1]/Cell"));

    // References are resolved before the first Awake; the inactive Cell sleeps.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"player.awake target=Row/Cell",
                                                        "row0.awake", "last.awake target=Player"}));
    // Nothing has started until a frame runs; the load only wakes. Row 0's component is disabled,
    // so it woke above but gets no start here, while Last, the final object in the file, is the
    // last to start.
    engine.RunFrame(0.02f);
    EXPECT_EQ(journal->lines.back(), "last.start");
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "row0.start"), 0);
}

// The same reference text can mean different objects depending on where it is written: values from
// the template file resolve inside the copy, values from an override resolve in the scene that
// places it.
TEST_F(LoaderFixture, PlacedTemplatesPointInsideTheirCopyAndOverridesReachOutside) {
    // The ids 1 and 2 clash with the template's own on purpose of the check: in the scene they are
    // Home and Oak, in the template the root and Trunk. An override without "path" applies to the
    // root of the copy, as the second one for Elm does.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Home", "id": 1},
        {"template": "Tree", "name": "Oak", "position": [5, 0, 0], "id": 2},
        {"template": "Tree", "name": "Elm", "overrides": [
            {"path": "Trunk", "component": "Probe", "fields": {"tag": "elm-trunk", "target": {"id": 1}}},
            {"component": "Probe", "fields": {"amount": 3, "list": ["Oak/Trunk"]}}]}
    ]})"));
    Scene& s = engine.scene();
    Probe& oak = ProbeAt("Oak");
    Probe& oakTrunk = ProbeAt("Oak/Trunk");
    EXPECT_EQ(s.Find("Oak")->transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(oak.target.get(), s.Find("Oak/Trunk")); // "Tree/Trunk" inside the copy
    EXPECT_EQ(oak.partner.get(), &oakTrunk);
    EXPECT_EQ(oakTrunk.target.get(), s.Find("Oak")); // {"id": 1} is the copy's root, not Home

    // Elm's root keeps each template value its override leaves out, so its partner is still its
    // own Trunk and not Oak's.
    Probe& elm = ProbeAt("Elm");
    Probe& elmTrunk = ProbeAt("Elm/Trunk");
    EXPECT_EQ(elm.partner.get(), &elmTrunk);
    EXPECT_EQ(elm.amount, 3);
    EXPECT_EQ(elm.tag, "tree"); // not overridden
    // An override may also reach into another placed copy, here by the path "Oak/Trunk".
    EXPECT_EQ(elm.list.at(0).get(), s.Find("Oak/Trunk"));
    EXPECT_EQ(elmTrunk.tag, "elm-trunk");
    EXPECT_EQ(elmTrunk.target.get(), s.Find("Home")); // the override resolves in the scene
}

// Copies made by code go through the same loader as scenes, and each must have its references
// turned to its own objects, even when two copies of one template live in the scene together.
TEST_F(LoaderFixture, RunTimeCopiesOfATemplateEachPointAtThemselves) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Spawner", "components": [
        {"type": "Probe", "fields": {"tag": "spawner", "spawn": "Tree"}}]}]})"));
    // Lets Spawner get through its own awake and start first; with the journal cleared after that,
    // the lines compared at the end come from the two copies alone.
    engine.RunFrame(0.02f);
    journal->lines.clear();
    const SceneLoader loader(registry, &assets, &templates);
    const Template& tree = *ProbeAt("Spawner").spawn.get();
    EXPECT_EQ(ProbeAt("Spawner").spawn.name(), "Tree");
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    // The third argument is the parent and the last receives the root of the new copy. The first
    // copy goes below Spawner, so its path is "Spawner/Tree".
    ASSERT_TRUE(
        loader.Instantiate(engine.scene(), tree, &engine.scene().Find("Spawner")->transform(), &a));
    // With a null parent the copy stands at the top of the scene, which is why its journal lines
    // say "Tree/Trunk" and not "Spawner/Tree/Trunk".
    ASSERT_TRUE(loader.Instantiate(engine.scene(), tree, nullptr, &b));
    EXPECT_EQ(a->Path(), "Spawner/Tree");
    // The expected object is looked up starting from the copy itself, so a reference into the
    // template or into the other copy would fail here.
    EXPECT_EQ(a->GetComponent<Probe>()->target.get(),
              a->transform().Find("Trunk")->object().handle().get());
    EXPECT_EQ(b->GetComponent<Probe>()->partner.get(),
              b->transform().GetChild(0).object().GetComponent<Probe>());
    // Each copy wakes at once, root first.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"tree.awake target=Spawner/Tree/Trunk",
                                                        "trunk.awake target=Spawner/Tree",
                                                        "tree.awake target=Tree/Trunk",
                                                        "trunk.awake target=Tree"}));
}

// Runs a table of bad scenes, each with one mistake, through the same four checks: the load fails,
// the message contains the expected words, the scene is empty and no component woke.
TEST_F(LoaderFixture, EachBadInputStopsTheLoadWithOneClearErrorAndLeavesNothing) {
    // The message is only a part of the full error, searched for with find, so a case may leave
    // out the file name or the object when another case already covers them.
    struct Case {
        const char* scene;
        const char* message;
    };
    // An object that cannot be called by name yet is reported by its place, counted from zero:
    // {"id": 3} in second place is "<object 1>". Key checks come before the name is used, so the
    // misspelt "positon" is reported under "<object 0>" although the object has a name. One
    // message is written as R"x(...)x" because it holds a bracket followed by a quote, which would
    // end a plain raw string.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         R"(scenes/test.json: object "A", component "Nope": unknown component class)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1}}]}]})",
         R"(scenes/test.json: object "A", component "Probe", field "speed": Probe has no field "speed")"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
             {"type": "Probe", "fields": {"amount": "lots"}}]}]}]})",
         R"(scenes/test.json: object "A/B", component "Probe", field "amount": expected a whole number, got "lots")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": "A/Gone"}}]}]})",
         R"(object "A", component "Probe", field "target": no object at path "A/Gone" in scenes/test.json)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"list": [{"id": 9}]}}]}]})",
         R"(field "list[0]": no object with id 9 in scenes/test.json)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"partner": "B"}}]},
                         {"name": "B"}]})",
         R"(field "partner": object "B" has no Probe component)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speeds": "Medium"}}]}]})",
         R"(field "speeds": no asset named "Medium")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "Bush"}}]}]})",
         R"(field "spawn": no template named "Bush")"},
        {R"({"objects": [{"template": "Bush", "name": "B"}]})",
         R"(scenes/test.json: object "<object 0>": no template named "Bush")"},
        {R"({"objects": [{"name": "A", "id": 1}, {"name": "B", "id": 1}]})",
         R"(object "B": id 1 is already used by "A")"},
        {R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         R"(object "<object 0>": unknown key "positon")"},
        {R"({"objects": [{"name": "A", "position": [0, 0]}]})",
         R"(object "A": field "position": expected a list of 3 numbers)"},
        {R"({"objects": [{"name": "A", "layer": 32}]})",
         R"(object "A": "layer" must be a whole number from 0 to 31, got 32)"},
        {R"({"objects": [{"name": "A"}, {"id": 3}]})",
         R"(object "<object 1>": "name" must be a non-empty string)"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "active": "yes"}]}]})",
         R"(object "A/B": "active" must be true or false)"},
        {R"({"objects": [{"template": "Tree", "overrides": [{"path": "Root", "component": "Probe",
             "fields": {}}]}]})",
         R"x(object "Tree (override 0)": the copy has no object at "Root")x"},
        // Overrides resolve in the placing file, where the copy is called Oak.
        {R"({"objects": [{"template": "Tree", "name": "Oak", "overrides": [{"component": "Probe",
             "fields": {"target": "Tree/Trunk"}}]}]})",
         R"(field "target": no object at path "Tree/Trunk" in scenes/test.json)"},
        {R"({"objects": {}})",
         "scenes/test.json: a scene file is an object with a list \"objects\""},
        {R"({"objects": [], "extra": 1})", R"(scenes/test.json: unknown key "extra")"},
    };
    for (const Case& c : cases) {
        // A new scene and an empty journal for each case, so that what is counted below can only
        // come from this load.
        engine.NewScene("test");
        journal->lines.clear();
        const LoadResult r = Load(c.scene);
        EXPECT_FALSE(r) << c.scene;
        // These checks are EXPECT, not ASSERT, so one wrong message does not hide the results of
        // the cases after it.
        EXPECT_NE(r.error.find(c.message), std::string::npos)
            << c.scene << "\n  got:  " << r.error << "\n  want: " << c.message;
        // Several cases have good objects ahead of the bad one, such as "A" with id 1 before "B"
        // with the same id. Those must be gone as well, not just the object at fault.
        EXPECT_EQ(engine.scene().objectCount(), 0u) << c.scene;
        EXPECT_TRUE(journal->lines.empty()) << c.scene; // nothing woke
    }
}

// With the file's text at hand, the loader puts a line number, counted from one, between the file
// name and the rest of the message.
TEST_F(LoaderFixture, MessagesGiveTheLineOfTheBadValueWhenTheTextIsKnown) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": \"B\", \"components\": [\n"
         "    {\"type\": \"Probe\", \"fields\": {\n      \"tag\": \"b\",\n"
         "      \"amount\": \"x\"}}]}]}",
         R"(scenes/lines.json:6: object "B", component "Probe", field "amount")"},
        {"{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Probe\", \"fields\": "
         "{\n"
         "    \"list\": [\n      \"A\",\n      \"Nowhere\"]}}]}]}",
         R"(scenes/lines.json:5: object "A", component "Probe", field "list[1]")"},
        {"{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": \"B\",\n   \"layer\": 99}]}",
         R"(scenes/lines.json:3: object "B": "layer")"},
        {"{\"objects\": [\n  {\"name\": \"A\", \"components\": [\n    {\"type\": \"Probe\"},\n"
         "    {\"type\": \"Nope\"}]}]}",
         R"(scenes/lines.json:4: object "A", component "Nope": unknown component class)"},
        {"{\"objects\": [\n  {\"template\": \"Tree\",\n   \"overrides\": [\n"
         "     {\"component\": \"Probe\", \"fields\": {\"amount\": true}}]}]}",
         R"(scenes/lines.json:4: object "Tree", component "Probe", field "amount")"},
    };
    const SceneLoader loader(registry, &assets, &templates);
    for (const Case& c : cases) {
        engine.NewScene("lines");
        // The loader takes a pointer to this text, so it needs a named string that lives through
        // the call. The document is parsed from the same string; otherwise line numbers and values
        // would not belong together.
        const std::string text = c.text;
        const LoadResult r =
            loader.Load(engine.scene(), Json::parse(text), "scenes/lines.json", &text);
        EXPECT_NE(r.error.find(c.message), std::string::npos)
            << "got:  " << r.error << "\nwant: " << c.message;
    }
}

TEST(TemplateLines, ATemplatesMessageGivesTheLineInItsOwnFile) {
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    // The template names no asset, so the library can do without an asset source here.
    TemplateLibrary library(registry, nullptr);
    const std::string text =
        "{\"object\": {\n  \"name\": \"T\",\n  \"components\": [\n"
        "    {\"type\": \"Probe\",\n     \"fields\": {\"target\": \"Gone\"}}]}}";
    // The text is the fourth member of the source, next to the document it was parsed into.
    const LoadResult r =
        library.LoadDocuments({{"T", "templates/T.json", Json::parse(text), text}});
    EXPECT_NE(r.error.find(R"(templates/T.json:5: object "T", component "Probe", field "target")"),
              std::string::npos)
        << r.error;
}

TEST(AssetLines, AnAssetsMessageGivesTheLineOfTheBadValue) {
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    AssetLibrary library(registry);
    const std::string text = "{\"assets\": [\n  {\"type\": \"Speeds\", \"name\": \"A\"},\n"
                             "  {\"type\": \"Speeds\", \"name\": \"B\", \"fields\": {\n"
                             "     \"walk\": \"fast\"}}]}";
    // Unlike template sources, which carry their own text, asset texts go in a second list beside
    // the list of documents.
    const LoadResult r = library.LoadDocuments({{"speeds.json", Json::parse(text)}}, {text});
    EXPECT_NE(r.error.find(R"(speeds.json:4: asset "B", field "walk": expected a number)"),
              std::string::npos)
        << r.error;
}

// Every value of a good scene, replaced by a value of each other kind: the load
// either takes the whole file or leaves nothing, and never stops the program.
TEST_F(LoaderFixture, AnyValueOfAnyKindAnywhereLoadsWholeOrNotAtAll) {
    // The scene uses many kinds of value the loader reads, among them all three ways to write a
    // reference (path, id, and object with component), so that replacing each value reaches many
    // different checks.
    const Json good = Json::parse(R"({"objects": [
        {"name": "Home", "id": 1, "layer": 2, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "enabled": true, "fields": {
             "tag": "home", "target": "Oak/Trunk", "partner": {"object": "Oak", "component": "Probe"},
             "list": [{"id": 1}, "Oak", null], "speeds": "Slow", "spawn": "Tree", "amount": 3}}],
         "children": [{"name": "Child", "active": false}]},
        {"template": "Tree", "name": "Oak", "id": 2, "scale": [2, 2, 2],
         "overrides": [{"path": "Trunk", "component": "Probe", "fields": {"amount": 1}}]}
    ]})");
    const SceneLoader loader(registry, &assets, &templates);
    // The unchanged scene has to load first. If it did not, the refusals counted below could come
    // from a mistake in it and would prove nothing about the replacements.
    ASSERT_TRUE(loader.Load(engine.scene(), good, "good.json"));
    // Holds values of each JSON kind, with edge cases among them: a negative and a fractional
    // number, an empty string, an empty list and one of the wrong length. {"id": 99} has the form
    // of a reference, but no object has that id.
    const Json replacements[] = {nullptr,
                                 7,
                                 -1,
                                 1.5,
                                 "x",
                                 "",
                                 true,
                                 Json::array(),
                                 Json::array({1, 2}),
                                 Json::object(),
                                 Json{{"id", 99}}};
    // Every place in the document, as a JSON pointer.
    std::vector<Json::json_pointer> places;
    // A lambda cannot call itself by name, so it receives itself as the first argument. It records
    // a place before going into its children, which means the whole document comes first and is
    // replaced too.
    auto collect = [&](auto&& self, const Json& v, const Json::json_pointer& at) -> void {
        places.push_back(at);
        if (v.is_object())
            for (auto it = v.begin(); it != v.end(); ++it)
                self(self, it.value(), at / it.key());
        else if (v.is_array())
            for (std::size_t i = 0; i < v.size(); ++i)
                self(self, v[i], at / i);
    };
    collect(collect, good, Json::json_pointer());
    int refused = 0;
    for (const auto& at : places) {
        for (const Json& value : replacements) {
            // Each run starts from a new copy of the good scene, so it differs from it in one
            // place only and an error can be traced to that change.
            Json broken = good;
            broken[at] = value;
            engine.NewScene("fuzz");
            journal->lines.clear();
            const LoadResult r = loader.Load(engine.scene(), broken, "broken.json");
            // Some replacements are valid, for example 7 in place of 3 for "amount". Such loads
            // are accepted without a closer look at the result.
            if (r) continue;
            ++refused;
            EXPECT_EQ(engine.scene().objectCount(), 0u) << at.to_string() << " = " << value.dump();
            EXPECT_TRUE(journal->lines.empty()) << at.to_string() << " = " << value.dump();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the file name.
            EXPECT_EQ(r.error.rfind("broken.json", 0), 0u) << r.error;
        }
    }
    // Guards the test itself: a loader that accepted everything would skip the checks in the loop,
    // and without this count the test would still pass.
    EXPECT_GT(refused, 100); // most changes are wrong, and each was refused cleanly
}

TEST(LoaderSyntax, MalformedJsonNamesTheFileAndLine) {
    Json out;
    const LoadResult r =
        ParseJson("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "scenes/x.json", out);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.rfind("scenes/x.json:3:", 0), 0u) << r.error;
    EXPECT_NE(r.error.find("malformed JSON"), std::string::npos) << r.error;
    EXPECT_NE(ReadJsonFile("/nonexistent/scene.json", out).error.find("cannot open"),
              std::string::npos);
}

// A template is checked on loading, before anything places it, so a mistake shows up even if no
// scene uses the template.
TEST(TemplateChecks, BadTemplatesAreRefusedWhenTheLibraryLoads) {
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    struct Case {
        const char* name;
        const char* document;
        const char* message;
    };
    // "Loop" would go on building copies of itself without end, so it must be caught before it is
    // built to the bottom; its unnamed child is reported as "<child 0>". "Bad" points to a path
    // outside its own tree, which a template cannot do. "Many" has the form of a scene file, with
    // a list instead of a single object.
    const Case cases[] = {
        {"Loop", R"({"object": {"name": "Loop", "children": [{"template": "Loop"}]}})",
         R"(templates/Loop.json: object "Loop/<child 0>": template "Loop" places itself)"},
        {"Bad",
         R"({"object": {"name": "Bad", "components": [{"type": "Probe", "fields": {"target": "Elsewhere"}}]}})",
         R"(templates/Bad.json: object "Bad", component "Probe", field "target": no object at path "Elsewhere")"},
        {"Many", R"({"objects": []})", "templates/Many.json: a template file is"},
    };
    for (const Case& c : cases) {
        // A new library for each case, so the size checked at the end counts this document alone.
        TemplateLibrary library(registry, nullptr);
        const LoadResult r = library.LoadDocuments(
            {{c.name, std::string("templates/") + c.name + ".json", Json::parse(c.document), {}}});
        EXPECT_NE(r.error.find(c.message), std::string::npos)
            << c.name << "\n  got:  " << r.error << "\n  want: " << c.message;
        EXPECT_EQ(library.size(), 0u);
    }
}

// A file may hold one asset directly or several in an "assets" list, and both forms appear below.
// One bad asset refuses the whole file.
TEST(AssetChecks, BadAssetFilesAreRefusedWhole) {
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    struct Case {
        const char* document;
        const char* message;
    };
    // "Probe" is a registered class, but a component and not an asset, so it is as unknown here as
    // "Nope". In the case with two assets named "X" the second is at fault, reported as "asset 1"
    // because places count from zero.
    const Case cases[] = {
        {R"({"type": "Nope", "name": "X"})", R"(a.json: asset "X": unknown asset type "Nope")"},
        {R"({"type": "Probe", "name": "X"})", R"(unknown asset type "Probe")"},
        {R"({"type": "Speeds", "name": "X", "fields": {"walk": true}})",
         R"(a.json: asset "X", field "walk": expected a number, got true)"},
        {R"({"type": "Speeds", "name": "X", "fields": {"fallback": "Y"}})",
         R"(field "fallback": no asset named "Y")"},
        {R"({"assets": [{"type": "Speeds", "name": "X"}, {"type": "Speeds", "name": "X"}]})",
         R"(a.json: asset 1: asset "X": the name is already taken (by a.json))"},
        {R"({"type": "Speeds", "nam": "X"})", R"(unknown key "nam")"},
    };
    for (const Case& c : cases) {
        AssetLibrary library(registry);
        const LoadResult r = library.LoadDocuments({{"a.json", Json::parse(c.document)}});
        EXPECT_NE(r.error.find(c.message), std::string::npos)
            << c.document << "\n  got:  " << r.error << "\n  want: " << c.message;
        // This matters most for the duplicate name: the first "X" is valid by itself, yet it must
        // not stay in the library.
        EXPECT_EQ(library.size(), 0u);
    }
}

} // namespace
} // namespace platform::test
