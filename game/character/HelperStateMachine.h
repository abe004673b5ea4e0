#pragma once
// HelperStateMachine: what an attacker in helper mode needs of the worker helper
// that owns it. The helper itself (its machine, target search and delivery)
// implements this.

#include "platform/core/Component.h"

namespace game {

class HelperStateMachine : public platform::Component {
public:
    // The Damage of the helper's current configuration: damage per strike.
    virtual float CurrentHelperDamage() const = 0;

protected:
    HelperStateMachine() = default;
};

} // namespace game
