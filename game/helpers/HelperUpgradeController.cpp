/*
 * Hands its configuration to the linked helper whenever it is enabled; without a helper it does
 * nothing.
 */
#include "game/helpers/HelperUpgradeController.h"

#include "game/helpers/HelperStateMachine.h"

namespace game::helpers {

void HelperUpgradeController::OnEnable() {
    if (HelperStateMachine* helper = helperStateMachine.get())
        helper->SetCurrentHelperConfiguration(helperConfiguration);
}

} // namespace game::helpers
