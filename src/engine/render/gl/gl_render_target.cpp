/*
 * Lets a camera draw into a texture and brings the result back to the CPU. bind() finds or builds
 * a framebuffer with its own depth buffer around the texture's GL name. After drawing, readBack()
 * copies the pixels into the texture while that framebuffer is still bound. collect() drops the
 * entries whose texture is gone, since the map holds no ownership of them.
 */
#include "engine/render/gl/gl_render_target.h"

#include <algorithm>
#include <vector>

#include "engine/render/gl/gl_resources.h"
#include "platform/render.h"

namespace skid::gl {

RenderTargets::~RenderTargets() {
    for (auto& [key, target] : targets_) release(target);
}

// The colour texture is left alone, as its name came from the texture cache. Resetting the entry
// also clears `complete` and the names, so a second release does nothing.
void RenderTargets::release(Target& target) {
    if (target.framebuffer) gl_.DeleteFramebuffers(1, &target.framebuffer);
    if (target.depth) gl_.DeleteRenderbuffers(1, &target.depth);
    target = {};
}

bool RenderTargets::bind(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->image().empty()) return false;
    // Uploads the current pixels first, so a camera that does not clear draws over them.
    const GLuint colour = textures_.get(texture);
    Target& target = targets_[texture.get()];
    // The map key is a bare address, which a new texture may reuse after the old one dies; the
    // weak pointer tells them apart, as a dead one locks to null. A new GL name or size also
    // forces a rebuild, because attachments must match.
    const bool same = target.source.lock() == texture && target.colour == colour && target.width == texture->width() &&
                      target.height == texture->height();
    if (!same) {
        release(target);
        target.source = texture;
        target.colour = colour;
        target.width = texture->width();
        target.height = texture->height();
        gl_.GenFramebuffers(1, &target.framebuffer);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        gl_.GenRenderbuffers(1, &target.depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        // The answer is remembered, so a failed combination is not tried again each frame until
        // something about the texture changes.
        target.complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!target.complete) {
        // Returns to the default framebuffer so that later draws do not go to an unusable one.
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl_.Viewport(0, 0, target.width, target.height);
    return true;
}

// Reads whichever framebuffer is bound, and waits for the GPU to finish drawing to it. The texture
// must not be null here.
void RenderTargets::readBack(const std::shared_ptr<Texture2D>& texture) {
    Image image;
    image.width = texture->width();
    image.height = texture->height();
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(image.height));
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's first row is v = 0, the bottom; images keep rows from the top.
    image.rgba.resize(bottomUp.size());
    // Flips the rows: in a picture 4 high, row 0 is taken from GL row 3.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(image.height - 1 - y)),
                    rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    texture->setPixels(std::move(image));
    // The GL texture already holds this picture, having been drawn into, so the cache is told once
    // the CPU copy has been replaced.
    textures_.markCurrent(texture);
}

void RenderTargets::collect() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        // Must come before the erase, which would otherwise lose the GL names without deleting
        // them.
        release(it->second);
        it = targets_.erase(it);
    }
}

}  // namespace skid::gl
