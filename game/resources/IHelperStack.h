#pragma once
// IHelperStack: what resources need of a worker helper that hits them, a stack
// to put the dropped amounts on. The helper's state machine implements it;
// attackers pass the helper through it to IDamageable::TakeDamage.

#include <cstdint>

namespace game {

class IHelperStack {
public:
    virtual ~IHelperStack() = default;
    // Adds `amount` to the resources the helper carries (a count, not a kind).
    virtual void AddToHelperStack(std::int32_t amount) = 0;
};

} // namespace game
