#pragma once
// AnimatorController: the data an Animator plays. Parameters, states (clips
// with a length, looping or not, events at clip times) and the transitions
// that pick the state from the parameters. A configuration asset: loaded from
// asset files, owned by the asset library, read by every animator that uses it.

#include "platform/scene/Asset.h"
#include "platform/scene/EnumNames.h"

#include <span>
#include <string>
#include <vector>

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
inline constexpr EnumName<AnimatorParameterType> kAnimatorParameterTypeNames[] = {
    {AnimatorParameterType::Float, "Float"},
    {AnimatorParameterType::Int, "Int"},
    {AnimatorParameterType::Bool, "Bool"},
    {AnimatorParameterType::Trigger, "Trigger"}};
constexpr std::span<const EnumName<AnimatorParameterType>> EnumNames(AnimatorParameterType) {
    return kAnimatorParameterTypeNames;
}

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// How a condition tests its parameter:
//   Bool:    If (true), IfNot (false)
//   Trigger: If (set; the transition that uses it consumes it)
//   Float:   Greater, Less (than threshold)
//   Int:     Greater, Less, Equals, NotEqual (threshold taken as a whole number)
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
inline constexpr EnumName<AnimatorConditionMode> kAnimatorConditionModeNames[] = {
    {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
    {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEqual, "NotEqual"}};
constexpr std::span<const EnumName<AnimatorConditionMode>> EnumNames(AnimatorConditionMode) {
    return kAnimatorConditionModeNames;
}

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.f;
};

// Taken when every condition holds and, with hasExitTime, once the source
// state's normalised time has reached exitTime. A transition needs at least a
// condition or an exit time.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;             // normalised time of the source state (1 = one full play)
    float offset = 0.f;               // normalised time the destination starts from
    bool canTransitionToSelf = false; // any-state transitions only: may restart the current state
};

// Calls the method registered under `function` on the components of the
// animator's object when playback crosses `time`.
struct AnimationEvent {
    float time = 0.f; // seconds into the clip, 0..length
    std::string function;
};

struct AnimatorState {
    std::string name;
    float length = 1.f; // seconds of one play of the clip, above 0
    bool loop = false;  // looping clips start over; others hold their last frame
    float speed = 1.f;  // multiplies the animator's speed in this state, 0 or more
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions; // tested in order, the first that holds is taken
};

struct AnimatorController : Asset {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;                            // entered when the controller is set
    std::vector<AnimatorTransition> anyStateTransitions; // tested before the current state's
};

// What is wrong with a controller, or an empty string when it can be played:
// names unique (also by hash), the default state and every destination exist,
// conditions fit their parameter's type, lengths above 0, events inside the clip.
std::string CheckAnimatorController(const AnimatorController& controller);

} // namespace platform
