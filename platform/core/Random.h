#pragma once
// The engine's seedable uniform random generator. Float ranges include both
// ends; integer ranges exclude the upper end. The same seed gives the same
// sequence on every machine (mt19937 with our own range mapping).

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included (order of the bounds does not matter).
    float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // A raw 32-bit draw.
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

} // namespace platform
