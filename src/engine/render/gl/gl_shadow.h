// The sun's shadow map: the opaque meshes around the view drawn from the sun into a depth
// texture, which the lit shader compares against to keep sunlight off what lies behind them.
#pragma once

#include <string>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_instances.h"
#include "engine/render/gl/gl_scene.h"

namespace skid::gl {

class ShadowMap {
public:
    explicit ShadowMap(const Api& gl) : gl_(gl), instances_(gl) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// False with the reason in `error` when the driver refuses the depth texture or program.
    bool build(bool gles, int size, std::string& error);
    /// Draws the casters of `frame` seen by a box of `radiusM` around a point ahead of `eye`;
    /// leaves the screen's framebuffer bound and its viewport to be set again.
    void render(const Camera& eye, const SceneFrame& frame, float radiusM, FrameStats& stats);

    GLuint texture() const { return depth_; }
    /// World space to shadow-map texture space (x, y in 0..1, depth in 0..1) of the last render.
    const Mat4& worldToShadow() const { return worldToShadow_; }
    /// World size of one texel of the last render, metres.
    float texelM() const { return texelM_; }
    int size() const { return size_; }

private:
    const Api& gl_;
    GLuint program_ = 0, framebuffer_ = 0, depth_ = 0;
    GLint lightViewProjection_ = -1;
    InstanceStream instances_;
    struct Caster {
        const SceneMesh* item;
        const GpuMesh* mesh;  // its mesh as seen from the eye: far casters cast their look-alike
    };
    std::vector<Caster> casters_;
    int size_ = 0;
    Mat4 worldToShadow_;
    float texelM_ = 0.0f;
};

}  // namespace skid::gl
