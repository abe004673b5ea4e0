#pragma once
// SphereCollider: a sphere, a circle on the ground plane.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
public:
    // --- Designer fields (and Collider's isTrigger, center).
    ShapeField<float> radius{*this, 0.5f}; // metres, scaled by the object's largest scale axis

    Footprint ComputeFootprint(const Mat4& localToWorld) const override;
};

} // namespace platform
