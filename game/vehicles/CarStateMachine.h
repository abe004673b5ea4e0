#pragma once
// CarStateMachine: a harvester car. The player stands by it for a second (its
// CarSettingTrigger), gets in, drives it with the same stick it walks with, and
// the car's harvesting animation strikes what is in reach; leaving puts the car
// back where it stood at scene start.
//
// Leaving puts the driver at the leave point; when something the driver
// collides with stands within leaveClearance of it, or it is off the
// navigation mesh (off the ground, inside a building), at the nearest point of
// the mesh instead.
//
//   parked   (first state)  -> moving  when the stick is pushed
//   moving   (CarMoveState) -> parked  when the stick is released
// The machine is ticked only through StateTick, once per physics step by the
// seated character, so a car nobody sits in never changes state.
//
// SetActiveClass(true), on entry: the animator runs (speed 1), the leave-car
// button shows, the wheels steer every frame, CarEnable. SetActiveClass(false), on leaving
// and once at Start: the entry trigger's 1 s cooldown starts, the machine goes
// back to parked (the body turns kinematic and stops), the car is put back at
// its start pose, the animator holds (speed 0, switched off), the button
// hides, the wheels follow the stick only when it moves (WheelRotator). A parked
// car has no per-frame work while the stick is still.
//
// Pointer: 0.2 s after the component becomes live (a bought car zone switches
// the car on) it asks the pointer manager for one icon of its kind; when it
// stops being live the icon is released. Harvesting is the CharacterAttackController
// on the animator's object: its damageType is the car's kind (PointerType), and the
// clip's hit moments call its Attack only while the animator runs.

#include "game/character/CharacterConfigurations.h"
#include "game/character/ICar.h"
#include "game/pointers/IPointerHolder.h"
#include "game/pointers/PointerLease.h"
#include "game/pointers/PointerType.h"
#include "game/vehicles/CarMoveState.h"

#include "platform/anim/Animator.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/AssetRef.h"
#include "statemachine/State.h"
#include "statemachine/StateMachine.h"

#include <memory>
#include <vector>

namespace platform {
class Collider;
}

namespace game {

class CarSettingTrigger;
class CharacterAttackController;
class WheelRotator;

class CarStateMachine : public ICar, public IPointerHolder {
public:
    // --- Designer fields (scene references).
    platform::Handle<platform::Animator> carAnimation; // harvesting clip; runs only while driven
    platform::Handle<platform::SceneObject> button;    // the leave-car button, shown while driven
    platform::AssetRef<CharacterConfigurations> characterConfigurations; // Speed, SpeedRotate
    platform::Handle<platform::Rigidbody> carRb;                         // kinematic while parked
    platform::Handle<platform::Joystick> joystick;                       // the on-screen stick
    platform::Handle<platform::SceneObject> cameraCenter;                // the car camera's target
    platform::Handle<platform::SceneObject> characterSitPosition;        // the driver's seat
    platform::Handle<platform::SceneObject> leavePosition; // where the driver gets out
    // Metres around the leave point that must be free of what the driver
    // collides with; a blocked point, or one off the ground, puts the driver on
    // the nearest point of the navigation mesh instead.
    float leaveClearance = 0.4f;

    // --- Run-time state.
    platform::Handle<CarSettingTrigger> carSettingTrigger; // registers itself when it wakes
    platform::Vec3 startPosition{0.f};                     // the pose recorded at Start
    platform::Quat startRotation{1.f, 0.f, 0.f, 0.f};

    // --- Operations (ICar; called by the seated character).
    void SetActiveClass(bool activeClass) override;
    void StateTick() override;
    // The points fall back to the car's own transform when not set.
    platform::Transform& CharacterSitPosition() override { return Point(characterSitPosition); }
    platform::Transform& CameraCenter() override { return Point(cameraCenter); }
    platform::Transform& LeavePosition() override { return Point(leavePosition); }
    platform::Vec3 LeaveSpot(const platform::SceneObject& driver) override;

    // The car is being driven (read by the tutorial).
    bool CarEnable() const { return carEnable_; }
    // The icon kind of what it harvests: wheat and stone by the attack
    // component's damageType, wood for every other kind or without one.
    game::PointerType PointerType() const;
    // Called by the entry trigger when it wakes.
    void InitializeSitState(CarSettingTrigger& trigger);

    // --- Read-outs (driver, tests).
    bool IsMoving() const;
    StateMachine::StateMachine* stateMachine() const { return stateMachine_.get(); }
    PointerIcon* arrowPointer() const { return arrowPointer_.icon(); }
    CharacterAttackController* attack() const;

    // --- Engine callbacks.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Transform& Point(const platform::Handle<platform::SceneObject>& point) const;
    platform::Routine AskForPointer();
    void SetWheelsSteering(bool steering);

    std::unique_ptr<StateMachine::State> parkedState_;
    std::unique_ptr<CarMoveState> moveState_;
    std::unique_ptr<StateMachine::StateMachine> stateMachine_;
    std::vector<platform::Handle<WheelRotator>> wheels_;          // found at Start, on the car
    std::vector<platform::Handle<platform::Collider>> leaveHits_; // LeaveSpot's query
    PointerLease arrowPointer_;
    platform::RoutineId pointerRoutine_{};
    bool carEnable_ = false;
};

} // namespace game
