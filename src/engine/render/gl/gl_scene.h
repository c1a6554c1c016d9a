// One frame's drawables, gathered once and shared by every camera, and what drawing them cost.
#pragma once

#include <limits>
#include <vector>

#include "engine/render/visibility.h"
#include "platform/render.h"

namespace skid::gl {

struct GpuMesh;

/// A mesh renderer that has something to draw this frame.
struct SceneMesh {
    const GpuMesh* mesh = nullptr;
    const GpuMesh* farMesh = nullptr;  // drawn instead beyond `farFromM` from the eye; null: nothing
    float farFromM = std::numeric_limits<float>::infinity();
    Mat4 model;
    render::Sphere sphere;
    const Material* material = nullptr;
    int layer = 0;
    bool translucent = false;  // vertex colours or "_Color" let what lies behind show through
    bool castsShadow = true;

    /// What to draw seen from `distance` away; null for nothing.
    const GpuMesh* meshAt(float distance) const { return distance > farFromM ? farMesh : mesh; }
};

/// An enabled emitter with live particles.
struct SceneEmitter {
    const ParticleEmitter* emitter = nullptr;
    render::Sphere sphere;
    int layer = 0;
};

struct SceneFrame {
    std::vector<SceneMesh> meshes;
    std::vector<SceneEmitter> emitters;
    const RenderSettings* settings = nullptr;  // the scene's, or the renderer's defaults
    Vec3 towardsSun = Vec3::up();   // unit vector to the first directional light
    Color sunColor = Color::black();  // its colour times intensity; black without one
};

/// Counted over one call of GlRenderer::render().
struct FrameStats {
    int drawCalls = 0;       // every draw call issued, sky and particles included
    int cameras = 0;         // cameras drawn, render-texture ones included
    int shadowCasters = 0;   // meshes drawn into the sun's shadow map
    int meshesDrawn = 0;
    int farMeshesDrawn = 0;  // of those, drawn with their far look-alike
    int meshesCulled = 0;    // renderers a camera skipped: mask, cull distance or view volume
    int particles = 0;
    long long triangles = 0;
    int meshUploads = 0;     // meshes sent to the GPU, first uploads and changes alike
    int textureUploads = 0;
};

}  // namespace skid::gl
