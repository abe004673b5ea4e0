/*
 * Looks for an existing service before adding one, so later calls share one registry.
 */
#include "framework/InstanceRegistry.h"

namespace Corvane {

InstanceRegistry& InstanceRegistry::Of(platform::Engine& engine) {
    if (auto* registry = engine.GetService<InstanceRegistry>()) return *registry;
    return engine.AddService<InstanceRegistry>();
}

} // namespace Corvane
