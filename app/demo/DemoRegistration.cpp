#include "app/demo/DemoRegistration.h"

#include "app/demo/Blinker.h"
#include "app/demo/WaypointWalker.h"
#include "platform/scene/ComponentRegistry.h"

namespace app::demo {

void RegisterDemoComponents(platform::ComponentRegistry& registry) {
    registry.Add<WaypointWalker>("WaypointWalker")
        .Field("waypoints", &WaypointWalker::waypoints)
        .Field("speed", &WaypointWalker::speed)
        .Field("arriveDistance", &WaypointWalker::arriveDistance);
    registry.Add<Blinker>("Blinker")
        .Field("target", &Blinker::target)
        .Field("interval", &Blinker::interval);
}

} // namespace app::demo
