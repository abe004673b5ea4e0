/*
 * Lets each injectable field add itself to its owner's slot list.
 */
#include "framework/GameSystem.h"

namespace Corvane {

InjectionSlot::InjectionSlot(GameSystem* owner) {
    owner->injectionSlots_.push_back(this);
}

} // namespace Corvane
