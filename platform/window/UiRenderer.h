#pragma once
// UiRenderer: draws a UiDrawList in screen pixels, shapes and text in one pass
// with the font atlas as its texture: over everything, or (world canvases)
// tested against the scene's depth at each vertex's depth. Needs a current GL
// context for its whole life.

#include "platform/render/FontAtlas.h"
#include "platform/render/UiDrawList.h"
#include "platform/window/GlProgram.h"

#include <string>

namespace platform {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the shaders and uploads the atlas (an unloaded font leaves a
    // blank texture: shapes still draw). False with `error` set on failure.
    bool Init(const FontAtlas& font, std::string& error);
    void Draw(const UiDrawList& list, int width, int height, bool depthTested = false);

private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
    GLsizeiptr capacity_ = 0; // bytes in vbo_
    GLint uScreen_ = -1, uAtlas_ = -1;
};

} // namespace platform
