// Draws the world's cameras into the window with GL: render-texture cameras first, then the
// screen's, each in depth order; meshes and textures are cached on the GPU.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/gl/gl_scene.h"
#include "platform/image.h"

namespace skid {

class Camera;
class Window;

class GlRenderer final : public FrameRenderer {
public:
    /// Null with the reason in `error` when the window's context lacks what we need.
    static std::unique_ptr<GlRenderer> create(World& world, Window& window, std::string& error);
    ~GlRenderer() override;

    /// Every enabled camera in depth order, then every visible mesh and particle it sees.
    void render() override;
    /// What the back buffer holds now, rows from the top; call before the frame is swapped.
    Image readPixels() const;
    /// What the last render() drew and uploaded.
    const gl::FrameStats& lastFrameStats() const;

private:
    struct State;
    GlRenderer(World& world, Window& window, std::unique_ptr<State> state);
    void gatherScene();
    /// Draws the sun's shadow map when the quality asks for it and hands it to the lit shader.
    void castShadows(bool sunlit);
    /// Applies `camera`'s enabled colour-correction effect to what it just drew.
    void grade(const Camera& camera, int width, int height);
    World& world_;
    Window& window_;
    std::unique_ptr<State> state_;
};

}  // namespace skid
