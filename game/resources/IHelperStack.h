#pragma once
// IHelperStack: what resources need of a worker helper that hits them, a stack
// to put the dropped amounts on. The worker helper implements it beside
// HelperStateMachine (what its attack needs); a resource hit by a helper finds
// the stack on the helper it was given.

#include <cstdint>

namespace game {

class IHelperStack {
public:
    virtual ~IHelperStack() = default;
    // Adds `amount` to the resources the helper carries (a count, not a kind).
    virtual void AddToHelperStack(std::int32_t amount) = 0;
};

} // namespace game
