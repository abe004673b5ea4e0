/*
 * Builds each effect as a buffer of samples from sines, filtered noise and exponential decays.
 * Synthesize sizes the buffer from EffectSeconds, lets one generator fill it through a Writer,
 * then has Normalise fade the ends and set the peak. Generators therefore need not care about
 * absolute loudness, only about the balance between their own parts. They hold no state between
 * calls, which makes the result repeatable.
 */
#include "platform/audio/Synth.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kEdgeSeconds = 0.003f; // fade at both ends, against clicks

// A small, fixed noise source: the same effect sounds the same every run.
class Noise {
public:
    float Next() {
        // A xorshift step. The state must start non-zero, since zero would only ever produce zero
        // again.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on zero.
        return static_cast<float>(state_) / 2147483648.f - 1.f;
    }

private:
    std::uint32_t state_ = 0x9E3779B9u;
};

// One effect being written: time in seconds per sample index.
struct Writer {
    // Refers to the caller's buffer, whose size is already final: generators read the effect's
    // length from it.
    std::vector<float>& out;
    float rate;
    float T(std::size_t i) const { return static_cast<float>(i) / rate; }
};

float Decay(float t, float perSecond) {
    return std::exp(-t * perSecond);
}

// A tone of `hz` starting at `at` seconds for `seconds`, with a quick attack
// and an exponential tail; a second partial an octave up brightens it.
void AddNote(Writer& w, float at, float seconds, float hz, float gain) {
    const std::size_t first = static_cast<std::size_t>(at * w.rate);
    // The end is held to the buffer, since a last note such as the second ping of coins (0.07 +
    // 0.17 = 0.24 s) runs right up to it.
    const std::size_t last =
        std::min(w.out.size(), static_cast<std::size_t>((at + seconds) * w.rate));
    for (std::size_t i = first; i < last; ++i) {
        const float t = w.T(i) - at;
        const float attack = std::min(1.f, t / 0.005f);
        // Dividing by the note's length brings any note down to e^-6, about 0.0025, at its end, so
        // stopping there is not heard.
        const float env = attack * Decay(t, 6.f / seconds);
        // Added rather than assigned because notes overlap: the first of purchase lasts until 0.16
        // s, the second starts at 0.1 s.
        w.out[i] +=
            gain * env * (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.f * hz * t));
    }
}

void Chop(Writer& w) {
    Noise noise;
    float low = 0.f;
    for (std::size_t i = 0; i < w.out.size(); ++i) {
        const float t = w.T(i);
        // A one-pole low-pass: each sample moves a quarter of the way to the new noise value,
        // which smooths out the high frequencies.
        low += 0.25f * (noise.Next() - low); // a dull crack, not a hiss
        const float thump = std::sin(kTwoPi * 140.f * t) * Decay(t, 30.f);
        w.out[i] = low * Decay(t, 45.f) + 0.8f * thump;
    }
}

void StoneStrike(Writer& w) {
    Noise noise;
    constexpr std::array<float, 3> kPartials = {1180.f, 1830.f, 2610.f}; // inharmonic: a clink
    for (std::size_t i = 0; i < w.out.size(); ++i) {
        const float t = w.T(i);
        float ring = 0.f;
        // Higher partials die sooner, at 14, 22 and 30 per second, so the ring grows duller as it
        // fades.
        for (std::size_t p = 0; p < kPartials.size(); ++p)
            ring += std::sin(kTwoPi * kPartials[p] * t) * Decay(t, 14.f + 8.f * p);
        w.out[i] = ring + noise.Next() * Decay(t, 120.f);
    }
}

void Reap(Writer& w) {
    Noise noise;
    float low = 0.f, band = 0.f;
    const float seconds = static_cast<float>(w.out.size()) / w.rate;
    for (std::size_t i = 0; i < w.out.size(); ++i) {
        const float t = w.T(i) / seconds;
        low += 0.5f * (noise.Next() - low);
        // A second, slower low-pass follows the first. Subtracting it below removes the lowest
        // part too, leaving a middle band of the noise.
        band += 0.2f * (low - band);
        const float swish = std::sin(3.14159265f * t); // rises and falls once
        w.out[i] = (low - band) * swish * swish;
    }
}

void Sweep(Writer& w, float fromHz, float toHz) {
    const float seconds = static_cast<float>(w.out.size()) / w.rate;
    float phase = 0.f;
    for (std::size_t i = 0; i < w.out.size(); ++i) {
        const float t = w.T(i);
        const float hz = fromHz + (toHz - fromHz) * t / seconds;
        // Phase is summed step by step because the pitch changes. Using sin(kTwoPi * hz * t)
        // instead would overshoot: a sweep from 700 to 1300 would end sounding at 1900.
        phase += kTwoPi * hz / w.rate;
        w.out[i] = std::sin(phase) * Decay(t, 25.f);
    }
}

void Car(Writer& w) {
    const float seconds = static_cast<float>(w.out.size()) / w.rate;
    float phase = 0.f;
    for (std::size_t i = 0; i < w.out.size(); ++i) {
        // Here t is the fraction of the effect played, 0 to 1, not seconds.
        const float t = w.T(i) / seconds;
        const float hz = 45.f + 40.f * t; // the engine revs up
        phase += kTwoPi * hz / w.rate;
        float hum = 0.f;
        for (int h = 1; h <= 6; ++h)
            hum += std::sin(phase * h) / h; // rich in harmonics, like a saw
        // Multiplying by seconds turns t back into time, so the volume wavers 11 times a second,
        // between 0.5 and 1.
        const float putter = 0.75f + 0.25f * std::sin(kTwoPi * 11.f * t * seconds);
        // Fades in over the first sixth (0.1 s of 0.6 s) and sinks to half volume by the end.
        w.out[i] = hum * putter * std::min(1.f, t * 6.f) * (1.f - t * 0.5f);
    }
}

// Fades come before the peak is measured, as they could lower the loudest sample and leave the
// result under kEffectPeak. Holding the fade to half the length keeps the two ends from
// overlapping. At 48000 samples per second each fade is 144 samples.
void Normalise(std::vector<float>& out, float rate) {
    const std::size_t edge =
        std::min(out.size() / 2, static_cast<std::size_t>(kEdgeSeconds * rate));
    for (std::size_t i = 0; i < edge; ++i) {
        // Starts at 0, so the first and the last sample become exactly silent.
        const float g = static_cast<float>(i) / static_cast<float>(edge);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    float peak = 0.f;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    // An empty or all-zero buffer has no peak to divide by and stays as it is.
    if (peak > 0.f)
        for (float& s : out)
            s *= kEffectPeak / peak;
}

} // namespace

float EffectSeconds(Effect effect) {
    switch (effect) {
    case Effect::chop:
        return 0.14f;
    case Effect::stoneStrike:
        return 0.3f;
    case Effect::reap:
        return 0.22f;
    case Effect::pieceArrived:
        return 0.09f;
    case Effect::coins:
        return 0.24f;
    case Effect::purchase:
        return 0.42f;
    case Effect::questDone:
        return 0.75f;
    case Effect::car:
        return 0.6f;
    }
    // Reached only by a value outside the enum. Synthesize then returns an empty recording, which
    // Mixer::Start ignores.
    return 0.f;
}

std::vector<float> Synthesize(Effect effect, int sampleRate) {
    PLATFORM_ASSERT(sampleRate >= 8000, "Synthesize: the sample rate must be at least 8000");
    const float rate = static_cast<float>(sampleRate);
    // Rounded, not truncated, so a float product just under a whole number does not lose a sample.
    // A chop at 48000 is 6720 samples.
    std::vector<float> out(static_cast<std::size_t>(std::lround(EffectSeconds(effect) * rate)),
                           0.f);
    Writer w{out, rate};
    switch (effect) {
    case Effect::chop:
        Chop(w);
        break;
    case Effect::stoneStrike:
        StoneStrike(w);
        break;
    case Effect::reap:
        Reap(w);
        break;
    case Effect::pieceArrived:
        Sweep(w, 700.f, 1300.f);
        break;
    case Effect::coins:
        AddNote(w, 0.f, 0.1f, 1568.f, 1.f); // two bright pings
        AddNote(w, 0.07f, 0.17f, 2349.f, 1.f);
        break;
    case Effect::purchase: // a rising major arpeggio
        AddNote(w, 0.f, 0.16f, 523.f, 1.f);
        AddNote(w, 0.1f, 0.16f, 659.f, 1.f);
        AddNote(w, 0.2f, 0.22f, 784.f, 1.f);
        break;
    case Effect::questDone: // a short fanfare, the last note held
        AddNote(w, 0.f, 0.14f, 523.f, 1.f);
        AddNote(w, 0.12f, 0.14f, 659.f, 1.f);
        AddNote(w, 0.24f, 0.14f, 784.f, 1.f);
        // Ends at 0.36 + 0.39 = 0.75 s, the length in EffectSeconds. A longer note would be cut
        // there, so change both together.
        AddNote(w, 0.36f, 0.39f, 1047.f, 1.f);
        break;
    case Effect::car:
        Car(w);
        break;
    }
    Normalise(out, rate);
    return out;
}

} // namespace platform
