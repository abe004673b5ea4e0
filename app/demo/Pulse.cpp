/*
 * Starts one endless tween at Start and needs no per-frame code; the tween service does the rest.
 */
#include "app/demo/Pulse.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace app::demo {

void Pulse::Start() {
    auto* tweens = engine().GetService<platform::TweenService>();
    if (!tweens) {
        engine().log().Error("Pulse on \"{}\": the engine has no TweenService", object().Path());
        return;
    }
    tweens->LocalScale(transform(), scale, duration)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1)
        .BindTo(object());
}

} // namespace app::demo
