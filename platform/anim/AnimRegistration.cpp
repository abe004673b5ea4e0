/*
 * Ties the field names used in scene and asset files to the members of the animator component, its
 * controller asset and the records inside that asset. The small records are registered before the
 * ones that contain them, up to the controller. The limits are given with the field registrations,
 * so code that assigns a speed directly does not pass through them.
 */
#include "platform/anim/AnimRegistration.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

namespace {
// An animator crosses every loop of its clip that a frame covers, to fire its
// events: a clip shorter than this, or played faster, would loop without end.
constexpr double kMinStateLength = 0.01; // seconds
// Applies to the state's speed and the animator's speed separately, and Animator::Advance
// multiplies them. At the limits the rate is 10,000, so a frame of 1/60 s crosses about 16,667
// loops of a 0.01 s clip.
constexpr double kMaxSpeed = 100.0;      // times the clip's own speed
} // namespace

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.AddRecord<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
    registry.AddRecord<AnimatorCondition>("AnimatorCondition")
        .Field("mode", &AnimatorCondition::mode)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("threshold", &AnimatorCondition::threshold);
    registry.AddRecord<AnimatorTransition>("AnimatorTransition")
        .Field("destination", &AnimatorTransition::destination)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("offset", &AnimatorTransition::offset)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    registry.AddRecord<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("function", &AnimationEvent::function);
    // The lower bound also keeps the length above zero, which Animator needs because it divides
    // times by it.
    registry.AddRecord<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length, AtLeast(kMinStateLength))
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed, Between(-kMaxSpeed, kMaxSpeed))
        .Field("events", &AnimatorState::events)
        .Field("transitions", &AnimatorState::transitions);
    // States and parameters refer to each other by name here; Animator::Compile turns the names
    // into indices.
    registry.AddAsset<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("anyStateTransitions", &AnimatorController::anyStateTransitions);
    registry.Add<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed, Between(-kMaxSpeed, kMaxSpeed));
}

} // namespace platform
