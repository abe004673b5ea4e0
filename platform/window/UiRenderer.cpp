/*
 * Draws a whole interface list, plain shapes and text alike, in a single call with one shader and
 * one font texture. Init must succeed once before Draw, as it builds the program, uploads the
 * atlas and records the vertex layout. Draw then streams the vertices into a buffer kept between
 * calls and sets the blending and depth state it needs.
 */
#include "platform/window/UiRenderer.h"

#include <cstddef>

namespace platform {
namespace {

// Maps pixels to clip space: on an 800 wide screen x = 0 gives -1, 400 gives 0 and 800 gives 1.
// With w at 1 there is no perspective divide to change aDepth, so it must already be a normalised
// device depth.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
layout(location = 4) in float aDepth;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
void main() {
    vUv = aUv;
    vColor = aColor;
    vTextured = aTextured;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, aDepth, 1.0);
}
)";

// vTextured at 0 gives coverage 1, a solid colour; at 1 the atlas's red channel scales the alpha,
// which shapes the glyphs.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vTextured;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float coverage = mix(1.0, texture(uAtlas, vUv).r, vTextured);
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

} // namespace

UiRenderer::~UiRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(const FontAtlas& font, std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uScreen_ = program_.Uniform("uScreen");
    uAtlas_ = program_.Uniform("uAtlas");

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The atlas has one byte per pixel, so with GL's default alignment of 4 a width such as 510
    // would be read with skewed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font.loaded()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font.pixels().data());
    } else {
        // One empty texel keeps the texture usable without a font: text gets coverage 0 and
        // vanishes, while solid shapes still draw.
        const unsigned char blank = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    }
    // GL's default minifying filter expects mipmaps, and none are uploaded, so this must be set
    // for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Each pointer call records the buffer bound at that moment in the vertex array, so vbo_ has
    // to be bound first.
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 1, offsetof(UiVertex, textured));
    attribute(4, 1, offsetof(UiVertex, depth));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height, bool depthTested) {
    const auto& vertices = list.vertices();
    if (vertices.empty() || width <= 0 || height <= 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex));
    if (bytes > capacity_) {
        // Grow with room to spare, so a steady interface never reallocates.
        capacity_ = bytes * 2;
        // Reallocating keeps the buffer's name, so the recorded layout stays valid. A list of 1000
        // bytes reserves 2000, and later lists up to that size reuse the store.
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());

    glUseProgram(program_.id());
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(uAtlas_, 0);
    if (depthTested) {
        // What stands in front in the scene hides it; it writes no depth, so
        // its see-through parts and the scene's still show behind one another.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Triangles show whichever way they are wound.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Triangles blend in list order, so later ones cover earlier ones.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

} // namespace platform
