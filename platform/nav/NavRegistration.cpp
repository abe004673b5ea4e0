/*
 * Binds four navigation component types to the names scene files use, pairing each designer
 * field's name with a pointer to its member in the caller's registry. Offsets and the shape go in
 * without a limit, while sizes, speeds and distances carry a lower bound of zero.
 */
#include "platform/nav/NavRegistration.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavFocus.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterNavComponents(ComponentRegistry& registry) {
    // Zero has to stay within the bound on size: a y of 0 is a plane, and the default.
    registry.Add<NavSurface>("NavSurface")
        .Field("center", &NavSurface::center)
        .Field("size", &NavSurface::size, AtLeast(0));
    // A box reads size and a cylinder reads radius and height, but all three are registered
    // whatever the shape.
    registry.Add<NavObstacle>("NavObstacle")
        .Field("shape", &NavObstacle::shape)
        .Field("center", &NavObstacle::center)
        .Field("size", &NavObstacle::size, AtLeast(0))
        .Field("radius", &NavObstacle::radius, AtLeast(0))
        .Field("height", &NavObstacle::height, AtLeast(0));
    registry.Add<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed, AtLeast(0))
        .Field("angularSpeed", &NavAgent::angularSpeed, AtLeast(0))
        .Field("acceleration", &NavAgent::acceleration, AtLeast(0))
        .Field("stoppingDistance", &NavAgent::stoppingDistance, AtLeast(0))
        .Field("radius", &NavAgent::radius, AtLeast(0))
        .Field("height", &NavAgent::height, AtLeast(0));
    registry.Add<NavFocus>("NavFocus")
        .Field("avoidanceRange", &NavFocus::avoidanceRange, AtLeast(0));
}

} // namespace platform
