#pragma once
// ScreenKeepOut: a part of the screen that markers pinned over the world keep out
// of: the screen box of an upright block standing on its object (a character's
// figure). A marker (a health bar over a tree, a crate's icon, a damage number)
// whose screen box would overlap it is lifted straight up the screen until it
// clears it, so nothing floating over the world ever hides the figure behind it.
//
// It tells the CameraService when it becomes live and when it stops; markers ask
// the service for the live one and pay nothing while there is none.
//
//     player: { "type": "ScreenKeepOut", "fields": { "size": [0.8, 2.1, 0.8], "margin": 6 } }

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

class Camera;
class CameraService;

// A box on the screen: pixels, origin bottom-left.
struct ScreenBox {
    Vec2 min{0.f};
    Vec2 max{0.f};

    bool Overlaps(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
};

// The screen box of world points as `camera` sees them; empty when none of them
// lies in front of the camera. Points behind it are left out.
std::optional<ScreenBox> ScreenBoxOf(const Camera& camera, std::span<const Vec3> points);

class ScreenKeepOut : public Component {
public:
    // --- Designer fields.
    // The block, metres: width (x), height (y) and depth (z), centred on the
    // object's x and z and rising from its position.
    Vec3 size{0.8f, 2.f, 0.8f};
    float margin = 0.f; // pixels added around the block's screen box
    // Metres along the ground from the block beyond which a marker is not
    // looked at (0: every marker is). From the game's cameras, high above and
    // behind, a marker farther than a few metres from the figure cannot be drawn
    // over it, and most markers in a town are far: this spares them projecting
    // their pictures every frame.
    float range = 0.f;

    // Whether a marker at `world` is near enough to be looked at.
    bool InRange(Vec3 world) const;

    // The block's screen box as `camera` sees it, widened by `margin`. Every
    // marker asks each frame; the box is worked out again only when the camera,
    // its view or the block has moved since the last answer.
    std::optional<ScreenBox> Box(const Camera& camera) const;

    // Pixels a marker with screen box `marker` moves up to clear `box`: 0 when
    // the two do not overlap.
    static float Lift(const ScreenBox& box, const ScreenBox& marker);

    // The world offset that moves a marker anchored at `anchor` up the screen by
    // `pixels`, keeping its depth.
    static Vec3 WorldLift(const Camera& camera, Vec3 anchor, float pixels);

    void OnEnable() override;
    void OnDisable() override;

private:
    // What the kept box was worked out for.
    struct Seen {
        const Camera* camera = nullptr;
        std::uint32_t cameraPose = 0;
        std::uint32_t ownPose = 0;
        int width = 0;
        int height = 0;
        float view = 0.f; // the field of view or the orthographic size
        Vec3 size{0.f};
        float margin = 0.f;
        bool operator==(const Seen&) const = default;
    };
    std::optional<ScreenBox> Work(const Camera& camera) const;

    CameraService* cameras_ = nullptr;
    mutable Seen seen_;
    mutable bool kept_ = false;
    mutable std::optional<ScreenBox> box_;
};

} // namespace platform
