/*
 * Encodes textures as PNG and stores the bytes under the persistent data folder. The export
 * functions encode first and stop with a logged error if that yields no bytes; otherwise they hand
 * the result to writeDataFile, which cleans both names with safeFileName and puts the finished
 * file in place by a rename. An empty returned path signals failure, which the callers turn into
 * false.
 */
#include "game/paint/texture_export.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/debug.h"
#include "platform/render.h"
#include "platform/time.h"

namespace skid {

namespace fs = std::filesystem;

std::string safeFileName(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string safe;
    // The cast keeps bytes of 0x80 and up, such as those of UTF-8 letters, which a signed char
    // would make negative and so drop.
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) safe.push_back(c);
    // A name such as "skins/" is cut to nothing at the slash and so becomes "unnamed".
    if (safe.empty() || safe == "." || safe == "..") return "unnamed";
    return safe;
}

std::string writeDataFile(std::string_view folder, std::string_view name, const std::vector<std::uint8_t>& bytes) {
    const std::string root = Application::persistentDataPath();
    if (root.empty()) {
        Debug::logError("cannot save " + std::string(name) + ": the game has no data folder this session");
        return "";
    }
    fs::path dir(root);
    // At most one folder level is added: "a/b" is reduced to "b".
    if (!folder.empty()) dir /= safeFileName(folder);
    const fs::path file = dir / safeFileName(name);
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        Debug::logError("cannot create " + dir.string() + ": " + error.message());
        return "";
    }
    // Written beside and renamed over the old file, so a failed write leaves the old one whole.
    fs::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a write that fails only at that point still shows in the
        // stream state tested next.
        out.close();
        if (!out) {
            fs::remove(partial, error);
            Debug::logError("cannot write " + file.string());
            return "";
        }
    }
    fs::rename(partial, file, error);
    if (error) {
        fs::remove(partial, error);
        Debug::logError("cannot write " + file.string() + ": " + error.message());
        return "";
    }
    return file.string();
}

bool exportTexture(const Texture2D& texture, std::string_view folder, std::string_view name, PngChannels channels) {
    const std::vector<std::uint8_t> png = encodePng(texture.image(), channels);
    if (png.empty()) {
        Debug::logError("cannot save " + std::string(name) + ": the texture has no pixels");
        return false;
    }
    const std::string written = writeDataFile(folder, name, png);
    if (written.empty()) return false;
    const fs::path path(written);
    Debug::log(std::string(kSavedSuccessfully) + path.parent_path().string() + "/" + path.filename().string());
    return true;
}

bool saveBakeToFile(const Texture2D& baked) {
    return exportTexture(baked, kUserCanvasFolder, kBakeFileName, PngChannels::Rgb);
}

bool saveToDesktop(const Texture2D& texture) {
    const std::vector<std::uint8_t> png = texture.encodeToPng();
    if (png.empty()) {
        Debug::logError("cannot save " + std::string(kDesktopFileName) + ": the texture has no pixels");
        return false;
    }
    // The empty folder puts the file straight into the data folder. Unlike exportTexture, this
    // logs no success line.
    return !writeDataFile("", kDesktopFileName, png).empty();
}

}  // namespace skid
