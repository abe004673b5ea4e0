#pragma once
// FreshCopy: what a pooled resource copy looked like when it was made, so that
// it can be made exactly so again after it broke, without making anything new.
//
// Taken once, right after the copy's load (its components awake): for each
// object below the root its parent, its place among its siblings, its local
// pose and its own active flag; for each image its colour, fill and enabled
// flag; the root's scale and outline width; the fresh stage list. Restore puts
// all of it back (stopping the tweens still running on those parts) and
// regrows the ResourceDamageable; the pieces a break took off come back under
// their parents. Every list is sized when taken.

#include "game/resources/ResourcePercentDamageEffect.h"

#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstddef>
#include <vector>

namespace platform {
class Image;
class SceneObject;
class Transform;
class TweenService;
} // namespace platform

namespace game {

class ResourceDamageable;

class FreshCopy {
public:
    // Remembers `root`'s tree as it is now; `damageable` is on the root.
    void Take(platform::SceneObject& root, ResourceDamageable& damageable);
    // False when a part of the copy is gone (removed by others): the copy cannot
    // be made whole and is not to be reused.
    bool Restore(platform::SceneObject& root, ResourceDamageable& damageable,
                 platform::TweenService* tweens) const;

private:
    struct Part {
        platform::Handle<platform::SceneObject> object;
        platform::Handle<platform::SceneObject> parent; // the root is kept apart
        bool parentIsRoot = false;
        std::size_t sibling = 0;
        platform::Vec3 position{0.f};
        platform::Quat rotation{1.f, 0.f, 0.f, 0.f};
        platform::Vec3 scale{1.f};
        bool active = true;
    };
    struct Picture {
        platform::Handle<platform::Image> image;
        platform::Color color;
        float fill = 1.f;
        bool enabled = true;
    };

    void TakeParts(platform::SceneObject& root, platform::SceneObject& parent);

    std::vector<Part> parts_; // parents before children
    std::vector<Picture> pictures_;
    std::vector<ResourcePercentDamageEffect> stages_;
    platform::Vec3 rootScale_{1.f};
    float outlineWidth_ = 0.f;
    bool hasOutline_ = false;
};

} // namespace game
