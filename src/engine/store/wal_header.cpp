/*
 * Reads the first 32 bytes of a log and tests signature, version, page size and checksum in turn,
 * stopping at the first that fails. The result is a phrase that starts with a verb, because the
 * caller puts it straight after the file's name.
 */
#include "engine/store/wal_header.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace skid {
namespace {

constexpr std::size_t kHeaderBytes = 32;
// The two signatures differ in the lowest bit, which selects the byte order of the summed words;
// the header's own fields are read big-endian either way.
constexpr std::uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t kMagicBigEndianSums = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;

using Header = std::array<unsigned char, kHeaderBytes>;

std::uint32_t bigEndian(const unsigned char* bytes) {
    // Each byte is widened before shifting, as a byte of 0x80 or more shifted by 24 would not fit
    // a signed int.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           std::uint32_t{bytes[3]};
}

std::uint32_t bigEndian(const Header& bytes, std::size_t at) {
    return bigEndian(bytes.data() + at);
}

std::uint32_t littleEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[1]} << 8 |
           std::uint32_t{bytes[0]};
}

}  // namespace

void addWalChecksum(const unsigned char* bytes, std::size_t count, bool bigEndianWords, std::uint32_t sums[2]) {
    // Pairs of 32-bit words, each sum feeding the other.
    for (std::size_t at = 0; at + 8 <= count; at += 8) {
        // Sums wrap modulo 2^32. From {0, 0}, the words 1 and 2 give {1, 3}, and then 3 and 4 give
        // {7, 14}.
        sums[0] += (bigEndianWords ? bigEndian(bytes + at) : littleEndian(bytes + at)) + sums[1];
        sums[1] += (bigEndianWords ? bigEndian(bytes + at + 4) : littleEndian(bytes + at + 4)) + sums[0];
    }
}

std::string walHeaderProblem(const std::filesystem::path& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    Header header{};
    if (!in || !in.read(reinterpret_cast<char*>(header.data()), header.size())) return "";

    const std::uint32_t magic = bigEndian(header, 0);
    if (magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) return "has no log signature";
    if (bigEndian(header, 4) != kFormatVersion) return "has an unknown format version";
    const std::uint32_t pageSize = bigEndian(header, 8);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return "has an impossible page size of " + std::to_string(pageSize);
    }
    std::uint32_t sums[2] = {0, 0};
    // Only the first 24 bytes are summed, as the last 8 hold the two expected sums.
    addWalChecksum(header.data(), 24, magic == kMagicBigEndianSums, sums);
    if (sums[0] != bigEndian(header, 24) || sums[1] != bigEndian(header, 28)) return "fails its header checksum";
    return "";
}

}  // namespace skid
