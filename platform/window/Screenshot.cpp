/*
 * Copies the back buffer into tightly packed RGBA rows, then turns them into the order and opacity
 * a picture file needs. The same byte layout is what the PNG writer checks for and passes on, so
 * the two can be chained directly.
 */
#include "platform/window/Screenshot.h"

#include "platform/core/Assert.h"
#include "platform/window/Gl.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace platform {

void ReadBackBuffer(int width, int height, std::vector<std::uint8_t>& rgbaTopDown) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgbaTopDown.resize(row * static_cast<std::size_t>(height));
    // No padding between rows, so GL writes exactly the `row` bytes per line that the buffer was
    // sized for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaTopDown.data());
    // OpenGL reads bottom row first; PNG wants the top row first.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows in pairs from the outside in: with height 5, rows 0 and 4, then 1 and 3, while
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgbaTopDown.data() + row * y;
        std::uint8_t* b = rgbaTopDown.data() + row * (height - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window's alpha is whatever blending left there; a picture is opaque.
    for (std::size_t i = 3; i < rgbaTopDown.size(); i += 4)
        rgbaTopDown[i] = 255;
}

ScreenshotResult WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgbaTopDown) {
    PLATFORM_ASSERT(width > 0 && height > 0 &&
                        rgbaTopDown.size() == static_cast<std::size_t>(width) * height * 4,
                    "WritePng: the pixels do not match width x height RGBA");
    // Cleared first so an older error is not reported as the reason for this failure.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgbaTopDown.data(), width * 4)) {
        const int e = errno;
        return {false, path,
                "cannot write PNG " + path + (e ? std::string(": ") + std::strerror(e) : "")};
    }
    return {true, path, {}};
}

} // namespace platform
