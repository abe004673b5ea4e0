/*
 * Passes the quest flow's two requests, begin and restore, on to a TutorialSystem that is looked
 * up anew for each call, so no pointer to it is kept in between.
 */
#include "game/tutorial/TutorialLauncher.h"

#include "tutorial-engine/TutorialSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace game {

Snippets::Tutorial::TutorialSystem* TutorialLauncher::System() {
    using Snippets::Tutorial::TutorialSystem;
    TutorialSystem* system = object().GetComponent<TutorialSystem>();
    if (!system) system = scene().FindComponent<TutorialSystem>();
    // A miss is logged for each request, and both callers then do nothing.
    if (!system)
        engine().log().Error("TutorialLauncher on '{}' found no TutorialSystem to begin",
                             object().name());
    return system;
}

void TutorialLauncher::Begin() {
    if (Snippets::Tutorial::TutorialSystem* system = System()) system->Begin();
}

void TutorialLauncher::RestoreCompleted() {
    if (Snippets::Tutorial::TutorialSystem* system = System()) system->RestoreCompleted();
}

} // namespace game
