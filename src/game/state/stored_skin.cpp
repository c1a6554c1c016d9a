/*
 * Turns a car's skin into Base64 PNG text in the preference store and back into a texture. Storing
 * checks the encoding and the size before it writes, so a refused skin leaves the earlier text in
 * place.
 */
#include "game/state/stored_skin.h"

#include "game/state/keys.h"
#include "platform/debug.h"
#include "platform/image.h"
#include "platform/render.h"
#include "platform/store.h"

namespace skid {

std::shared_ptr<Texture2D> readStoredSkin(const std::string& key) {
    const std::string text = prefs().getString(key, "");
    if (text.empty()) return nullptr;
    const auto bytes = base64Decode(text);
    if (!bytes) {
        Debug::logWarning("skin under \"" + key + "\" is not Base64; the body keeps no texture");
        return nullptr;
    }
    // The 2 by 2 size is a placeholder; loading the image gives the texture its real size.
    auto texture = std::make_shared<Texture2D>(2, 2);
    if (!texture->loadImage(*bytes)) {
        Debug::logWarning("skin under \"" + key + "\" is not a readable image; the body keeps no texture");
        return nullptr;
    }
    texture->name = key;
    return texture;
}

bool storeSkin(int car, const Texture2D& skin) {
    const keys::StringKey key = keys::carSkin(car);
    const std::vector<std::uint8_t> png = encodePng(skin.image(), PngChannels::Rgb);
    if (png.empty()) {
        Debug::logError("cannot store the skin of car " + std::to_string(car) + ": it has no pixels");
        return false;
    }
    std::string text = base64Encode(png);
    // The limit applies to the Base64 text, a third longer than the PNG: 3000 bytes become 4000
    // characters.
    if (text.size() > kMaxStoredValueBytes) {
        Debug::logError("cannot store the skin of car " + std::to_string(car) + ": " + std::to_string(text.size()) +
                        " bytes is over the store's limit");
        return false;
    }
    key.set(text);
    // A failed flush only warns, since the text is already set; the flag still follows.
    if (!prefs().flush()) Debug::logWarning("the skin of car " + std::to_string(car) + " may not have reached the disk");
    keys::carSkinSaved(car).set();
    return true;
}

}  // namespace skid
