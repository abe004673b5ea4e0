/*
 * Switches cameras by rewriting the priority of every listed camera that still exists in a single
 * pass, and registers itself in the shared game data at init.
 */
#include "game/character/CameraController.h"

#include "platform/core/Assert.h"

namespace game {

platform::VirtualCamera* CameraController::SetCamera(CameraType cameraType) {
    PLATFORM_ASSERT(!cameraConfigurations.empty(),
                    "CameraController::SetCamera: the camera list has no entry");
    const CameraConfiguration* chosen = nullptr;
    for (const CameraConfiguration& entry : cameraConfigurations) {
        platform::VirtualCamera* camera = entry.Camera.get();
        const bool match = entry.CameraType == cameraType;
        if (camera) camera->priority = match ? 1 : 0;
        // No early exit here: entries after a match still need their priority set.
        if (match) chosen = &entry;
    }
    return (chosen ? *chosen : cameraConfigurations.front()).Camera.get();
}

void CameraController::OnInit() {
    game->CameraController = handleAs<CameraController>();
}

} // namespace game
