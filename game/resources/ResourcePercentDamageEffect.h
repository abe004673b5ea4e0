#pragma once
// One health stage of a resource: once the remaining health, in percent of the
// maximum, is below `Percent`, the stage removes its pieces and drops
// `AddResource` of `ResourceType` shared among them.

#include "framework/ResourceTypes.h"

#include "platform/core/SceneObject.h"

#include <cstdint>
#include <vector>

namespace game {

struct ResourcePercentDamageEffect {
    std::int32_t Percent = 0;     // fires when the health percentage is below this
    std::int32_t AddResource = 0; // total dropped by the stage
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    std::vector<platform::Handle<platform::SceneObject>> DestroyObject; // the pieces removed

    // The amount the piece at `index` of `count` drops: an even share, the
    // first piece taking the remainder (10 over 3 gives 4, 3, 3).
    static std::int32_t ShareOf(std::int32_t total, std::size_t count, std::size_t index) {
        if (count == 0) return 0;
        const auto n = static_cast<std::int32_t>(count);
        const std::int32_t share = total / n;
        return index == 0 ? total - share * (n - 1) : share;
    }
};

} // namespace game
