#pragma once
// CapsuleCollider: a capsule (a segment swept by a sphere). Its outline on the
// ground plane is the shadow of the segment swept by the radius: a circle when
// it stands upright, a stadium when it lies along the ground.

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
public:
    // --- Designer fields (and Collider's isTrigger, center).
    ShapeField<float> radius{*this, 0.5f}; // metres, scaled by the larger of the two cross axes
    ShapeField<float> height{*this, 2.f};  // end to end along the axis, caps included, metres
    ShapeField<int> direction{*this, 1};   // the local axis it lies along: 0 = x, 1 = y, 2 = z

    Footprint ComputeFootprint(const Mat4& localToWorld) const override;
};

} // namespace platform
