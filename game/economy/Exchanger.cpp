/*
 * Trades wheat for money through the running game's shared counters. All checks come before the
 * first change, so a refused swap leaves both counters untouched. The flying wheat is decoration
 * and has no say in whether the trade happens.
 */
#include "game/economy/Exchanger.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceSpawner.h"

#include "framework/Bootstrap.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

Corvane::GameData* Exchanger::Data() const {
    const Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    return bootstrap ? bootstrap->GameData() : nullptr;
}

void Exchanger::SwapResource() {
    const ExchangerConfiguration* trade = exchangerConfiguration.get();
    Corvane::GameData* data = Data();
    ResourceController* counters = data ? data->ResourceController.get() : nullptr;
    if (!trade || !counters) return;
    // With Reduce at 3, a player holding 2 wheat keeps both and gets nothing.
    if (!counters->ResourceCheck(Corvane::ResourceType::Wheat, trade->Reduce)) return;
    // A swap whose money the counter cannot take whole keeps the wheat.
    if (trade->Add > counters->RoomFor(Corvane::ResourceType::Money)) return;

    const CharacterControllerSystem* character = data->characterControllerSystem.get();
    ResourceSpawner* spawner = data->ResourceSpawner.get();
    platform::SceneObject* end = endTarget.get();
    // If the spawner, character, rigidbody or end target is missing, only the flight is skipped.
    if (spawner && character && character->rigidbody.get() && end)
        spawner->SpawnFakeResource(Corvane::ResourceType::Wheat, character->Player(),
                                   end->transform());
    // The wheat goes first because the credit saves: a save made before this line would hold the
    // money and the wheat.
    counters->ReduceMoney(Corvane::ResourceType::Wheat, trade->Reduce);
    counters->AddNewResource(Corvane::ResourceType::Money, trade->Add);
}

} // namespace game
