#pragma once
#include <cstdint>

namespace platform {

// How a looping tween begins its next play.
enum class LoopType : std::uint8_t {
    Restart,     // from the start value again
    Incremental, // from where the last play ended, by the same change (turns that keep turning)
};

} // namespace platform
