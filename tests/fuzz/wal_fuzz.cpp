// Any bytes as the write-ahead log beside a sound database: opening never crashes, always gives
// a working store, and a log whose header does not check out is kept byte for byte. The first
// input byte chooses what is mended before: its bit 0 the header (so the log is read at all),
// bit 1 the frames' salts and checksums (so SQLite applies the pages mutated behind them).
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

// Sets a write-ahead log made from the input beside a database known to be sound, opens the store,
// and traps if a value does not read back or a log with a bad header was not preserved. The
// database is made once per process and rewritten for each input. mend runs on the log in memory
// before it is written, so the bytes compared at the end are the mended ones.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The caller must make sure that four bytes exist from `at` on.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | std::uint32_t{b[3]};
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

void mend(std::string& log, unsigned mode) {
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    if (log.size() < kHeader) return;
    // Points into `log`, so the edits below must keep its length; growing the string could move
    // its buffer.
    const auto* bytes = reinterpret_cast<const unsigned char*>(log.data());
    std::uint32_t pageSize = bigEndian(log, 8);
    if (mode & 1u) {
        putBigEndian(log, 0, 0x377f0682u);
        putBigEndian(log, 4, 3007000u);
        // A power of two shares no bits with the number below it: 4096 & 4095 is 0, but 1000 & 999
        // is 992 and is replaced.
        if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) pageSize = 4096;
        putBigEndian(log, 8, pageSize);
    }
    const bool bigEndianWords = (bigEndian(log, 0) & 1u) != 0;
    // A running pair: the header's sums seed the first frame, and each frame continues from the
    // one before, so frames must be mended in order.
    std::uint32_t sums[2] = {0, 0};
    skid::addWalChecksum(bytes, 24, bigEndianWords, sums);
    if (mode & 1u) {
        putBigEndian(log, 24, sums[0]);
        putBigEndian(log, 28, sums[1]);
    } else {
        sums[0] = bigEndian(log, 24);
        sums[1] = bigEndian(log, 28);
    }
    // Without bit 0 the page size is still raw input, so it is bounded here before it serves as a
    // stride.
    if (!(mode & 2u) || pageSize < 512 || pageSize > 65536) return;
    // With 4096-byte pages a frame takes 4120 bytes, so frames start at 32, 4152 and so on; an
    // incomplete last one is left alone.
    for (std::size_t at = kHeader; at + kFrameHeader + pageSize <= log.size(); at += kFrameHeader + pageSize) {
        log.replace(at + 8, 8, log, 16, 8);  // the header's salts
        skid::addWalChecksum(bytes + at, 8, bigEndianWords, sums);
        skid::addWalChecksum(bytes + at + kFrameHeader, pageSize, bigEndianWords, sums);
        putBigEndian(log, at + 16, sums[0]);
        putBigEndian(log, at + 20, sums[1]);
    }
}

struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("skidora-wal-fuzz-" + std::to_string(getpid()));
    std::string database;  // a sound settings database, its log checkpointed away

    Scratch() {
        fs::remove_all(folder);
        std::string report;
        // The store is a temporary, destroyed when this statement ends and so before the file is
        // read. The folder was just removed, so open has to create it.
        skid::SqliteStore::open(folder.string(), &report)->setInt("coins", 1);
        database = readAll(folder / skid::SqliteStore::kFileName);
    }
    ~Scratch() { fs::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const fs::path& folder = scratch.folder;
    // Also drops copies kept for earlier inputs, which could otherwise satisfy the check at the
    // end.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / skid::SqliteStore::kFileName;
    if (size == 0) return 0;
    std::string log(reinterpret_cast<const char*>(data) + 1, size - 1);
    mend(log, data[0]);
    writeAll(path, scratch.database);
    writeAll(path.string() + "-wal", log);
    // Judged before opening, since the store may then move or rewrite the log.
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
