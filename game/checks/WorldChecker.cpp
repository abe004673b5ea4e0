/*
 * Examines the running scene each frame and reports a broken rule when it starts to be broken.
 * Scan lists the objects, boxes, panels and counters to look at, on scene load or in the first
 * EndFrame that finds no scan done; EndFrame then walks these lists. The check methods decide
 * whether a condition holds and pass it to See, which keeps one bit per condition and calls Report
 * only as that bit turns on; CheckCounters keeps its own bits in the same way. Objects are held by
 * handles resolved at each look, and what is created after a scan is not watched until the next
 * one.
 */
#include "game/checks/WorldChecker.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/checks/WorldCheckSettings.h"
#include "game/resources/ResourceController.h"
#include "game/vehicles/CarStateMachine.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using platform::Vec2;
using platform::Vec3;

// Inactive objects are listed too, because the lists are built once and an object switched on
// later must already be in them.
constexpr auto kAll = platform::FindMode::IncludeInactive;
// Screen pixels a panel may stray past the screen's edge or over a counter
// (rounding of the layout).
constexpr float kPixelTolerance = 1.f;
// Room kept for the answers of a footprint's standing test.
constexpr std::size_t kHitsRoom = 64;

bool Finite(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Drops the height: the result's y is the world's z, so every box test here works on the ground
// plane.
Vec2 Flat(Vec3 p) {
    return {p.x, p.z};
}

// The box through four corners in order around it (a NavObstacle's or a
// NavSurface's world corners).
template <class Box> Box BoxOf(const Vec3 corners[4]) {
    // The box type is a template parameter because WorldChecker::Box is private and a free
    // function cannot name it.
    Box b;
    const Vec2 c0 = Flat(corners[0]), c1 = Flat(corners[1]), c3 = Flat(corners[3]);
    const Vec2 x = c1 - c0, z = c3 - c0;
    // For corners (0,0), (4,0), (4,2), (0,2) in x and z, the sides are (4,0) and (0,2), so halfX
    // is 2, halfZ is 1 and the centre is (2,1).
    b.halfX = 0.5f * glm::length(x);
    b.halfZ = 0.5f * glm::length(z);
    // A side of zero length has no direction, and dividing by it would put NaN in the axis, so a
    // default axis is used.
    b.axisX = b.halfX > 0.f ? x / (2.f * b.halfX) : Vec2(1.f, 0.f);
    b.axisZ = b.halfZ > 0.f ? z / (2.f * b.halfZ) : Vec2(0.f, 1.f);
    b.centre = 0.5f * (Flat(corners[0]) + Flat(corners[2]));
    return b;
}

// Rectangles must overlap by more than the tolerance on both axes. With 1 pixel, a ending at 100
// and b starting at 99 do not overlap, while b starting at 98 does.
bool Overlap(const platform::Rect& a, const platform::Rect& b, float tolerance) {
    return a.min.x + tolerance < b.max().x && b.min.x + tolerance < a.max().x &&
           a.min.y + tolerance < b.max().y && b.min.y + tolerance < a.max().y;
}

// Takes an int because the Kind enum is private to WorldChecker; the cases must follow its order:
// kWalker 0, kCar 1, kPlayer 2.
const char* KindName(int kind) {
    switch (kind) {
    case 0:
        return "walker";
    case 1:
        return "car";
    default:
        return "player";
    }
}

} // namespace

bool WorldChecker::Box::Contains(Vec2 p, float inset) const {
    const Vec2 d = p - centre;
    return std::abs(glm::dot(d, axisX)) < halfX - inset &&
           std::abs(glm::dot(d, axisZ)) < halfZ - inset;
}

std::string WorldChecker::Summary() const {
    return fmt::format("world checks: {} violation{}", violations_, violations_ == 1 ? "" : "s");
}

void WorldChecker::SceneLoaded(platform::Engine& engine, platform::Scene&) {
    Scan(engine);
}

// Also used by Scan to start from empty lists. violations_ and lines_ are left alone, so the
// totals cover the whole run and not one scene.
void WorldChecker::SceneUnloading(platform::Engine&, platform::Scene&) {
    watched_.clear();
    footprints_.clear();
    grounds_.clear();
    panels_.clear();
    counters_.clear();
    resources_ = {};
    scanned_ = false;
}

void WorldChecker::Scan(platform::Engine& engine) {
    SceneUnloading(engine, engine.scene());
    scanned_ = true;
    physics_ = engine.GetService<platform::PhysicsWorld>();
    hits_.reserve(kHitsRoom);
    const platform::Scene& scene = engine.scene();
    const double now = engine.time().time;

    if (const auto* s = scene.FindComponent<WorldCheckSettings>(kAll)) {
        // The values are copied, so changing the component later has no effect until the next
        // scan.
        stallSeconds_ = s->stallSeconds;
        progressMetres_ = s->progressMetres;
        walkerSample_ = s->walkerSampleSeconds;
        tolerance_ = s->footprintTolerance;
        // Entries whose object is gone or has no RectTransform are left out.
        for (const auto& h : s->panels)
            if (const platform::SceneObject* o = h.get())
                if (auto* r = o->GetComponent<platform::RectTransform>())
                    panels_.push_back({r->handleAs<platform::RectTransform>()});
        for (const auto& h : s->counters)
            if (const platform::SceneObject* o = h.get())
                if (auto* r = o->GetComponent<platform::RectTransform>())
                    counters_.push_back(r->handleAs<platform::RectTransform>());
    }

    // Each object's anchor is its present position and time, so the stall clock starts at the scan
    // and not at zero.
    std::vector<platform::NavAgent*> agents;
    scene.FindComponents(agents, kAll);
    for (platform::NavAgent* a : agents)
        watched_.push_back({a->object().handle(), a->handleAs<platform::NavAgent>(), kWalker, 0,
                            a->transform().position(), now});
    std::vector<CarStateMachine*> cars;
    scene.FindComponents(cars, kAll);
    for (CarStateMachine* c : cars)
        watched_.push_back({c->object().handle(), {}, kCar, 0, c->transform().position(), now});
    // The player is followed through the object of its rigidbody, which need not be the one that
    // holds the controller.
    if (const auto* character = scene.FindComponent<CharacterControllerSystem>(kAll))
        if (platform::Rigidbody* body = character->rigidbody.get())
            watched_.push_back(
                {body->object().handle(), {}, kPlayer, 0, body->transform().position(), now});

    std::vector<platform::NavObstacle*> obstacles;
    scene.FindComponents(obstacles, kAll);
    for (const platform::NavObstacle* o : obstacles) {
        // Only box obstacles give the four corners that BoxOf needs; other shapes are not checked.
        if (o->shape != platform::NavObstacleShape::Box) continue;
        const platform::NavObstacle::Footprint f = o->WorldFootprint();
        Box b = BoxOf<Box>(f.corners);
        b.object = o->object().handle();
        footprints_.push_back(b);
    }
    std::vector<platform::NavSurface*> surfaces;
    scene.FindComponents(surfaces, kAll);
    for (const platform::NavSurface* s : surfaces) {
        Vec3 corners[4];
        s->WorldCorners(corners);
        Box b = BoxOf<Box>(corners);
        b.object = s->object().handle();
        grounds_.push_back(b);
    }
    if (auto* r = scene.FindComponent<ResourceController>(kAll))
        resources_ = r->handleAs<ResourceController>();
    // Makes the walkers due at the first EndFrame after the scan.
    nextWalkerLook_ = now;
}

void WorldChecker::EndFrame(platform::Engine& engine) {
    // Covers a checker that was added when the scene had already loaded.
    if (!scanned_) Scan(engine);
    const double now = engine.time().time;
    const bool walkers = now >= nextWalkerLook_;
    // Counted from now and not from the missed due time, so a long frame is not followed by a
    // burst of catch-up looks. With 0.25 s, a look at 10.1 s makes the next one due at 10.35 s.
    if (walkers) nextWalkerLook_ = now + walkerSample_;
    for (Watched& w : watched_) {
        if (w.kind == kWalker && !walkers) continue;
        CheckObject(engine, w, now);
    }
    CheckCounters(engine, now);
    CheckPanels(engine, now);
}

bool WorldChecker::BuildingStands(Vec3 at) {
    // A building stands on its footprint when a solid static collider covers
    // the point (the building's body, switched on by its purchase).
    if (!physics_) return true;
    // The tiny radius makes this a test of the point itself. Without a physics world the method
    // has already answered true, so the footprint alone decides.
    physics_->OverlapSphere(at, 0.01f, platform::kAllLayers, hits_);
    bool standing = false;
    for (const auto& h : hits_) {
        const platform::Collider* c = h.get();
        // Triggers and colliders with a rigidbody are passed over, so a moving body at this point,
        // such as the player's own, is not taken for a building.
        if (c && !c->isTrigger && !c->attachedRigidbody()) {
            standing = true;
            break;
        }
    }
    // Clearing keeps the vector's capacity, so later queries can reuse the room.
    hits_.clear();
    return standing;
}

void WorldChecker::CheckObject(platform::Engine& engine, Watched& w, double now) {
    const platform::SceneObject* o = w.object.get();
    if (!o || !o->activeInHierarchy()) {
        // Switched off: nothing is seen, and its time without progress starts
        // again when it is switched on.
        w.seen = 0;
        // The anchor follows the object while it is off, so neither the time nor the distance from
        // before counts once it is back on.
        w.anchorTime = now;
        if (o) w.anchor = o->transform().position();
        return;
    }
    const Vec3 p = o->transform().position();
    const bool finite = Finite(p);
    See(engine, w.seen, kNotFinite, !finite, o, now, [&] {
        return fmt::format("the {}'s position is not finite ({}, {}, {})", KindName(w.kind), p.x,
                           p.y, p.z);
    });
    // Comparisons with NaN are false, so going on would also report the object as off the ground.
    // The other bits keep their last state until the position is finite again.
    if (!finite) return;
    const Vec2 at = Flat(p);

    const Box* inside = nullptr;
    for (const Box& b : footprints_) {
        if (!b.Contains(at, tolerance_)) continue;
        // The physics query comes after the cheap box test and runs only for cars and the player;
        // for walkers the footprint counts whether or not a building stands there.
        if (w.kind != kWalker && !BuildingStands(p)) continue;
        inside = &b;
        break;
    }
    See(engine, w.seen, kInFootprint, inside != nullptr, o, now, [&] {
        const platform::SceneObject* b = inside->object.get();
        return fmt::format("the {} is inside the footprint of {} at ({:.2f}, {:.2f})",
                           KindName(w.kind), b ? platform::ObjectPath(*b) : "?", p.x, p.z);
    });

    // A scene without any NavSurface has no ground to leave, so the check passes.
    bool onGround = grounds_.empty();
    // The negative inset widens each ground by the tolerance, so an object right on the edge still
    // counts as on it.
    for (const Box& g : grounds_)
        if (g.Contains(at, -tolerance_)) {
            onGround = true;
            break;
        }
    See(engine, w.seen, kOffGround, !onGround, o, now, [&] {
        return fmt::format("the {} is off the ground at ({:.2f}, {:.2f})", KindName(w.kind), p.x,
                           p.z);
    });

    if (w.kind == kWalker) CheckStall(engine, w, now);
}

void WorldChecker::CheckStall(platform::Engine& engine, Watched& w, double now) {
    const platform::NavAgent* a = w.agent.get();
    const Vec3 p = w.object->transform().position();
    const bool walking = a && a->isLive() && a->hasDestination() && !a->hasArrived() &&
                         !a->isStopped() && a->speed > 0.f;
    const Vec2 moved = Flat(p) - Flat(w.anchor);
    // Progress is the straight distance from the anchor, compared squared to avoid a root, so
    // pacing to and fro within progressMetres_ still counts as a stall. With 1 m, a move of (0.8,
    // 0.7) gives 1.13 and restarts the clock, while (0.6, 0.7) gives 0.85 and does not.
    if (!walking || glm::dot(moved, moved) >= progressMetres_ * progressMetres_) {
        w.anchor = p;
        w.anchorTime = now;
    }
    const double still = now - w.anchorTime;
    // With a limit of 15 s and an anchor set at 100 s, the line comes at the first look after 115
    // s. The text reads the agent's destination, which is possible because walking implies a live
    // agent handle.
    See(engine, w.seen, kStalled, walking && still > stallSeconds_, w.object.get(), now, [&] {
        const Vec3 to = a->destination();
        return fmt::format("the walker has made no progress for {:.1f} s at ({:.2f}, {:.2f}), "
                           "walking to ({:.2f}, {:.2f})",
                           still, p.x, p.z, to.x, to.z);
    });
}

void WorldChecker::CheckCounters(platform::Engine& engine, double now) {
    const ResourceController* r = resources_.get();
    if (!r) return;
    const auto& kinds = r->resourceUIConfigurations;
    // counterSeen_ has eight bits, one per kind, so the loop stops at eight; index 2 uses bit
    // value 4.
    for (std::size_t i = 0; i < kinds.size() && i < 8; ++i) {
        const std::int32_t value = r->GetResourceValue(kinds[i].ResourceType);
        const auto bit = static_cast<std::uint8_t>(1u << i);
        const bool negative = value < 0;
        if (negative && !(counterSeen_ & bit)) {
            // The line names the counter's own block where there is one, else the controller's
            // object.
            const platform::SceneObject* block = kinds[i].ResourceBlock.get();
            Report(engine, block ? block : &r->object(), now,
                   fmt::format("a resource counter is below zero ({})", value));
        }
        // Cleared once the value is zero or more, so a later drop below zero is reported again.
        counterSeen_ = negative ? (counterSeen_ | bit) : (counterSeen_ & ~bit);
    }
}

void WorldChecker::CheckPanels(platform::Engine& engine, double now) {
    const auto& screen = engine.screen();
    const platform::Rect shown{
        {0.f, 0.f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    for (Panel& panel : panels_) {
        const platform::RectTransform* rect = panel.rect.get();
        if (!rect || !rect->object().activeInHierarchy()) {
            // A hidden panel forgets what was seen, so opening it again in a bad place gives a new
            // line.
            panel.seen = 0;
            continue;
        }
        const platform::Rect r = rect->worldRect();
        // A change of more than one pixel in place or size since the last look counts as moving.
        // Slower drift is judged as at rest.
        const bool moving = glm::any(glm::greaterThan(glm::abs(r.min - panel.last.min),
                                                      platform::Vec2(kPixelTolerance))) ||
                            glm::any(glm::greaterThan(glm::abs(r.size - panel.last.size),
                                                      platform::Vec2(kPixelTolerance)));
        // Stored before the early exit; otherwise a panel that moved once would be compared with
        // its old place and never be seen to rest.
        panel.last = r;
        if (moving) continue;
        // On a screen 1920 wide, a right edge at 1921 still passes and one at 1922 is reported.
        const bool off = r.min.x < shown.min.x - kPixelTolerance ||
                         r.min.y < shown.min.y - kPixelTolerance ||
                         r.max().x > shown.max().x + kPixelTolerance ||
                         r.max().y > shown.max().y + kPixelTolerance;
        See(engine, panel.seen, kOffScreen, off, &rect->object(), now, [&] {
            return fmt::format("the panel reaches off the {}x{} screen: ({:.0f}, {:.0f}) to "
                               "({:.0f}, {:.0f})",
                               screen.width, screen.height, r.min.x, r.min.y, r.max().x, r.max().y);
        });
        const platform::RectTransform* covered = nullptr;
        // The first covered counter is enough, as one bit stands for all of them; sliding from one
        // counter straight onto another gives no second line.
        for (const auto& h : counters_) {
            const platform::RectTransform* c = h.get();
            if (c && c->object().activeInHierarchy() &&
                Overlap(r, c->worldRect(), kPixelTolerance)) {
                covered = c;
                break;
            }
        }
        See(engine, panel.seen, kOverCounters, covered != nullptr, &rect->object(), now, [&] {
            return fmt::format("the panel covers the counter {}",
                               platform::ObjectPath(covered->object()));
        });
    }
}

template <class Describe>
void WorldChecker::See(platform::Engine& engine, std::uint8_t& seen, Seen bit, bool now,
                       const platform::SceneObject* object, double time, Describe&& describe) {
    // Only the change from clear to set reports. A condition that holds for 100 looks gives one
    // line, and the bit must clear before the next.
    const bool before = (seen & bit) != 0;
    if (now && !before) Report(engine, object, time, describe());
    seen = now ? static_cast<std::uint8_t>(seen | bit) : static_cast<std::uint8_t>(seen & ~bit);
}

void WorldChecker::Report(platform::Engine& engine, const platform::SceneObject* object,
                          double time, std::string_view what) {
    // Counted before the limit on kept lines, so the total goes on rising after lines_ is full.
    ++violations_;
    const std::string line =
        fmt::format("world check: {} at {:.1f} s: {}",
                    object ? platform::ObjectPath(*object) : "(scene)", time, what);
    if (lines_.size() < kMaxKeptLines) lines_.push_back(line);
    if (out_) {
        std::fprintf(out_, "%s\n", line.c_str());
        // Flushed line by line, so what was reported is already written out if the run ends
        // abruptly.
        std::fflush(out_);
    } else {
        engine.log().Info(line);
    }
}

} // namespace game
