// The header of a SQLite write-ahead log, checked before SQLite sees it: SQLite silently
// ignores a log whose header does not check out, and the commits in it are then overwritten.
#pragma once

#include <filesystem>
#include <string>

namespace skid {

/// Why the 32-byte header of the log at `walPath` does not check out (magic, format version,
/// page size, checksum); empty when it does, and when the file is missing or too short to hold
/// a header (SQLite treats those as an empty log, with nothing in them to lose).
std::string walHeaderProblem(const std::filesystem::path& walPath);

}  // namespace skid
