/*
 * Gathers real time over frames and then shows the rate of the latest frame alone, not an average.
 */
#include "game/debug/FPSDebugger.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

// A frame of 2 s gives 0.5, which rounds to 0.
long FPSDebugger::Rate(float frameSeconds) {
    return static_cast<long>(
        platform::math::RoundHalfToEven(1.0 / static_cast<double>(frameSeconds)));
}

void FPSDebugger::Update() {
    const float dt = engine().time().unscaledDeltaTime;
    waited_ += dt;
    if (waited_ < kRefreshSeconds || dt <= 0.f) return;
    waited_ = 0.f;
    if (platform::Text* label = text.get()) {
        char buffer[24];
        const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", Rate(dt));
        // `end.size` is the untruncated length, hence the limit.
        label->SetText(std::string_view(buffer, std::min(end.size, sizeof buffer)));
    }
}

} // namespace game
