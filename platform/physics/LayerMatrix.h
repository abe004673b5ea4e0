#pragma once
// LayerMatrix: which object layers (0-31) touch which. Kept as plain data so a
// scene file can fill it; the physics world applies it to solid contacts and to
// trigger contacts alike. Symmetric: Set(a, b) also sets (b, a).

#include <array>
#include <cstdint>

namespace platform {

// A set of layers, bit n for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

class LayerMatrix {
public:
    // Every layer touches every layer.
    LayerMatrix() { rows_.fill(kAllLayers); }

    bool Collide(int a, int b) const;
    void Set(int a, int b, bool collide);
    // The layers that layer `a` touches.
    LayerMask Row(int a) const;

    bool operator==(const LayerMatrix&) const = default;

private:
    std::array<LayerMask, 32> rows_; // bit b of row a: layers a and b touch
};

} // namespace platform
