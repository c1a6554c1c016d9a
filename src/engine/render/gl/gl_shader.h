// The one lit shader: vertex colour x "_Color" x "_MainTex", a directional light and fog.
#pragma once

#include <string>

#include "engine/render/gl/gl_api.h"

namespace skid::gl {

/// Attribute slots, bound before linking so every mesh's vertex array fits the program.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

struct LitShader {
    GLuint program = 0;
    GLint model = -1, viewProjection = -1, normalMatrix = -1;
    GLint color = -1, mainTex = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1;
    GLint cameraPosition = -1, fogColor = -1, fogRange = -1;
};

/// Compiles and links the lit shader for a GL ES 3 (`gles`) or GL 3.3 core context; false with
/// the compiler's log in `error`.
bool buildLitShader(const Api& gl, bool gles, LitShader& out, std::string& error);

}  // namespace skid::gl
