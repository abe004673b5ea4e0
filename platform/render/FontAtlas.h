#pragma once
// FontAtlas: a TrueType font baked once into an 8-bit coverage picture, and the
// glyph boxes to draw text from it. Text of any pixel height is drawn by
// scaling the baked glyphs (bake at the largest size you draw for crisp text).
// The picture is CPU-side; a renderer uploads it as a texture.

#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FontAtlasSettings {
    float bakePixelHeight = 48.f; // glyph height the atlas is baked at, pixels
    int atlasSize = 1024;         // width and height of the atlas picture, pixels
};

// One glyph placed for drawing: a screen box (pixels, origin bottom-left) and
// its box in the atlas (0..1, origin top-left, as the picture is stored).
struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

class FontAtlas {
public:
    struct LoadResult {
        bool ok = false;
        std::string error; // why the font could not be used, naming the file
    };
    // Reads and bakes a .ttf file. Codepoints 32-255 (Latin-1) are baked; others
    // draw as '?'.
    LoadResult LoadFile(const std::string& path, const FontAtlasSettings& settings = {});

    bool loaded() const { return !glyphs_.empty(); }
    int atlasWidth() const { return size_; }
    int atlasHeight() const { return size_; }
    // Row-major from the top row, one coverage byte per pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Width of a UTF-8 line at `pixelHeight`, pixels.
    float MeasureWidth(std::string_view utf8, float pixelHeight) const;
    // Distance from the baseline up to the top of the tallest glyphs, pixels.
    float Ascent(float pixelHeight) const { return ascent_ * pixelHeight / bakeHeight_; }
    float Descent(float pixelHeight) const { return descent_ * pixelHeight / bakeHeight_; }

    // The quad of `codepoint` with the pen at `pen` (pixels, origin bottom-left,
    // on the baseline); advances the pen. False for a glyph with nothing to draw
    // (a space), which still advances.
    bool PlaceGlyph(std::uint32_t codepoint, float pixelHeight, Vec2& pen, GlyphQuad& out) const;

    // Next codepoint of a UTF-8 string; malformed bytes read as '?'.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& index);

private:
    struct Glyph {
        float u0, v0, u1, v1;           // atlas box, pixels from the top-left
        float xoff, yoff, xoff2, yoff2; // box from the pen at bake size, y down
        float advance;                  // at bake size
    };
    const Glyph& Find(std::uint32_t codepoint) const;

    static constexpr std::uint32_t kFirst = 32, kLast = 255;
    std::vector<Glyph> glyphs_; // kFirst..kLast
    std::vector<std::uint8_t> pixels_;
    int size_ = 0;
    float bakeHeight_ = 1.f;
    float ascent_ = 0.f,
          descent_ = 0.f; // at bake size, pixels (descent below the baseline, positive)
};

} // namespace platform
