// PNG files of painted textures in the game's data folder: the copy of every bake, the
// development exports of combined meshes' textures and the single-texture export.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"

namespace skid {

class Texture2D;

/// The log line that ends every successful export, before the folder and the file name.
inline constexpr const char* kSavedSuccessfully = "<color=orange>Saved Successfully!</color>";
/// Folders under the data folder, and the file names written there.
inline constexpr const char* kUserCanvasFolder = "UserCanvas";
inline constexpr const char* kBakeFileName = "SAVEDPAINT.png";
inline constexpr const char* kCombinedTexturesFolder = "SAVED COMBINED TEXTURES";
inline constexpr const char* kDesktopFileName = "savecar";

/// `name` as a plain file name that stays in its folder: only what follows the last '/' or
/// '\\', without control characters; "", "." and ".." become "unnamed".
std::string safeFileName(std::string_view name);

/// Writes `bytes` as `name` (made safe) inside `folder` under the data folder (`folder` empty:
/// the data folder itself), creating the folder and replacing an older file whole. The path
/// written, or "" with an error in the log when there is no data folder or the write fails.
std::string writeDataFile(std::string_view folder, std::string_view name, const std::vector<std::uint8_t>& bytes);

/// Writes the PNG of `texture` as `name` inside `folder` (as writeDataFile does) and logs the
/// success line with the folder and the file name; false when nothing was written.
bool exportTexture(const Texture2D& texture, std::string_view folder, std::string_view name,
                   PngChannels channels = PngChannels::Rgba);

/// The copy of a bake (24-bit): "UserCanvas/SAVEDPAINT.png".
bool saveBakeToFile(const Texture2D& baked);

/// The single-texture export: "savecar" in the data folder, as PNG.
bool saveToDesktop(const Texture2D& texture);

}  // namespace skid
