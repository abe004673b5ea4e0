/*
 * Stores the system's own handle in GameData, if there is one.
 */
#include "framework/CoroutineControllerSystem.h"

namespace Corvane {

void CoroutineControllerSystem::OnInit() {
    if (game) game->CoroutineControllerSystem = handleAs<CoroutineControllerSystem>();
}

} // namespace Corvane
