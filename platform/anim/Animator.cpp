/*
 * Plays a controller asset as a single-layer state machine with parameters and timed events.
 * SetController checks the asset and Compile flattens it into arrays linked by index. Each Advance
 * binds event targets if needed, takes at most one transition, moves the time and fires the events
 * it crossed. The setters only write parameters, which take effect when the next Advance tests its
 * transitions. time_ counts clip seconds and keeps growing over loops, while generation_ changes
 * with each state entry or controller change, so that FireEvents notices when a handler replaced
 * the state.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorService.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "integer";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Critically damped approach of `current` to `target` (the usual game smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero when the caller passes a zero or negative time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the result passed the target from either side: rising and now above it, or falling
    // and now at or below it.
    if ((target - current > 0.f) == (out > target)) { // no overshoot
        out = target;
        velocity = 0.f;
    }
    return out;
}

// A parameter's field written or read when the parameter exists.
template <class P, class F, class V> bool Assign(P* p, F P::*field, V value) {
    // A null pointer means that Find has already logged the problem; the caller just gets false.
    if (p) p->*field = value;
    return p != nullptr;
}
template <class P, class F> F Read(const P* p, F P::*field) {
    return p ? p->*field : F{};
}
// A float parameter smoothed toward `value`, when it exists.
template <class P> bool Damp(P* p, float value, float dampTime, float deltaTime) {
    // Without elapsed time the value stays as it is, but the call still reports that the parameter
    // exists.
    if (p && deltaTime > 0.f) p->f = SmoothDamp(p->f, value, p->dampVelocity, dampTime, deltaTime);
    return p != nullptr;
}

} // namespace

// --- Set-up.

void Animator::Awake() {
    service_ = engine().GetService<AnimatorService>();
    PLATFORM_ASSERT(service_, "Animator needs an AnimatorService: add the service to the engine "
                              "before creating animators");
    // A controller read from a file is written straight into the field, so playing_ does not match
    // it yet. One that was set through SetController before waking is not compiled again, which
    // would reset its state and parameters.
    if (controller && controller.get() != playing_) (void)SetController(controller);
    // Sizes the event bindings now; binding again when it goes live reuses them.
    if (playing_) Bind();
}

void Animator::OnEnable() {
    service_->Register(*this);
    // Components may have come or gone while the animator was off, so the event targets are looked
    // up again on the next Advance.
    bindingsDirty_ = true;
}

void Animator::OnDisable() {
    service_->Unregister(*this);
}

// The check comes before anything is cleared, so a refused controller leaves the current playback
// untouched. A null controller is accepted and simply stops playback.
bool Animator::SetController(AssetRef<AnimatorController> c) {
    if (c) {
        const std::string problem = CheckAnimatorController(*c);
        if (!problem.empty()) {
            engine().log().Error("Animator on '{}': controller '{}' cannot be played: {}",
                                 object().Path(), c->assetName(), problem);
            return false;
        }
    }
    controller = c;
    playing_ = c.get();
    parameters_.clear();
    conditions_.clear();
    transitions_.clear();
    events_.clear();
    states_.clear();
    methodNames_.clear();
    bindings_.clear();
    methodFirst_.clear();
    anyStateCount_ = 0;
    defaultState_ = state_ = -1;
    time_ = 0.0;
    // Needed even when no new controller follows: an event handler that clears the controller must
    // still make FireEvents stop.
    ++generation_;
    bindingsDirty_ = true;
    if (playing_) Compile(*playing_);
    return true;
}

// Expects empty arrays, since it only appends. Parameters go first because the conditions look up
// their indices in parameters_.
void Animator::Compile(const AnimatorController& c) {
    // A trigger always starts unset, whatever default the asset gives it.
    for (const auto& p : c.parameters)
        parameters_.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt,
                               p.defaultBool && p.type != AnimatorParameterType::Trigger, 0.f});
    // An unknown name gives -1. Take indexes states_ with a transition's destination untested, so
    // destinations must name existing states before this runs.
    auto stateIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < c.states.size(); ++i)
            if (c.states[i].name == name) return static_cast<int>(i);
        return -1;
    };
    auto addTransition = [&](const AnimatorTransition& t) {
        // The start of the condition range is taken before the conditions are appended, so each
        // transition owns one contiguous run.
        Transition out{stateIndex(t.destination),
                       static_cast<std::uint32_t>(conditions_.size()),
                       static_cast<std::uint32_t>(t.conditions.size()),
                       t.exitTime,
                       t.offset,
                       t.hasExitTime,
                       t.canTransitionToSelf};
        for (const auto& cond : t.conditions)
            conditions_.push_back(
                {cond.mode, FindParameter(StringToHash(cond.parameter)), cond.threshold});
        transitions_.push_back(out);
    };
    // Any-state transitions fill the front of the shared array. With two of them, the first
    // state's own begin at index 2, and if it has three, the next state's begin at 5.
    for (const auto& t : c.anyStateTransitions)
        addTransition(t);
    anyStateCount_ = static_cast<std::uint32_t>(transitions_.size());
    for (const auto& s : c.states) {
        State st{StringToHash(s.name),
                 s.length,
                 s.speed,
                 s.loop,
                 static_cast<std::uint32_t>(events_.size()),
                 static_cast<std::uint32_t>(s.events.size()),
                 static_cast<std::uint32_t>(transitions_.size()),
                 static_cast<std::uint32_t>(s.transitions.size())};
        for (const auto& e : s.events) {
            // Events with the same function name share one index, so their targets are bound only
            // once.
            auto m = std::find(methodNames_.begin(), methodNames_.end(), e.function);
            if (m == methodNames_.end()) m = methodNames_.insert(methodNames_.end(), e.function);
            events_.push_back({e.time, static_cast<int>(m - methodNames_.begin())});
        }
        // Sorts just this state's events, which are the tail of the array at this point.
        // FireEvents stops at the first event past its window and so depends on the order; the
        // stable sort keeps file order for equal times.
        std::stable_sort(events_.begin() + st.firstEvent, events_.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        for (const auto& t : s.transitions)
            addTransition(t);
        states_.push_back(st);
    }
    defaultState_ = stateIndex(c.defaultState);
    Enter(defaultState_, 0.0);
}

void Animator::Bind() {
    bindingsDirty_ = false;
    bindings_.clear();
    // Holds the start of each method's run in bindings_, plus one closing entry. With two, zero
    // and one targets it becomes 0, 2, 2, 3, so a method's run ends where the next begins, even if
    // it is empty.
    methodFirst_.assign(methodNames_.size() + 1, 0);
    const AnimationEventMethods& table = service_->eventMethods();
    for (std::size_t m = 0; m < methodNames_.size(); ++m) {
        methodFirst_[m] = static_cast<std::uint32_t>(bindings_.size());
        for (const auto& c : object().components())
            if (const AnimationEventMethods::Entry* e = table.Find(*c, methodNames_[m]))
                bindings_.push_back({static_cast<int>(m), c->handle(), e});
    }
    methodFirst_[methodNames_.size()] = static_cast<std::uint32_t>(bindings_.size());
}

// --- Playback.

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
    // Entering the state that is already playing counts too, so a restart from an event handler is
    // noticed.
    ++generation_;
}

// Switches at once, without testing transitions, and restarts the state if it is already playing.
// An unknown id is logged and leaves playback as it was.
bool Animator::Play(int stateId, int layer, float normalizedTime) {
    PLATFORM_ASSERT(layer == 0 || layer == -1, "Animator::Play: animators have one layer, 0");
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].id != stateId) continue;
        // The time is a fraction of the clip: 0.5 of a 2 s clip starts at 1 s.
        Enter(static_cast<int>(i), static_cast<double>(normalizedTime) * states_[i].length);
        return true;
    }
    engine().log().Error("Animator on '{}': no state with id {} to play", object().Path(), stateId);
    return false;
}

void Animator::Advance(float deltaTime) {
    // No game time (paused by the time scale): nothing happens, transitions included.
    if (state_ < 0 || !(deltaTime > 0.f)) return;
    if (bindingsDirty_) Bind();
    // Transitions come before the time step, so a newly entered state is advanced by the whole
    // deltaTime in the same call. The state must therefore be read after this line.
    TryTransitions();
    const State& s = states_[state_];
    const double rate = static_cast<double>(speed) * s.speed;
    // A zero or negative rate freezes the clip time and fires no events, although transitions were
    // still tested above.
    if (!(rate > 0.0)) return;
    const double from = time_;
    const double to = time_ + deltaTime * rate;
    // Stored before the events fire: handlers read the new time, and one that calls Play does not
    // have its start time overwritten afterwards.
    time_ = to;
    if (s.eventCount > 0) FireEvents(from, to);
}

// The first transition that holds wins, in array order, with any-state transitions ahead of the
// state's own.
bool Animator::TryTransitions() {
    for (std::uint32_t i = 0; i < anyStateCount_; ++i) {
        const Transition& t = transitions_[i];
        if (t.destination == state_ && !t.canTransitionToSelf) continue;
        if (Holds(i)) {
            Take(i);
            return true;
        }
    }
    const State& s = states_[state_];
    for (std::uint32_t i = s.firstTransition; i < s.firstTransition + s.transitionCount; ++i)
        if (Holds(i)) {
            Take(i);
            return true;
        }
    return false;
}

bool Animator::Holds(std::uint32_t index) const {
    const Transition& t = transitions_[index];
    // normalizedTime does not wrap. An exit time of 0.75 is met late in the first loop and stays
    // met, while 2.5 waits for two and a half loops.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    // All conditions must hold. With none, the transition is ready at once, or as soon as its exit
    // time is reached.
    for (std::uint32_t c = t.firstCondition; c < t.firstCondition + t.conditionCount; ++c) {
        const Condition& cond = conditions_[c];
        const Parameter& p = parameters_[cond.parameter];
        bool ok = false;
        switch (cond.mode) {
        case AnimatorConditionMode::If:
            ok = p.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !p.b;
            break;
        case AnimatorConditionMode::Greater:
            // For an integer parameter the threshold loses its fraction: 2.7 acts as 2, so a value
            // of 3 is greater.
            ok = p.type == AnimatorParameterType::Float ? p.f > cond.threshold
                                                        : p.i > static_cast<int>(cond.threshold);
            break;
        case AnimatorConditionMode::Less:
            ok = p.type == AnimatorParameterType::Float ? p.f < cond.threshold
                                                        : p.i < static_cast<int>(cond.threshold);
            break;
        case AnimatorConditionMode::Equals:
            ok = p.i == static_cast<int>(cond.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            ok = p.i != static_cast<int>(cond.threshold);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(std::uint32_t index) {
    const Transition& t = transitions_[index];
    for (std::uint32_t c = t.firstCondition; c < t.firstCondition + t.conditionCount; ++c) {
        Parameter& p = parameters_[conditions_[c].parameter];
        // Triggers are used up only by the transition that is taken. One that was merely tested,
        // or belongs to another transition, stays set.
        if (p.type == AnimatorParameterType::Trigger) p.b = false;
    }
    // The offset is a fraction of the destination's clip, not of the one being left: 0.25 into a 2
    // s clip enters at 0.5 s.
    Enter(t.destination, static_cast<double>(t.offset) * states_[t.destination].length);
}

// Covers from up to but not including to. An event exactly at to is left for the next call, which
// starts there, so back-to-back frames fire it once.
void Animator::FireEvents(double from, double to) {
    const State& s = states_[state_];
    const double length = s.length;
    const std::uint32_t generation = generation_;
    const std::uint32_t first = s.firstEvent, last = s.firstEvent + s.eventCount;
    // Every handler may change this animator or remove its object at once: hold a
    // handle to tell, and stop when the state was replaced or the animator stopped.
    const Handle<Component> self = handle();
    // Loop k crosses its events at k x length + event time. An event at the very
    // end of the clip belongs to the loop before the one `from` is in.
    const std::int64_t loopFirst =
        s.loop ? std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(from / length)) - 1)
               : 0;
    // With a 1 s looping clip and a window from 2.0 to 2.1, the passes run from loop 1 to loop 2.
    // An event at time 1.0 is met in loop 1, as 1 + 1.0 is 2.0. A clip that does not loop gets a
    // single pass.
    const std::int64_t loopLast = s.loop ? static_cast<std::int64_t>(std::floor(to / length)) : 0;
    for (std::int64_t k = loopFirst; k <= loopLast; ++k) {
        const double base = static_cast<double>(k) * length;
        for (std::uint32_t e = first; e < last; ++e) {
            const double at = base + events_[e].time;
            if (at < from) continue;
            if (at >= to) break;
            const int m = events_[e].method;
            for (std::uint32_t b = methodFirst_[m]; b < methodFirst_[m + 1]; ++b) {
                Component* target = bindings_[b].target.get();
                // The handle is empty when the component was removed after binding; the other
                // targets are still called.
                if (!target) continue;
                bindings_[b].entry->call(*target);
                // self is tested first, because the other two read members of this animator, which
                // a handler may have destroyed. Returning also keeps the loop off arrays that a
                // new controller has refilled.
                if (!self || generation_ != generation || !isLive()) return;
            }
        }
    }
}

// --- Read-outs.

const std::string& Animator::currentStateName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return state_ >= 0 ? playing_->states[state_].name : kNone;
}

int Animator::currentStateId() const {
    return state_ >= 0 ? states_[state_].id : 0;
}

// Whole numbers count finished loops: 2.5 is halfway through the third.
float Animator::normalizedTime() const {
    return state_ >= 0 ? static_cast<float>(time_ / states_[state_].length) : 0.f;
}

float Animator::currentStateLength() const {
    return state_ >= 0 ? states_[state_].length : 0.f;
}

bool Animator::currentStateLoops() const {
    return state_ >= 0 && states_[state_].loop;
}

// --- Parameters.

int Animator::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].id == id) return static_cast<int>(i);
    return -1;
}

// A parameter of another type is treated like one that does not exist, so SetBool cannot touch a
// trigger although both keep their value in b. The name serves only the error message.
Animator::Parameter* Animator::Find(int id, AnimatorParameterType type,
                                    std::string_view name) const {
    const int i = FindParameter(id);
    if (i >= 0 && parameters_[i].type == type) return &parameters_[i];
    if (name.empty())
        engine().log().Error("Animator on '{}': no {} parameter with id {}", object().Path(),
                             TypeName(type), id);
    else
        engine().log().Error("Animator on '{}': no {} parameter '{}'", object().Path(),
                             TypeName(type), name);
    return nullptr;
}

using PT = AnimatorParameterType;

bool Animator::SetBool(int id, bool v) {
    return Assign(Find(id, PT::Bool, {}), &Parameter::b, v);
}
// The name overloads hash the text on each call; the id overloads skip that and suit per-frame
// use.
bool Animator::SetBool(std::string_view name, bool v) {
    return Assign(Find(StringToHash(name), PT::Bool, name), &Parameter::b, v);
}
bool Animator::GetBool(int id) const {
    return Read(Find(id, PT::Bool, {}), &Parameter::b);
}
bool Animator::GetBool(std::string_view name) const {
    return Read(Find(StringToHash(name), PT::Bool, name), &Parameter::b);
}
bool Animator::SetFloat(int id, float v) {
    return Assign(Find(id, PT::Float, {}), &Parameter::f, v);
}
bool Animator::SetFloat(std::string_view name, float v) {
    return Assign(Find(StringToHash(name), PT::Float, name), &Parameter::f, v);
}
float Animator::GetFloat(int id) const {
    return Read(Find(id, PT::Float, {}), &Parameter::f);
}
float Animator::GetFloat(std::string_view name) const {
    return Read(Find(StringToHash(name), PT::Float, name), &Parameter::f);
}
bool Animator::SetInteger(int id, int v) {
    return Assign(Find(id, PT::Int, {}), &Parameter::i, v);
}
bool Animator::SetInteger(std::string_view name, int v) {
    return Assign(Find(StringToHash(name), PT::Int, name), &Parameter::i, v);
}
int Animator::GetInteger(int id) const {
    return Read(Find(id, PT::Int, {}), &Parameter::i);
}
int Animator::GetInteger(std::string_view name) const {
    return Read(Find(StringToHash(name), PT::Int, name), &Parameter::i);
}
// The trigger stays set over any number of Advance calls until a transition that tests it is taken
// or ResetTrigger clears it.
bool Animator::SetTrigger(int id) {
    return Assign(Find(id, PT::Trigger, {}), &Parameter::b, true);
}
bool Animator::SetTrigger(std::string_view name) {
    return Assign(Find(StringToHash(name), PT::Trigger, name), &Parameter::b, true);
}
bool Animator::ResetTrigger(int id) {
    return Assign(Find(id, PT::Trigger, {}), &Parameter::b, false);
}
bool Animator::ResetTrigger(std::string_view name) {
    return Assign(Find(StringToHash(name), PT::Trigger, name), &Parameter::b, false);
}
// Reading does not use the trigger up.
bool Animator::GetTrigger(int id) const {
    return Read(Find(id, PT::Trigger, {}), &Parameter::b);
}
bool Animator::GetTrigger(std::string_view name) const {
    return Read(Find(StringToHash(name), PT::Trigger, name), &Parameter::b);
}

// Meant to be called repeatedly with the same target, as each call makes one smoothing step. The
// velocity is kept in the parameter between calls, and the plain SetFloat leaves it unchanged.
bool Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    return Damp(Find(id, PT::Float, {}), value, dampTime, deltaTime);
}
bool Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    return Damp(Find(StringToHash(name), PT::Float, name), value, dampTime, deltaTime);
}

} // namespace platform
