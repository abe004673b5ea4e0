/*
 * Turns a goal into a stick direction, one decision per call of Towards. Short of the goal, a call
 * renews the path if needed, moves on to the next corner, checks for headway and then sets the
 * stick. Open must come first, since Towards reads the settings without a null check.
 */
#include "game/autopilot/Steering.h"

#include "game/autopilot/AutopilotSettings.h"

#include "platform/input/Input.h"
#include "platform/nav/NavMeshService.h"

namespace game {

namespace {
float Flat(platform::Vec3 a, platform::Vec3 b) {
    return glm::length(platform::Vec2(a.x - b.x, a.z - b.z));
}
} // namespace

void Steering::Open(platform::Input* input, const platform::NavMeshService* nav,
                    const AutopilotSettings* settings) {
    input_ = input;
    nav_ = nav;
    settings_ = settings;
    corners_.reserve(256);
}

void Steering::Stop() {
    Hold({0.f, 0.f});
}

void Steering::Hold(platform::Vec2 direction) {
    if (input_) input_->SetJoystick(direction);
}

void Steering::Repath(platform::Vec3 from, platform::Vec3 goal, double time) {
    pathGoal_ = goal;
    pathTime_ = time;
    // Corner 0 is where the player already stands, so steering starts at corner 1; both outcomes
    // below leave at least two corners, which keeps that index valid.
    next_ = 1;
    if (!nav_ || !nav_->CalculatePath(from, goal, corners_) || corners_.size() < 2) {
        corners_.clear(); // off the mesh: straight on
        corners_.push_back(from);
        corners_.push_back(goal);
    }
    // The path ends at the mesh point nearest the goal; the goal itself (a
    // resource, a car) may stand just beside the mesh.
    corners_.back() = goal;
}

bool Steering::Towards(platform::Vec3 from, platform::Vec3 goal, float radius, double time) {
    if (Flat(from, goal) < radius) {
        Stop();
        // Time spent standing at the goal must not count as being blocked when the next walk
        // begins.
        lastSpotTime_ = time;
        return true;
    }
    // The extreme starting values of pathGoal_ and pathTime_ make the first walk build a path, so
    // corners_ is filled before it is indexed below.
    if (Flat(goal, pathGoal_) > settings_->cornerRadius ||
        time - pathTime_ >= settings_->repathSeconds)
        Repath(from, goal, time);
    while (next_ + 1 < corners_.size() && Flat(from, corners_[next_]) < settings_->cornerRadius)
        ++next_;
    const platform::Vec3 corner = corners_[next_];
    platform::Vec2 direction(corner.x - from.x, corner.z - from.z);
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : platform::Vec2(0.f);

    // No headway: step aside, alternating sides.
    if (Flat(from, lastSpot_) > settings_->cornerRadius) {
        lastSpot_ = from;
        lastSpotTime_ = time;
    } else if (time - lastSpotTime_ > settings_->blockedSeconds && time >= sidestepUntil_) {
        sidestepUntil_ = time + settings_->sidestepSeconds;
        sidestepSign_ = -sidestepSign_;
        lastSpotTime_ = time;
    }
    // With direction (0, 1) and sign -1 this gives (1, 0.3) before scaling: mostly sideways, still
    // a little forward.
    if (time < sidestepUntil_)
        direction = glm::normalize(platform::Vec2(-direction.y, direction.x) * sidestepSign_ +
                                   direction * 0.3f);
    Hold(direction);
    return false;
}

} // namespace game
