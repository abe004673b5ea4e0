#pragma once
// ITutorialBegin: how the quest flow starts the tutorial at game start when the
// player has not finished it. The scene's tutorial system is reached through
// it (the first live component of the scene that implements it), so the quest
// flow needs nothing else of the tutorial.

namespace game {

class ITutorialBegin {
public:
    virtual ~ITutorialBegin() = default;
    // Starts (or resumes) the tutorial.
    virtual void Begin() = 0;
    // For a finished tutorial: sets up again what its steps left in the town
    // (see TutorialSystem::RestoreCompleted), beginning nothing.
    virtual void RestoreCompleted() = 0;
};

} // namespace game
