#pragma once
// CameraInstaller (order 1000): fits the cameras' vertical field of view to the
// screen so that every screen shows the horizontal field of view the design
// aspect ratio gives (narrower screens see a taller view).
//
// For a recorded base value b (degrees) and the design aspect d:
//   h = atan(d * tan(b / 2))    half the horizontal view at the design aspect
//   v = atan(tan(h) / screen aspect)
//   new value = 2 v
// A perspective camera takes it as its field of view. An orthographic camera's
// recorded size goes through the same formula and is written back as its size.

#include "framework/Bootstrap.h"
#include "framework/Installer.h"

#include "platform/camera/Camera.h"
#include "platform/core/Math.h"

#include <utility>
#include <vector>

namespace Corvane {

class CameraInstaller : public Installer {
public:
    // --- Designer fields.
    bool scaleFOV = false;   // off: the installer only logs
    bool allCameras = false; // every active camera of the scene, else `cameras`
    bool clampAspectRatio = false;
    std::vector<platform::Handle<platform::Camera>> cameras;
    // Design resolution (width, height), pixels; the default is the engine's default screen.
    platform::Vec2 targetResolution{1080.f, 1920.f};
    // Limits (minimum, maximum) of the design aspect ratio. I commonly use this
    // for tablet devices.
    platform::Vec2 screenRatioClamp{0.f, 1.f};

    int Order() const override { return 1000; }
    bool Process(Bootstrap& bootstrap) override;

    void AddCamera(platform::Camera& camera, bool autoResize);
    void Resize();

    // The fitted value for a base value in degrees.
    static float FitFieldOfView(float baseDegrees, float designAspect, float screenAspect);

    // Base value per camera, recorded once.
    std::vector<std::pair<platform::Handle<platform::Camera>, float>> fovDictionary;

private:
    void Record(platform::Camera& camera);
    bool Recorded(const platform::Camera& camera) const;
};

} // namespace Corvane
