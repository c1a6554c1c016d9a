// Draws one camera: its clear (sky, solid colour, depth or nothing), then the meshes it sees,
// opaque ones near to far and see-through ones far to near, then its particles.
#pragma once

#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_instances.h"
#include "engine/render/gl/gl_scene.h"

namespace skid::gl {

struct LitShader;
class SkyPass;
class ParticlePass;
class TextureCache;

class CameraPass {
public:
    CameraPass(const Api& gl, const LitShader& lit, const SkyPass& sky, ParticlePass& particles, TextureCache& textures)
        : gl_(gl), lit_(&lit), sky_(sky), particles_(particles), textures_(textures), instances_(gl) {}

    /// The surface shader the next draws use, its light already set.
    void useShader(const LitShader& lit) { lit_ = &lit; }
    /// Draws into the bound framebuffer, whose viewport is already set.
    void draw(const Camera& camera, const SceneFrame& frame, FrameStats& stats);

private:
    struct Draw {
        const SceneMesh* item;
        float distance;
    };
    /// Renderers drawn by one call: the same mesh and material, their matrices from `first` on.
    struct Batch {
        const SceneMesh* item;
        int first = 0, count = 0;
        float nearest = 0.0f;
    };
    /// Groups the opaque draws into batches, nearest batch first, then the see-through ones one
    /// by one far to near, and streams their matrices.
    void batch();
    void drawBatch(const Batch& batch, FrameStats& stats);
    const Api& gl_;
    const LitShader* lit_;
    const SkyPass& sky_;
    ParticlePass& particles_;
    TextureCache& textures_;
    std::vector<Draw> opaque_, translucent_;
    std::vector<Batch> opaqueBatches_, translucentBatches_;
    InstanceStream instances_;
    float grain_ = 0.0f;  // the scene's surface grain, for untextured materials
};

}  // namespace skid::gl
