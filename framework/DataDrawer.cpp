/*
 * Looks up the two live records once at Start and hands their pointers to newly made child
 * objects; without a Bootstrap no child is made.
 */
#include "framework/DataDrawer.h"

#include "framework/Bootstrap.h"

#include "platform/core/Scene.h"

namespace Corvane {

void DatasDrawer::Start() {
    Bootstrap* bootstrap = Bootstrap::Instance(engine());
    if (!bootstrap) return;
    PlayerData* player = nullptr;
    GameData* game = nullptr;
    for (IInjectable* item : bootstrap->itemsToInject()) {
        // The exact class must match, so a derived record is passed over. A record not found stays
        // nullptr, and its child is still made.
        if (!player && typeid(*item) == typeid(PlayerData)) player = static_cast<PlayerData*>(item);
        if (!game && typeid(*item) == typeid(GameData)) game = static_cast<GameData*>(item);
    }
    scene()
        .CreateObject("PlayerData", &transform())
        .AddComponent<PlayerDataDrawer>()
        .SetData(player);
    scene().CreateObject("GameData", &transform()).AddComponent<GameDataDrawer>().SetData(game);
}

} // namespace Corvane
