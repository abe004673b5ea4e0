/*
 * Checks text and simple shapes as the raw data they produce: atlas pixels, decoded codepoints and
 * lists of UI vertices. FontAtlas bakes a font file and supplies the measurements and texture
 * coordinates, and UiDrawList turns text, bars and rings into triangles, six vertices per quad. No
 * window or graphics device is involved, so the tests read the vertex lists directly.
 */
#include "platform/render/FontAtlas.h"
#include "platform/render/UiDrawList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace platform;

namespace {
// A system path, so the tests that load it need the DejaVu fonts installed there and stop at their
// ASSERT otherwise.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TEST(FontAtlas, BakesAFontAndMeasuresTextInProportionToItsHeight) {
    FontAtlas font;
    const auto result = font.LoadFile(kFont, {.bakePixelHeight = 32.f, .atlasSize = 512});
    ASSERT_TRUE(result.ok) << result.error;
    // One value per pixel: the atlas holds coverage only, and the colour comes from the vertices.
    ASSERT_EQ(font.pixels().size(), 512u * 512u);
    std::size_t inked = 0;
    for (auto p : font.pixels())
        inked += p > 0;
    EXPECT_GT(inked, 1000u) << "glyphs were drawn into the atlas";

    const float w16 = font.MeasureWidth("Wood 12", 16.f);
    EXPECT_GT(w16, 30.f);
    // Both widths come from the same 32 pixel bake, so doubling the height must exactly double the
    // width.
    EXPECT_NEAR(font.MeasureWidth("Wood 12", 32.f), 2.f * w16, 1e-3f);
    EXPECT_GT(font.MeasureWidth("Wood 123", 16.f), w16);
    EXPECT_EQ(font.MeasureWidth("", 16.f), 0.f);
    EXPECT_GT(font.Ascent(32.f), 20.f);
}

TEST(FontAtlas, AFileThatIsMissingOrNotAFontIsAnErrorNamingIt) {
    // One atlas is used for both failures, so the loaded() check at the end covers the pair.
    FontAtlas font;
    auto missing = font.LoadFile("/nonexistent/font.ttf");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("/nonexistent/font.ttf"), std::string::npos);

    const std::string junk = testing::TempDir() + "not-a-font.ttf";
    // The temporary stream closes at the end of this statement, which puts the text on disk before
    // LoadFile opens it.
    std::ofstream(junk) << "this is not a font file at all";
    auto bad = font.LoadFile(junk);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find(junk), std::string::npos);
    EXPECT_FALSE(font.loaded());
    std::remove(junk.c_str());
}

TEST(FontAtlas, Utf8IsDecodedAndMalformedBytesReadAsQuestionMarks) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    };
    // As an example, C3 A9 carries the bits 00011 and 101001, which join to 0xE9. A sequence cut
    // off by the end of the text gives one question mark for all its bytes, but a bad continuation
    // byte is not swallowed: after C3 the bracket is read again as itself.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x8C\xB2", {0x1F332}},
        {"a\xE2\x82", {'a', '?'}},   // cut off at the end
        {"\xC3(x", {'?', '(', 'x'}}, // bad continuation byte
        {"\xFF"
         "z",
         {'?', 'z'}}, // not a lead byte
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        // The loop has no step of its own: NextCodepoint moves i forward. It must advance by at
        // least one byte even on malformed input, or this would never end.
        for (std::size_t i = 0; i < c.text.size();)
            got.push_back(FontAtlas::NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST(UiDrawList, TextQuadsRunLeftToRightAboveTheBaseline) {
    FontAtlas font;
    ASSERT_TRUE(font.LoadFile(kFont).ok);
    UiDrawList ui;
    const float width = ui.AddText(font, "Hi !", {100.f, 50.f}, 24.f, Vec4(1.f));
    EXPECT_NEAR(width, font.MeasureWidth("Hi !", 24.f), 1e-3f);
    // Four characters, of which three have ink, at six vertices each.
    ASSERT_EQ(ui.vertices().size(), 3u * 6u) << "the space draws nothing";
    float lastLeft = 0.f;
    for (std::size_t q = 0; q < ui.vertices().size(); q += 6) {
        // Relies on the vertex order within a quad: the first is the bottom left corner and the
        // third the top right.
        const UiVertex& bottomLeft = ui.vertices()[q];
        const UiVertex& topRight = ui.vertices()[q + 2];
        EXPECT_EQ(bottomLeft.textured, 1.f);
        EXPECT_GT(bottomLeft.position.x, lastLeft);
        lastLeft = bottomLeft.position.x;
        // The baseline is at y = 50 and y grows upwards; one pixel is allowed for the soft edge of
        // a glyph.
        EXPECT_GE(bottomLeft.position.y, 49.f) << "these glyphs have no descender";
        EXPECT_GT(topRight.position.y, 60.f);
        EXPECT_LT(bottomLeft.uv.y, 1.f);
        EXPECT_GT(bottomLeft.uv.y, topRight.uv.y) << "atlas rows run downwards";
    }
}

TEST(UiDrawList, BarsAndRingsCoverTheirFillAmount) {
    UiDrawList ui;
    ui.AddHorizontalBar({0.f, 0.f}, {200.f, 10.f}, 0.25f, Vec4(1.f));
    ASSERT_EQ(ui.vertices().size(), 6u);
    float right = 0.f;
    for (const UiVertex& v : ui.vertices())
        right = std::max(right, v.position.x);
    // A quarter of the 200 wide bar, measured from its left end.
    EXPECT_FLOAT_EQ(right, 50.f);

    // A negative amount counts as empty and must not draw a bar or ring running backwards.
    for (float fill : {0.f, -1.f}) {
        ui.Clear();
        ui.AddHorizontalBar({0.f, 0.f}, {200.f, 10.f}, fill, Vec4(1.f));
        ui.AddRing({0.f, 0.f}, 5.f, 10.f, fill, Vec4(1.f));
        EXPECT_TRUE(ui.vertices().empty()) << "fill " << fill;
    }

    // A quarter ring from up, clockwise, lies in the upper right quadrant.
    ui.Clear();
    ui.AddRing({100.f, 100.f}, 20.f, 30.f, 0.25f, {1.f, 0.f, 0.f, 1.f});
    ASSERT_FALSE(ui.vertices().empty());
    for (const UiVertex& v : ui.vertices()) {
        // The small margin absorbs rounding in the sine and cosine of points that lie on the
        // quadrant's edges.
        EXPECT_GE(v.position.x, 100.f - 1e-3f);
        EXPECT_GE(v.position.y, 100.f - 1e-3f);
        const float r = glm::length(v.position - Vec2(100.f));
        EXPECT_GE(r, 20.f - 1e-3f);
        EXPECT_LE(r, 30.f + 1e-3f);
        EXPECT_EQ(v.textured, 0.f);
    }
    const std::size_t quarter = ui.vertices().size();
    ui.Clear();
    ui.AddRing({100.f, 100.f}, 0.f, 30.f, 1.f, Vec4(1.f));
    // The number of segments grows with the fill, so a whole turn has four times the vertices of a
    // quarter. The inner radius of 0 makes no difference to the count, as each segment keeps all
    // its vertices even where they meet in the centre.
    EXPECT_EQ(ui.vertices().size(), 4 * quarter) << "a full disc";
}
