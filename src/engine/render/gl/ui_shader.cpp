#include "engine/render/gl/ui_shader.h"

#include <algorithm>
#include <vector>

namespace skid::gl {

namespace {

constexpr const char* kVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uUiScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uUiScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uUiTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uUiTexture, vUv);
}
)";

std::string infoLog(const Api& gl, GLuint object, bool program) {
    GLint length = 0;
    (program ? gl.GetProgramiv : gl.GetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    (program ? gl.GetProgramInfoLog : gl.GetShaderInfoLog)(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(const Api& gl, GLenum type, bool gles, const char* body, std::string& error) {
    const char* sources[] = {gles ? "#version 300 es\n" : "#version 330 core\n", body};
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = std::string(type == GL_VERTEX_SHADER ? "UI vertex shader: " : "UI fragment shader: ") + infoLog(gl, shader, false);
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

bool buildUiShader(const Api& gl, bool gles, UiShader& out, std::string& error) {
    const GLuint vertex = compile(gl, GL_VERTEX_SHADER, gles, kVertex, error);
    if (!vertex) return false;
    const GLuint fragment = compile(gl, GL_FRAGMENT_SHADER, gles, kFragment, error);
    if (!fragment) {
        gl.DeleteShader(vertex);
        return false;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.BindAttribLocation(program, kUiPosition, "aPosition");
    gl.BindAttribLocation(program, kUiUv, "aUv");
    gl.BindAttribLocation(program, kUiColor, "aColor");
    gl.LinkProgram(program);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "UI shader linking: " + infoLog(gl, program, true);
        gl.DeleteProgram(program);
        return false;
    }
    out.program = program;
    out.screen = gl.GetUniformLocation(program, "uUiScreen");
    out.texture = gl.GetUniformLocation(program, "uUiTexture");
    return true;
}

}  // namespace skid::gl
