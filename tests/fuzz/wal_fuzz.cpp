// Any bytes as the write-ahead log beside a sound database: opening never crashes, always gives
// a working store, and a log whose header does not check out is kept byte for byte.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/sqlite_store.h"
#include "engine/store/wal_header.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("skidora-wal-fuzz-" + std::to_string(getpid()));
    std::string database;  // a sound settings database, its log checkpointed away

    Scratch() {
        fs::remove_all(folder);
        std::string report;
        skid::SqliteStore::open(folder.string(), &report)->setInt("coins", 1);
        database = readAll(folder / skid::SqliteStore::kFileName);
    }
    ~Scratch() { fs::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const fs::path& folder = scratch.folder;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / skid::SqliteStore::kFileName;
    const std::string log(reinterpret_cast<const char*>(data), size);
    writeAll(path, scratch.database);
    writeAll(path.string() + "-wal", log);
    const bool damagedHeader = !skid::walHeaderProblem(path.string() + "-wal").empty();

    std::string report;
    auto store = skid::SqliteStore::open(folder.string(), &report);
    store->setInt("coins", 42);
    if (store->getInt("coins", 0) != 42) __builtin_trap();
    store->flush();
    store.reset();
    if (damagedHeader) {
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos && name.size() > 4 &&
                name.compare(name.size() - 4, 4, "-wal") == 0 && readAll(entry.path()) == log)
                kept = true;
        }
        if (!kept) __builtin_trap();
    }
    return 0;
}
