/*
 * At wake-up, has the engine's TweenService reserve the configured number of tween records, or
 * logs an error naming the object when there is no service.
 */
#include "game/pooling/TweenReserve.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace game {

void TweenReserve::Awake() {
    auto* tweens = engine().GetService<platform::TweenService>();
    if (!tweens) {
        engine().log().Error("TweenReserve on '{}': the engine has no tween service",
                             object().Path());
        return;
    }
    tweens->Reserve(static_cast<std::size_t>(records));
}

} // namespace game
