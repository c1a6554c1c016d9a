// Draws one camera: its clear (sky, solid colour, depth or nothing), then the meshes it sees,
// opaque ones near to far and see-through ones far to near, then its particles.
#pragma once

#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_instances.h"
#include "engine/render/gl/gl_scene.h"

namespace skid::gl {

struct LitShader;
struct LitShaders;
class SkyPass;
class ParticlePass;
class TextureCache;

class CameraPass {
public:
    CameraPass(const Api& gl, const LitShaders& lit, const SkyPass& sky, ParticlePass& particles, TextureCache& textures)
        : gl_(gl), lit_(&lit), sky_(sky), particles_(particles), textures_(textures), instances_(gl) {}

    /// The surface shaders the next draws use, their light already set.
    void useShaders(const LitShaders& lit) { lit_ = &lit; }
    /// Draws into the bound framebuffer, whose viewport is already set.
    void draw(const Camera& camera, const SceneFrame& frame, FrameStats& stats);

private:
    struct Draw {
        const SceneMesh* item;
        const GpuMesh* mesh;  // the item's mesh or its far look-alike, as seen from this camera
        float distance;
    };
    /// Renderers drawn by one call: the same mesh and material, their matrices from `first` on.
    struct Batch {
        const SceneMesh* item;
        const GpuMesh* mesh;
        int first = 0, count = 0;
        float nearest = 0.0f;
    };
    /// Groups the opaque draws into batches, nearest batch first, then the see-through ones one
    /// by one far to near, and streams their matrices.
    void batch();
    void drawBatch(const Batch& batch, FrameStats& stats);
    /// Draws the pieces of a single chunked mesh that the camera sees.
    void drawChunks(const SceneMesh& item, const GpuMesh& mesh, int instance, FrameStats& stats);
    /// Switches to the variant for a material with or without a texture, if not in use already.
    const LitShader& use(bool textured);
    const Api& gl_;
    const LitShaders* lit_;
    const Camera* camera_ = nullptr;  // the one being drawn
    const LitShader* current_ = nullptr;  // the program in use; null once another pass took over
    const SkyPass& sky_;
    ParticlePass& particles_;
    TextureCache& textures_;
    std::vector<Draw> opaque_, translucent_;
    std::vector<Batch> opaqueBatches_, translucentBatches_;
    std::vector<bool> seen_;  // per piece of the chunked mesh being drawn
    InstanceStream instances_;
};

}  // namespace skid::gl
