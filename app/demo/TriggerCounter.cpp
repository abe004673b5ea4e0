/*
 * Counts and logs trigger contacts as the callbacks report them. Enters and exits are tallied
 * separately, so an object that comes back is counted again in both.
 */
#include "app/demo/TriggerCounter.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace app::demo {

void TriggerCounter::OnTriggerEnter(platform::Collider& other) {
    ++enters_;
    engine().log().Info("TriggerCounter: \"{}\" entered \"{}\"", other.object().name(),
                        object().name());
}

void TriggerCounter::OnTriggerExit(platform::Collider& other) {
    ++exits_;
    engine().log().Info("TriggerCounter: \"{}\" left \"{}\"", other.object().name(),
                        object().name());
}

} // namespace app::demo
