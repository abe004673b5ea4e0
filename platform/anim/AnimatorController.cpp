/*
 * Validates a controller's data and returns the first problem as a readable message, or an empty
 * string. The checks run in stages: parameters, states with their events, the default state, then
 * transitions. Transitions come last because they refer to parameters and states by name and may
 * lead to a state listed later. Nothing is modified, and a later problem shows up only once the
 * earlier ones are gone.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimatorHash.h"

#include <fmt/format.h>

#include <unordered_set>

namespace platform {

namespace {

const AnimatorParameter* FindParameter(const AnimatorController& c, const std::string& name) {
    for (const auto& p : c.parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool HasState(const AnimatorController& c, const std::string& name) {
    for (const auto& s : c.states)
        if (s.name == name) return true;
    return false;
}

// A trigger accepts only If, so no transition can wait for a trigger to be unset. The return after
// the switch covers a value outside the enum.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using M = AnimatorConditionMode;
    switch (type) {
    case AnimatorParameterType::Bool:
        return mode == M::If || mode == M::IfNot;
    case AnimatorParameterType::Trigger:
        return mode == M::If;
    case AnimatorParameterType::Float:
        return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int:
        return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    return false;
}

std::string CheckTransition(const AnimatorController& c, const AnimatorTransition& t,
                            const std::string& from) {
    if (!HasState(c, t.destination))
        return fmt::format("transition from '{}' goes to unknown state '{}'", from, t.destination);
    // With neither, nothing would hold the transition back and it would be taken at its first
    // test.
    if (t.conditions.empty() && !t.hasExitTime)
        return fmt::format("transition from '{}' to '{}' has neither a condition nor an exit time",
                           from, t.destination);
    for (const auto& cond : t.conditions) {
        const AnimatorParameter* p = FindParameter(c, cond.parameter);
        if (!p)
            return fmt::format("transition from '{}' to '{}' tests unknown parameter '{}'", from,
                               t.destination, cond.parameter);
        if (!ModeFits(p->type, cond.mode))
            return fmt::format("transition from '{}' to '{}' tests parameter '{}' in a way its "
                               "type does not allow",
                               from, t.destination, cond.parameter);
    }
    return {};
}

} // namespace

std::string CheckAnimatorController(const AnimatorController& c) {
    std::unordered_set<int> ids;
    for (const auto& p : c.parameters) {
        if (p.name.empty()) return "a parameter has no name";
        // Compares hashes, not names, because lookups go by id: two different names with one hash
        // could not be told apart.
        if (!ids.insert(AnimatorStringToHash(p.name)).second)
            return fmt::format("parameter '{}' is listed twice (or its id collides)", p.name);
    }
    if (c.states.empty()) return "no states";
    // Parameters and states are looked up separately, so a state may share a parameter's name.
    ids.clear();
    for (const auto& s : c.states) {
        if (s.name.empty()) return "a state has no name";
        if (!ids.insert(AnimatorStringToHash(s.name)).second)
            return fmt::format("state '{}' is listed twice (or its id collides)", s.name);
        // Negated so that NaN fails too. Normalised time divides by the length, which rules out 0.
        if (!(s.length > 0.f)) return fmt::format("state '{}' has a length of 0 or less", s.name);
        if (!(s.speed >= 0.f)) return fmt::format("state '{}' has a negative speed", s.name);
        for (const auto& e : s.events) {
            // Both ends are allowed: in a 0.5 s clip, events at 0 and 0.5 pass, 0.6 fails.
            if (!(e.time >= 0.f && e.time <= s.length))
                return fmt::format(
                    "event '{}' of state '{}' is at {} s, outside the clip (0 to {})", e.function,
                    s.name, e.time, s.length);
            if (e.function.empty())
                return fmt::format("an event of state '{}' names no method", s.name);
        }
    }
    // An empty default name fails here as well, since every state has a name by now.
    if (!HasState(c, c.defaultState))
        return fmt::format("default state '{}' is not a state", c.defaultState);
    for (const auto& s : c.states)
        for (const auto& t : s.transitions)
            if (std::string e = CheckTransition(c, t, s.name); !e.empty()) return e;
    for (const auto& t : c.anyStateTransitions)
        if (std::string e = CheckTransition(c, t, "any state"); !e.empty()) return e;
    return {};
}

} // namespace platform
