/*
 * Moves, turns and scales the arrow model between hidden, hovering and resting on its target. The
 * SetTarget overloads store the target, wake the component and place the model at once through
 * ShowArrow and SitIfNear. From then on Update measures the anchor's distance and hands over to
 * ToIndification or RotateToObject, with isInIndification remembering which state holds.
 * DisableArrow clears the target, and an Update that finds none puts the component to sleep.
 * ScaleModel stops the model's running tweens, so a flight has to be started after it.
 */
#include "game/guidance/TutorialArrow.h"

#include "framework/InstanceRegistry.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kPlay = platform::Animator::StringToHash("Play");
constexpr float kShowSeconds = 0.3f;      // the model grows to full size
constexpr float kHideSeconds = 0.3f;      // the model shrinks to nothing
constexpr float kForgetSeconds = 0.5f;    // after the hide began, the fixed point is forgotten
constexpr float kFlightSeconds = 0.5f;    // the flight onto a near target
constexpr float kFollowRate = 6.f;        // per second: share of the way to H and L taken
// Compared with a squared length, so it stands for a distance of 0.00001 from the origin.
constexpr float kNoPointSquared = 1e-10f; // a fixed point this close to the origin is none
} // namespace

TutorialArrow* TutorialArrow::Instance(platform::Engine& engine) {
    return Corvane::InstanceRegistry::Of(engine).Get<TutorialArrow>();
}

void TutorialArrow::Awake() {
    Corvane::InstanceRegistry::Of(engine()).Set(this);
    tweens_ = engine().GetService<platform::TweenService>();
    if (platform::SceneObject* model = arrow.get())
        animator = platform::MakeHandle(model->GetComponent<platform::Animator>());
    // Starts the arrow hidden. A target or targetPosition set earlier is dropped here, while a
    // SetTargetMoment stays and is taken by Update.
    DisableArrow();
}

bool TutorialArrow::HasTarget(platform::Vec3& point) const {
    if (const platform::SceneObject* followed = target.get()) {
        point = followed->transform().position();
        return true;
    }
    if (glm::dot(targetPosition, targetPosition) < kNoPointSquared) return false;
    point = targetPosition;
    return true;
}

platform::Vec3 TutorialArrow::Position() const {
    const platform::SceneObject* followed = target.get();
    return followed ? followed->transform().position() : targetPosition;
}

platform::Vec3 TutorialArrow::AnchorPosition() const {
    const platform::SceneObject* anchor = car.get();
    return anchor ? anchor->transform().position() : platform::Vec3(0.f);
}

platform::Vec3 TutorialArrow::HoverPoint(const platform::Transform& model) const {
    const platform::Vec3 a = AnchorPosition();
    return platform::Vec3(a.x, upSetting, a.z) + model.forward() * forwardSetting;
}

platform::Quat TutorialArrow::Heading(platform::Vec3 point) const {
    const platform::Vec3 a = AnchorPosition();
    return platform::math::LookRotation(platform::Vec3(point.x - a.x, 0.f, point.z - a.z));
}

void TutorialArrow::SetPlay(bool play) {
    play_ = play;
    ApplyPlay();
}

void TutorialArrow::ApplyPlay() {
    // An animator that has not woken yet has no controller and so no "Play": the
    // value waits for Start, which runs after every object of the load woke.
    platform::Animator* a = animator.get();
    if (a && a->hasController()) a->SetBool(kPlay, play_);
}

void TutorialArrow::Start() {
    ApplyPlay();
}

void TutorialArrow::ScaleModel(float scale, float seconds) {
    platform::SceneObject* model = arrow.get();
    if (!model) return;
    if (!tweens_) {
        model->transform().SetLocalScale(platform::Vec3(scale));
        return;
    }
    // A shrink still running would otherwise pull the scale against the new tween.
    tweens_->StopTweens(*model);
    tweens_->LocalScale(model->transform(), platform::Vec3(scale), seconds);
}

void TutorialArrow::ShowArrow() {
    ScaleModel(1.f, kShowSeconds);
    // Cleared even if the anchor is near: the next Update then sees a change and shrinks the model
    // again.
    hiddenNear_ = false;
    StopAllRoutines(); // a hide in progress would forget the new target
    shown_ = true;
    platform::SceneObject* model = arrow.get();
    if (!model) return;
    platform::Transform& t = model->transform();
    // HoverPoint uses the model's forward from before the turn on the next line; RotateToObject
    // closes the gap over later frames.
    t.SetPosition(HoverPoint(t));
    t.SetRotation(Heading(Position()));
}

void TutorialArrow::SitIfNear(platform::Vec3 point) {
    // A far target leaves isInIndification as it was; if the arrow still sat on an earlier target,
    // RotateToObject ends that at the next Update. A near one sets it here, so ToIndification
    // returns early and no flight starts.
    if (glm::distance(AnchorPosition(), point) >= indificationDistance) return;
    SetPlay(true);
    isInIndification = true;
    if (platform::SceneObject* model = arrow.get()) model->transform().SetPosition(point);
}

void TutorialArrow::SetTarget(platform::Handle<platform::SceneObject> follow) {
    target = std::move(follow);
    pointerAsked_ = false;
    SetSleeping(false);
    ShowArrow();
    if (const platform::SceneObject* followed = target.get())
        SitIfNear(followed->transform().position());
}

void TutorialArrow::SetTarget(platform::Vec3 point) {
    targetPosition = point;
    pointerAsked_ = false;
    SetSleeping(false);
    ShowArrow();
    SitIfNear(point);
}

void TutorialArrow::SetTargetAtNextFrame(platform::Handle<platform::SceneObject> follow) {
    SetTargetMoment = std::move(follow);
    SetSleeping(false);
}

void TutorialArrow::DisableArrow() {
    isInIndification = false;
    // Ends an earlier hide first, so that no two run at once.
    StopAllRoutines();
    if (object().activeInHierarchy())
        StartRoutine(Hide());
    else
        ScaleModel(0.f, 0.f); // no routine can run here; hidden at once
    SetPlay(false);
    target = {};
    targetPosition = platform::Vec3(0.f);
    shown_ = false;
    hiddenNear_ = false;
    LetGoOfTarget();
}

void TutorialArrow::MarkTarget(platform::Vec3 point) {
    platform::SceneObject* mark = targetMark.get();
    if (!mark) return;
    mark->transform().SetPosition(point);
    // The mark moves on every call, but the pointer is asked for once per target; the SetTarget
    // overloads and LetGoOfTarget clear the flag.
    if (pointerAsked_) return;
    pointerAsked_ = true;
    if (PointerManager* pointers = PointerManager::Instance(engine()))
        pointer_.Acquire(*pointers, *mark, PointerType::GuideTarget);
}

void TutorialArrow::LetGoOfTarget() {
    pointer_.Release();
    pointerAsked_ = false;
}

platform::Routine TutorialArrow::Hide() {
    ScaleModel(0.f, kHideSeconds);
    co_await platform::WaitSeconds{kForgetSeconds};
    // Reached only if no target was set during the wait, because ShowArrow stops this routine and
    // so keeps a newer point.
    targetPosition = platform::Vec3(0.f);
}

void TutorialArrow::Update() {
    if (SetTargetMoment) {
        platform::Handle<platform::SceneObject> next = std::move(SetTargetMoment);
        // Emptied before SetTarget so that the request is taken once; the rest of this Update
        // already works with the new target.
        SetTargetMoment = {};
        SetTarget(std::move(next));
    }
    platform::Vec3 point;
    if (!HasTarget(point)) {
        LetGoOfTarget();
        SetSleeping(true); // woken by the next SetTarget
        return;
    }
    MarkTarget(point);
    const float distance = glm::distance(AnchorPosition(), point);
    // Acts only when the anchor crosses the limit, since scaling on every frame would restart the
    // tween each time. With gatherDistance at 2, going from 2.5 to 1.9 starts one shrink, and
    // staying at 1.9 starts nothing more.
    if (const bool near = distance < gatherDistance; near != hiddenNear_) {
        hiddenNear_ = near;
        ScaleModel(near ? 0.f : 1.f, near ? kHideSeconds : kShowSeconds);
    }
    if (distance < indificationDistance)
        ToIndification();
    else
        RotateToObject();
}

void TutorialArrow::ToIndification() {
    // The flight starts once, towards the point as it is at that moment.
    if (isInIndification) return;
    SetPlay(true);
    isInIndification = true;
    platform::SceneObject* model = arrow.get();
    if (!model) return;
    if (tweens_)
        tweens_->Move(model->transform(), Position(), kFlightSeconds);
    else
        model->transform().SetPosition(Position());
}

void TutorialArrow::RotateToObject() {
    if (isInIndification) {
        isInIndification = false;
        SetPlay(false);
    }
    platform::SceneObject* model = arrow.get();
    if (!model) return;
    platform::Transform& t = model->transform();
    // A frame of 0.02 s covers 6 * 0.02 = 0.12 of the remaining way. Frames longer than a sixth of
    // a second would overshoot, so the share stops at 1.
    const float share = std::clamp(kFollowRate * engine().time().deltaTime, 0.f, 1.f);
    const platform::Vec3 from = t.position();
    t.SetPosition(from + (HoverPoint(t) - from) * share);
    t.SetRotation(glm::slerp(t.rotation(), Heading(Position()), share));
}

} // namespace game
