#pragma once
// WorldChecker: looks over the live world at the end of every frame for what
// must never be seen, and reports each sighting as one line:
//
//   world check: Cars/WoodCar at 123.4 s: inside the footprint of Obstacles/Bakery at
//   (12.30, 45.60)
//
// What it looks for:
//   - a walker (NavAgent), a car (CarStateMachine) or the player whose position
//     is not finite, inside a building's footprint (NavObstacle; for the
//     player and cars only where the building stands, that is where a solid
//     collider is), or off the ground (outside every NavSurface);
//   - a walker walking (a destination, not arrived, not stopped, speed above
//     0) that has not moved progressMetres in stallSeconds;
//   - a resource counter below zero;
//   - a shown panel (WorldCheckSettings::panels) partly off the screen or
//     over a shown resource counter.
// A sighting is reported when it starts; it is reported again only after it
// has ended. The player, the cars, the counters and the panels are looked at
// every frame, walkers every walkerSampleSeconds. Steady state allocates
// nothing: the watched objects are listed when a scene loads (or the checker
// is added), and only a report formats text.
//
// The program adds it for --check-world and the driver's worldChecks command;
// lines go to `out` when set, else to the engine log. Summary()
// is the run's last line ("world checks: 2 violations").

#include "platform/core/EngineService.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {
class Collider;
class NavAgent;
class PhysicsWorld;
class RectTransform;
class SceneObject;
} // namespace platform

namespace game {

class ResourceController;

class WorldChecker final : public platform::EngineService {
public:
    // Lines go to `out` (nullptr: the engine's log).
    explicit WorldChecker(std::FILE* out = nullptr) : out_(out) {}

    // Violations reported so far, and the first kMaxKeptLines of their lines.
    std::uint64_t violations() const { return violations_; }
    const std::vector<std::string>& lines() const { return lines_; }
    std::string Summary() const;
    // How many objects (walkers, cars, the player) and footprints it watches.
    std::size_t watchedCount() const { return watched_.size(); }
    std::size_t footprintCount() const { return footprints_.size(); }

    static constexpr std::size_t kMaxKeptLines = 200;

    // --- Engine slots.
    void EndFrame(platform::Engine& engine) override;
    void SceneLoaded(platform::Engine& engine, platform::Scene& scene) override;
    void SceneUnloading(platform::Engine&, platform::Scene&) override;

private:
    enum Kind : std::uint8_t { kWalker, kCar, kPlayer };
    // Bits of what is being seen about one object (reported as it starts).
    enum Seen : std::uint8_t {
        kNotFinite = 1,
        kInFootprint = 2,
        kOffGround = 4,
        kStalled = 8,
        kOffScreen = 16,
        kOverCounters = 32,
    };
    struct Watched {
        platform::Handle<platform::SceneObject> object;
        platform::Handle<platform::NavAgent> agent; // walkers
        Kind kind = kWalker;
        std::uint8_t seen = 0;
        platform::Vec3 anchor{0.f}; // where it last made progress
        double anchorTime = 0.0;
    };
    // A box on the ground: centre, axes (unit, x then z) and half extents.
    struct Box {
        platform::Vec2 centre{0.f}, axisX{1.f, 0.f}, axisZ{0.f, 1.f};
        float halfX = 0.f, halfZ = 0.f;
        platform::Handle<platform::SceneObject> object;
        bool Contains(platform::Vec2 p, float inset) const;
    };
    struct Panel {
        platform::Handle<platform::RectTransform> rect;
        std::uint8_t seen = 0;
        // Where it was drawn the frame before: a panel is judged at rest only, so
        // its flight in and the shake of its feedback are not read as its place.
        platform::Rect last{};
    };

    void Scan(platform::Engine& engine);
    void CheckObject(platform::Engine& engine, Watched& w, double now);
    void CheckStall(platform::Engine& engine, Watched& w, double now);
    void CheckCounters(platform::Engine& engine, double now);
    void CheckPanels(platform::Engine& engine, double now);
    // A solid static collider covers `at` (a bought building's body).
    bool BuildingStands(platform::Vec3 at);
    // Sets or clears `bit` in `seen`; when it turns on, reports what
    // `describe()` says (text is made only then).
    template <class Describe>
    void See(platform::Engine& engine, std::uint8_t& seen, Seen bit, bool now,
             const platform::SceneObject* object, double time, Describe&& describe);
    void Report(platform::Engine& engine, const platform::SceneObject* object, double time,
                std::string_view what);

    std::FILE* out_ = nullptr;
    bool scanned_ = false;
    std::vector<Watched> watched_;
    std::vector<Box> footprints_;
    std::vector<Box> grounds_;
    std::vector<Panel> panels_;
    std::vector<platform::Handle<platform::RectTransform>> counters_;
    platform::Handle<ResourceController> resources_;
    std::uint8_t counterSeen_ = 0; // bit per counter kind below zero
    platform::PhysicsWorld* physics_ = nullptr;
    std::vector<platform::Handle<platform::Collider>> hits_;
    float stallSeconds_ = 15.f;
    float progressMetres_ = 1.f;
    float walkerSample_ = 0.25f;
    float tolerance_ = 0.05f;
    double nextWalkerLook_ = 0.0;
    std::uint64_t violations_ = 0;
    std::vector<std::string> lines_;
};

} // namespace game
