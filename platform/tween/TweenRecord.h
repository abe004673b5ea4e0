#pragma once
// The pooled state of one tween. Internal to the tween service: programs use
// Tween handles (Tween.h).

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Component;
class SceneObject;

namespace detail {

enum class TweenKind : std::uint8_t {
    Position,      // world position of a transform
    LocalPosition, // local position of a transform
    LocalScale,    // local scale of a transform
    Rotation,      // world rotation of a transform, to a rotation
    LookAt,        // world rotation of a transform, to face a point
    LocalRotateBy, // local Euler angles of a transform, by an amount (may pass 360)
    ShakeScale,    // local scale of a transform, shaken about its start value
    Jump,          // world position of a transform, in hops
    Alpha,         // colour alpha of an image or text label
    Fill,          // fill amount of an image
    Float,         // a float given to a setter
    Delay,         // nothing: waits, then completes (delayed calls, sequence intervals)
    Sequence,      // runs its elements, group after group
};

enum class TweenState : std::uint8_t {
    Free,     // in the pool's free list
    Running,  // waiting out its delay or playing
    Finished, // completed; freed at the end of the pass
    Stopped,  // stopped without completing; freed at the end of the pass
};

inline constexpr std::uint32_t kNoTween = 0xffffffffu;

struct TweenRecord {
    std::uint32_t generation = 1; // bumped when freed, so old handles read expired
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Delay;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool started = false;    // start values captured
    bool inSequence = false; // advanced by its sequence, not by the service

    int loops = 1; // plays in all; -1 for ever
    int loopsDone = 0;
    float duration = 0.f; // seconds of one play
    float delay = 0.f;    // seconds left before it starts
    float elapsed = 0.f;  // seconds into the current play
    std::uint64_t bornFrame = 0;

    // What it animates and what it is bound to. A handle that was set and now
    // reads empty means the target is gone: the tween stops silently.
    Handle<SceneObject> object;  // the target transform's object, or the target component's
    Handle<Component> component; // an image or text target
    Handle<SceneObject> link;    // BindTo

    Vec4 given{0.f}; // the end value (or amount, or point) as the program gave it
    Vec4 start{0.f};
    Vec4 end{0.f};
    Quat startRotation{1.f, 0.f, 0.f, 0.f};
    Quat endRotation{1.f, 0.f, 0.f, 0.f};

    // Shake: the current segment runs from `fromOffset` to `toOffset`.
    float strength = 0.f;
    float randomness = 0.f; // degrees
    int vibrato = 0;        // moves per second
    bool fadeOut = false;
    int segments = 0;
    int segment = 0;
    Vec3 fromOffset{0.f};
    Vec3 toOffset{0.f};
    Vec3 direction{0.f};
    // Jump.
    float height = 0.f;
    int jumps = 1;

    std::function<void(float)> setter;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Sequence: element indices in order; a group is a run of elements that play
    // together (an append starts a group, a join adds to the last one).
    std::vector<std::uint32_t> children;
    std::vector<std::uint32_t> groupEnds; // one past the last element of each group
    std::uint32_t group = 0;              // the group playing now
};

} // namespace detail
} // namespace platform
