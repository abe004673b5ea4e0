/*
 * The contract for driving State objects: states pass by reference, so an implementation needs a
 * current state whenever CurrentState() is called, and per-frame and physics updates arrive
 * separately.
 */
#pragma once

namespace StateMachine {

class State;

class IStateMachine {
public:
    virtual ~IStateMachine() = default;

    virtual State& CurrentState() const = 0;
    virtual void SetState(State& state) = 0;
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
};

} // namespace StateMachine
