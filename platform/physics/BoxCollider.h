#pragma once
// BoxCollider: a box; on the ground plane its x and z sides make a rectangle
// turned by the object's yaw (pitch and roll do not tilt the outline).

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    // --- Designer fields (and Collider's isTrigger, center).
    // Full extents in the object's local space, metres (y is unused).
    ShapeField<Vec3> size{*this, Vec3(1.f)};

    Footprint ComputeFootprint(const Mat4& localToWorld) const override;
};

} // namespace platform
