/*
 * Limits the fill amount to 0-1 as it is stored.
 */
#include "platform/ui/Image.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    fillAmount_ = math::Clamp01(amount);
}

} // namespace platform
