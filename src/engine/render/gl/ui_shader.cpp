/*
 * Builds the UI program and looks up its two uniforms. Attribute slots are fixed by the
 * UiAttribute values, so the vertex array can be set up without asking the program.
 */
#include "engine/render/gl/ui_shader.h"

#include "engine/render/gl/gl_shader.h"

namespace skid::gl {

namespace {

// Pixels map to clip space with y up: on a 1920-wide screen, x = 0 becomes -1 and x = 1920 becomes
// 1.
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

}  // namespace

bool buildUiShader(const Api& gl, bool gles, UiShader& out, std::string& error) {
    const GLuint program =
        buildProgram(gl, gles, kVertex, kFragment, {{kUiPosition, "aPosition"}, {kUiUv, "aUv"}, {kUiColor, "aColor"}}, error);
    // On failure `out` keeps its previous values.
    if (!program) {
        error = "UI shader: " + error;
        return false;
    }
    out.program = program;
    out.screen = gl.GetUniformLocation(program, "uUiScreen");
    out.texture = gl.GetUniformLocation(program, "uUiTexture");
    return true;
}

}  // namespace skid::gl
