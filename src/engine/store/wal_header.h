// The header of a SQLite write-ahead log, checked before SQLite sees it: SQLite silently
// ignores a log whose header does not check out, and the commits in it are then overwritten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace skid {

/// Why the 32-byte header of the log at `walPath` does not check out (magic, format version,
/// page size, checksum); empty when it does, and when the file is missing or too short to hold
/// a header (SQLite treats those as an empty log, with nothing in them to lose).
std::string walHeaderProblem(const std::filesystem::path& walPath);

/// Adds `bytes` (a multiple of 8 long) to the running pair of log checksums, reading 32-bit words
/// big-endian when `bigEndianWords` (the log's magic says which), as the header and every frame do.
void addWalChecksum(const unsigned char* bytes, std::size_t count, bool bigEndianWords, std::uint32_t sums[2]);

}  // namespace skid
