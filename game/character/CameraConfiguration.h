#pragma once
// CameraConfiguration: one entry of the camera list, a kind and its virtual camera.

#include "game/character/CameraType.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Handle.h"

namespace game {

struct CameraConfiguration {
    game::CameraType CameraType = game::CameraType::DefaultCamera;
    platform::Handle<platform::VirtualCamera> Camera;
};

} // namespace game
