#pragma once
// MainCameraView: draws through the engine's main camera (see CameraService),
// with the camera's own view and projection. Nothing is drawn while there is
// no live main camera.

#include "platform/render/RenderView.h"

namespace platform {

class CameraService;

class MainCameraView : public ViewSource {
public:
    bool CurrentView(Engine& engine, int width, int height, RenderView& out) override;

private:
    CameraService* cameras_ = nullptr; // found on first use
    Engine* engine_ = nullptr;         // the engine it was found in
};

} // namespace platform
