#pragma once
// CameraController: makes one kind of virtual camera live by priority.

#include "game/character/CameraConfiguration.h"

#include "framework/GameSystem.h"

#include <vector>

namespace game {

class CameraController : public Corvane::GameSystemOf<CameraController> {
public:
    // --- Designer fields.
    // The cameras by kind; the first entry is the fallback. At least one entry.
    std::vector<CameraConfiguration> cameraConfigurations;

    // --- Operations.
    // Walks the list in order: the camera of every entry of kind `cameraType`
    // gets priority 1, every other camera 0. Returns the camera of the last
    // matching entry, or the first entry's camera when none matches.
    platform::VirtualCamera* SetCamera(CameraType cameraType);

    // Stores itself in GameData.CameraController.
    void OnInit() override;
};

} // namespace game
