/*
 * Bakes the glyphs of a font file into one coverage picture, then lays out text from the stored
 * boxes. LoadFile must succeed before MeasureWidth or PlaceGlyph, which assert it. Text is walked
 * with NextCodepoint, as MeasureWidth does, and PlaceGlyph moves the pen by the same advances, so
 * measured and drawn widths agree. Boxes and advances stay at bake size and are scaled by
 * pixelHeight / bakeHeight_ on use.
 */
#include "platform/render/FontAtlas.h"

#include "platform/core/Assert.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace platform {

FontAtlas::LoadResult FontAtlas::LoadFile(const std::string& path,
                                          const FontAtlasSettings& settings) {
    PLATFORM_ASSERT(settings.bakePixelHeight > 0.f && settings.atlasSize > 0,
                    "FontAtlas::LoadFile: bake height and atlas size must be positive");
    std::ifstream in(path, std::ios::binary);
    if (!in) return {false, "cannot open font file " + path};
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (file.empty() || stbtt_GetFontOffsetForIndex(file.data(), 0) < 0 ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
        return {false, "not a TrueType font: " + path};

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(settings.atlasSize) *
                                     settings.atlasSize);
    std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows, and the one pixel of padding keeps neighbouring glyphs
    // from bleeding into each other when sampled with filtering.
    if (!stbtt_PackBegin(&pack, pixels.data(), settings.atlasSize, settings.atlasSize, 0, 1,
                         nullptr))
        return {false, "cannot start packing font " + path};
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int fitted = stbtt_PackFontRange(&pack, file.data(), 0, settings.bakePixelHeight, kFirst,
                                           static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    if (!fitted)
        return {false, "font " + path + " does not fit an atlas of " +
                           std::to_string(settings.atlasSize) + " pixels"};

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, settings.bakePixelHeight);

    // Members change only from here on, so a failed load keeps the font loaded before.
    glyphs_.clear();
    for (const stbtt_packedchar& c : packed)
        glyphs_.push_back({float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff, c.yoff,
                           c.xoff2, c.yoff2, c.xadvance});
    pixels_ = std::move(pixels);
    size_ = settings.atlasSize;
    bakeHeight_ = settings.bakePixelHeight;
    ascent_ = ascent * scale;
    // The font gives its descent as a negative height below the baseline; it is stored positive.
    descent_ = -descent * scale;
    return {true, {}};
}

const FontAtlas::Glyph& FontAtlas::Find(std::uint32_t codepoint) const {
    // '?' is 63, inside the baked range, so the index below stays in bounds: 63 - 32 = 31.
    if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
    return glyphs_[codepoint - kFirst];
}

float FontAtlas::MeasureWidth(std::string_view utf8, float pixelHeight) const {
    PLATFORM_ASSERT(loaded(), "FontAtlas::MeasureWidth: no font loaded");
    float width = 0.f;
    for (std::size_t i = 0; i < utf8.size();)
        width += Find(NextCodepoint(utf8, i)).advance;
    return width * pixelHeight / bakeHeight_;
}

bool FontAtlas::PlaceGlyph(std::uint32_t codepoint, float pixelHeight, Vec2& pen,
                           GlyphQuad& out) const {
    PLATFORM_ASSERT(loaded(), "FontAtlas::PlaceGlyph: no font loaded");
    const Glyph& g = Find(codepoint);
    const float s = pixelHeight / bakeHeight_;
    // A blank glyph leaves `out` untouched, so callers must check the result before drawing.
    const bool visible = g.u1 > g.u0 && g.v1 > g.v0;
    if (visible) {
        // The baked offsets run downwards from the baseline; the screen runs up.
        out.min = {pen.x + g.xoff * s, pen.y - g.yoff2 * s};
        // With pen.y 100, s 1, yoff -30 and yoff2 2, the box runs from 98 up to 130: yoff2 gives
        // the bottom and yoff the top.
        out.max = {pen.x + g.xoff2 * s, pen.y - g.yoff * s};
        const float inv = 1.f / static_cast<float>(size_);
        // The picture's rows run down, so the lower screen corner takes the larger v.
        out.uvMin = {g.u0 * inv, g.v1 * inv}; // bottom-left corner of the glyph
        out.uvMax = {g.u1 * inv, g.v0 * inv};
    }
    pen.x += g.advance * s;
    return visible;
}

// `index` must be below text.size(), as the lead byte is read unchecked; each path moves it
// forward, so loops over a string end.
std::uint32_t FontAtlas::NextCodepoint(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int extra = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++index;
        return '?';
    }
    if (index + extra >= text.size()) { // cut off at the end
        index = text.size();
        return '?';
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(index + k) & 0xC0) != 0x80) {
            // Stops at the offending byte so it is read again as a lead: bytes E2 41 42 give '?',
            // then 'A' and 'B'.
            index += k;
            return '?';
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 * 64 + 41 = 233.
        cp = (cp << 6) | (byte(index + k) & 0x3F);
    }
    index += extra + 1;
    return cp;
}

} // namespace platform
