#pragma once

// One linked GLSL program with its uniform locations looked up once, so drawing a frame never searches names.
// A compile or link failure is one error line with the driver's log; the program then stays unusable (id 0).

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GlShaderProgram {
public:
    GlShaderProgram() = default;
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    // `name` only labels error lines. Uniform names are resolved in the order given; Location(i) answers them.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               const std::vector<const char*>& uniforms);
    bool IsValid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    GLint Location(size_t uniform) const { return uniform < _locations.size() ? _locations[uniform] : -1; }
    GLuint Id() const { return _program; }

private:
    GLuint _program = 0;
    std::vector<GLint> _locations;
};

}  // namespace platform
