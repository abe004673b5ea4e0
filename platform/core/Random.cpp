#include "platform/core/Random.h"

namespace platform {

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0.
    constexpr std::uint32_t kMax = (1u << 24) - 1u;
    return static_cast<float>(Next() >> 8) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) {
    const float t = Value();
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps the distribution exactly uniform.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

} // namespace platform
