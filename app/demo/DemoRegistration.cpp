/*
 * Binds type names and field names used in scene data to the demo components and their members, so
 * renaming a string here breaks scenes that use it.
 */
#include "app/demo/DemoRegistration.h"

#include "app/demo/Blinker.h"
#include "app/demo/Patrol.h"
#include "app/demo/Pulse.h"
#include "app/demo/Push.h"
#include "app/demo/TriggerCounter.h"
#include "platform/scene/ComponentRegistry.h"

namespace app::demo {

void RegisterDemoComponents(platform::ComponentRegistry& registry) {
    registry.Add<Patrol>("Patrol").Field("waypoints", &Patrol::waypoints);
    registry.Add<Push>("Push").Field("velocity", &Push::velocity);
    registry.Add<TriggerCounter>("TriggerCounter");
    registry.Add<Pulse>("Pulse")
        .Field("scale", &Pulse::scale)
        .Field("duration", &Pulse::duration, platform::AtLeast(0));
    // An interval of 0 passes this bound, but Blinker::Start then starts no routine, so its loop
    // never runs without a wait.
    registry.Add<Blinker>("Blinker")
        .Field("target", &Blinker::target)
        .Field("interval", &Blinker::interval, platform::AtLeast(0));
}

} // namespace app::demo
