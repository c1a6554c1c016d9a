// The level list's pictures, drawn in code: each level's card picture, the lock over a locked
// card, and the play button's two icons.
#pragma once

#include <memory>

#include "platform/render.h"

namespace skid::content {

/// What a level is, as its card shows it.
enum class LevelKind { Race, TimeTrial, Drift };

/// A card picture: a sky-to-ground backdrop in the level's colour with the level's sign and number.
std::shared_ptr<Texture2D> levelPicture(LevelKind kind, int number, Color theme);
/// A padlock on a clear ground.
std::shared_ptr<Texture2D> lockPicture();
/// A play triangle on a clear ground.
std::shared_ptr<Texture2D> playPicture();

}  // namespace skid::content
