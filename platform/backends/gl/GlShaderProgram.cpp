/*
 * Turns vertex and fragment source into a linked program and a list of uniform locations. Both
 * members change only after compiling and linking succeed, so a failed rebuild keeps the earlier
 * program and its locations. The GL context must be current for building and for destroying a
 * built program.
 */
#include "platform/backends/gl/GlShaderProgram.h"

#include "platform/log/Log.h"

namespace platform {

namespace {

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Renderer: shader '" + std::string(name) + "' (" +
                   (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShaderProgram::~GlShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

bool GlShaderProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                            const std::vector<const char*>& uniforms) {
    // Both stages are compiled before either is checked, so one failed build reports the errors of
    // both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion here; they go away with the program that holds
    // them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("Renderer: shader '" + std::string(name) + "' does not link: " + log);
        glDeleteProgram(program);
        return false;
    }
    if (_program) glDeleteProgram(_program);
    _program = program;
    _locations.clear();
    // A uniform the linker dropped yields -1 but still takes its slot, which keeps later indexes
    // in step with the given order.
    for (const char* u : uniforms) _locations.push_back(glGetUniformLocation(program, u));
    return true;
}

}  // namespace platform
