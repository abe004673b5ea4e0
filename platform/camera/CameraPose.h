#pragma once
// Where a camera stands and where it looks.

#include "platform/core/Math.h"

namespace platform {

struct CameraPose {
    Vec3 position{0.f};
    Quat rotation = math::Identity();
};

} // namespace platform
