#pragma once
// Builds the unit mesh of a primitive shape (see PrimitiveShape.h for each
// shape's unit size). A renderer scales the unit mesh to a component's size.

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveShape.h"

namespace platform {

struct PrimitiveMeshSettings {
    int segments = 12; // sides around a round shape (at least 3); low-poly by default
    int rings = 6;     // latitude bands of a sphere (at least 2); each capsule dome gets half
};

Mesh BuildPrimitiveMesh(PrimitiveShape shape, const PrimitiveMeshSettings& settings = {});

} // namespace platform
