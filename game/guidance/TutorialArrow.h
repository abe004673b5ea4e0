#pragma once
// TutorialArrow: the one guiding arrow of a scene. It hovers beside its anchor
// (the player), turned towards a target; when the anchor comes within
// `indificationDistance` of the target, the arrow flies onto the target and
// plays its pointing animation (the animator's bool "Play"); moving away makes
// it hover again.
//
// With A the anchor's position, F the model's current forward direction and P
// the target point (Position()):
//   hover point H = (A.x, 0, A.z) + (0, upSetting, 0) + F * forwardSetting
//   heading L     = the rotation looking along (P.x - A.x, 0, P.z - A.z), up the world's up
//
// States: hidden (scaled to zero, no target), shown and hovering, resting on the
// target. Within `gatherDistance` of the target (the player gathers it or stands
// on it) the model shrinks away, so it is never drawn over the player; it grows
// back once the anchor is farther again. SetTarget shows it (stopping a hide in progress, so the
// new target survives); DisableArrow hides it: the model shrinks to nothing over 0.3 s and 0.5 s
// later the fixed target is forgotten again. A fixed target at exactly (0, 0, 0) counts as none:
// the arrow comes up beside the anchor but then neither follows nor turns.
//
// With `targetMark` set, the mark (an empty object) is kept on the target point
// while there is one, and the arrow holds an edge-of-screen pointer of type
// GuideTarget on it from the scene's PointerManager: when the target lies off
// the screen or under a HUD panel, the pointer shows the way to it. The pointer
// is let go with the target.
//
// Idle costs nothing: with no target the component sleeps; SetTarget and
// SetTargetAtNextFrame wake it.

#include "game/pointers/IPointerHolder.h"
#include "game/pointers/PointerLease.h"

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Animator;
class Engine;
class TweenService;
} // namespace platform

namespace game {

class TutorialArrow : public platform::Component, public IPointerHolder {
public:
    // --- Designer fields.
    float forwardSetting = 0.f; // metres ahead of the anchor along the model's forward
    float upSetting = 0.f;      // hover height, metres above height 0 (not above the anchor)
    platform::Handle<platform::SceneObject> car;   // the anchor: hovered around, measured from
    platform::Handle<platform::SceneObject> arrow; // the model that is moved, turned and scaled
    float indificationDistance = 0.f; // metres from the anchor under which it sits on the target
    float gatherDistance = 0.f;       // metres from the anchor under which it is hidden; 0: never
    // Kept on the target point; the target's edge pointer points at it. Optional.
    platform::Handle<platform::SceneObject> targetMark;

    // --- Run-time state.
    // A target to take on at the next frame; cleared when taken.
    platform::Handle<platform::SceneObject> SetTargetMoment;
    platform::Vec3 targetPosition{0.f};             // fixed target point; (0, 0, 0): none
    platform::Handle<platform::SceneObject> target; // followed; wins over targetPosition
    platform::Handle<platform::Animator> animator;  // the model's, taken when the arrow wakes
    bool isInIndification = false;                  // the arrow sits on the target

    // The arrow in use: the one that woke last; nullptr when none is left.
    static TutorialArrow* Instance(platform::Engine& engine);

    // --- Operations.
    // Follows `target` (an empty one: shows the arrow with no object to follow).
    void SetTarget(platform::Handle<platform::SceneObject> follow);
    // Points at a fixed world point (a followed object that is still set keeps precedence).
    void SetTarget(platform::Vec3 point);
    // SetTargetMoment, taken at the next frame.
    void SetTargetAtNextFrame(platform::Handle<platform::SceneObject> follow);
    // Brings the model up beside the anchor (scale 1 over 0.3 s), at H facing L at once.
    void ShowArrow();
    // Hides the model and forgets the target.
    void DisableArrow();
    // The two per-frame behaviours.
    void RotateToObject();
    void ToIndification();

    // --- Read-outs.
    // Shown since the last SetTarget, not hidden since.
    bool shown() const { return shown_; }
    // Shrunk away while the anchor is within `gatherDistance` of the target.
    bool hiddenNear() const { return hiddenNear_; }
    // Whether there is a target point: a followed object, or a fixed point other
    // than (0, 0, 0); `point` gets it.
    bool HasTarget(platform::Vec3& point) const;

    // --- Engine callbacks.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Vec3 Position() const; // the followed object's position, else targetPosition
    platform::Vec3 AnchorPosition() const;
    platform::Vec3 HoverPoint(const platform::Transform& model) const;
    platform::Quat Heading(platform::Vec3 point) const;
    // Sets the pointing animation's "Play" (kept in play_ until the animator can take it).
    void SetPlay(bool play);
    void ApplyPlay();
    // Sits on `point` at once when the anchor is near it.
    void SitIfNear(platform::Vec3 point);
    // Scales the model to `scale` over `seconds`, stopping its running tweens first.
    void ScaleModel(float scale, float seconds);
    platform::Routine Hide();
    // Keeps the mark on `point` and holds the pointer on it (asked once a target).
    void MarkTarget(platform::Vec3 point);
    void LetGoOfTarget();

    platform::TweenService* tweens_ = nullptr;
    bool shown_ = false;
    bool play_ = false; // the pointing animation wanted
    bool hiddenNear_ = false;
    PointerLease pointer_;      // on targetMark while there is a target
    bool pointerAsked_ = false; // for the current target, so a failed ask is not repeated
};

} // namespace game
