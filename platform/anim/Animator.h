#pragma once
// Animator: plays the states of an AnimatorController on its object.
//
// Transitions are instant (there is no blending). Each frame, in the animators'
// slot (see AnimatorService), a live animator:
//   1. tests transitions: the any-state ones, then the current state's, in
//      order; the first that holds is taken (one per frame), consuming the
//      triggers it tested; the new state starts at the transition's offset.
//      An exit time holds once the normalised time reached at the start of the
//      frame is at least exitTime (on later loops too, it does not re-arm);
//   2. advances the current state by frame time x speed x the state's speed;
//   3. fires the events whose clip time playback crossed, in time order: an
//      event at clip time e fires when the play time t moves over it,
//      t_before <= e < t_after, once for every loop crossed (a looping clip at
//      high speed may cross it several times in one frame); a clip that does
//      not loop fires its events on its first play only. Speed 0 crosses nothing.
//      An event handler that plays another state, sets another controller or
//      stops the animator ends the frame's events.
//
// A frame without game time (time scale 0) changes nothing.
//
// Normalised time is play time / clip length (1.0 = one full play): it grows
// past 1 while a looping clip loops and while a clip that does not loop holds
// its last frame. There is one layer, 0. Parameters and states are named in the
// controller and addressed by name or by id (AnimatorStringToHash); per-frame
// code keeps ids. Disabling the animator pauses it; it keeps its state.
//
// Events call the methods registered in the service's AnimationEventMethods on
// every component of this object (enabled or not). The receivers are found
// when the animator is first advanced after it is enabled or given a
// controller; call RebindEvents after adding receiving components later.

#include "platform/anim/AnimationEventMethods.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorHash.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/scene/AssetRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnimatorService;

class Animator : public Component {
public:
    // Compiles its controller when its scene or template copy is loaded, even on
    // an inactive object: switching a figure on later (a purchase) allocates nothing.
    static constexpr bool kAwakeAtLoad = true;

    // --- Designer fields.
    // The controller played (an asset; the asset library outlives every scene).
    // Set before the object wakes, or later through SetController.
    AssetRef<AnimatorController> controller;
    // Playback speed: 1 is normal, 0 holds the clip (transitions still follow the
    // parameters); below 0 counts as 0.
    float speed = 1.f;

    static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Checks and takes a controller, resets every parameter to its default and
    // enters the default state at time 0. A controller that fails the check is
    // logged and not taken (the animator keeps what it played); false then.
    bool SetController(AssetRef<AnimatorController> controller);
    bool SetController(AnimatorController* c) { return SetController(AssetRef(c)); }
    bool hasController() const { return !states_.empty(); }

    // --- Parameters, by name or id. A parameter the controller does not have, or
    // of another type, is logged as an error and left alone (false).
    bool SetBool(std::string_view name, bool value);
    bool SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    bool SetFloat(std::string_view name, float value);
    bool SetFloat(int id, float value);
    // Moves the float towards `value`, smoothed over about dampTime seconds
    // (critically damped), by one step of deltaTime seconds.
    bool SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    bool SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    bool SetInteger(std::string_view name, int value);
    bool SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    bool SetTrigger(std::string_view name);
    bool SetTrigger(int id);
    bool ResetTrigger(std::string_view name);
    bool ResetTrigger(int id);
    bool GetTrigger(std::string_view name) const;
    bool GetTrigger(int id) const;
    bool HasParameter(int id) const { return FindParameter(id) >= 0; }

    // --- Playing a state directly, at once, from a normalised time. Layer 0 only
    // (-1, "any layer", means 0). An unknown state is logged and ignored (false).
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.f) {
        return Play(StringToHash(state), layer, normalizedTime);
    }
    bool Play(int stateId, int layer = 0, float normalizedTime = 0.f);

    // --- The current state of layer 0.
    const std::string& currentStateName() const;
    int currentStateId() const;
    bool IsCurrentState(std::string_view name) const {
        return currentStateId() == StringToHash(name);
    }
    float normalizedTime() const;
    float currentStateLength() const;
    bool currentStateLoops() const;

    void RebindEvents() { bindingsDirty_ = true; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorService;
    void Advance(float deltaTime);
    void Compile(const AnimatorController& c);
    void Bind();
    bool TryTransitions();
    bool Holds(std::uint32_t transition) const;
    void Take(std::uint32_t transition);
    void Enter(int state, double time);
    void FireEvents(double from, double to);
    int FindParameter(int id) const;
    struct Parameter;
    // The parameter of that id and type; logs and gives nullptr when there is none.
    Parameter* Find(int id, AnimatorParameterType type, std::string_view name) const;

    struct Parameter {
        int id;
        AnimatorParameterType type;
        float f;
        int i;
        bool b;
        float dampVelocity; // state of the damped SetFloat
    };
    struct Condition {
        AnimatorConditionMode mode;
        int parameter; // index into parameters_
        float threshold;
    };
    struct Transition {
        int destination;
        std::uint32_t firstCondition, conditionCount;
        float exitTime;
        float offset;
        bool hasExitTime;
        bool canTransitionToSelf;
    };
    struct Event {
        float time;
        int method; // index into methodNames_
    };
    struct State {
        int id;
        float length;
        float speed;
        bool loop;
        std::uint32_t firstEvent, eventCount; // sorted by time
        std::uint32_t firstTransition, transitionCount;
    };
    struct Binding {
        int method;
        Handle<Component> target;
        const AnimationEventMethods::Entry* entry;
    };

    AnimatorService* service_ = nullptr;
    const AnimatorController* playing_ = nullptr; // the controller compiled below
    mutable std::vector<Parameter> parameters_;   // mutable: Find serves getters and setters
    std::vector<Condition> conditions_;
    std::vector<Transition> transitions_; // any-state ones first
    std::uint32_t anyStateCount_ = 0;
    std::vector<Event> events_;
    std::vector<State> states_;
    std::vector<std::string> methodNames_;
    std::vector<Binding> bindings_;          // sorted by method
    std::vector<std::uint32_t> methodFirst_; // per method: first binding, then one past the last
    int defaultState_ = -1;
    int state_ = -1;
    double time_ = 0.0;            // seconds played in the current state
    std::uint32_t generation_ = 0; // changes whenever the state is replaced
    bool bindingsDirty_ = true;
};

} // namespace platform
