#include "platform/window/SceneRenderer.h"

#include "platform/render/PrimitiveMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace platform {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProjection;
flat out vec3 vNormal;
void main() {
    vNormal = uNormal * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
flat in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 light = uAmbient + uLightColor * diffuse;
    fragColor = vec4(uColor.rgb * light, uColor.a);
}
)";

// Normals follow the inverse transpose; a part squashed flat keeps its own.
glm::mat3 NormalMatrix(const Mat4& model) {
    const glm::mat3 m(model);
    if (std::abs(glm::determinant(m)) < 1e-12f) return glm::mat3(1.f);
    return glm::transpose(glm::inverse(m));
}

} // namespace

SceneRenderer::~SceneRenderer() {
    for (GpuMesh& m : meshes_) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
}

bool SceneRenderer::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    uModel_ = program_.Uniform("uModel");
    uNormal_ = program_.Uniform("uNormal");
    uViewProjection_ = program_.Uniform("uViewProjection");
    uColor_ = program_.Uniform("uColor");
    uToLight_ = program_.Uniform("uToLight");
    uLightColor_ = program_.Uniform("uLightColor");
    uAmbient_ = program_.Uniform("uAmbient");

    for (int s = 0; s < kPrimitiveShapeCount; ++s) {
        const Mesh mesh = BuildPrimitiveMesh(static_cast<PrimitiveShape>(s));
        GpuMesh& g = meshes_[s];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        g.vertexCount = static_cast<GLsizei>(mesh.vertices.size());
    }
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::DrawItems(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        const GpuMesh& g = meshes_[static_cast<int>(item.shape)];
        glBindVertexArray(g.vao);
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
        const glm::mat3 normal = NormalMatrix(item.model);
        glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(uColor_, 1, glm::value_ptr(item.color));
        glDrawArrays(GL_TRIANGLES, 0, g.vertexCount);
        ++lastDrawCalls_;
    }
}

void SceneRenderer::Draw(const DrawList& list, const RenderView& view) {
    lastDrawCalls_ = 0;
    glUseProgram(program_.id());
    const Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Lighting& l = list.lighting();
    const Vec3 toLight = -l.direction;
    glUniform3fv(uToLight_, 1, glm::value_ptr(toLight));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(l.color));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(l.ambient));

    // Meshes are wound so that cross(b - a, c - a) points out of the shape; in
    // the engine's left-handed view that is clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(list.opaque());

    // See-through parts test against the opaque depth but do not write it, so
    // overlapping fades all show.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(list.transparent());
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace platform
