/*
 * Builds a JSON array with one entry per money generator, inactive ones included, by reading each
 * generator's stack list and ring. It changes nothing in the scene.
 */
#include "game/economy/MoneyQuery.h"

#include "game/economy/DroppedMoney.h"
#include "game/economy/MoneyGenerator.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Image.h"

#include <vector>

namespace game {

platform::Json MoneyJson(platform::Engine& engine) {
    std::vector<MoneyGenerator*> generators;
    engine.scene().FindComponents(generators, platform::FindMode::IncludeInactive);
    platform::Json out = platform::Json::array();
    for (const MoneyGenerator* generator : generators) {
        int stacks = 0;
        int lying = 0;
        for (const auto& handle : generator->spawnedMoney) {
            const platform::SceneObject* stack = handle.get();
            // The same test AddMoney uses to forget stacks, repeated because the list is only
            // pruned when a ring fills. With three listed, one back in the pool and one flying to
            // the player, stacks is 2 and lying is 1.
            if (!stack || !stack->activeSelf()) continue;
            ++stacks;
            const DroppedMoney* money = stack->GetComponent<DroppedMoney>();
            if (money && !money->taked) ++lying;
        }
        const platform::Image* ring = generator->slider.get();
        out.push_back({{"path", platform::ObjectPath(generator->object())},
                       {"running", generator->isLive()},
                       {"fill", ring ? platform::Json(ring->fillAmount()) : platform::Json()},
                       {"stacks", stacks},
                       {"lying", lying}});
    }
    return out;
}

} // namespace game
