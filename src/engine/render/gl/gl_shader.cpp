/*
 * Holds the lit shader's source and turns it into GL programs. buildLitShaders() makes a textured
 * and an untextured program from the same text, with defines choosing the variant; each goes
 * through buildProgram(), which compiles both stages, fixes the attribute slots and links, and
 * then has its uniform locations looked up. Failures travel back as 0 or false with the driver's
 * log in `error`. buildProgram() takes any pair of sources, so it is not tied to the lit shader.
 */
#include "engine/render/gl/gl_shader.h"

#include "engine/render/gl/gl_instances.h"

#include <algorithm>
#include <vector>

namespace skid::gl {

namespace {

// Has no version line, because compile() adds it, and its attribute names must match the list in
// buildLitShader(). For the normals, a model stretched to (2, 1, 1) turns (1, 1, 0) into (1, 2,
// 0), which is still perpendicular to the stretched surface; the model matrix itself would give
// (2, 1, 0), which is not.
constexpr const char* kVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
in mat4 aModel;  // per instance
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The inverse transpose up to scale, from the columns' cross products: far cheaper than
    // inverse() per vertex, and the fragment shader normalizes anyway. A mirroring matrix
    // would turn it inside out, hence the sign.
    vec3 a = aModel[0].xyz, b = aModel[1].xyz, c = aModel[2].xyz;
    vec3 bc = cross(b, c);
    vNormal = sign(dot(a, bc)) * (mat3(bc, cross(c, a), cross(a, b)) * aNormal);
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Ambient light blends from the ground's below to the sky's above, so faces turned away from
// the sun still show their shape.
constexpr const char* kFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uSpecular;
uniform sampler2D uMainTex;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadow;
uniform vec2 uShadow;  // on (0 or 1), normal offset in metres
uniform sampler2D uGrainTex;
uniform float uGrain;
out vec4 fragColor;

// Untextured surfaces (grass, asphalt, walls) get grit and patches from one noise at two
// scales whose tiles (1.6 m and 37 m) never line up, laid in world space on the plane the
// surface faces most, so no repeat shows at driving height.
vec3 grain(vec3 n) {
    vec3 a = abs(n);
    vec2 p = a.y >= max(a.x, a.z) ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
    vec4 fine = texture(uGrainTex, p * 0.61);
    vec4 broad = texture(uGrainTex, p * 0.027 + vec2(0.31, 0.57));
    float shade = (fine.r - 0.5) * 0.16 + (fine.g - 0.5) * 0.08 + (broad.g - 0.5) * 0.18 + (broad.b - 0.5) * 0.14;
    // Broad patches also warm and cool a little: dry and lush grass, worn and fresh tarmac.
    return vec3(1.0 + uGrain * shade) * mix(vec3(1.0), vec3(1.05, 1.0, 0.9), uGrain * (broad.b - 0.5));
}

// Share of the sun that reaches this point: one filtered tap of the shadow map (the driver
// compares the four texels around it), faded out
// towards the map's edge. Sampling a little off the surface along its normal keeps flat and
// sloping faces from shading themselves.
float sunVisibility(vec3 n) {
    if (uShadow.x < 0.5) return 1.0;
    vec3 p = (uWorldToShadow * vec4(vWorld + n * uShadow.y, 1.0)).xyz;
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    if (fade <= 0.0 || p.z >= 1.0) return 1.0;
    return mix(1.0, texture(uShadowMap, p), fade);
}

// The plain variant (the low profile) keeps the sun, the ambient and the fog, and leaves out
// the grain, the shadow map and the highlight.
void main() {
#ifdef TEXTURED
    vec4 base = vColor * uColor * texture(uMainTex, vUv);
#else
    vec4 base = vColor * uColor;
#endif
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y);
#ifdef PLAIN
    vec3 lit = base.rgb * (ambient + uLightColor * lambert);
#else
#ifndef TEXTURED
    if (uGrain > 0.0) base.rgb *= grain(n);  // a texture brings its own detail
#endif
    float sunlit = lambert > 0.0 ? sunVisibility(n) : 0.0;
    vec3 lit = base.rgb * (ambient + uLightColor * lambert * sunlit);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    // The 64th power by six squarings: pow() costs a log and an exp on every pixel.
    float highlight = max(dot(n, normalize(uLightDirection + toEye)), 0.0);
    for (int i = 0; i < 6; ++i) highlight *= highlight;
    lit += uSpecular.rgb * uLightColor * highlight * sunlit;
#endif
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

GLuint compile(const Api& gl, GLenum type, bool gles, const char* body, std::string& error) {
    const char* header = gles ? "#version 300 es\n" : "#version 330 core\n";
    // GL joins the two strings. The version directive has to come before everything else, so the
    // body must not carry its own.
    const char* sources[] = {header, body};
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that a driver without a log still yields a terminated, empty
    // string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    gl.GetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

// Returns 0 on failure, with no shader or program left behind. The caller owns the program
// otherwise.
GLuint buildProgram(const Api& gl, bool gles, const char* vertexSource, const char* fragmentSource,
                    std::initializer_list<std::pair<GLuint, const char*>> attributes, std::string& error) {
    GLuint vertex = compile(gl, GL_VERTEX_SHADER, gles, vertexSource, error);
    if (!vertex) return 0;
    GLuint fragment = compile(gl, GL_FRAGMENT_SHADER, gles, fragmentSource, error);
    if (!fragment) {
        gl.DeleteShader(vertex);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    // Slots take effect at linking, so they are bound before it. Fixed slots let one mesh's vertex
    // array serve every program that uses the same numbers.
    for (const auto& [slot, name] : attributes) gl.BindAttribLocation(program, slot, name);
    gl.LinkProgram(program);
    // An attached shader is only marked here; GL frees it together with the program.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    gl.GetProgramInfoLog(program, length, nullptr, log.data());
    error = std::string("linking: ") + log.data();
    gl.DeleteProgram(program);
    return 0;
}

namespace {

bool buildLitShader(const Api& gl, bool gles, bool plain, bool textured, LitShader& out, std::string& error) {
    // The defines go in front of the body and compile() puts the version before them: a plain,
    // textured shader reads version, PLAIN, TEXTURED, body.
    const std::string fragment = std::string(plain ? "#define PLAIN\n" : "") + (textured ? "#define TEXTURED\n" : "") + kFragment;
    const GLuint program = buildProgram(gl, gles, kVertex, fragment.c_str(),
                                        {{kPosition, "aPosition"}, {kNormal, "aNormal"}, {kUv, "aUv"}, {kColor, "aColor"}, {kModelAttribute, "aModel"}},
                                        error);
    if (!program) return false;
    out.program = program;
    // A uniform the variant does not use gives -1, and GL ignores writes to that location. Callers
    // can therefore set the same uniforms on every variant.
    const auto at = [&](const char* name) { return gl.GetUniformLocation(program, name); };
    out.viewProjection = at("uViewProjection");
    out.color = at("uColor");
    // Scales the highlight, whose cosine is squared six times to reach the 64th power: 0.95 falls
    // to about 0.04, so the spot is small.
    out.specular = at("uSpecular");
    out.mainTex = at("uMainTex");
    out.lightDirection = at("uLightDirection");
    out.lightColor = at("uLightColor");
    out.ambientSky = at("uAmbientSky");
    // Blended with ambientSky by the normal's height: facing up takes the sky's colour alone, a
    // vertical wall half of each, facing down the ground's alone.
    out.ambientGround = at("uAmbientGround");
    out.cameraPosition = at("uCameraPosition");
    out.fogColor = at("uFogColor");
    // Distances where fog begins and where it is complete: with 50 and 250, a point 150 m away is
    // half fogged. The shader keeps the divisor above zero, so equal ends are allowed.
    out.fogRange = at("uFogRange");
    out.shadowMap = at("uShadowMap");
    out.worldToShadow = at("uWorldToShadow");
    // x switches the map on, y is the offset along the normal. Shadows fade over the outer twelfth
    // of the map, so its border does not show as a hard line.
    out.shadow = at("uShadow");
    out.grainTex = at("uGrainTex");
    // At 0 the shader skips both noise lookups; textured and plain variants do not use it.
    out.grain = at("uGrain");
    return true;
}

}  // namespace

// The textured program is attempted only if the untextured one was built, so `error` describes the
// first failure.
bool buildLitShaders(const Api& gl, bool gles, bool plain, LitShaders& out, std::string& error) {
    return buildLitShader(gl, gles, plain, false, out.untextured, error) &&
           buildLitShader(gl, gles, plain, true, out.textured, error);
}

void deleteLitShaders(const Api& gl, const LitShaders& shaders) {
    for (const LitShader* lit : shaders.both()) gl.DeleteProgram(lit->program);
}

}  // namespace skid::gl
