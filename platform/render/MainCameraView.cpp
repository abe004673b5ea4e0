#include "platform/render/MainCameraView.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

namespace platform {

bool MainCameraView::CurrentView(Engine& engine, int width, int height, RenderView& out) {
    if (width <= 0 || height <= 0) return false;
    if (engine_ != &engine || !cameras_) {
        engine_ = &engine;
        cameras_ = engine.GetService<CameraService>();
    }
    const Camera* camera = cameras_ ? cameras_->main() : nullptr;
    if (!camera) return false;
    // The camera's aspect follows Engine::screen(), which the window keeps at
    // its drawable size.
    out.view = camera->worldToCameraMatrix();
    out.projection = camera->projectionMatrix();
    out.eye = camera->transform().position();
    return true;
}

} // namespace platform
