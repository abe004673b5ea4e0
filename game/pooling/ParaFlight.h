#pragma once
// ParaFlight: the state of one parabolic flight, kept on the flying object so a
// flight allocates nothing once the object has flown before (pooled pieces fly
// again and again). Started through ParaMoveScript::ParaMove.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

#include <functional>

namespace game {

class ParaFlight : public platform::Component {
public:
    // Moves the object to where the flight is at parameter t (0-1).
    void Apply(float t);
    // The tween ended: the caller's completion first, then the final position.
    void Complete();

    // --- The flight in progress.
    platform::Vec3 start{0.f};                      // world position at take-off
    platform::Handle<platform::SceneObject> target; // followed while it exists
    platform::Vec3 end{0.f};                        // fixed end, or the target's last position
    float width = 0.f;                              // peak offsets at mid-flight, world x, y, z
    float height = 0.f;
    float depth = 0.f;
    float t = 0.f; // last parameter applied
    std::function<void()> onComplete;
};

} // namespace game
