/*
 * Moves its object straight towards the current waypoint each frame, without navigation, and
 * advances the index on arrival.
 */
#include "app/demo/WaypointWalker.h"

#include "platform/core/Engine.h"

namespace app::demo {

void WaypointWalker::Update() {
    if (waypoints.empty() || speed <= 0.f) return;
    platform::SceneObject* target = waypoints[current_ % waypoints.size()].get();
    if (!target) return; // a waypoint that was removed: stand still
    platform::Transform& t = transform();
    const platform::Vec3 goal = target->transform().position();
    const platform::Vec3 here = t.position();
    platform::Vec3 flat = goal - here;
    // Height is dropped so the object turns without tilting; a goal straight above or below leaves
    // no direction, and the old rotation stays.
    flat.y = 0.f;
    if (glm::length(flat) > platform::math::kNormalizeEpsilon)
        t.SetRotation(platform::math::LookRotation(flat));
    t.SetPosition(platform::math::MoveTowards(here, goal, speed * engine().time().Delta()));
    if (glm::distance(t.position(), goal) <= arriveDistance) {
        current_ = (current_ + 1) % waypoints.size();
        if (current_ == 0) ++laps_;
    }
}

} // namespace app::demo
