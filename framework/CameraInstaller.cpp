/*
 * Adapts camera views to the screen shape while remembering the value each camera started with.
 * Process and AddCamera record cameras, and Resize computes each new value from the recorded base.
 * Because the base is never overwritten, Resize can run repeatedly without the results
 * compounding. With scaleFOV off, nothing is recorded or changed.
 */
#include "framework/CameraInstaller.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace Corvane {

namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
} // namespace

float CameraInstaller::FitFieldOfView(float baseDegrees, float designAspect, float screenAspect) {
    const float h = std::atan(designAspect * std::tan(baseDegrees * kDeg2Rad / 2.f));
    const float v = std::atan(std::tan(h) / screenAspect);
    return 2.f * v * kRad2Deg;
}

bool CameraInstaller::Process(Bootstrap&) {
    // True lets the start-up go on; false would make Bootstrap stop it.
    if (!scaleFOV) return true;
    if (allCameras) {
        std::vector<platform::Camera*> found;
        scene().FindComponents<platform::Camera>(found);
        for (platform::Camera* c : found)
            if (!Recorded(*c)) Record(*c);
    } else {
        for (const auto& h : cameras)
            if (platform::Camera* c = h.get(); c && !Recorded(*c)) Record(*c);
    }
    Resize();
    return true;
}

void CameraInstaller::AddCamera(platform::Camera& camera, bool autoResize) {
    if (!scaleFOV) return;
    if (Recorded(camera)) {
        engine().log().Info("Camera was already added");
        return;
    }
    // Passing autoResize as false lets a caller add several cameras and then call Resize once.
    Record(camera);
    if (autoResize) Resize();
}

void CameraInstaller::Resize() {
    if (!scaleFOV) {
        engine().log().Info("Resize is disabled in Installer's settings");
        return;
    }
    const auto& screen = engine().screen();
    const float screenAspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    float designAspect = targetResolution.x / targetResolution.y;
    // The limits apply to the design aspect, not the screen's: a 1920x1080 target gives 1.78,
    // which the default limits cut to 1.
    if (clampAspectRatio)
        designAspect = std::min(std::max(designAspect, screenRatioClamp.x), screenRatioClamp.y);
    engine().log().Info("Current screen size is {}x{}. Aspect ratio is {}", screen.width,
                        screen.height, screenAspect);
    for (const auto& [handle, base] : fovDictionary) {
        platform::Camera* camera = handle.get();
        if (!camera) continue;
        const float value = FitFieldOfView(base, designAspect, screenAspect);
        if (camera->orthographic())
            camera->orthographicSize = value;
        else
            camera->fieldOfView = value;
    }
}

void CameraInstaller::Record(platform::Camera& camera) {
    // Resize picks the field to write by projection mode as well, so a camera should keep its mode
    // once recorded.
    fovDictionary.emplace_back(platform::MakeHandle(&camera), camera.orthographic()
                                                                  ? camera.orthographicSize
                                                                  : camera.fieldOfView);
}

bool CameraInstaller::Recorded(const platform::Camera& camera) const {
    for (const auto& [h, base] : fovDictionary)
        if (h.get() == &camera) return true;
    return false;
}

} // namespace Corvane
