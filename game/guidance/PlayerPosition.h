#pragma once
// Where the player character stands, and which of several targets is nearest
// to it, for the guidance that measures from the player (the zones' and the
// building quest's nearest-target searches).

#include "platform/core/Math.h"

#include <iterator>
#include <limits>

namespace platform {
class Engine;
}

namespace game {

// The character system's player, through the Bootstrap's GameData; the origin
// when the scene has no started character.
platform::Vec3 PlayerPosition(platform::Engine& engine);

// The target nearest to `from` in three dimensions among `items`, each turned
// into a component pointer by `get` (nullptr: skipped, as a broken resource
// is). A target replaces the best so far only when strictly nearer, so the
// first of equally near ones wins. nullptr when there is none.
template <class Range, class Get>
auto NearestTo(platform::Vec3 from, const Range& items, Get get)
    -> decltype(get(*std::begin(items))) {
    decltype(get(*std::begin(items))) nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& item : items) {
        const auto candidate = get(item);
        if (!candidate) continue;
        const float d = glm::distance(candidate->transform().position(), from);
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    }
    return nearest;
}

} // namespace game
