#pragma once
// GlProgram: a linked vertex + fragment shader program. Needs a current GL
// context for its whole life.

#include "platform/window/Gl.h"

#include <string>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` holds the driver's message.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    // Location of a uniform, looked up once at set-up (-1 when unused).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace platform
