#pragma once
// Tween: a handle to one running tween of the TweenService (TweenService.h).
//
// A tween animates one value from what it finds when it starts (after its start
// delay, at the first tween phase of a later frame than the one it was made in)
// to an end value over a duration. Options are set right after making it:
//
//     tweens.LocalScale(transform(), Vec3(0.f), 0.2f)
//         .SetEase(Ease::CubicIn)
//         .OnComplete([this] { scene().Destroy(object()); });
//
// On its last frame a tween sets its end value exactly, calls its update
// callback, then its completion callback. Stop() ends it where it is, without
// completing it. A handle reads inactive once its tween completed or stopped;
// stopping through an inactive handle does nothing, setting an option through
// one is a program error. Handles must not outlive the service.

#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"

#include <cstdint>
#include <functional>

namespace platform {

class SceneObject;
class TweenService;

namespace detail {
struct TweenRecord;
}

class Tween {
public:
    Tween() = default;

    // Waiting out its delay or playing.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Ends it now, without setting its end value and without its completion callback.
    void Stop();

    // --- Options (easing and callbacks may change while it plays; the others
    // must be set before it starts).
    Tween& SetEase(Ease ease);
    // Seconds to wait before starting (in the tween's own time: scaled or unscaled).
    Tween& SetDelay(float seconds);
    // Plays `count` times in all (-1: for ever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled time: the game's time scale does not slow or pause it.
    Tween& SetUnscaled(bool unscaled = true);
    // Called every frame it advances, after the value is set.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once when it completes, after its end value is set.
    Tween& OnComplete(std::function<void()> callback);
    // Binds it to an object: it stops with TweenService::StopTweens(object), and
    // stops silently when the object is destroyed. Tweens of transforms, images
    // and labels are bound to their own object already.
    Tween& BindTo(SceneObject& object);

protected:
    friend class TweenService;
    friend class Sequence;
    Tween(TweenService* service, std::uint32_t index, std::uint32_t generation)
        : service_(service), index_(index), generation_(generation) {}
    // The record, or nullptr when the handle is empty or expired.
    detail::TweenRecord* Record() const;
    detail::TweenRecord& Checked(const char* what) const;

    TweenService* service_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A sequence: elements that play one after another. Append starts a new group,
// Join adds to the last group (it plays with what it joins); a group ends when
// all its elements ended. The sequence completes after its last element
// completed. Elements must be tweens that have not started; they then belong to
// the sequence (each keeps its own easing, callbacks and scaled or unscaled time;
// a sequence set unscaled runs every element unscaled). An element that is
// stopped, or whose target is destroyed, ends there and the sequence goes on.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(Tween element);
    Sequence& Join(Tween element);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class TweenService;
    using Tween::Tween;
    void Add(Tween element, bool newGroup);
};

} // namespace platform
