/*
 * Collects the separate command sets behind one call: each function called here is handed the same
 * Driver, so one call after the Driver is built equips it with them all.
 */
#include "app/DriverCommands.h"

#include "app/Autoplay.h"
#include "app/EconomyCommands.h"
#include "app/FeedbackCommands.h"
#include "app/FrameworkCommands.h"
#include "app/GameCommands.h"
#include "app/HelpersCommands.h"
#include "app/HudCommands.h"
#include "app/PublisherCommands.h"
#include "app/QuestCommands.h"
#include "app/SnippetCommands.h"
#include "app/TownCommands.h"
#include "app/TutorialCommands.h"
#include "app/VehiclesCommands.h"
#include "app/WorldCheckCommands.h"

namespace app {

void AddGameplayCommands(Driver& driver) {
    // Driver::AddCommand replaces a command of the same name, so a name used by two sets would
    // belong to the later call.
    AddFrameworkCommands(driver);
    AddGameCommands(driver);
    AddPublisherCommands(driver);
    AddEconomyCommands(driver);
    AddTutorialCommands(driver);
    AddVehiclesCommands(driver);
    AddWorldCheckCommands(driver);
    AddQuestCommands(driver);
    AddHelpersCommands(driver);
    AddTownCommands(driver);
    AddSnippetCommands(driver);
    AddFeedbackCommands(driver);
    AddHudCommands(driver);
    AddAutoplayCommands(driver);
}

} // namespace app
