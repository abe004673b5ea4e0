#pragma once
// The id of a parameter or state name: 32-bit FNV-1a of its bytes. Stable
// across runs and builds, so ids can be computed once and kept.

#include <cstdint>
#include <string_view>

namespace platform {

constexpr int AnimatorStringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

} // namespace platform
