#include "engine/store/wal_header.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace skid {
namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t kMagicBigEndianSums = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;

using Header = std::array<unsigned char, kHeaderBytes>;

std::uint32_t bigEndian(const Header& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

std::uint32_t littleEndian(const Header& bytes, std::size_t at) {
    return std::uint32_t{bytes[at + 3]} << 24 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at]};
}

}  // namespace

std::string walHeaderProblem(const std::filesystem::path& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    Header header{};
    if (!in || !in.read(reinterpret_cast<char*>(header.data()), header.size())) return "";

    const std::uint32_t magic = bigEndian(header, 0);
    if (magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) return "has no log signature";
    if (bigEndian(header, 4) != kFormatVersion) return "has an unknown format version";
    const std::uint32_t pageSize = bigEndian(header, 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return "has an impossible page size of " + std::to_string(pageSize);
    }
    // The header's first 24 bytes summed in pairs of 32-bit words, in the byte order the magic names.
    const bool bigEndianSums = magic == kMagicBigEndianSums;
    std::uint32_t sum0 = 0;
    std::uint32_t sum1 = 0;
    for (std::size_t at = 0; at < 24; at += 8) {
        sum0 += (bigEndianSums ? bigEndian(header, at) : littleEndian(header, at)) + sum1;
        sum1 += (bigEndianSums ? bigEndian(header, at + 4) : littleEndian(header, at + 4)) + sum0;
    }
    if (sum0 != bigEndian(header, 24) || sum1 != bigEndian(header, 28)) return "fails its header checksum";
    return "";
}

}  // namespace skid
