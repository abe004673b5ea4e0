// Drawing a frame in the window at 720 x 1280: a scene of about 60 objects
// (primitives and models; the argument 1 makes them static) with an interface
// over it, and the sandbox and town scenes as the program runs them (the town
// also with the player walking, and finished: every zone bought). Needs a
// display: run under
//   xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bench/window_bench
// Reports milliseconds per frame (the whole frame, and the part spent drawing
// and presenting; the scenes also p50, p99 and the longest frame in microseconds),
// draw calls, and heap allocations per frame in steady state
// (which must be zero in every case: any allocation fails it). The draw-list case needs no display.

#include "FrameSamples.h"
#include "ScratchDirectory.h"
#include "testing/AllocationCounter.h"

#include "app/GameOptions.h"
#include "app/Registration.h"
#include "game/economy/BuyZoneController.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "platform/window/tests/DemoScene.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr int kFillers = 48; // with the demo's own objects: 60 drawn objects

void AddInterface(platform::Engine& engine) {
    using namespace platform;
    auto& canvas = engine.scene().CreateObject("Canvas").AddComponent<Canvas>();
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = engine.scene().CreateObject("Counter", &canvas.object().transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0.f, 1.f);
        rt.sizeDelta = {160.f, 48.f};
        rt.SetAnchoredPosition({20.f + 170.f * i, -20.f});
        auto& image = o.AddComponent<Image>();
        image.SetColor({0.f, 0.f, 0.f, 0.4f});
        image.type = ImageType::Filled;
        image.SetFillAmount(0.75f);
        SceneObject& l = engine.scene().CreateObject("Label", &o.transform());
        auto& lrt = l.AddComponent<RectTransform>();
        lrt.anchorMin = Vec2(0.f);
        lrt.anchorMax = Vec2(1.f);
        lrt.sizeDelta = Vec2(0.f);
        lrt.SetAnchoredPosition(Vec2(0.f));
        l.AddComponent<Text>().text = "Wood 123";
    }
}

std::size_t CountDrawnObjects(platform::Engine& engine) {
    std::vector<platform::RenderComponent*> found;
    engine.scene().FindComponents(found);
    return found.size();
}

void BM_DrawFrame720x1280(benchmark::State& state) {
    platform::Engine engine;
    auto opened = platform::Window::Open(engine);
    if (!opened) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    platform::Window& window = *opened.window;
    platform::demo::Build(engine.scene(), kFillers);
    // With the argument 1 the scenery is static: placed once, drawn batched.
    if (state.range(0) != 0) {
        std::vector<platform::RenderComponent*> all;
        engine.scene().FindComponents(all);
        for (platform::RenderComponent* c : all)
            c->isStatic = true;
    }
    AddInterface(engine);
    window.SetViewSource(std::make_unique<platform::LookAtViewSource>(platform::demo::View()));
    for (int i = 0; i < 10; ++i)
        engine.RunFrame(1.f / 60.f);

    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state)
        engine.RunFrame(1.f / 60.f);
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;

    state.counters["objects"] = static_cast<double>(CountDrawnObjects(engine));
    state.counters["parts"] = static_cast<double>(window.drawList().size());
    state.counters["draw_ms"] = window.stats().meanDrawMs();
    state.counters["draw_calls"] = static_cast<double>(window.stats().lastDrawCalls());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("the steady-state frame allocated");
}
BENCHMARK(BM_DrawFrame720x1280)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Heap allocations made while the window draws: the engine ends a frame by
// calling its services in the order they were added, so one of these added
// just before the window and one just after count what lies between.
struct DrawAllocations {
    std::uint64_t atStart = 0;
    std::uint64_t made = 0;
};
template <bool End> class DrawAllocationProbe : public platform::EngineService {
public:
    explicit DrawAllocationProbe(DrawAllocations& counts) : counts_(counts) {}
    void EndFrame(platform::Engine&) override {
        // The trace (GATHERTON_ALLOC_BACKTRACE) is armed over the drawing alone.
        if constexpr (End) {
            counts_.made += bench::AllocationCount() - counts_.atStart;
            bench::TraceAllocations(false);
        } else {
            counts_.atStart = bench::AllocationCount();
            bench::TraceAllocations(true);
        }
    }

private:
    DrawAllocations& counts_;
};

// CPU time of the calling thread, milliseconds. The software renderer draws
// on threads of its own: the benchmark's CPU column counts the whole process
// (the work a frame takes, whatever else runs on the machine), this the game's
// thread alone.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A scene in the window as the program shows it (the sandbox, the town), the
// player standing idle in its first view, or walking: up the street and back,
// two seconds each way, so the view keeps changing while the frames repeat.
constexpr int kWalkLeg = 120; // frames each way
constexpr int kSceneFrames = 600;

// Every zone of the scene bought, as at the end of the game: each purchase
// applied to the scene (buildings on, zones and bare plots off, helpers and
// townspeople out) without the charge or the record, repeated so that the
// upgrades the first round opens are bought too, and every plot shown (the
// tutorial hides blocks while their resources are cleared). The containers'
// claim panel is opened and shut once, as the walk would on passing a full
// container for the first time (its button's first listener is made then).
void BuyEverything(platform::Engine& engine) {
    std::vector<game::BuyZoneController*> zones;
    for (int round = 0; round < 2; ++round) {
        zones.clear();
        engine.scene().FindComponents(zones, platform::FindMode::IncludeInactive);
        for (game::BuyZoneController* z : zones)
            z->BuyCompleted();
    }
    if (platform::SceneObject* town = engine.scene().Find("Town"))
        for (std::size_t s = 0; s < town->transform().childCount(); ++s) {
            const platform::Transform& stage = town->transform().GetChild(s);
            for (std::size_t p = 0; p < stage.childCount(); ++p)
                stage.GetChild(p).object().SetActive(true);
        }
    if (platform::SceneObject* claim = engine.scene().Find("HUD/ClaimPanel")) {
        const bool shown = claim->activeSelf();
        claim->SetActive(true);
        claim->SetActive(shown);
    }
}

void BM_SceneFrame720x1280(benchmark::State& state, const char* scene, bool walking,
                           bool finished = false) {
    bench::ScratchDirectory dir("window-bench");
    platform::ComponentRegistry registry;
    app::RegisterComponents(registry);
    platform::Engine engine;
    engine.log().SetQuiet(true);
    app::AddEngineServices(engine, dir.path() / "data");
    auto& files = engine.AddService<platform::SceneFiles>(registry, GATHERTON_ASSETS_DIR);
    if (!files.LoadLibraries()) {
        state.SkipWithError("the scene libraries did not load");
        return;
    }
    files.Install(engine);
    DrawAllocations drawing;
    engine.AddService<DrawAllocationProbe<false>>(drawing);
    auto opened = platform::Window::Open(engine);
    if (!opened) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    engine.AddService<DrawAllocationProbe<true>>(drawing);
    std::string error;
    if (!engine.LoadSceneNow(files.Resolve(engine, scene, error))) {
        state.SkipWithError("the scene did not load");
        return;
    }
    if (finished) BuyEverything(engine);
    platform::Input* input = engine.GetService<platform::Input>();
    int frame = 0;
    const auto step = [&] {
        if (walking && input) input->SetJoystick({0.f, (frame / kWalkLeg) % 2 == 0 ? 1.f : -1.f});
        engine.RunFrame(1.f / 60.f);
        ++frame;
    };
    // Warm-up: the tutorial's first panel is in; a walk has been there and back twice.
    for (int i = 0; i < (walking ? 4 * kWalkLeg : 120); ++i)
        step();
    // The game asks for 60 frames a second; unpaced, the frame shows its cost.
    engine.targetFrameRate = -1;

    bench::FrameSamples samples(static_cast<std::size_t>(state.max_iterations));
    drawing.made = 0;
    const double mainStart = ThreadCpuMs();
    for (auto _ : state)
        samples.Measure(step);
    const double mainMs = ThreadCpuMs() - mainStart;

    // allocs_per_frame counts the whole frame (the game's part included);
    // draw_allocs_per_frame only the window's drawing, which must be zero.
    const platform::Window& window = *opened.window;
    samples.Report(state);
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_allocs_per_frame"] = static_cast<double>(drawing.made) / frames;
    state.counters["main_cpu_ms"] = mainMs / frames;
    state.counters["parts"] = static_cast<double>(window.drawList().size());
    state.counters["draw_calls"] = static_cast<double>(window.stats().lastDrawCalls());
    state.counters["frame_ms"] = window.stats().meanFrameMs();
    state.counters["draw_ms"] = window.stats().meanDrawMs();
    if (drawing.made != 0) {
        // The figures go with the error, which hides the counters.
        const std::string why = fmt::format(
            "drawing allocated {} times in {} frames; frame p50 {:.2f} ms, p99 {:.2f} ms",
            drawing.made, state.iterations(), state.counters["p50_us"] / 1000.0,
            state.counters["p99_us"] / 1000.0);
        state.SkipWithError(why.c_str());
    } else {
        // The warm-up has seen the start-up routine (and a walk every contact):
        // the game's part of a frame allocates nothing after it either.
        (void)samples.FailIfAnyAllocated(state, walking ? "walking frames" : "frames");
    }
}
BENCHMARK_CAPTURE(BM_SceneFrame720x1280, sandbox, "sandbox", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kSceneFrames)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_SceneFrame720x1280, town, "town", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kSceneFrames)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_SceneFrame720x1280, town_walking, "town", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kSceneFrames)
    ->MeasureProcessCPUTime();
// The finished town (every zone bought: every building, helper and
// townsperson out), the player walking up the street and back.
BENCHMARK_CAPTURE(BM_SceneFrame720x1280, town_finished_walking, "town", true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kSceneFrames)
    ->MeasureProcessCPUTime();

void BM_BuildDrawList(benchmark::State& state) {
    platform::Engine engine;
    platform::demo::Build(engine.scene(), kFillers);
    platform::LookAtViewSource source = platform::demo::View();
    platform::RenderView view;
    source.CurrentView(engine, 720, 1280, view);
    platform::DrawList list;
    list.Build(engine.scene(), view);

    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        list.Build(engine.scene(), view);
        benchmark::DoNotOptimize(list.size());
    }
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
    state.counters["parts"] = static_cast<double>(list.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("building the draw list allocated");
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
