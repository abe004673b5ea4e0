/*
 * Turns an object to the main camera's facing in the late update and lifts it off the screen's
 * keep-out box. Awake and Start both gather the graphics into graphics_ and rects_, two lists that
 * share their indices. Unseen reads the first to decide on sleeping; KeepOut reads both to measure
 * what is drawn. Sleep ends through the WakeWhenShown request made while gathering.
 */
#include "game/pooling/CameraBillboard.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ScreenKeepOut.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <optional>

namespace game {

void CameraBillboard::Awake() {
    GatherGraphics();
}

void CameraBillboard::Start() {
    auto* cameras = engine().GetService<platform::CameraService>();
    cameras_ = cameras;
    if (platform::Camera* camera = cameras ? cameras->main() : nullptr)
        mainCam = camera->handleAs<platform::Camera>();
    localStartPosition = transform().localPosition();
    // Again: graphics may have come or gone since Awake. The same set as then
    // grows nothing, and a graphic asked twice keeps one entry.
    GatherGraphics();
}

// Rebuilds both lists from scratch, so it can run repeatedly. A graphic without a rect still adds
// an empty handle, which keeps rects_[i] belonging to graphics_[i].
void CameraBillboard::GatherGraphics() {
    found_.clear();
    object().GetComponentsInChildren(found_, true);
    graphics_.clear();
    rects_.clear();
    for (platform::Graphic* g : found_) {
        graphics_.push_back(g->handleAs<platform::Graphic>());
        auto* rect = g->object().GetComponent<platform::RectTransform>();
        rects_.push_back(rect ? rect->handleAs<platform::RectTransform>()
                              : platform::Handle<platform::RectTransform>{});
        g->WakeWhenShown(*this);
    }
}

bool CameraBillboard::Unseen() const {
    // Without graphics nothing could wake it again, so such a billboard must not fall asleep.
    if (graphics_.empty()) return false;
    for (const auto& handle : graphics_) {
        const platform::Graphic* g = handle.get();
        // The transparency first: it decides for a faded bar without its object.
        if (g && g->alpha() > 0.f && g->enabled() && g->object().activeInHierarchy()) return false;
    }
    return true;
}

void CameraBillboard::LateUpdate() {
    const platform::Camera* camera = mainCam.get();
    if (!camera) return;
    if (Unseen()) {
        SetSleeping(true); // until one of its graphics shows
        return;
    }
    platform::Transform& t = transform();
    t.SetRotation(camera->FacingRotation());
    // Angles are taken apart just when an axis is switched off. With BillboardX false, a facing of
    // pitch 30 and yaw 45 becomes pitch 0 and yaw 45.
    if (!BillboardX || !BillboardY || !BillboardZ) {
        platform::Vec3 angles = t.eulerAngles();
        if (!BillboardX) angles.x = 0.f;
        if (!BillboardY) angles.y = 0.f;
        if (!BillboardZ) angles.z = 0.f;
        t.SetEulerAngles(angles);
    }
    // Back to the start position before any shift, so that last frame's offset and lift do not add
    // up. With an offset of 0.5 the object stays 0.5 away instead of drifting to 1.0, then 1.5.
    t.SetLocalPosition(localStartPosition);
    if (OffsetToCamera != 0.f) t.Translate(t.forward() * OffsetToCamera);
    if (keepOut) KeepOut(*camera);
}

// Must run after the turn and the offset, as it measures the corners where they will be drawn this
// frame.
void CameraBillboard::KeepOut(const platform::Camera& camera) {
    const platform::ScreenKeepOut* keep = cameras_ ? cameras_->keepOut() : nullptr;
    if (!keep || !keep->InRange(transform().position())) return;
    const std::optional<platform::ScreenBox> box = keep->Box(camera);
    if (!box) return;
    // The drawn box: the corners of every shown picture and label.
    std::optional<platform::ScreenBox> drawn;
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
        const platform::Graphic* g = graphics_[i].get();
        if (!g || g->alpha() <= 0.f || !g->enabled() || !g->object().activeInHierarchy()) continue;
        const platform::RectTransform* rect = rects_[i].get();
        if (!rect) continue;
        platform::Vec3 corners[4];
        rect->GetWorldCorners(corners);
        const auto own = platform::ScreenBoxOf(camera, corners);
        if (!own) continue;
        if (!drawn) {
            drawn = own;
            continue;
        }
        // Grows the box to hold both: 10 to 50 and 40 to 90 across give 10 to 90.
        drawn->min = glm::min(drawn->min, own->min);
        drawn->max = glm::max(drawn->max, own->max);
    }
    if (!drawn) return;
    const float lift = platform::ScreenKeepOut::Lift(*box, *drawn);
    if (lift <= 0.f) return;
    platform::Transform& t = transform();
    t.Translate(platform::ScreenKeepOut::WorldLift(camera, t.position(), lift));
}

} // namespace game
