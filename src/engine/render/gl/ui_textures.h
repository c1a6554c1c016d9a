// GPU copies of the textures the UI draws (sprites and glyph atlases), uploaded once and again
// when their revision moves on, dropped once nobody holds the texture.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_api.h"

namespace skid {
class Texture2D;
}

namespace skid::gl {

class UiTextures {
public:
    explicit UiTextures(const Api& gl);
    /// Frees the GPU copies, unless abandoned.
    ~UiTextures();
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    /// Opaque white all over, for plain shapes.
    GLuint white() const { return white_; }
    /// `white()` stands in for a missing or empty texture.
    GLuint get(const std::shared_ptr<Texture2D>& texture);
    void collect();
    /// Forgets every GPU name without freeing it: the context that owned them is gone.
    void abandon();

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        GLuint id = 0;
        std::uint64_t revision = 0;
    };
    const Api& gl_;
    GLuint white_ = 0;
    std::unordered_map<const Texture2D*, Entry> entries_;
};

}  // namespace skid::gl
