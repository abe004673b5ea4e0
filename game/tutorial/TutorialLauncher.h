#pragma once
// TutorialLauncher: how the quest flow begins the tutorial (ITutorialBegin).
// It sits on the object of the scene's TutorialSystem and begins that one; on
// an object without one it begins the scene's first live TutorialSystem.

#include "game/quests/ITutorialBegin.h"

#include "platform/core/Component.h"

namespace Snippets::Tutorial {
class TutorialSystem;
}

namespace game {

class TutorialLauncher : public platform::Component, public ITutorialBegin {
public:
    void Begin() override;
    void RestoreCompleted() override;

private:
    Snippets::Tutorial::TutorialSystem* System();
};

} // namespace game
