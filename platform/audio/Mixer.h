#pragma once
// Mixer: a few voices summed into one mono stream. A voice plays a recording it
// does not own (the audio service keeps every effect's samples for the whole
// run) at a gain, once, and frees itself at the end. Nothing allocates: the
// voices are a fixed array, so Mix can run inside the audio device's callback.
//
// Not thread-safe by itself: the audio service locks the device around Start,
// StopAll and Playing, which excludes its callback (and so Mix) meanwhile.

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class Mixer {
public:
    static constexpr std::size_t kVoices = 8;

    // Starts `samples` at `gain` (0..1) on a free voice; with none free, on the
    // voice that has played longest (an old tail matters least).
    void Start(std::span<const float> samples, float gain);
    // Silences every voice at once.
    void StopAll();
    // Voices still playing.
    std::size_t Playing() const;

    // Writes `out.size()` samples: the sum of the voices, held to -1..1.
    void Mix(std::span<float> out);

private:
    struct Voice {
        const float* samples = nullptr; // null: free
        std::uint32_t length = 0;
        std::uint32_t position = 0;
        float gain = 0.f;
    };
    std::array<Voice, kVoices> voices_{};
};

} // namespace platform
