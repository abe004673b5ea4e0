#pragma once
// Reading back the drawn picture and writing it as a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ScreenshotResult {
    bool ok = false;
    std::string path;
    std::string error; // why the file was not written
};

// Reads the current back buffer (call after drawing, before presenting) into
// RGBA bytes, top row first. Needs a current GL context.
void ReadBackBuffer(int width, int height, std::vector<std::uint8_t>& rgbaTopDown);

// Writes RGBA bytes, top row first, as a PNG file.
ScreenshotResult WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgbaTopDown);

} // namespace platform
