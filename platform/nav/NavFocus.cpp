/*
 * Registers the object as the service's focus while it is enabled; a later one replaces it.
 */
#include "platform/nav/NavFocus.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshService.h"

namespace platform {

void NavFocus::Awake() {
    service_ = engine().GetService<NavMeshService>();
    PLATFORM_ASSERT(service_, "NavFocus needs a NavMeshService: add the service to the engine "
                              "before creating it");
}

void NavFocus::OnEnable() {
    service_->focus_ = this;
}

void NavFocus::OnDisable() {
    // Another focus may have taken over since; clearing unconditionally would drop that one.
    if (service_->focus_ == this) service_->focus_ = nullptr;
}

} // namespace platform
