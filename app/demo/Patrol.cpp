/*
 * Steers the agent by giving it one destination at a time, and picks the next only once it reports
 * arrival.
 */
#include "app/demo/Patrol.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"

namespace app::demo {

void Patrol::Start() {
    agent_ = object().GetComponent<platform::NavAgent>();
    if (!agent_) {
        engine().log().Error("Patrol on \"{}\": the object has no NavAgent", object().Path());
        return;
    }
    SendToCurrent();
}

void Patrol::Update() {
    if (!agent_ || waypoints.empty() || !agent_->hasArrived()) return;
    // With 3 waypoints the index runs 0, 1, 2, 0; the return to 0 is what counts as a lap.
    current_ = (current_ + 1) % waypoints.size();
    if (current_ == 0) ++laps_;
    SendToCurrent();
}

void Patrol::SendToCurrent() {
    if (waypoints.empty()) return;
    if (platform::SceneObject* target = waypoints[current_].get())
        agent_->SetDestination(target->transform().position());
}

} // namespace app::demo
