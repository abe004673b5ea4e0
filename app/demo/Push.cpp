/*
 * Sets the body's velocity once at Start, then leaves its motion to physics; without a Rigidbody
 * it only logs an error.
 */
#include "app/demo/Push.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace app::demo {

void Push::Start() {
    auto* body = object().GetComponent<platform::Rigidbody>();
    if (!body) {
        engine().log().Error("Push on \"{}\": the object has no Rigidbody", object().Path());
        return;
    }
    body->SetVelocity(velocity);
}

} // namespace app::demo
