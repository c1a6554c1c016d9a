// Opening and vetting the settings database, and moving a damaged one out of the way.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace skid {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

/// What stopped a database from being used.
enum class OpenFault {
    none,
    damaged,   // not something we can use as our store: move it aside and start afresh
    locked,    // another program holds the database: worth waiting for
    unusable,  // the file may be fine but the machine cannot serve it now (disk full, I/O)
};

struct OpenedDatabase {
    SqliteHandle db;  // set when fault is none
    OpenFault fault = OpenFault::none;
    std::string problem;  // why, when fault is not none; otherwise a note worth logging, if any
};

/// Opens the database at `path` (creating it, owner-only, when missing), checks that it is a
/// plain file, its integrity, and that it holds our prefs table and nothing else of its own;
/// creates the prefs table in an empty database and sets WAL journaling.
OpenedDatabase openSettingsDatabase(const std::filesystem::path& path);

/// An unused "<path>.corrupt-<local time>[-n]" name: neither it nor its side files exist.
std::optional<std::filesystem::path> freeAsideName(const std::filesystem::path& path, std::string& problem);

/// Renames `path` and its -wal/-shm/-journal files to `target` (plus the same suffixes). Only
/// `target` itself may already exist, as a copy of `path` taken moments before; it is replaced.
bool moveDatabaseAside(const std::filesystem::path& path, const std::filesystem::path& target,
                       std::string& problem);

}  // namespace skid
