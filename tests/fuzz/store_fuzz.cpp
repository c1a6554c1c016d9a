// A damaged settings database: opening it never crashes and always gives a working store.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/sqlite_store.h"

namespace {
// Writes the input as the settings file in a per-process folder, opens a store on it, and traps
// unless a value set there reads back.
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("skidora-store-fuzz-" + std::to_string(getpid()));
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path;
    // Nothing a previous input left behind may influence this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner scope closes the stream, so the bytes are written out before the store opens
        // the file.
        std::ofstream out(folder / "settings.sqlite", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string report;
    auto store = skid::SqliteStore::open(folder.string(), &report);
    store->setInt("coins", 42);
    if (store->getInt("coins", 0) != 42) __builtin_trap();
    store->flush();
    return 0;
}
