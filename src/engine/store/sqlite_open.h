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
    damaged,   // the file is not a settings database: move it aside and start afresh
    unusable,  // the file may be fine but cannot be used here (permissions, I/O, locks)
};

struct OpenedDatabase {
    SqliteHandle db;  // set when fault is none
    OpenFault fault = OpenFault::none;
    std::string problem;  // why, when fault is not none; otherwise a note worth logging, if any
};

/// Opens the database at `path` (creating it when missing), checks its integrity and schema,
/// creates the prefs table in an empty database and sets WAL journaling.
OpenedDatabase openSettingsDatabase(const std::filesystem::path& path);

/// Renames `path` and its -wal/-shm/-journal files to an unused "<path>.corrupt-<local time>"
/// name, never replacing an existing file. Returns the new name, or nullopt with `problem` set.
std::optional<std::filesystem::path> moveDatabaseAside(const std::filesystem::path& path,
                                                       std::string& problem);

}  // namespace skid
