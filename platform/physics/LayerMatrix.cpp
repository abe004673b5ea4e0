/*
 * Stores which layers collide as one bit mask per layer.
 */
#include "platform/physics/LayerMatrix.h"

#include "platform/core/Assert.h"

namespace platform {

namespace {
// Shifting a 32-bit value by a negative count or by 32 or more is undefined.
void CheckLayer(int layer) {
    PLATFORM_ASSERT(layer >= 0 && layer < 32, "LayerMatrix: layers are 0 to 31");
}
} // namespace

bool LayerMatrix::Collide(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (rows_[a] >> b) & 1u;
}

void LayerMatrix::Set(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    if (collide) {
        // Both rows are written to keep the table symmetric: Set(2, 5, true) sets bit 5 of row 2
        // and bit 2 of row 5.
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

LayerMask LayerMatrix::Row(int a) const {
    CheckLayer(a);
    return rows_[a];
}

} // namespace platform
