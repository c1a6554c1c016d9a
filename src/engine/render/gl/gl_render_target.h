// Offscreen framebuffers for cameras with a target texture: the texture's GPU copy is the
// colour buffer, with a depth buffer of the same size; the picture is read back into the
// texture's pixels after the camera has drawn.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_api.h"

namespace skid {
class Texture2D;
}

namespace skid::gl {

class TextureCache;

class RenderTargets {
public:
    RenderTargets(const Api& gl, TextureCache& textures) : gl_(gl), textures_(textures) {}
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    /// Binds the framebuffer of `texture` and sets the viewport to its size; false (the screen
    /// stays bound) for an empty texture or a framebuffer the driver refuses.
    bool bind(const std::shared_ptr<Texture2D>& texture);
    /// Copies what the bound target holds into `texture`'s pixels.
    void readBack(const std::shared_ptr<Texture2D>& texture);
    /// Frees the framebuffers of textures nobody holds any more.
    void collect();

private:
    struct Target {
        std::weak_ptr<Texture2D> source;
        GLuint framebuffer = 0, depth = 0, colour = 0;
        int width = 0, height = 0;
        bool complete = false;
    };
    void release(Target& target);
    const Api& gl_;
    TextureCache& textures_;
    std::unordered_map<const Texture2D*, Target> targets_;
};

}  // namespace skid::gl
