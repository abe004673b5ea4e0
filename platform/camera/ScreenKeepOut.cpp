/*
 * Finds the screen box of an upright block and how far a marker must rise to clear it. The block's
 * corners are projected through the camera and bounded, and the result is kept until something it
 * was worked out from changes. Lift gives the rise in pixels, and WorldLift turns pixels into a
 * world offset at the marker's depth.
 */
#include "platform/camera/ScreenKeepOut.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

#include <array>

namespace platform {

std::optional<ScreenBox> ScreenBoxOf(const Camera& camera, std::span<const Vec3> points) {
    std::optional<ScreenBox> box;
    for (const Vec3& p : points) {
        const Vec3 s = camera.WorldToScreenPoint(p);
        if (s.z <= 0.f) continue; // behind the camera: no place on the screen
        const Vec2 at(s.x, s.y);
        // The first point in front seeds both corners; starting from a zero box would stretch the
        // result to the screen's origin.
        if (!box) {
            box = ScreenBox{at, at};
            continue;
        }
        box->min = glm::min(box->min, at);
        box->max = glm::max(box->max, at);
    }
    return box;
}

std::optional<ScreenBox> ScreenKeepOut::Box(const Camera& camera) const {
    const Seen now{&camera,
                   camera.transform().poseVersion(),
                   transform().poseVersion(),
                   camera.pixelWidth(),
                   camera.pixelHeight(),
                   camera.orthographic() ? camera.orthographicSize : camera.fieldOfView,
                   size,
                   margin};
    // An empty result is kept as well, which is why kept_ is separate from box_.
    if (!kept_ || !(now == seen_)) {
        box_ = Work(camera);
        seen_ = now;
        kept_ = true;
    }
    return box_;
}

std::optional<ScreenBox> ScreenKeepOut::Work(const Camera& camera) const {
    const Vec3 foot = transform().position();
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    std::array<Vec3, 8> corners;
    // The bits of i pick the sides: i = 5 gives +hx, the foot's height and +hz. The object's
    // rotation is not applied, so the block stays aligned to the world axes.
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            foot + Vec3(i & 1 ? hx : -hx, i & 2 ? size.y : 0.f, i & 4 ? hz : -hz);
    std::optional<ScreenBox> box = ScreenBoxOf(camera, corners);
    if (box) {
        box->min -= Vec2(margin);
        box->max += Vec2(margin);
    }
    return box;
}

bool ScreenKeepOut::InRange(Vec3 world) const {
    if (range <= 0.f) return true;
    const Vec3 d = world - transform().position();
    // Height is left out and squares are compared, sparing a root: at range 3, an offset of (2.2,
    // 2.2) gives 9.68 > 9 and is out.
    return d.x * d.x + d.z * d.z <= range * range;
}

float ScreenKeepOut::Lift(const ScreenBox& box, const ScreenBox& marker) {
    // A box top at 335 and a marker bottom at 320 give 15. The edges then touch, which Overlaps
    // does not count.
    return box.Overlaps(marker) ? box.max.y - marker.min.y : 0.f;
}

Vec3 ScreenKeepOut::WorldLift(const Camera& camera, Vec3 anchor, float pixels) {
    const Vec3 s = camera.WorldToScreenPoint(anchor);
    if (s.z <= 0.f || pixels == 0.f) return Vec3(0.f);
    return camera.ScreenToWorldPoint(Vec3(s.x, s.y + pixels, s.z)) - anchor;
}

void ScreenKeepOut::OnEnable() {
    cameras_ = engine().GetService<CameraService>();
    if (cameras_) cameras_->SetKeepOut(this);
}

void ScreenKeepOut::OnDisable() {
    // Does nothing to the service if a later block has taken over.
    if (cameras_) cameras_->ClearKeepOut(this);
}

} // namespace platform
