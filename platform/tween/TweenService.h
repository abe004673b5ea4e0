#pragma once
// TweenService: makes and advances tweens, at the tweens slot of the frame (after
// animators, before late-frame callbacks). Add it to the engine once:
//
//     auto& tweens = engine.AddService<platform::TweenService>(engine);
//
// Components reach it with engine().GetService<TweenService>() and keep the pointer.
//
// Tweens advance in the order they were made. A tween made during a frame first
// advances in the next frame, so its first step covers time that passed after it
// was made. Time left over when a tween, a loop or a delay ends within a frame
// carries into the next loop, or the next group of a sequence.
//
// Records come from a pool that grows while the game warms up and is then
// reused: advancing running tweens allocates nothing. Callbacks are set up when a
// tween is made; making a tween whose callbacks capture more than a few pointers
// allocates then, not per frame.
//
// Tweens run whether or not their object is active. A tween whose target object
// or component, or bound object, is destroyed stops silently. Unloading the scene
// stops every tween.

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;
class Engine;
class Graphic;
class Image;
class SceneObject;
class Transform;

class TweenService final : public EngineService {
public:
    explicit TweenService(Engine& engine, std::size_t initialCapacity = 256);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // --- Transforms. Durations in seconds; 0 sets the end value at the first step.
    Tween Move(Transform& target, Vec3 worldEnd, float duration);
    Tween LocalMove(Transform& target, Vec3 localEnd, float duration);
    Tween LocalScale(Transform& target, Vec3 end, float duration);
    // World rotation to `end`, the shorter way round.
    Tween Rotate(Transform& target, Quat end, float duration);
    // World rotation until its forward points at `worldPoint` (read when it starts).
    Tween LookAt(Transform& target, Vec3 worldPoint, float duration);
    // Local rotation by Euler angles in degrees added to the start angles, so
    // (0, 360, 0) is one full turn. With incremental loops each play turns further.
    Tween LocalRotateBy(Transform& target, Vec3 degrees, float duration);
    // Shakes the local scale about its start value and ends exactly on it.
    //   strength   largest change of each scale axis at the start of the shake
    //   vibrato    moves per second (a shake makes at least two)
    //   randomness degrees 0-180 by which each move may turn from straight back;
    //              0 shakes to and fro along one line
    //   fadeOut    moves shrink linearly to nothing over the shake
    // Directions come from engine.random(), so a seeded run shakes the same way.
    Tween ShakeScale(Transform& target, float duration, float strength, int vibrato,
                     float randomness, bool fadeOut);
    // Moves the world position to `worldEnd` in `jumps` hops of `height` units
    // above the straight line; the easing applies to the way along.
    Tween Jump(Transform& target, Vec3 worldEnd, float height, int jumps, float duration);

    // --- Interface objects.
    // The colour's alpha of an image or text label.
    Tween Fade(Graphic& target, float alpha, float duration);
    // An image's fill amount (kept in 0-1 by the image).
    Tween Fill(Image& target, float amount, float duration);

    // --- Values and calls.
    // `from` to `to`, each value handed to `setter` (bind it when the setter
    // reaches into an object).
    Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    // Calls `action` after `seconds` (scaled time unless SetUnscaled).
    Tween DelayedCall(float seconds, std::function<void()> action);
    Sequence NewSequence();

    // --- Stopping (none of these completes a tween). Each returns how many stopped.
    // Every tween bound to `object`: those of its transform, its images and labels,
    // and those bound to it with BindTo.
    int StopTweens(const SceneObject& object);
    // Every tween animating this transform / this image or label.
    int StopTweensOf(const Transform& target);
    int StopTweensOf(const Component& target);
    void StopEverything();

    // --- Pool.
    std::size_t activeCount() const; // tweens waiting or playing, sequence elements included
    std::size_t capacity() const { return chunks_.size() * kChunkSize; }
    // Grows the pool to at least `count` records now (to keep warm-up out of play).
    void Reserve(std::size_t count);

    // --- Engine slots.
    void AdvanceTweens(Engine& engine) override;
    void SceneUnloading(Engine& engine, Scene& scene) override;

private:
    friend class Tween;
    friend class Sequence;
    using Record = detail::TweenRecord;
    using Kind = detail::TweenKind;
    using State = detail::TweenState;

    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    struct Chunk {
        Record records[kChunkSize];
    };

    Record& At(std::uint32_t index) const {
        return chunks_[index >> kChunkBits]->records[index & (kChunkSize - 1)];
    }
    Tween Make(Kind kind, float duration);
    Tween MakeOnTransform(Kind kind, Transform& target, float duration);
    // The same, with the tween's end value, point or angles in `given`.
    Tween MakeOnTransform(Kind kind, Transform& target, Vec3 given, float duration);
    // A tween of an image's or text label's value, with its end value in `given`.
    Tween MakeOnComponent(Kind kind, Component& target, float given, float duration);
    void Free(std::uint32_t index);
    void Grow();

    // Advances a tween by its share of the frame (dt for each clock). Returns the
    // fraction of that share left over when it ended, or a negative number while
    // it still runs.
    float Step(std::uint32_t index, float dtScaled, float dtUnscaled);
    float StepSequence(std::uint32_t index, float dtScaled, float dtUnscaled);
    void Begin(Record& r);
    void Apply(Record& r, float eased);
    void ApplyEnd(Record& r);
    void NextLoop(Record& r);
    Vec3 NextShakeOffset(Record& r, int segment);
    bool TargetGone(const Record& r) const;
    template <class Match> int StopMatching(Match&& match);
    // Stops a tween and, for a sequence, its elements.
    void StopTree(Record& r);

    Engine& engine_;
    // Stable addresses: records never move, so callbacks may make tweens while a
    // record is in use.
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;   // free record indices
    std::vector<std::uint32_t> active_; // top-level tweens in the order they were made
    std::size_t inUse_ = 0;
    bool advancing_ = false; // inside AdvanceTweens: records are freed at the end of the pass
};

} // namespace platform
