#pragma once
// The unit shadow disc: a flat fan of triangles in XZ at y = 0, facing +Y,
// diameter 1 (its rim's corners on the circle). A shadow's shader fades it
// from its centre to its rim by the distance of each point from the middle.

#include "platform/render/Mesh.h"

namespace platform {

// `segments` triangles around the centre (at least 3).
Mesh BuildShadowDisc(int segments = 16);

} // namespace platform
