/*
 * Maps text names to the members of LayerPair and LayerCollisions, so that a scene file's list of
 * pairs can fill the component's vector.
 */
#include "app/world/WorldRegistration.h"

#include "app/world/LayerCollisions.h"

#include "platform/scene/ComponentRegistry.h"

namespace app {

void RegisterWorldComponents(platform::ComponentRegistry& registry) {
    registry.AddRecord<LayerPair>("LayerPair")
        .Field("a", &LayerPair::a)
        .Field("b", &LayerPair::b)
        .Field("collide", &LayerPair::collide);
    registry.Add<LayerCollisions>("LayerCollisions").Field("pairs", &LayerCollisions::pairs);
}

} // namespace app
