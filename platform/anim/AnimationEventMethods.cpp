/*
 * Finds the method for a component in one pass: an entry for its exact class returns at once,
 * otherwise the earliest matching base entry is used.
 */
#include "platform/anim/AnimationEventMethods.h"

namespace platform {

const AnimationEventMethods::Entry* AnimationEventMethods::Find(Component& component,
                                                                std::string_view name) const {
    const Entry* best = nullptr;
    for (const Entry& e : entries_) {
        if (e.name != name || !e.isA(component)) continue;
        if (e.type == std::type_index(typeid(component))) return &e;
        if (!best) best = &e;
    }
    return best;
}

} // namespace platform
