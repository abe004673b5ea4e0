// The town with everything bought and every agent at work, headless at a fixed
// frame time: every helper fells, mines and reaps for its container, every
// townsperson walks between its home, its yard and the other houses, the cars
// stand parked, and the player stands at the start or drives the wood car in a
// loop through the trees.
//
// Everything is switched on the way a returning player's game does it: a first
// run writes a player record holding every zone's id (and the tutorial done, or
// still to play in the runs that keep it live), and the measured run starts
// from that record, so the zones' restore at start switches the helpers, cars
// and townspeople on. A full container is claimed
// (as the player's claim button would) so its helpers keep working.
//
// The same runs on crowded copies of the town with 2, 5, 10 and 20 helpers and
// townspeople for each one of the town, written by the town's generator into
// the scratch folder; each reports the growth of the mean frame time over the
// town's (growth_ratio, and cpu_growth_ratio in processor time): about the
// number of copies when agents cost in proportion, less where the fixed work of
// a frame dominates. Every agent must find its place in the crowd: a run where
// one did not (the crowd's error line) fails, and the program exits with status
// 1 (placed and crowd_capacity report it). A
// copy without helpers and townspeople runs first; the standing runs report
// their processor time over its own per helper and townsperson
// (cpu_us_per_agent).
//
// Warm-up: three minutes of game time, through felling, deliveries, claims and
// regrowth, so every pool and buffer has reached its size. A measured frame of
// the town that allocates fails the run, and the program then exits with status
// 1 (the town and every crowded copy alike; allocs_per_frame reports them).

#include "FrameSamples.h"
#include "GameScene.h"
#include "ScratchDirectory.h"

#include "framework/Bootstrap.h"

#include "game/economy/BuyZoneController.h"
#include "game/resources/ResourceContainer.h"
#include "game/resources/ResourceDeSpawner.h"
#include "game/vehicles/CarStateMachine.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshService.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 10800;
constexpr const char* kAgentGroups[] = {"Helpers", "Cars", "Townspeople"};

// Mean frame times of the runs so far, for the ratios and the cost per agent:
// the town's own, standing and driving, and the empty copy's (no helpers, no
// townspeople, in processor time) with the player standing.
double g_townMeanUs[2] = {0.0, 0.0};
double g_townCpuMeanUs[2] = {0.0, 0.0}; // the same in this thread's processor time
double g_emptyCpuMeanUs = -1.0;
constexpr const char* kDrivenCar = "Cars/WoodCar";

struct Town {
    platform::ComponentRegistry registry;
    platform::Engine engine;
    platform::Input* input = nullptr;
    Corvane::Bootstrap* bootstrap = nullptr;
    bool ok = false;

    // Loads `scene` (a scene list name or a file) with its data in `data`, and
    // runs the first frame, which starts the game and restores the record.
    Town(const std::filesystem::path& data, const std::string& scene) {
        if (!bench::LoadGameScene(registry, engine, data, scene)) return;
        input = engine.GetService<platform::Input>();
        engine.RunFrame(kFrame);
        bootstrap = Corvane::Bootstrap::Instance(engine);
        ok = input && bootstrap && bootstrap->startupCompleted() && bootstrap->PlayerData();
    }

    bool Active(const char* path) {
        const platform::SceneObject* o = platform::FindObjectByPath(engine.scene(), path);
        return o && o->activeInHierarchy();
    }

    // Live children of `group` over all of them.
    std::pair<std::size_t, std::size_t> Live(const char* group) {
        platform::SceneObject* o = platform::FindObjectByPath(engine.scene(), group);
        if (!o) return {0, 0};
        std::size_t live = 0;
        const std::size_t all = o->transform().childCount();
        for (std::size_t i = 0; i < all; ++i)
            live += o->transform().GetChild(i).object().activeInHierarchy() ? 1 : 0;
        return {live, all};
    }
};

// A record as a player has it who bought every zone: each zone's id in the
// scene's restore order, the level each level-1 zone raised, every one-time
// resource cleared (which opens the locks), and the tutorial done or, with
// `tutorialDone` false, still to play (its quest panel and guide arrow live).
bool WriteFinishedRecord(const std::filesystem::path& data, const std::string& scene,
                         bool tutorialDone) {
    Town town(data, scene);
    if (!town.ok) return false;
    std::vector<game::BuyZoneController*> zones;
    town.engine.scene().FindComponents(zones, platform::FindMode::IncludeInactive);
    Corvane::PlayerData& record = *town.bootstrap->PlayerData();
    record.BuyPlayerSaveId.emplace();
    for (const game::BuyZoneController* zone : zones) {
        record.BuyPlayerSaveId->push_back(zone->id);
        record.level += zone->level == 1 ? 1 : 0;
    }
    std::vector<game::ResourceDeSpawner*> cleared;
    town.engine.scene().FindComponents(cleared, platform::FindMode::IncludeInactive);
    for (const game::ResourceDeSpawner* resource : cleared)
        record.destoyedResource.push_back(resource->ids);
    record.isTutorialFinish = tutorialDone;
    town.bootstrap->SaveGame();
    return !zones.empty();
}

// Writes a copy of the town with `agents` of every helper and townsperson into
// `folder`; its path, or empty when the generator failed.
std::filesystem::path WriteTownCopy(const std::filesystem::path& folder, int agents) {
    const std::filesystem::path file = folder / ("town-agents-" + std::to_string(agents) + ".json");
    const std::string command = "python3 '" GATHERTON_ASSETS_DIR "/tools/make_town.py' --agents " +
                                std::to_string(agents) + " --scene-only '" + file.string() + "'";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) return {};
    return file;
}

// Every container of the scene, to claim those that fill.
std::vector<game::ResourceContainer*> Containers(Town& town) {
    std::vector<game::ResourceContainer*> found;
    town.engine.scene().FindComponents(found);
    return found;
}

// One frame: full containers are claimed, then the engine runs.
void Frame(Town& town, const std::vector<game::ResourceContainer*>& containers) {
    for (game::ResourceContainer* c : containers)
        if (c->IsFull()) c->ResourceClaim();
    town.engine.RunFrame(kFrame);
}

// How many live children of `group` stand elsewhere than in `before` (their
// positions, in child order); `before` empty: fills it.
std::size_t Moved(Town& town, const char* group, std::vector<platform::Vec3>& before) {
    platform::SceneObject* o = platform::FindObjectByPath(town.engine.scene(), group);
    if (!o) return 0;
    const bool fill = before.empty();
    std::size_t moved = 0;
    for (std::size_t i = 0; i < o->transform().childCount(); ++i) {
        const platform::Vec3 at = o->transform().GetChild(i).position();
        if (fill)
            before.push_back(at);
        else if (glm::length(at - before[i]) > 0.5f)
            ++moved;
    }
    return moved;
}

// The player as a driver: walks up the street to the car, stands in its entry
// volume until seated, then drives a loop through the trees west of the street,
// harvesting them. Step() gives the input of one frame.
class Driver {
public:
    // Looks the car up here: a look-up by path allocates, a frame must not.
    Driver(Town& town, const char* car)
        : town_(town), player_(platform::FindObjectByPath(town.engine.scene(), "Player")) {
        if (platform::SceneObject* o = platform::FindObjectByPath(town.engine.scene(), car))
            car_ = o->GetComponent<game::CarStateMachine>();
        if (!car_ || !player_) return;
        const platform::Vec3 at = car_->transform().position();
        steps_[0] = {0.f, at.z};
        steps_[1] = {at.x, at.z};
        for (std::size_t i = 0; i < kLoop.size(); ++i)
            loop_[i] = {kLoop[i].x, at.z + kLoop[i].y};
    }
    bool failed() const { return !car_ || !player_; }
    bool driving() const { return car_ && car_->CarEnable(); }
    int laps() const { return laps_; }

    void Step() {
        if (driving()) {
            const platform::Vec3 at = car_->transform().position();
            if (Steer(at, loop_[next_])) {
                next_ = (next_ + 1) % loop_.size();
                laps_ += next_ == 0 ? 1 : 0;
            }
            return;
        }
        const platform::Vec3 at = player_->transform().position();
        if (walked_ < steps_.size() && Steer(at, steps_[walked_])) ++walked_;
        if (walked_ == steps_.size()) town_.input->ReleaseJoystick(); // stand until seated
    }

private:
    // Corners of the loop: x, and z from the car's place.
    static constexpr std::array<platform::Vec2, 4> kLoop{
        {{-5.f, -8.f}, {-16.f, -8.f}, {-16.f, 8.f}, {-5.f, 8.f}}};

    // Pushes the stick towards `to` (x, z); true once within reach of it.
    bool Steer(platform::Vec3 from, platform::Vec2 to) {
        const platform::Vec2 d(to.x - from.x, to.y - from.z);
        if (glm::length(d) < 1.f) return true;
        town_.input->SetJoystick(glm::normalize(d));
        return false;
    }

    Town& town_;
    platform::SceneObject* player_;
    game::CarStateMachine* car_ = nullptr;
    std::array<platform::Vec2, 2> steps_{}; // up the street, then across to the car
    std::size_t walked_ = 0;
    std::array<platform::Vec2, kLoop.size()> loop_{};
    std::size_t next_ = 0;
    int laps_ = 0;
};

// The processor time this thread has used, in microseconds: steadier than the
// wall clock on a machine shared with other work.
double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// Set by a run whose measured frames allocated, or whose agents did not all
// find a place in the crowd: the program's exit status.
bool g_allocated = false;

// The failure's message: the allocations, and the figures the failed run's
// counters would have shown, which a failed run does not print.
std::string AllocationFailure(benchmark::State& state, std::uint64_t allocations) {
    std::string text = std::to_string(allocations) + " heap allocations in " +
                       fmt::format("{}", state.counters["frames_with_allocs"].value) +
                       " measured frames;";
    for (const auto& [name, counter] : state.counters)
        text += fmt::format(" {}={:.4g}", name, counter.value);
    return text;
}

// Arguments: how many of every helper and townsperson (1: the town itself),
// whether the player drives (1) or stands (0), and whether the tutorial is still
// to play (1: its quest panel and guide arrow at work beside everything else).
void BM_TownAgents(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    const bool drive = state.range(1) != 0;
    const bool tutorial = state.range(2) != 0;
    bench::ScratchDirectory scratch("town-agents-bench");
    std::string scene = "town";
    if (agents != 1) {
        const std::filesystem::path copy = WriteTownCopy(scratch.path(), agents);
        if (copy.empty()) {
            state.SkipWithError("the town generator did not write the copy");
            return;
        }
        scene = copy.string();
    }
    const std::filesystem::path data = scratch.path() / "data";
    if (!WriteFinishedRecord(data, scene, !tutorial)) {
        state.SkipWithError("the record with every zone bought was not written");
        return;
    }
    Town town(data, scene);
    if (!town.ok) {
        state.SkipWithError("the town did not load from the finished record");
        return;
    }
    for (const char* group : kAgentGroups) {
        const auto [live, all] = town.Live(group);
        if ((live == 0 && agents != 0) || live != all) {
            state.SkipWithError((std::string(group) + ": not every agent is switched on").c_str());
            return;
        }
        state.counters[group] = static_cast<double>(live);
    }
    const std::vector<game::ResourceContainer*> containers = Containers(town);
    const platform::NavMeshService* nav = town.engine.GetService<platform::NavMeshService>();
    Driver driver(town, kDrivenCar);
    if (drive && driver.failed()) {
        state.SkipWithError("the town has no car to drive");
        return;
    }
    const auto frame = [&] {
        if (drive) driver.Step();
        Frame(town, containers);
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
    if (drive && !driver.driving()) {
        state.SkipWithError("the player did not get into the car in the warm-up");
        return;
    }

    std::vector<platform::Vec3> helpersBefore, folkBefore;
    Moved(town, "Helpers", helpersBefore);
    Moved(town, "Townspeople", folkBefore);
    const int lapsBefore = driver.laps();
    bench::FrameSamples samples(static_cast<std::size_t>(state.max_iterations));
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    const double cpuStartUs = ThreadCpuUs();
    const auto start = std::chrono::steady_clock::now();
    bench::TraceAllocations(true);
    for (auto _ : state)
        samples.Measure(frame);
    bench::TraceAllocations(false);
    const double meanUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        static_cast<double>(state.iterations());
    const double cpuMeanUs = (ThreadCpuUs() - cpuStartUs) / static_cast<double>(state.iterations());
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    samples.Report(state);
    const int unplaced = nav ? nav->unplacedCount() : 1;
    state.counters["unplaced"] = unplaced;
    state.counters["crowd_capacity"] = nav ? nav->capacity() : 0;
    state.counters["mean_us"] = meanUs;
    state.counters["cpu_mean_us"] = cpuMeanUs;
    state.counters["helpers_moved"] = static_cast<double>(Moved(town, "Helpers", helpersBefore));
    state.counters["folk_moved"] = static_cast<double>(Moved(town, "Townspeople", folkBefore));
    state.counters["objects"] = static_cast<double>(town.engine.scene().objectCount());
    if (tutorial) {
        state.counters["quest_panel"] = town.Active("HUD/QuestPanel") ? 1 : 0;
        state.counters["guide_arrow"] = town.Active("GuideArrow") ? 1 : 0;
    }
    const double walkers = state.counters["Helpers"].value + state.counters["Townspeople"].value;
    if (drive) state.counters["laps"] = driver.laps() - lapsBefore;
    double& townMeanUs = g_townMeanUs[drive ? 1 : 0];
    if (agents == 0 && !drive) g_emptyCpuMeanUs = cpuMeanUs;
    double& townCpuMeanUs = g_townCpuMeanUs[drive ? 1 : 0];
    if (agents == 1) townMeanUs = meanUs;
    if (agents == 1) townCpuMeanUs = cpuMeanUs;
    if (agents > 1 && townMeanUs > 0.0) state.counters["growth_ratio"] = meanUs / townMeanUs;
    if (agents > 1 && townCpuMeanUs > 0.0)
        state.counters["cpu_growth_ratio"] = cpuMeanUs / townCpuMeanUs;
    if (agents > 0 && !drive && g_emptyCpuMeanUs >= 0.0)
        state.counters["cpu_us_per_agent"] = (cpuMeanUs - g_emptyCpuMeanUs) / walkers;
    // The town and every crowded copy allocate nothing: their pools are sized at
    // set-up from the scene (the damage numbers from its helpers).
    if (allocations != 0) {
        g_allocated = true;
        state.SkipWithError(AllocationFailure(state, allocations).c_str());
    } else if (unplaced != 0) {
        g_allocated = true;
        state.SkipWithError(fmt::format("{} agents found no place in the crowd (it holds {})",
                                        unplaced, nav ? nav->capacity() : 0)
                                .c_str());
    }
}
// 3600 frames each: a minute of the town at work and of the crowded copies, with
// the player standing and then driving; first a minute of a copy without
// helpers and townspeople, the frame's cost without them; last the town at work
// with the tutorial live, standing and driving.
BENCHMARK(BM_TownAgents)
    ->ArgNames({"agents", "drive", "tutorial"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({5, 0, 0})
    ->Args({10, 0, 0})
    ->Args({20, 0, 0})
    ->Args({1, 1, 0})
    ->Args({10, 1, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_allocated ? 1 : 0;
}
