/*
 * Passes one component registry through the registration function of each module, from the
 * platform layer through the framework and the game to the snippets, world and demo. Animation
 * event methods go into a table of their own through a second function. Neither function calls the
 * other, so a caller that needs both kinds must call both.
 */
#include "app/Registration.h"

#include "game/autopilot/AutopilotRegistration.h"

#include "app/demo/DemoRegistration.h"
#include "app/world/WorldRegistration.h"
#include "framework/FrameworkRegistration.h"
#include "game/character/CharacterRegistration.h"
#include "game/checks/ChecksRegistration.h"
#include "game/debug/DebugRegistration.h"
#include "game/economy/EconomyRegistration.h"
#include "game/feedback/FeedbackRegistration.h"
#include "game/guidance/TutorialRegistration.h"
#include "game/helpers/HelpersRegistration.h"
#include "game/pointers/PointersRegistration.h"
#include "game/pooling/PoolingRegistration.h"
#include "game/publisher/PublisherRegistration.h"
#include "game/quests/QuestsRegistration.h"
#include "game/resources/ResourcesRegistration.h"
#include "game/town/TownRegistration.h"
#include "game/tutorial/TutorialScriptRegistration.h"
#include "game/vehicles/VehiclesRegistration.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/camera/CameraRegistration.h"
#include "platform/input/InputRegistration.h"
#include "platform/nav/NavRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiRegistration.h"
#include "snippets/items/ItemsRegistration.h"
#include "snippets/settings/SettingsRegistration.h"
#include "tutorial-engine/TutorialEngineRegistration.h"

namespace app {

// A new module needs its header included above and its call added here; including the header alone
// registers nothing.
void RegisterComponents(platform::ComponentRegistry& registry) {
    platform::RegisterInputComponents(registry);
    platform::RegisterPhysicsComponents(registry);
    platform::RegisterNavComponents(registry);
    platform::RegisterAnimComponents(registry);
    platform::RegisterCameraComponents(registry);
    platform::RegisterUiComponents(registry);
    platform::RegisterRenderComponents(registry);
    Corvane::RegisterFrameworkComponents(registry);
    // Separate from the two game calls below with Tutorial in their names: the three are distinct
    // functions, and none stands in for another.
    Snippets::Tutorial::RegisterTutorialEngineComponents(registry);
    game::RegisterPoolingComponents(registry);
    game::RegisterCharacterComponents(registry);
    game::RegisterResourcesComponents(registry);
    game::RegisterPublisherComponents(registry);
    game::RegisterPointersComponents(registry);
    game::RegisterEconomyComponents(registry);
    game::RegisterVehiclesComponents(registry);
    game::RegisterTutorialComponents(registry);
    game::RegisterQuestsComponents(registry);
    game::RegisterTutorialScriptComponents(registry);
    game::RegisterHelpersComponents(registry);
    game::RegisterTownComponents(registry);
    game::RegisterFeedbackComponents(registry);
    // The autopilot, debug and checks components are registered whatever the command line asked
    // for, as no options reach this function. Switching those features on or off has to happen
    // elsewhere.
    game::RegisterAutopilotComponents(registry);
    game::RegisterDebugComponents(registry);
    game::RegisterChecksComponents(registry);
    Snippets::Settings::RegisterSettingsComponents(registry);
    Snippets::Items::RegisterItemsComponents(registry);
    app::RegisterWorldComponents(registry);
    demo::RegisterDemoComponents(registry);
}

// Takes the event method table instead of the component registry, so registering a module's
// components above does not bring its animation events along. Character is the one module that
// adds any here; another module with such events needs its own call.
void RegisterAnimationEvents(platform::AnimationEventMethods& methods) {
    game::RegisterCharacterAnimationEvents(methods);
}

} // namespace app
