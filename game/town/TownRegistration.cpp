/*
 * Makes the town's three component types known to the registry, each with the names and member
 * pointers of its designer fields. Scene files fill the fields by these strings, so changing one
 * breaks the scenes that use it. Run-time state, such as the chosen house, is not registered.
 */
#include "game/town/TownRegistration.h"

#include "game/town/CityNPCStateMachine.h"
#include "game/town/HouseNPCManager.h"
#include "game/town/HouseNPc.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterTownComponents(platform::ComponentRegistry& registry) {
    registry.Add<HouseNPc>("HouseNPc").Field("TargetHouse", &HouseNPc::TargetHouse);
    registry.Add<HouseNPCManager>("HouseNPCManager")
        .Base<Corvane::GameSystem>()
        .Field("houseNPCs", &HouseNPCManager::houseNPCs);
    registry.Add<CityNPCStateMachine>("CityNPCStateMachine")
        .Field("nearTransform", &CityNPCStateMachine::nearTransform)
        .Field("animator", &CityNPCStateMachine::animator)
        .Field("navMeshAgent", &CityNPCStateMachine::navMeshAgent)
        .Field("homePosition", &CityNPCStateMachine::homePosition)
        .Field("renderObject", &CityNPCStateMachine::renderObject);
}

} // namespace game
