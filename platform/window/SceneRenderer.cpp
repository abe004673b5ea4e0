#include "platform/window/SceneRenderer.h"

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/ShadowMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// Attribute locations: the mesh's, then the instance's (a mat4 and a mat3
// take one location per column).
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kNormalMatrix = 6, kColor = 9;

// Faces are flat: each face's colour is lit once, at its provoking vertex, and
// the fragments only copy it (the software renderer pays per fragment).
constexpr const char* kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
flat out vec4 vColor;
void main() {
    vec3 n = normalize(iNormal * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 fill = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    vColor = vec4(iColor.rgb * (fill + uLightColor * diffuse), iColor.a);
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLitFragmentShader = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The disc's points run to 0.5 from its centre: vDisc is 1 at the rim.
constexpr const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec2 vDisc;
flat out vec4 vColor;
void main() {
    vDisc = aPosition.xz * 2.0;
    vColor = iColor;
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kShadowFragmentShader = R"(#version 330 core
in vec2 vDisc;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    float f = clamp(1.0 - length(vDisc), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * f * f * (3.0 - 2.0 * f));
}
)";

// Normals follow the inverse transpose; a part squashed flat keeps its own.
glm::mat3 NormalMatrix(const Mat4& model) {
    const glm::mat3 m(model);
    if (std::abs(glm::determinant(m)) < 1e-12f) return glm::mat3(1.f);
    return glm::transpose(glm::inverse(m));
}

constexpr GLsizei kStride = sizeof(SceneRenderer::Instance);

} // namespace

SceneRenderer::~SceneRenderer() {
    const auto release = [](GpuMesh& m) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    };
    for (GpuMesh& m : meshes_)
        release(m);
    release(disc_);
    if (staticBuffer_) glDeleteBuffers(1, &staticBuffer_);
    if (dynamicBuffer_) glDeleteBuffers(1, &dynamicBuffer_);
}

namespace {

// Uploads `mesh` into a fresh vertex array whose instance attributes advance
// once per instance (they are pointed at a buffer for each draw).
void MakeGpuMesh(const Mesh& mesh, GLuint& vao, GLuint& vbo, GLsizei& count) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    for (GLuint a = kModel; a <= kColor; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    count = static_cast<GLsizei>(mesh.vertices.size());
}

// Points the bound vertex array's instance attributes at instance `first` of `buffer`.
void PointInstances(GLuint buffer, std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t base = first * sizeof(SceneRenderer::Instance);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, kStride,
                              at(offsetof(SceneRenderer::Instance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(
            kNormalMatrix + c, 3, GL_FLOAT, GL_FALSE, kStride,
            at(offsetof(SceneRenderer::Instance, normal) + c * 3 * sizeof(float)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(SceneRenderer::Instance, color)));
}

} // namespace

bool SceneRenderer::Init(std::string& error) {
    if (!lit_.program.Build(kLitVertexShader, kLitFragmentShader, error)) return false;
    lit_.uViewProjection = lit_.program.Uniform("uViewProjection");
    lit_.uToLight = lit_.program.Uniform("uToLight");
    lit_.uLightColor = lit_.program.Uniform("uLightColor");
    lit_.uAmbient = lit_.program.Uniform("uAmbient");
    lit_.uGroundAmbient = lit_.program.Uniform("uGroundAmbient");
    if (!shadow_.program.Build(kShadowVertexShader, kShadowFragmentShader, error)) return false;
    shadow_.uViewProjection = shadow_.program.Uniform("uViewProjection");

    for (int s = 0; s < kPrimitiveShapeCount; ++s) {
        GpuMesh& g = meshes_[s];
        MakeGpuMesh(BuildPrimitiveMesh(static_cast<PrimitiveShape>(s)), g.vao, g.vbo,
                    g.vertexCount);
    }
    MakeGpuMesh(BuildShadowDisc(), disc_.vao, disc_.vbo, disc_.vertexCount);
    glGenBuffers(1, &staticBuffer_);
    glGenBuffers(1, &dynamicBuffer_);
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::Upload(const std::vector<DrawItem>& items, std::vector<Instance>& out) {
    for (const DrawItem& item : items) {
        Instance& i = out.emplace_back();
        std::memcpy(i.model, glm::value_ptr(item.model), sizeof i.model);
        const glm::mat3 normal = NormalMatrix(item.model);
        std::memcpy(i.normal, glm::value_ptr(normal), sizeof i.normal);
        std::memcpy(i.color, glm::value_ptr(item.color), sizeof i.color);
    }
}

void SceneRenderer::UploadDynamic(const DrawList& list) {
    instances_.clear();
    // Room for all the list could hold (what the scene has, seen or not), so a
    // view that shows more of it than any before does not grow the buffer.
    const std::size_t most =
        list.opaque().capacity() + list.shadows().capacity() + list.transparent().capacity();
    if (instances_.capacity() < most) instances_.reserve(most);
    Upload(list.opaque(), instances_);
    Upload(list.shadows(), instances_);
    Upload(list.transparent(), instances_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
    // A fresh store each frame (the driver hands back a free one instead of
    // waiting for last frame's draws); it grows by doubling, so it settles.
    if (instances_.size() > dynamicCapacity_)
        dynamicCapacity_ = std::max<std::size_t>(instances_.size(), 2 * dynamicCapacity_);
    if (dynamicCapacity_ == 0) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicCapacity_ * sizeof(Instance)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                    instances_.data());
}

void SceneRenderer::DrawBatches(const std::vector<DrawBatch>& batches, GLuint buffer,
                                std::size_t base, bool shadows) {
    for (const DrawBatch& b : batches) {
        const GpuMesh& g = shadows ? disc_ : meshes_[static_cast<int>(b.shape)];
        glBindVertexArray(g.vao);
        PointInstances(buffer, base + b.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, g.vertexCount, static_cast<GLsizei>(b.count));
        ++lastDrawCalls_;
    }
}

void SceneRenderer::Draw(const DrawList& list, const RenderView& view) {
    DrawOpaque(list, view);
    DrawSeeThrough(list);
}

void SceneRenderer::DrawOpaque(const DrawList& list, const RenderView& view) {
    lastDrawCalls_ = 0;
    if (&list != uploadedList_ || list.staticVersion() != uploadedVersion_) {
        instances_.clear();
        Upload(list.staticOpaque(), instances_);
        glBindBuffer(GL_ARRAY_BUFFER, staticBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                     instances_.data(), GL_STATIC_DRAW);
        uploadedList_ = &list;
        uploadedVersion_ = list.staticVersion();
        ++staticUploads_;
    }
    UploadDynamic(list);

    const Mat4 viewProjection = view.projection * view.view;
    glUseProgram(lit_.program.id());
    glUniformMatrix4fv(lit_.uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Lighting& l = list.lighting();
    const Vec3 toLight = -l.direction;
    glUniform3fv(lit_.uToLight, 1, glm::value_ptr(toLight));
    glUniform3fv(lit_.uLightColor, 1, glm::value_ptr(l.color));
    glUniform3fv(lit_.uAmbient, 1, glm::value_ptr(l.ambient));
    glUniform3fv(lit_.uGroundAmbient, 1, glm::value_ptr(l.groundAmbient));

    // Meshes are wound so that cross(b - a, c - a) points out of the shape; in
    // the engine's left-handed view that is clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawBatches(list.visibleStaticBatches(), staticBuffer_, 0, false);
    DrawBatches(list.opaqueBatches(), dynamicBuffer_, 0, false);

    // Shadows and see-through parts test against the opaque depth but do not
    // write it, so overlapping ones all show. Shadows are pulled towards the
    // viewer in depth so the ground they lie on never shows through them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const std::size_t shadowBase = list.opaque().size();
    if (!list.shadowBatches().empty()) {
        glUseProgram(shadow_.program.id());
        glUniformMatrix4fv(shadow_.uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
        DrawBatches(list.shadowBatches(), dynamicBuffer_, shadowBase, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glUseProgram(lit_.program.id());
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void SceneRenderer::DrawSeeThrough(const DrawList& list) {
    if (list.transparentBatches().empty()) return;
    // The opaque pass left the program's uniforms set; others may have drawn since.
    glUseProgram(lit_.program.id());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(list.transparentBatches(), dynamicBuffer_,
                list.opaque().size() + list.shadows().size(), false);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace platform
