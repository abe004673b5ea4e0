#pragma once
// SceneRenderer: draws a DrawList with OpenGL 3.3: one unit mesh per primitive
// shape on the GPU, flat shading with one directional light and an ambient
// term, opaque parts first, then see-through parts blended far to near.
// Needs a current GL context for its whole life.

#include "platform/render/DrawList.h"
#include "platform/window/GlProgram.h"

#include <string>

namespace platform {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the meshes; false with `error` set on failure.
    bool Init(std::string& error);
    void Draw(const DrawList& list, const RenderView& view);
    // Draw calls of the last Draw.
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    void DrawItems(const std::vector<DrawItem>& items);

    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei vertexCount = 0;
    };
    GlProgram program_;
    GpuMesh meshes_[kPrimitiveShapeCount];
    GLint uModel_ = -1, uNormal_ = -1, uViewProjection_ = -1, uColor_ = -1;
    GLint uToLight_ = -1, uLightColor_ = -1, uAmbient_ = -1;
    int lastDrawCalls_ = 0;
};

} // namespace platform
