// The UI's shader: textured, vertex-coloured triangles placed in drawable pixels.
#pragma once

#include <string>

#include "engine/render/gl/gl_api.h"

namespace skid::gl {

/// Attribute slots of the UI vertex array.
enum UiAttribute : GLuint { kUiPosition = 0, kUiUv = 1, kUiColor = 2 };

struct UiShader {
    GLuint program = 0;
    GLint screen = -1;  // "uUiScreen": the drawable size in pixels
    GLint texture = -1;
};

/// Compiles and links it for a GL ES 3 (`gles`) or GL 3.3 core context; false with the
/// compiler's log in `error`.
bool buildUiShader(const Api& gl, bool gles, UiShader& out, std::string& error);

}  // namespace skid::gl
