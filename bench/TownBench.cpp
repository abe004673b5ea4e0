// The town as the program runs it, headless at a fixed frame time.
//
// Gathering and buying: time per frame (mean, p50, p99) and heap allocations
// per frame, with the player felling trees, walking into a buy zone, standing
// until its panel opens and pressing the buy button, while the money houses
// bought before fill their rings and put out stacks. The warm-up goes through
// the same steps once (two houses bought, the first money house's five stacks
// put out and picked up), so every pool and buffer has reached its size; the
// measured frames then gather again and buy the next house. Frames that saved
// the player record are counted, and reported without them as well. A frame
// that allocates after the warm-up fails the benchmark.
//
// Start-up: loading the town and running its first frame, from a fresh engine
// and data directory each time.

#include "FrameSamples.h"
#include "GameScene.h"

#include "framework/Bootstrap.h"

#include "game/character/CharacterAttackListener.h"
#include "game/economy/MoneyGenerator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Button.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kPanel = "HUD/BuyPanel";
constexpr const char* kBuy = "HUD/BuyPanel/Buy";
// Bought in the warm-up, in this order; the measured frames buy the last.
constexpr const char* kFirstHouse = "Town/FirstBlock/FirstHouse/Zone";
constexpr const char* kMoneyHouse = "Town/ThirdBlock/Cottage";
constexpr const char* kMoneyHouseZone = "Town/ThirdBlock/Cottage/Zone";
constexpr const char* kMeasuredHouse = "Town/ThirdBlock/Cabin/Zone";
constexpr const char* kTreeGroups[] = {"Resources/FirstBlockArea", "Resources/ThirdBlockArea"};

std::filesystem::path BenchDirectory(const char* kind) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("gatherton-town-bench-" + std::string(kind));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct Town {
    platform::ComponentRegistry registry;
    platform::Engine engine;
    platform::Input* input = nullptr;
    game::CharacterAttackListener* reach = nullptr;
    platform::SceneObject* player = nullptr;
    std::uint64_t savesSeen = 0;
    platform::SubscriptionId saveSubscription;
    bool ok = false;

    explicit Town(const std::filesystem::path& data) {
        if (!bench::LoadGameScene(registry, engine, data, "town")) return;
        input = engine.GetService<platform::Input>();
        player = Find("Player");
        platform::SceneObject* r = Find("Player/Reach");
        reach = r ? r->GetComponent<game::CharacterAttackListener>() : nullptr;
        ok = player && reach;
    }
    ~Town() {
        if (Corvane::Bootstrap* b = Corvane::Bootstrap::Instance(engine))
            b->SaveEvent.Unsubscribe(saveSubscription);
    }

    platform::SceneObject* Find(const char* path) {
        return platform::FindObjectByPath(engine.scene(), path);
    }
    bool WatchSaves() {
        Corvane::Bootstrap* b = Corvane::Bootstrap::Instance(engine);
        if (!b) return false;
        saveSubscription = b->SaveEvent.Subscribe([this] { ++savesSeen; });
        return true;
    }
    int Counter(Corvane::ResourceType type) {
        Corvane::Bootstrap* b = Corvane::Bootstrap::Instance(engine);
        const auto& counters = b->PlayerData()->ResourceConfigurations;
        if (!counters) return 0;
        for (const auto& c : *counters)
            if (c.ResourceType == type) return c.AmountResource;
        return 0;
    }
};

// One scripted player: fell trees until the wood pays `wood`, walk into the zone,
// stand until the panel opens, press buy. Step() gives the input of one frame and
// says whether the buy button is to be pressed before it; done() once bought.
class Buyer {
public:
    // Looks its objects up here: a look-up by path allocates, a frame must not.
    Buyer(Town& town, const char* zone, int wood)
        : town_(town), zone_(town.Find(zone)), panel_(town.Find(kPanel)), wood_(wood) {
        for (const char* path : kTreeGroups)
            if (platform::SceneObject* group = town.Find(path)) groups_.push_back(group);
    }
    bool done() const { return phase_ == Phase::Done; }
    bool failed() const { return !zone_ || !panel_; }

    bool Step() {
        using platform::Vec2;
        using platform::Vec3;
        const Vec3 at = town_.player->transform().position();
        switch (phase_) {
        case Phase::Gather: {
            if (town_.Counter(Corvane::ResourceType::Wood) >= wood_ &&
                town_.reach->AmountAttackTargets() == 0) {
                phase_ = Phase::Walk;
                return false;
            }
            if (town_.reach->AmountAttackTargets() > 0) {
                town_.input->ReleaseJoystick();
                return false;
            }
            if (platform::SceneObject* tree = NearestTree())
                Steer(at, tree->transform().position());
            return false;
        }
        case Phase::Walk: {
            const Vec3 to = zone_->transform().position();
            if (glm::length(Vec2(to.x - at.x, to.z - at.z)) < 0.3f) {
                town_.input->ReleaseJoystick();
                phase_ = Phase::Stand;
            } else {
                Steer(at, to);
            }
            return false;
        }
        case Phase::Stand: {
            if (panel_->activeInHierarchy()) {
                phase_ = Phase::Done;
                return true;
            }
            return false;
        }
        case Phase::Done:
            return false;
        }
        return false;
    }

private:
    enum class Phase { Gather, Walk, Stand, Done };
    // Straight at the target; a player held up by a trunk for half a second
    // sidesteps for a quarter of one.
    void Steer(platform::Vec3 from, platform::Vec3 to) {
        platform::Vec2 d(to.x - from.x, to.z - from.z);
        if (glm::length(d) < 1e-4f) return;
        d = glm::normalize(d);
        if (sidestep_ > 0) {
            --sidestep_;
            d = platform::Vec2(-d.y, d.x);
        } else if (++sinceCheck_ >= 30) {
            if (glm::length(from - lastCheck_) < 0.2f) sidestep_ = 15;
            lastCheck_ = from;
            sinceCheck_ = 0;
        }
        town_.input->SetJoystick(d);
    }
    int sidestep_ = 0, sinceCheck_ = 0;
    platform::Vec3 lastCheck_{0.f};

    // The standing tree nearest to the player in the tutorial's first two areas.
    platform::SceneObject* NearestTree() {
        platform::SceneObject* best = nullptr;
        float bestDistance = 0.f;
        const platform::Vec3 at = town_.player->transform().position();
        for (platform::SceneObject* group : groups_)
            for (std::size_t i = 0; i < group->transform().childCount(); ++i) {
                platform::SceneObject& tree = group->transform().GetChild(i).object();
                const float d = glm::length(tree.transform().position() - at);
                if (!best || d < bestDistance) {
                    best = &tree;
                    bestDistance = d;
                }
            }
        return best;
    }

    Town& town_;
    platform::SceneObject* zone_;
    platform::SceneObject* panel_;
    std::vector<platform::SceneObject*> groups_;
    int wood_;
    Phase phase_ = Phase::Gather;
};

// The panel's buy button, looked up before the frames that press it.
platform::Button* BuyButton(Town& town) {
    platform::SceneObject* o = town.Find(kBuy);
    return o ? o->GetComponent<platform::Button>() : nullptr;
}

bool PressBuy(platform::Button* button) {
    return button && button->Click().clicked();
}

// Runs a Buyer to the end; false after `seconds`.
bool Buy(Town& town, const char* zone, int wood, float seconds) {
    Buyer buyer(town, zone, wood);
    platform::Button* button = BuyButton(town);
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !buyer.failed(); ++i) {
        if (buyer.Step()) {
            const bool pressed = PressBuy(button);
            town.engine.RunFrame(kFrame);
            return pressed;
        }
        town.engine.RunFrame(kFrame);
    }
    return false;
}

game::MoneyGenerator* Generator(Town& town) {
    platform::SceneObject* o = town.Find((std::string(kMoneyHouse) + "/Building").c_str());
    return o ? o->GetComponent<game::MoneyGenerator>() : nullptr;
}

// Steers the player to `to` (the ground point under it); false after `seconds`.
bool WalkTo(Town& town, platform::Vec3 to, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        const platform::Vec3 at = town.player->transform().position();
        const platform::Vec2 d(to.x - at.x, to.z - at.z);
        if (glm::length(d) < 0.3f) {
            town.input->ReleaseJoystick();
            return true;
        }
        town.input->SetJoystick(glm::normalize(d));
        town.engine.RunFrame(kFrame);
    }
    town.input->ReleaseJoystick();
    return false;
}

// Steps back onto the street (the stacks land where the player stands after a
// purchase), waits for the money house's five stacks, walks over them and back.
bool CollectStacks(Town& town, float seconds) {
    game::MoneyGenerator* generator = Generator(town);
    platform::SceneObject* drop =
        town.Find((std::string(kMoneyHouse) + "/Building/MoneyDrop").c_str());
    if (!generator || !drop) return false;
    const platform::Vec3 street(0.f, 0.f, drop->transform().position().z);
    if (!WalkTo(town, street, 10.f)) return false;
    int frames = static_cast<int>(seconds / kFrame);
    while (generator->spawnedMoney.size() < 5 && frames-- > 0)
        town.engine.RunFrame(kFrame);
    const bool five = frames > 0;
    const bool walked =
        WalkTo(town, drop->transform().position(), 10.f) && WalkTo(town, street, 10.f);
    for (int i = 0; i < static_cast<int>(2.f / kFrame); ++i)
        town.engine.RunFrame(kFrame);
    return five && walked;
}

void BM_TownGatherAndBuy(benchmark::State& state) {
    const auto dir = BenchDirectory("buy");
    {
        Town town(dir / "data");
        if (!town.ok || !town.WatchSaves()) {
            state.SkipWithError("the town did not load");
            return;
        }
        town.engine.RunFrame(kFrame);
        // Warm-up: the first house, then a money house whose stacks are collected.
        if (!Buy(town, kFirstHouse, 30, 120.f)) {
            state.SkipWithError("the first house was not bought in the warm-up");
            return;
        }
        if (!Buy(town, kMoneyHouseZone, 40, 120.f)) {
            state.SkipWithError("the money house was not bought in the warm-up");
            return;
        }
        if (!CollectStacks(town, 60.f)) {
            state.SkipWithError("the money house's five stacks did not come out");
            return;
        }
        Buyer buyer(town, kMeasuredHouse, 40);
        platform::Button* button = BuyButton(town);
        bench::FrameSamples samples(static_cast<std::size_t>(state.max_iterations));
        int bought = 0;
        std::uint64_t frame = 0, firstAllocating = 0, allocations = 0;
        bench::TraceAllocations(true);
        for (auto _ : state) {
            const std::uint64_t saves = town.savesSeen;
            const std::uint64_t before = bench::AllocationCount();
            samples.Measure([&] {
                if (buyer.Step()) bought += PressBuy(button);
                town.engine.RunFrame(kFrame);
            });
            if (const std::uint64_t made = bench::AllocationCount() - before; made > 0) {
                if (allocations == 0) firstAllocating = frame;
                allocations += made;
            }
            if (town.savesSeen != saves) samples.MarkLast();
            ++frame;
        }
        bench::TraceAllocations(false);
        samples.Report(state, "saves");
        state.counters["bought"] = bought;
        state.counters["objects"] = static_cast<double>(town.engine.scene().objectCount());
        // After the warm-up no frame may allocate, the purchase and the saves included.
        // A failed run prints no counters: the message carries them.
        if (allocations > 0) {
            std::string message = "frames allocated " + std::to_string(allocations) +
                                  " times, the first at measured frame " +
                                  std::to_string(firstAllocating) + ";";
            for (const auto& [name, counter] : state.counters)
                message += " " + name + "=" + std::to_string(counter.value);
            state.SkipWithError(message.c_str());
        } else if (bought != 1)
            state.SkipWithError("the measured house was not bought");
    }
    std::filesystem::remove_all(dir);
}
// 3600 frames: a minute of felling, walking, standing, buying, and what follows.
BENCHMARK(BM_TownGatherAndBuy)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// Walking: the player goes up the street and back, two seconds each way, as the
// window benchmark walks it, passing in and out of the trigger zones along the
// way. The warm-up walks there and back four times (the start-up routine a few
// seconds in, the first save among it, has run by then). After it no frame may
// allocate; with GATHERTON_ALLOC_BACKTRACE=N the first N allocations print
// their stacks.
constexpr int kWalkLeg = 120; // frames each way

void BM_TownWalking(benchmark::State& state) {
    const auto dir = BenchDirectory("walk");
    {
        Town town(dir / "data");
        if (!town.ok) {
            state.SkipWithError("the town did not load");
            return;
        }
        int frame = 0;
        const auto step = [&] {
            town.input->SetJoystick({0.f, (frame / kWalkLeg) % 2 == 0 ? 1.f : -1.f});
            town.engine.RunFrame(kFrame);
            ++frame;
        };
        for (int i = 0; i < 4 * kWalkLeg; ++i)
            step();
        bench::FrameSamples samples(static_cast<std::size_t>(state.max_iterations));
        float nearest = town.player->transform().position().z, farthest = nearest;
        const platform::PhysicsWorld* physics = town.engine.GetService<platform::PhysicsWorld>();
        const std::uint64_t changesBefore = physics ? physics->triggerChangeCount() : 0;
        bench::TraceAllocations(true);
        for (auto _ : state) {
            samples.Measure(step);
            const float z = town.player->transform().position().z;
            nearest = std::min(nearest, z);
            farthest = std::max(farthest, z);
        }
        bench::TraceAllocations(false);
        samples.Report(state);
        // How far up the street the walk goes (metres): the walk did happen.
        state.counters["street_m"] = farthest - nearest;
        // Trigger contacts begun and ended in the measured frames.
        if (physics)
            state.counters["contact_changes"] =
                static_cast<double>(physics->triggerChangeCount() - changesBefore);
        if (state.counters["allocs_per_frame"] > 0.0) {
            const auto frames = static_cast<long>(state.counters["frames_with_allocs"].value);
            const std::string message =
                "frames allocated after the warm-up: " + std::to_string(frames) + " of " +
                std::to_string(state.iterations());
            state.SkipWithError(message.c_str());
        }
    }
    std::filesystem::remove_all(dir);
}
// A minute of walking: fifteen times up the street and back.
BENCHMARK(BM_TownWalking)->Iterations(3600)->Unit(benchmark::kMicrosecond);

void BM_TownStartUp(benchmark::State& state) {
    const auto dir = BenchDirectory("start");
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");
        const auto start = std::chrono::steady_clock::now();
        Town town(dir / "data");
        if (!town.ok) {
            state.SkipWithError("the town did not load");
            return;
        }
        town.engine.RunFrame(kFrame);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["objects"] = static_cast<double>(town.engine.scene().objectCount());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TownStartUp)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
