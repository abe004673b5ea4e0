#pragma once
// ParaMoveScript: the parabolic flight that carries dropped pieces and money to
// where they are counted.

#include "game/pooling/Parabola.h"

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

#include <functional>

namespace platform {
class SceneObject;
}

namespace game {

class ParaFlight;

struct ParaMoveScript {
    // Flies `obj` from where it is to `target`'s current position over `time`
    // seconds of game time (quadratic ease-out), `width`, `height` and `depth`
    // being the peak world x, y and z offsets at mid-flight. The end is read anew
    // each step, so the flight follows a moving target. On arrival `onComplete`
    // runs, then `obj` is put on the end once more. Tweens already running on
    // `obj` are stopped first (a flight replaces the one before it). `rect`:
    // the start point is the world point under the target's screen position
    // (see the source); no flight of the game uses it.
    static void ParaMove(platform::Transform& obj, platform::Transform& target, float time,
                         std::function<void()> onComplete, float width, float height, float depth,
                         bool rect);
    // Gives `object` the state a flight keeps on it, unless it has it already:
    // done where the object is made, its first flight adds nothing to the scene.
    static ParaFlight& PrepareFlight(platform::SceneObject& object);
    // The same towards a fixed world point.
    static void ParaMove(platform::Transform& obj, platform::Vec3 point, float time,
                         std::function<void()> onComplete, float width, float height, float depth,
                         bool rect);

    static platform::Vec3 Parabola(platform::Vec3 start, platform::Vec3 end, float width,
                                   float height, float depth, float t) {
        return game::Parabola(start, end, width, height, depth, t);
    }
};

} // namespace game
