// The stored skin of a regular car: Base64 text of a 24-bit PNG under "car" + id, with the flag
// "car" + id + "save" set once one has been stored. The garage writes it, the garage and the map
// run read it.
#pragma once

#include <memory>
#include <string>

namespace skid {

class Texture2D;

/// The skin stored under `key` as a new texture of the image's size; null, with a warning in
/// the log, when the text is empty, not Base64 or not a readable image.
std::shared_ptr<Texture2D> readStoredSkin(const std::string& key);

/// Stores `skin` as the skin of car `car`: the text, a flush, then the flag. False, with an
/// error in the log and the flag left as it was, when the skin cannot be encoded or kept.
bool storeSkin(int car, const Texture2D& skin);

}  // namespace skid
