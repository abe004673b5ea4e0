/*
 * Ties type names and field names to the C++ members of the helper and upgrade station types,
 * through chained calls on the registry. Assets, components and the records nested inside an
 * asset's lists each have their own kind of entry. The strings are what data refers to: a member
 * can be renamed freely while its string stays, but a changed string no longer matches data
 * written with the old one.
 */
#include "game/helpers/HelpersRegistration.h"

#include "game/economy/PlayerTriggerPoint.h"
#include "game/helpers/HelperConfiguration.h"
#include "game/helpers/HelperStateMachine.h"
#include "game/helpers/HelperTargetSearcher.h"
#include "game/helpers/HelperUpgradeController.h"
#include "game/helpers/HelperUpgradePannel.h"
#include "game/helpers/HelperUpgradeSystem.h"
#include "game/resources/ResourceContainer.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void RegisterHelpersComponents(platform::ComponentRegistry& registry) {
    using helpers::HelperConfiguration;
    using helpers::HelperConstructor;
    using helpers::HelperTargetSearcher;
    using helpers::HelperUpgradeConfiguration;
    using helpers::HelperUpgradeConstructor;
    using helpers::HelperUpgradeController;
    using helpers::HelperUpgradePannel;
    using Helper = helpers::HelperStateMachine;
    // Speed and attack speed get a lower bound of 0; Damage is registered without one.
    registry.AddAsset<HelperConfiguration>("HelperConfiguration")
        .Base<Corvane::ConfigurationAsset>()
        .Field("Speed", &HelperConfiguration::Speed, platform::AtLeast(0))
        .Field("Damage", &HelperConfiguration::Damage)
        .Field("AttackSpeedPercent", &HelperConfiguration::AttackSpeedPercent,
               platform::AtLeast(0));
    registry.Add<HelperTargetSearcher>("HelperTargetSearcher")
        .Field("damageableMask", &HelperTargetSearcher::damageableMask)
        .Field("resourceType", &HelperTargetSearcher::resourceType)
        .Field("radius", &HelperTargetSearcher::radius, platform::AtLeast(0));
    // The run-time members HelperStack and AttackObject are not registered, so they are no part of
    // the helper's designer fields.
    registry.Add<Helper>("HelperStateMachine")
        .Field("freeTarget", &Helper::freeTarget)
        .Field("navMeshAgent", &Helper::navMeshAgent)
        .Field("animator", &Helper::animator)
        .Field("helperTargetSearcher", &Helper::helperTargetSearcher)
        .Field("resourceContainer", &Helper::resourceContainer)
        .Field("helperConfiguration", &Helper::helperConfiguration);
    // Pairs a configuration with the helper that is to receive it.
    registry.Add<HelperUpgradeController>("HelperUpgradeController")
        .Field("helperConfiguration", &HelperUpgradeController::helperConfiguration)
        .Field("helperStateMachine", &HelperUpgradeController::helperStateMachine);

    // The ladder data nests in three levels: a price, a ladder of prices for one kind, and the
    // asset with the list of ladders. A wood ladder of 10, 20, 30 is three HelperConstructor
    // entries in that order, so reordering the list changes what each level costs.
    registry.AddRecord<HelperConstructor>("HelperConstructor")
        .Field("Price", &HelperConstructor::Price);
    registry.AddRecord<HelperUpgradeConstructor>("HelperUpgradeConstructor")
        .Field("HelperType", &HelperUpgradeConstructor::HelperType)
        .Field("HelperConstructors", &HelperUpgradeConstructor::HelperConstructors);
    registry.AddAsset<HelperUpgradeConfiguration>("HelperUpgradeConfiguration")
        .Base<Corvane::ConfigurationAsset>()
        .Field("helperUpgradeConstructors", &HelperUpgradeConfiguration::helperUpgradeConstructors);
    // HelperType joins a row to its ladder; the row's place in the panel list plays no part in
    // that.
    registry.Add<HelperUpgradePannel>("HelperUpgradePannel")
        .Field("PriceText", &HelperUpgradePannel::PriceText)
        .Field("LevelText", &HelperUpgradePannel::LevelText)
        .Field("HelperUpgradeButton", &HelperUpgradePannel::HelperUpgradeButton)
        .Field("HelperType", &HelperUpgradePannel::HelperType)
        .Field("EnableButton", &HelperUpgradePannel::EnableButton)
        .Field("DisableButton", &HelperUpgradePannel::DisableButton);
    // Only the designer fields are listed. The subscribed handles and listener ids are private
    // run-time state and stay out.
    registry.Add<HelperUpgradeSystem>("HelperUpgradeSystem")
        .Base<Corvane::GameSystem>()
        .Field("tutorialConfiguration", &HelperUpgradeSystem::tutorialConfiguration)
        .Field("exitButton", &HelperUpgradeSystem::exitButton)
        .Field("playerTriggerPoint", &HelperUpgradeSystem::playerTriggerPoint)
        .Field("shopCanvas", &HelperUpgradeSystem::shopCanvas)
        .Field("helperUpgradePanels", &HelperUpgradeSystem::helperUpgradePanels)
        .Field("helperUpgradeConfiguration", &HelperUpgradeSystem::helperUpgradeConfiguration);
}

} // namespace game
