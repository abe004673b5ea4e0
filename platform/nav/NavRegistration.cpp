#include "platform/nav/NavRegistration.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Add<NavSurface>("NavSurface")
        .Field("center", &NavSurface::center)
        .Field("size", &NavSurface::size);
    registry.Add<NavObstacle>("NavObstacle")
        .Field("shape", &NavObstacle::shape)
        .Field("center", &NavObstacle::center)
        .Field("size", &NavObstacle::size)
        .Field("radius", &NavObstacle::radius)
        .Field("height", &NavObstacle::height);
    registry.Add<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height);
}

} // namespace platform
