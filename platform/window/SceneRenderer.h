#pragma once
// SceneRenderer: draws a DrawList with OpenGL 3.3, one instanced draw call per
// batch of the list: one unit mesh per primitive shape on the GPU, each
// instance with its own model matrix, normal matrix and colour. Flat shading
// with one directional light and an ambient term; opaque parts first (the
// static ones from a buffer uploaded only when the list's static batch
// changes), then soft shadows blended over the ground, then see-through parts
// blended far to near. Needs a current GL context for its whole life.

#include "platform/render/DrawList.h"
#include "platform/window/GlProgram.h"

#include <string>
#include <vector>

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
    // Draw in two halves, for what must go between them (world canvases): the
    // opaque parts and the shadows, then the see-through parts. DrawSeeThrough
    // takes the list and view of the DrawOpaque before it.
    void DrawOpaque(const DrawList& list, const RenderView& view);
    void DrawSeeThrough(const DrawList& list);
    // Draw calls of the last Draw.
    int lastDrawCalls() const { return lastDrawCalls_; }
    // Times the static instances were uploaded.
    int staticUploads() const { return staticUploads_; }

    // One instance's data as the shaders read it.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
    };

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei vertexCount = 0;
    };
    struct Lit {
        GlProgram program;
        GLint uViewProjection = -1, uToLight = -1, uLightColor = -1, uAmbient = -1,
              uGroundAmbient = -1;
    };
    struct Shadow {
        GlProgram program;
        GLint uViewProjection = -1;
    };

    static void Upload(const std::vector<DrawItem>& items, std::vector<Instance>& out);
    void UploadDynamic(const DrawList& list);
    void DrawBatches(const std::vector<DrawBatch>& batches, GLuint buffer, std::size_t base,
                     bool shadows);

    Lit lit_;
    Shadow shadow_;
    GpuMesh meshes_[kPrimitiveShapeCount];
    GpuMesh disc_;
    GLuint staticBuffer_ = 0, dynamicBuffer_ = 0;
    std::size_t dynamicCapacity_ = 0; // instances the dynamic buffer holds
    const DrawList* uploadedList_ = nullptr;
    std::uint64_t uploadedVersion_ = 0;
    std::vector<Instance> instances_; // kept from frame to frame
    int lastDrawCalls_ = 0;
    int staticUploads_ = 0;
};

} // namespace platform
