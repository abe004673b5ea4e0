#pragma once
// A PNG read back for checks in the display tests: RGB pixels addressed with
// the origin bottom-left, as the engine counts screen points.

#include "platform/core/Math.h"

#include <stb_image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    glm::ivec3 At(Vec3 screen) const { return At(int(screen.x), int(screen.y)); }
};

// An empty picture (width 0) when the file cannot be read.
inline Picture LoadPicture(const std::string& path) {
    Picture p;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3)) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

} // namespace platform::test
