#include "game/vehicles/CarStateMachine.h"

#include "game/character/CharacterAttackController.h"
#include "game/character/StickSteering.h"
#include "game/pointers/PointerManager.h"
#include "game/vehicles/CarMoveState.h"
#include "game/vehicles/CarSettingTrigger.h"
#include "game/vehicles/WheelRotator.h"

#include "framework/Bootstrap.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "statemachine/StateTransition.h"
#include "statemachine/conditions/FuncCondition.h"

namespace game {

namespace {
// After the car becomes live, the wait before it asks for its pointer.
constexpr float kPointerDelay = 0.2f;
} // namespace

platform::Transform&
CarStateMachine::Point(const platform::Handle<platform::SceneObject>& point) const {
    platform::SceneObject* o = point.get();
    return o ? o->transform() : transform();
}

// Has to run before Start for the first cooldown to reach the trigger: SetActiveClass(false) skips
// the cooldown when none is registered.
void CarStateMachine::InitializeSitState(CarSettingTrigger& trigger) {
    carSettingTrigger = trigger.handleAs<CarSettingTrigger>();
}

// Without an animator the car's own object is searched. The result can be null, which PointerType
// allows for.
CharacterAttackController* CarStateMachine::attack() const {
    // The clip's hit moments call Attack on the animator's object.
    const platform::Animator* animator = carAnimation.get();
    const platform::SceneObject& holder = animator ? animator->object() : object();
    return holder.GetComponent<CharacterAttackController>();
}

// The component is looked up on each call, so a changed damageType shows in the next answer. An
// icon already acquired was requested with the kind of that moment.
game::PointerType CarStateMachine::PointerType() const {
    const CharacterAttackController* harvester = attack();
    const Corvane::AttackType kind = harvester ? harvester->damageType : Corvane::AttackType::Wood;
    switch (kind) {
    case Corvane::AttackType::Wheat:
        return game::PointerType::CarPointer_Wheat;
    case Corvane::AttackType::Stone:
        return game::PointerType::CarPointer_Stone;
    default:
        return game::PointerType::CarPointer_Wood;
    }
}

void CarStateMachine::Start() {
    // The configuration is dereferenced below and CarMoveState keeps a reference to it, so it must
    // be set here and stay alive as long as that state.
    PLATFORM_ASSERT(characterConfigurations.get() != nullptr,
                    "CarStateMachine: characterConfigurations is not set");
    // Recorded before SetActiveClass(false) at the end of Start, which moves the car to this pose.
    // In the other order the car would jump to the default (0, 0, 0).
    startPosition = transform().position();
    startRotation = transform().rotation();

    std::vector<WheelRotator*> wheels;
    object().GetComponentsInChildren(wheels, true);
    for (WheelRotator* wheel : wheels)
        wheels_.push_back(wheel->handleAs<WheelRotator>());

    parkedState_ = std::make_unique<StateMachine::State>();
    moveState_ = std::make_unique<CarMoveState>(carRb, *characterConfigurations, joystick);
    // A missing joystick counts as released, so a moving car that loses its stick goes back to
    // parked on a later tick.
    auto stickPushed = [this] {
        const platform::Joystick* stick = joystick.get();
        return stick && !IsJoystickZero(stick->Direction());
    };
    using StateMachine::StateTransition;
    using StateMachine::Conditions::FuncCondition;
    parkedState_->AddTransition(std::make_shared<StateTransition>(
        *moveState_, std::make_shared<FuncCondition>(stickPushed)));
    // Uses the exact negation of the other condition, so for one stick reading only one of the two
    // transitions can apply and the car doesn't flip between states.
    moveState_->AddTransition(std::make_shared<StateTransition>(
        *parkedState_, std::make_shared<FuncCondition>([stickPushed] { return !stickPushed(); })));
    // The header declares the machine after both states, so it is destroyed before the states it
    // works on.
    stateMachine_ = std::make_unique<StateMachine::StateMachine>(*parkedState_);
    SetActiveClass(false);
}

// Activating leaves the machine parked and the body kinematic; the body turns dynamic only when a
// pushed stick enters CarMoveState.
void CarStateMachine::SetActiveClass(bool activeClass) {
    if (!activeClass) {
        if (CarSettingTrigger* trigger = carSettingTrigger.get()) trigger->Cooldown();
        // Left while the stick was pushed: the driving stops with the ride (the
        // body turns kinematic), or the car would roll on from its start pose.
        if (stateMachine_ && &stateMachine_->CurrentState() != parkedState_.get())
            stateMachine_->SetState(*parkedState_);
        // Needed even after the state change above: when the car is already parked, as at Start,
        // CarMoveState's exit doesn't run and nothing else makes the body kinematic.
        if (platform::Rigidbody* body = carRb.get()) body->isKinematic = true;
        // Comes after parking, so the driving velocity is already cleared when the car is put
        // back.
        transform().SetPositionAndRotation(startPosition, startRotation);
    }
    if (platform::Animator* animator = carAnimation.get()) {
        animator->speed = activeClass ? 1.f : 0.f;
        // A held animator off the animators' list costs nothing per frame.
        animator->SetEnabled(activeClass);
    }
    if (platform::SceneObject* leave = button.get(); leave && leave->activeSelf() != activeClass)
        leave->SetActive(activeClass);
    SetWheelsSteering(activeClass);
    carEnable_ = activeClass;
}

void CarStateMachine::SetWheelsSteering(bool steering) {
    for (const auto& handle : wheels_)
        if (WheelRotator* wheel = handle.get()) wheel->SetDriven(steering);
}

// The machine exists only from Start on; a tick before that does nothing.
void CarStateMachine::StateTick() {
    if (stateMachine_) stateMachine_->Tick();
}

platform::Vec3 CarStateMachine::LeaveSpot(const platform::SceneObject& driver) {
    const platform::Vec3 spot = LeavePosition().position();
    const platform::NavMeshService* nav = engine().GetService<platform::NavMeshService>();
    platform::Vec3 nearest;
    // No mesh (a scene without walkable ground): the leave point as it is.
    if (!nav || !nav->FindNearestPoint(spot, nearest)) return spot;
    // The mesh keeps agentRadius from walls and the ground's edge: a point
    // closer to it than that is still on the ground.
    const platform::Vec2 off(nearest.x - spot.x, nearest.z - spot.z);
    const float reach = nav->settings().agentRadius + 0.05f;
    bool free = glm::dot(off, off) <= reach * reach;
    if (const platform::PhysicsWorld* physics = engine().GetService<platform::PhysicsWorld>();
        free && physics) {
        physics->OverlapSphere(spot, leaveClearance, physics->layerMatrix().Row(driver.layer()),
                               leaveHits_);
        for (const auto& hit : leaveHits_) {
            const platform::Collider* c = hit.get();
            // The car's own parts and the driver's do not block it.
            if (!c || c->isTrigger || c->transform().IsChildOf(transform()) ||
                c->transform().IsChildOf(driver.transform()))
                continue;
            free = false;
            break;
        }
        leaveHits_.clear();
    }
    return free ? spot : platform::Vec3(nearest.x, spot.y, nearest.z);
}

// Compares addresses, as the machine works on the state objects owned here. Before Start the
// answer is false.
bool CarStateMachine::IsMoving() const {
    return stateMachine_ && &stateMachine_->CurrentState() == moveState_.get();
}

// Stopping an earlier wait first keeps at most one request pending.
void CarStateMachine::OnEnable() {
    StopRoutine(pointerRoutine_);
    pointerRoutine_ = StartRoutine(AskForPointer());
}

// The id is cleared once the wait is over, so OnDisable has no finished routine to stop. Without a
// bootstrap or pointer manager at that moment the car gets no icon, and it asks again only at the
// next OnEnable.
platform::Routine CarStateMachine::AskForPointer() {
    co_await platform::WaitSeconds{kPointerDelay};
    pointerRoutine_ = {};
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    PointerManager* pointers = bootstrap ? bootstrap->GetSystem<PointerManager>() : nullptr;
    if (pointers) arrowPointer_.Acquire(*pointers, object(), PointerType());
}

void CarStateMachine::OnDisable() {
    // Disabling alone does not stop routines: a car switched off within 0.2 s
    // must not ask for a pointer afterwards.
    StopRoutine(pointerRoutine_);
    pointerRoutine_ = {};
    arrowPointer_.Release();
}

// OnDisable may already have released the lease, so Release has to accept an empty one.
void CarStateMachine::OnDestroy() {
    arrowPointer_.Release();
}

} // namespace game
