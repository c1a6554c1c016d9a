// Shader programs: the lit surface shader (vertex colour x "_Color" x "_MainTex", a
// directional light with its shadow map, a gloss highlight and fog), the builder the other passes share and their
// screen-filling triangle.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/render/gl/gl_api.h"

namespace skid::gl {

/// Attribute slots, bound before linking so every mesh's vertex array fits the program.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

/// Compiles and links a program for a GL ES 3 (`gles`) or GL 3.3 core context, binding the
/// named attributes to their slots; 0 with the compiler's log in `error`.
GLuint buildProgram(const Api& gl, bool gles, const char* vertex, const char* fragment,
                    std::initializer_list<std::pair<GLuint, const char*>> attributes, std::string& error);

/// One screen-filling triangle without a vertex buffer: the corners come from the vertex number,
/// wound clockwise like every front face we draw. Hands `vNdc` (-1..1 across the screen) on.
/// Drawn with three vertices by the full-screen passes (sky, colour grade).
inline constexpr const char* kScreenTriangleVertex = R"(
out vec2 vNdc;
void main() {
    vNdc = vec2(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0);
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

struct LitShader {
    GLuint program = 0;
    GLint viewProjection = -1;
    GLint color = -1, specular = -1, mainTex = -1;
    GLint lightDirection = -1, lightColor = -1, ambientSky = -1, ambientGround = -1;
    GLint cameraPosition = -1, fogColor = -1, fogRange = -1;
    GLint shadowMap = -1, worldToShadow = -1, shadow = -1;
    GLint grainTex = -1, grain = -1;
};

/// The surface shader for untextured materials and its twin that samples "_MainTex" (and
/// leaves out the grain). Software rasterisers run both sides of a branch, so a fetch a
/// surface does not need must be compiled out, not skipped.
struct LitShaders {
    LitShader untextured, textured;
    const LitShader& forTexture(bool hasTexture) const { return hasTexture ? textured : untextured; }
    std::array<const LitShader*, 2> both() const { return {&untextured, &textured}; }
};

/// The full shaders, or with `plain` the low profile's: no grain, shadow map or highlight.
/// False with the compiler's log in `error`.
bool buildLitShaders(const Api& gl, bool gles, bool plain, LitShaders& out, std::string& error);
void deleteLitShaders(const Api& gl, const LitShaders& shaders);

}  // namespace skid::gl
