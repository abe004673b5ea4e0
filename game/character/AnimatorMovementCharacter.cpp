/*
 * Passes mouse and axis input to the character's transform and animator in fixed physics steps.
 * Awake fetches the input service that the later calls depend on; without it Start and FixedUpdate
 * do nothing, and without an animator only the turning still works.
 */
#include "game/character/AnimatorMovementCharacter.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace game {

namespace {
constexpr int kMoveX = platform::Animator::StringToHash("MoveX");
constexpr int kMoveZ = platform::Animator::StringToHash("MoveZ");
constexpr int kAttackState = platform::Animator::StringToHash("AttackState");
constexpr int kAttackNumber = platform::Animator::StringToHash("AttackNumber");
} // namespace

void AnimatorMovementCharacter::Awake() {
    input_ = engine().GetService<platform::Input>();
}

void AnimatorMovementCharacter::Start() {
    if (input_) input_->SetCursorLocked(true);
}

void AnimatorMovementCharacter::FixedUpdate() {
    if (!input_) return;
    const float step = engine().time().fixedDeltaTime;
    MouseLook(step);
    MovementCharacter(step);
    Attack();
}

void AnimatorMovementCharacter::MouseLook(float step) {
    const float mouseX = input_->GetAxis(platform::Input::kMouseX);
    [[maybe_unused]] const float mouseY = input_->GetAxis(platform::Input::kMouseY);
    // With the axis at 0.5, sensitivity 100 and a step of 0.02 s, the yaw grows by 1 degree.
    rotY += mouseX * mouseSensitivity * step;
    // The whole rotation is rebuilt from rotY, so a turn made elsewhere is lost at the next step
    // unless rotY is changed too.
    transform().SetEulerAngles(platform::Vec3(0.f, rotY, 0.f));
}

void AnimatorMovementCharacter::MovementCharacter(float step) {
    platform::Animator* animator = CharacterAnimator.get();
    if (!animator) return;
    animator->SetFloat(kMoveX, input_->GetAxis(platform::Input::kHorizontal), smoothSwitchAnimation,
                       step);
    animator->SetFloat(kMoveZ, input_->GetAxis(platform::Input::kVertical), smoothSwitchAnimation,
                       step);
}

void AnimatorMovementCharacter::Attack() {
    if (!input_->GetPointerButtonDown(platform::PointerButton::Primary)) return;
    // A frame can hold several physics steps, and the press reads as down in each of them;
    // remembering the frame stops one press from firing repeatedly.
    const std::uint64_t frame = engine().time().frameCount;
    if (frame == attackFrame_) return;
    attackFrame_ = frame;
    platform::Animator* animator = CharacterAnimator.get();
    if (!animator) return;
    const int pick = engine().random().Range(0, 2);
    animator->SetTrigger(kAttackState);
    animator->SetInteger(kAttackNumber, pick);
}

} // namespace game
