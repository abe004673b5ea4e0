/*
 * Toggles the target from a coroutine, which looks it up again after each wait and ends once it is
 * gone.
 */
#include "app/demo/Blinker.h"

namespace app::demo {

void Blinker::Start() {
    if (target && interval > 0.f) StartRoutine(Blink());
}

platform::Routine Blinker::Blink() {
    while (true) {
        co_await platform::WaitSeconds{interval};
        platform::SceneObject* o = target.get();
        if (!o) co_return;
        o->SetActive(!o->activeSelf());
        ++toggles_;
    }
}

} // namespace app::demo
