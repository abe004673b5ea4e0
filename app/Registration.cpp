#include "app/Registration.h"

#include "app/demo/DemoRegistration.h"
#include "platform/scene/ComponentRegistry.h"

namespace app {

void RegisterComponents(platform::ComponentRegistry& registry) {
    demo::RegisterDemoComponents(registry);
}

} // namespace app
