#pragma once
// ViewFrustum: the six planes bounding what a view can show, to leave out
// parts that lie wholly outside it before they cost any drawing. Parts are
// unit meshes (every primitive shape fits the box -0.5..0.5 on each axis)
// placed by a model matrix; the test is on that box's world bounds, so it
// may keep a part just outside the view but never drops a visible one.

#include "platform/core/Math.h"

namespace platform {

// World axis-aligned bounds: centre and half size, metres.
struct WorldBounds {
    Vec3 centre{0.f};
    Vec3 half{0.f};
};

// The world bounds of the unit box placed by `model`.
WorldBounds UnitBoxBounds(const Mat4& model);
// The smallest bounds around both.
WorldBounds Union(const WorldBounds& a, const WorldBounds& b);

class ViewFrustum {
public:
    // From a projection times view matrix with OpenGL's clip range (-1..1).
    explicit ViewFrustum(const Mat4& viewProjection);

    // False only when `b` lies wholly outside one of the planes.
    bool MayShow(const WorldBounds& b) const;

private:
    Vec4 planes_[6]; // inside where dot(xyz, p) + w >= 0
};

} // namespace platform
