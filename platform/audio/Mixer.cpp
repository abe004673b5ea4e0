/*
 * Start puts a recording on a voice, and each Mix call adds the next stretch of every busy voice
 * to the output. A null samples pointer is what marks a voice free, so resetting a voice to
 * Voice{} ends it.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace platform {

void Mixer::Start(std::span<const float> samples, float gain) {
    if (samples.empty() || gain <= 0.f) return;
    Voice* chosen = &voices_.front();
    for (Voice& v : voices_) {
        if (!v.samples) {
            chosen = &v;
            break;
        }
        if (v.position > chosen->position) chosen = &v;
    }
    chosen->samples = samples.data();
    chosen->length = static_cast<std::uint32_t>(samples.size());
    chosen->position = 0;
    chosen->gain = std::min(gain, 1.f);
}

void Mixer::StopAll() {
    for (Voice& v : voices_)
        v = Voice{};
}

std::size_t Mixer::Playing() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples; }));
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.f);
    for (Voice& v : voices_) {
        if (!v.samples) continue;
        // Stops at the end of the block or of the recording: 4 samples into blocks of 3 give 3,
        // then 1.
        const std::uint32_t n =
            std::min<std::uint32_t>(v.length - v.position, static_cast<std::uint32_t>(out.size()));
        for (std::uint32_t i = 0; i < n; ++i)
            out[i] += v.samples[v.position + i] * v.gain;
        v.position += n;
        if (v.position >= v.length) v = Voice{};
    }
    // Clamped only after all voices are in, so opposite signs can cancel first.
    for (float& s : out)
        s = std::clamp(s, -1.f, 1.f);
}

} // namespace platform
