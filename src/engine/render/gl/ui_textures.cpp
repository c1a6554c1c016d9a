/*
 * Keeps one GL texture per live Texture2D and uploads it again when its revision changes. get() is
 * the way in while drawing, and collect() frees the copies whose owners have gone. Entries are
 * keyed by raw address but hold only weak references, so the cache never keeps a texture alive.
 */
#include "engine/render/gl/ui_textures.h"

#include "engine/render/gl/gl_resources.h"
#include "platform/render.h"

namespace skid::gl {

namespace {
// Clamped, so a sliced sprite's edge never samples the opposite side.
void setSampling(const Api& gl) {
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

UiTextures::UiTextures(const Api& gl) : gl_(gl) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    setSampling(gl_);
}

UiTextures::~UiTextures() {
    for (auto& [key, entry] : entries_) gl_.DeleteTextures(1, &entry.id);
    if (white_) gl_.DeleteTextures(1, &white_);
}

void UiTextures::abandon() {
    // With the entries gone and white_ zero, the destructor finds nothing to delete.
    entries_.clear();
    white_ = 0;
}

GLuint UiTextures::get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->image().empty()) return white_;
    Entry& entry = entries_[texture.get()];
    // An expired entry may share the address of a new texture: only a live owner proves a match.
    if (entry.id && entry.source.lock() == texture && entry.revision == texture->revision()) return entry.id;
    // A changed or replaced texture reuses the GL name already in its entry.
    if (!entry.id) gl_.GenTextures(1, &entry.id);
    entry.source = texture;
    entry.revision = texture->revision();

    uploadImage(gl_, entry.id, texture->image());
    // Sampling applies to the bound texture, so this relies on uploadImage leaving entry.id bound.
    setSampling(gl_);
    return entry.id;
}

void UiTextures::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        gl_.DeleteTextures(1, &it->second.id);
        // erase() returns the next entry, so the loop goes on without a skip.
        it = entries_.erase(it);
    }
}

}  // namespace skid::gl
