// Scene files: loading a generated scene, copying a template at run time, and
// a steady-state frame of engine-demo with every engine service (allocations
// per frame reported).

#include "testing/AllocationCounter.h"

#include "app/GameOptions.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Carries a scalar, an object reference and a list of vectors, so that one component takes three
// kinds of field through the loader.
class Tag : public platform::Component {
public:
    int value = 0;
    platform::Handle<platform::SceneObject> next;
    std::vector<platform::Vec3> points;
};

// The type and field names given here must match the keys written by MakeScene and by the template
// text in BM_InstantiateTemplate.
void RegisterBenchComponents(platform::ComponentRegistry& r) {
    r.Add<Tag>("Tag")
        .Field("value", &Tag::value)
        .Field("next", &Tag::next)
        .Field("points", &Tag::points);
}

// Rows of objects, each with a child and a component that refers to the next row.
platform::Json MakeScene(int rows) {
    platform::Json objects = platform::Json::array();
    for (int i = 0; i < rows; ++i) {
        // The modulo closes the references into a ring: with 1000 rows, row 0 points at row 1 and
        // row 999 back at row 0. Every row but the last therefore names an object that comes later
        // in the document.
        objects.push_back({{"name", "Row"},
                           {"id", i},
                           {"position", {i, 0, 0}},
                           {"components",
                            {{{"type", "Tag"},
                              {"fields",
                               {{"value", i},
                                {"next", {{"id", (i + 1) % rows}}},
                                {"points", {{0, 0, 0}, {1, 0, 1}}}}}}}},
                           {"children", {{{"name", "Child"}}}}});
    }
    return {{"objects", objects}};
}

// The document is built once, before the loop, so the time covers making objects from JSON already
// in memory, not generating or parsing it.
void BM_LoadScene(benchmark::State& state) {
    platform::ComponentRegistry registry;
    RegisterBenchComponents(registry);
    const platform::Json doc = MakeScene(static_cast<int>(state.range(0)));
    const platform::SceneLoader loader(registry, nullptr, nullptr);
    platform::Engine engine;
    for (auto _ : state) {
        // Each load starts in a new scene, so rows do not pile up. The call is inside the timed
        // loop and counts towards the result.
        engine.NewScene("bench");
        if (!loader.Load(engine.scene(), doc, "bench.json")) state.SkipWithError("load failed");
    }
    // Each row makes two objects, itself and its child, so an argument of 1000 counts 2000 objects
    // per iteration.
    state.counters["objects_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 2 * state.range(0), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    platform::ComponentRegistry registry;
    RegisterBenchComponents(registry);
    platform::TemplateLibrary templates(registry, nullptr);
    // The two references use different forms: the crate names its lid by path, and the lid names
    // the crate by id.
    const platform::Json tree = platform::Json::parse(R"({"object": {"name": "Crate", "id": 1,
        "components": [{"type": "Tag", "fields": {"value": 3, "next": "Crate/Lid"}}],
        "children": [{"name": "Lid", "components": [{"type": "Tag", "fields": {"next": {"id": 1}}}]}]}})");
    if (!templates.LoadDocuments({{"Crate", "Crate.json", tree, {}}}))
        state.SkipWithError("template");
    const platform::SceneLoader loader(registry, nullptr, &templates);
    platform::Engine engine;
    const platform::Template& crate = *templates.FindTemplate("Crate");
    int made = 0;
    for (auto _ : state) {
        platform::SceneObject* copy = nullptr;
        if (!loader.Instantiate(engine.scene(), crate, nullptr, &copy)) state.SkipWithError("copy");
        // A copy is two objects, so at most 2000 copied ones are in the scene at a time. The reset
        // is timed too, but its cost is spread over 1000 copies.
        if (++made % 1000 == 0) engine.NewScene("bench"); // keep the scene small
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_EngineDemoFrame(benchmark::State& state) {
    platform::ComponentRegistry registry;
    app::RegisterComponents(registry);
    platform::Engine engine;
    engine.log().SetQuiet(true);
    const auto data = std::filesystem::temp_directory_path() / "gatherton-scene-bench";
    app::AddEngineServices(engine, data);
    auto& files = engine.AddService<platform::SceneFiles>(registry, GATHERTON_ASSETS_DIR);
    if (!files.LoadLibraries()) state.SkipWithError("assets");
    files.Install(engine);
    std::string error;
    if (!engine.LoadSceneNow(files.Resolve(engine, "engine-demo", error)))
        state.SkipWithError("engine-demo did not load");
    // Warm up past the first lap of the agent, the ball through the gate and
    // many loops of the tween and the routine.
    for (int i = 0; i < 1200; ++i)
        engine.RunFrame(1.f / 60.f);

    // Taken after the 1200 warm-up frames (20 seconds of game time), so allocations made by
    // loading and settling are left out.
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        engine.RunFrame(1.f / 60.f);
    // Read before the counter is stored below, since adding a named counter can itself allocate.
    const std::uint64_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_EngineDemoFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
