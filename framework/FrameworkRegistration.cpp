/*
 * Tells the component registry which framework classes exist, what they derive from and which
 * members files may fill in. Abstract bases come first, then assets and the record, then the
 * concrete components, so a base is registered before the classes that name it. Everything happens
 * in one call on the registry passed in, and no component is created here.
 */
#include "framework/FrameworkRegistration.h"

#include "framework/Bootstrap.h"
#include "framework/CameraInstaller.h"
#include "framework/CollisionListener.h"
#include "framework/CoroutineControllerSystem.h"
#include "framework/DataDrawer.h"
#include "framework/DataInitializer.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/IdGenerator.h"
#include "framework/InjectionsInstaller.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/Screenshoter.h"
#include "framework/UIManager.h"
#include "framework/UIScreen.h"

#include "platform/scene/ComponentRegistry.h"

namespace Corvane {

// The strings are the names used in scene and asset files, and the member pointers tie them to the
// C++ fields. Renaming a member leaves the files valid as long as its string stays; changing a
// string breaks the files that use it.
void RegisterFrameworkComponents(platform::ComponentRegistry& registry) {
    // Bases found by class, never created.
    registry.AddAbstract<GameSystem>("GameSystem");
    // Named as the base of the four installers registered below.
    registry.AddAbstract<Installer>("Installer");
    // DataInitializer searches the scene by this interface, so its implementers need no common
    // component class.
    registry.AddAbstract<IDataInitializer>("IDataInitializer");
    registry.AddAbstract<IUIScreen>("IUIScreen");

    registry.AddAsset<ConfigurationAsset>("ConfigurationAsset");
    registry.AddAsset<GameConfig>("GameConfig").Base<ConfigurationAsset>();
    // A record is a plain value with named fields, here a resource type and its amount, not a
    // component of its own.
    registry.AddRecord<ResourceConfiguration>("ResourceConfiguration")
        .Field("ResourceType", &ResourceConfiguration::ResourceType)
        .Field("AmountResource", &ResourceConfiguration::AmountResource);

    // Bootstrap takes a single designer field; the player record and game data it serves are made
    // at run time and are not listed.
    registry.Add<Bootstrap>("Bootstrap").Field("config", &Bootstrap::config);
    registry.Add<GameStateComponent>("GameStateComponent")
        .Field("id", &GameStateComponent::id)
        .Field("useAdditionalStates", &GameStateComponent::useAdditionalStates)
        .Field("additionalStatesInTheBegining", &GameStateComponent::additionalStatesInTheBegining)
        .Field("additionalStatesInTheEnd", &GameStateComponent::additionalStatesInTheEnd)
        .Field("systemNames", &GameStateComponent::systemNames);
    registry.Add<GameStateInstaller>("GameStateInstaller")
        .Base<Installer>()
        .Field("useArray", &GameStateInstaller::useArray)
        .Field("firstGameState", &GameStateInstaller::firstGameState)
        .Field("gameStatesOrder", &GameStateInstaller::gameStatesOrder);
    registry.Add<PlayerDataInstaller>("PlayerDataInstaller").Base<Installer>();
    registry.Add<InjectionsInstaller>("InjectionsInstaller")
        .Base<Installer>()
        .Field("additionalInjections", &InjectionsInstaller::additionalInjections);
    // targetResolution is the only field in this function registered with a bound, Above(0); the
    // other fields are registered without one.
    registry.Add<CameraInstaller>("CameraInstaller")
        .Base<Installer>()
        .Field("scaleFOV", &CameraInstaller::scaleFOV)
        .Field("allCameras", &CameraInstaller::allCameras)
        .Field("clampAspectRatio", &CameraInstaller::clampAspectRatio)
        .Field("cameras", &CameraInstaller::cameras)
        .Field("targetResolution", &CameraInstaller::targetResolution, platform::Above(0))
        .Field("screenRatioClamp", &CameraInstaller::screenRatioClamp);

    registry.Add<UIScreen>("UIScreen")
        .Field("shouldOpenWithState", &UIScreen::shouldOpenWithState)
        .Field("getScreenFromChild", &UIScreen::getScreenFromChild)
        .Field("screen", &UIScreen::screen)
        .Field("statesToOpenWith", &UIScreen::statesToOpenWith)
        .Field("elementsToHideOnOpen", &UIScreen::elementsToHideOnOpen)
        .Field("elementsToShowOnHide", &UIScreen::elementsToShowOnHide);
    registry.Add<UIManager>("UIManager");

    // These three name GameSystem as their base and have no designer fields; what they need at run
    // time, such as GameData, does not come from the scene file.
    registry.Add<DataInitializer>("DataInitializer").Base<GameSystem>();
    registry.Add<CoroutineControllerSystem>("CoroutineControllerSystem").Base<GameSystem>();
    registry.Add<IdGenerator>("IdGenerator").Base<GameSystem>();
    // The listener's events are not registered as fields, so subscribers attach to them in code.
    registry.Add<CollisionListener>("CollisionListener");
    registry.Add<DatasDrawer>("DatasDrawer");
    // DatasDrawer adds both drawers at run time and passes their record through SetData, so there
    // is no field to register.
    registry.Add<PlayerDataDrawer>("PlayerDataDrawer");
    registry.Add<GameDataDrawer>("GameDataDrawer");
    registry.Add<Screenshoter>("Screenshoter")
        .Field("screenshotKey", &Screenshoter::screenshotKey)
        .Field("targetResolutions", &Screenshoter::targetResolutions)
        .Field("screenTypes", &Screenshoter::screenTypes)
        .Field("path", &Screenshoter::path);
}

} // namespace Corvane
