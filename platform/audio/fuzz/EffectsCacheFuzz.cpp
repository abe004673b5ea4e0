// Fuzz target: the sound effects cache read back from the data directory.
//
// The first byte picks the sample rate asked for (8000, 22050 or 48000 Hz), the
// rest is the file. What must hold: nothing crashes or reads out of bounds (the
// sanitizers watch); a file that is refused says why; a file that is taken
// holds every effect at exactly its length for that rate.

#include "platform/audio/EffectsCache.h"
#include "platform/audio/Synth.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    constexpr int kRates[] = {8000, 22050, 48000};
    const int rate = kRates[data[0] % 3];
    platform::EffectSamples effects;
    std::string why;
    const bool taken = platform::DecodeEffectsCache(
        std::span<const unsigned char>(data + 1, size - 1), rate, effects, why);
    if (!taken && why.empty()) std::abort();
    if (taken) {
        for (std::size_t i = 0; i < platform::kEffectCount; ++i) {
            const auto expected = static_cast<std::size_t>(
                std::lround(platform::EffectSeconds(static_cast<platform::Effect>(i)) *
                            static_cast<float>(rate)));
            if (effects[i].size() != expected) std::abort();
        }
    }
    return 0;
}
