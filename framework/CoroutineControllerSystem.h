#pragma once
// CoroutineControllerSystem: runs timed routines for code that is not a component
// of its own (the building quest). Registers itself in GameData at its OnInit.

#include "framework/GameSystem.h"

#include "platform/core/Routine.h"

namespace Corvane {

class CoroutineControllerSystem : public GameSystemOf<CoroutineControllerSystem> {
public:
    void OnInit() override;

    // Starts `routine` on this system's component (its first step runs now).
    platform::RoutineId ActivateCoroutine(platform::Routine routine) {
        return StartRoutine(std::move(routine));
    }
    void StopAll() { StopAllRoutines(); }
};

} // namespace Corvane
