#pragma once
// AnimatorMovementCharacter: a stand-alone tester for a character animator,
// driven by mouse and keyboard. Not part of the game's play.
//
// At start it locks the pointer. Every physics step, in this order:
//   MouseLook          yaw rotY += axis "Mouse X" x mouseSensitivity x step; the
//                      object turns to that yaw (no pitch, no roll). "Mouse Y"
//                      is read and not used.
//   MovementCharacter  floats "MoveX" <- axis "Horizontal", "MoveZ" <- axis
//                      "Vertical", each damped over smoothSwitchAnimation seconds.
//   Attack             in the frame the primary button goes down: trigger
//                      "AttackState" and integer "AttackNumber" = 0 or 1 at random
//                      (once per press, however many steps the frame has).

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace platform {
class Input;
}

namespace game {

class AnimatorMovementCharacter : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Animator> CharacterAnimator;
    float smoothSwitchAnimation = 0.2f; // seconds to settle the move floats
    float mouseSensitivity = 100.f;     // degrees of yaw per unit of "Mouse X" per second
    float rotY = 0.f;                   // current yaw, degrees

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void MouseLook(float step);
    void MovementCharacter(float step);
    void Attack();

    platform::Input* input_ = nullptr;
    std::uint64_t attackFrame_ = 0; // the frame whose press was already handled
};

} // namespace game
