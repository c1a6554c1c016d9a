/*
 * Converts bytes to padded Base64 text and back, moving three bytes and four symbols at a time
 * through a 24-bit group. The decode table is built at compile time from the encoder's alphabet,
 * so the two directions cannot drift apart. Decoding is strict: a length that is no multiple of
 * four, a foreign symbol such as a space, misplaced padding or a result over maxBytes gives
 * nullopt. Empty text decodes to an empty vector.
 */
#include <array>

#include "platform/image.h"

namespace skid {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Real values stop at 63 and leave the top two bits clear, so one OR over a group is enough to
// reveal an invalid symbol.
constexpr std::uint8_t kInvalid = 0xff;

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = makeDecodeTable();

std::uint8_t sextet(char c) {
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise become a
    // negative index.
    return kDecodeTable[static_cast<unsigned char>(c)];
}

}  // namespace

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Four symbols for every started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero. The single byte 0xff gives the group 0xff0000, whose first
        // two symbols are 63 and 48, so the text is "/w==".
        const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text, std::size_t maxBytes) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Eight symbols ending in "==" give 8 / 4 * 3 - 2 = 4 bytes. The size is known before anything
    // is reserved, so text over the limit costs no memory.
    const std::size_t decodedSize = text.size() / 4 * 3 - padding;
    if (decodedSize > maxBytes) return std::nullopt;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(decodedSize);
    const std::size_t fullEnd = padding == 0 ? text.size() : text.size() - 4;
    for (std::size_t i = 0; i < fullEnd; i += 4) {
        const std::uint8_t a = sextet(text[i]), b = sextet(text[i + 1]), c = sextet(text[i + 2]),
                           d = sextet(text[i + 3]);
        if (((a | b | c | d) & 0xc0) != 0) return std::nullopt;  // kInvalid has the top bits set
        const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        bytes.push_back(static_cast<std::uint8_t>(group));
    }
    if (padding == 0) return bytes;

    // The last group: two or three symbols, then padding; the bits padding drops must be zero
    // so that every byte string has exactly one encoding.
    const std::string_view last = text.substr(fullEnd);
    const std::uint8_t a = sextet(last[0]), b = sextet(last[1]);
    const std::uint8_t c = padding == 1 ? sextet(last[2]) : 0;
    if (((a | b | c) & 0xc0) != 0) return std::nullopt;
    const std::uint32_t group = (a << 18) | (b << 12) | (c << 6);
    // Two padding signs keep only the top 8 of 24 bits, one keeps the top 16. "/w==" passes, while
    // "/x==" leaves 0x1000 in the dropped part and is refused.
    if ((padding == 2 ? group & 0xffff : group & 0xff) != 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding == 1) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    return bytes;
}

}  // namespace skid
