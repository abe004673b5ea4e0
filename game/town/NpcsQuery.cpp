/*
 * Takes a snapshot of the townspeople as JSON without changing them, one object each in the order
 * the scene search returns them. What a townsperson lacks appears as null, never as a missing key:
 * PathOf sees to that for both houses and NpcsJson for the state name.
 */
#include "game/town/NpcsQuery.h"

#include "game/town/CityNPCStateMachine.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"

#include <vector>

namespace game {

namespace {
platform::Json PathOf(const HouseNPc* house) {
    return house ? platform::Json(platform::ObjectPath(house->object())) : platform::Json();
}
} // namespace

platform::Json NpcsJson(platform::Engine& engine) {
    std::vector<CityNPCStateMachine*> npcs;
    engine.scene().FindComponents(npcs, platform::FindMode::IncludeInactive);
    // Made an array at once, so a scene without townspeople gives an empty list and not null.
    platform::Json out = platform::Json::array();
    for (const CityNPCStateMachine* npc : npcs) {
        const char* state = npc->CurrentStateName();
        const platform::Vec3 p = npc->transform().position();
        out.push_back({{"path", platform::ObjectPath(npc->object())},
                       {"state", state ? platform::Json(state) : platform::Json()},
                       {"home", PathOf(npc->homePosition.get())},
                       {"target", PathOf(npc->targetHouse.get())},
                       {"shown", npc->IsModelShown()},
                       {"asleep", npc->isSleeping()},
                       {"position", {p.x, p.y, p.z}}});
    }
    return out;
}

} // namespace game
