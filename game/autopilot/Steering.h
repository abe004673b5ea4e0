#pragma once
// Steering: holds the player's joystick along a path of the navigation mesh
// towards a goal, the way a player steers around buildings. The path is asked
// for again when the goal moves or every few game seconds; when the player
// makes no headway with the stick held, it steps aside for a moment.

#include "platform/core/Math.h"

#include <vector>

namespace platform {
class Input;
class NavMeshService;
} // namespace platform

namespace game {

class AutopilotSettings;

class Steering {
public:
    void Open(platform::Input* input, const platform::NavMeshService* nav,
              const AutopilotSettings* settings);

    // Steers from `from` towards `goal`; true (and the stick released) once
    // within `radius` of it on the ground plane.
    bool Towards(platform::Vec3 from, platform::Vec3 goal, float radius, double time);
    // Releases the stick.
    void Stop();

private:
    void Hold(platform::Vec2 direction);
    void Repath(platform::Vec3 from, platform::Vec3 goal, double time);

    platform::Input* input_ = nullptr;
    const platform::NavMeshService* nav_ = nullptr;
    const AutopilotSettings* settings_ = nullptr;
    std::vector<platform::Vec3> corners_; // reused: no allocation once it has grown
    std::size_t next_ = 0;
    platform::Vec3 pathGoal_{1e9f};
    double pathTime_ = -1e9;
    // Headway: where the player stood when last measured, and when.
    platform::Vec3 lastSpot_{1e9f};
    double lastSpotTime_ = 0.0;
    double sidestepUntil_ = -1.0;
    float sidestepSign_ = 1.f;
};

} // namespace game
