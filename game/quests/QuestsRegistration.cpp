/*
 * Tells the component registry about the quest kinds, the panel's records and the quest flow, each
 * under a string name with its fields. A field pairs a string with a member pointer; the compiler
 * checks the pointer but not the string, so a misspelt name still builds. A quest type that serves
 * as a base is registered before the types built on it.
 */
#include "game/quests/QuestsRegistration.h"

#include "game/quests/DestroyResourceQuest.h"
#include "game/quests/HoldResourceQuest.h"
#include "game/quests/OpenAllHouseQuest.h"
#include "game/quests/OpenNewBuilding.h"
#include "game/quests/QuestStateMachine.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterQuestsComponents(platform::ComponentRegistry& registry) {
    // Quest has pure virtual methods and cannot be created itself; its entry carries the reward
    // fields that the kinds below share through Base.
    registry.AddAsset<Quest>("Quest")
        .Base<Corvane::ConfigurationAsset>()
        .Field("AddResource", &Quest::AddResource)
        .Field("AddResourceAmount", &Quest::AddResourceAmount)
        .Field("questNumber", &Quest::questNumber);
    registry.AddAsset<DestroyResourceQuest>("DestroyResourceQuest")
        .Base<Quest>()
        .Field("questSprite", &DestroyResourceQuest::questSprite);
    registry.AddAsset<HoldResourceQuest>("HoldResourceQuest")
        .Base<Quest>()
        .Field("questSprite", &HoldResourceQuest::questSprite)
        .Field("Need", &HoldResourceQuest::Need);
    // These three list no fields of their own: Need and questSprite are given once, on
    // HoldResourceQuest.
    registry.AddAsset<MoneyResourceQuest>("MoneyResourceQuest").Base<HoldResourceQuest>();
    registry.AddAsset<StoneResourceQuest>("StoneResourceQuest").Base<HoldResourceQuest>();
    registry.AddAsset<WheatResourceQuest>("WheatResourceQuest").Base<HoldResourceQuest>();
    registry.AddAsset<OpenNewBuilding>("OpenNewBuilding")
        .Base<Quest>()
        .Field("questSprite", &OpenNewBuilding::questSprite)
        .Field("currentAmountBuild", &OpenNewBuilding::currentAmountBuild)
        .Field("needHouse", &OpenNewBuilding::needHouse);
    registry.AddAsset<OpenAllHouseQuest>("OpenAllHouseQuest")
        .Base<Quest>()
        .Field("sprite", &OpenAllHouseQuest::sprite)
        .Field("needHouse", &OpenAllHouseQuest::needHouse);

    // QuestStateMachine holds this struct and the next by value, so they are records and not
    // assets.
    registry.AddRecord<QuestUI>("QuestUI")
        .Field("Description", &QuestUI::Description)
        .Field("Progress", &QuestUI::Progress)
        .Field("Image", &QuestUI::Image)
        .Field("Slider", &QuestUI::Slider)
        .Field("QuestPanel", &QuestUI::QuestPanel);
    registry.AddRecord<QuestUIAnimationConfiguration>("QuestUIAnimationConfiguration")
        .Field("StartPosition", &QuestUIAnimationConfiguration::StartPosition)
        .Field("EndPosition", &QuestUIAnimationConfiguration::EndPosition)
        .Field("StartScale", &QuestUIAnimationConfiguration::StartScale);
    // nextQuest is listed beside the designer fields; the states, onShow_ and the event exist only
    // at run time and stay out.
    registry.Add<QuestStateMachine>("QuestStateMachine")
        .Base<Corvane::GameSystem>()
        .Field("questUIAnimationConfiguration", &QuestStateMachine::questUIAnimationConfiguration)
        .Field("questUI", &QuestStateMachine::questUI)
        .Field("nextQuest", &QuestStateMachine::nextQuest);
}

} // namespace game
