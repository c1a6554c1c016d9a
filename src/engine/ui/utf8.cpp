/*
 * Converts between UTF-8 bytes and code points by hand. Decoding does not stop at bad input: bytes
 * that form no valid code point become kReplacement and reading goes on, and append makes the same
 * substitution for values it cannot encode. Counting and deleting look only for continuation
 * bytes, so they do not check validity.
 */
#include "engine/ui/utf8.h"

namespace skid::utf8 {

namespace {
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    // An upper bound: each code point pushed uses up at least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Bytes used so far, lead included. The loop stops before a byte that is no continuation,
        // which is then read as a new lead: E2 82 41 gives one kReplacement, then 'A'.
        std::size_t n = 1;
        for (; n <= static_cast<std::size_t>(extra) && i + n < text.size() && continuation(static_cast<unsigned char>(text[i + n])); ++n)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + n]) & 0x3F);
        if (n != static_cast<std::size_t>(extra) + 1) {
            // A sequence cut short: its bytes so far read as one bad character.
            out.push_back(kReplacement);
            i += n;
            continue;
        }
        // Indexed by `extra`: the smallest value that needs that many bytes after the lead. C0 80
        // decodes to 0, below 0x80, so it is overlong and refused.
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        const bool bad = cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(bad ? kReplacement : cp);
        i += n;
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Counts the bytes that start a code point; for well-formed text this equals the size of decode's
// result.
std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!continuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

// Strips trailing continuation bytes, then the lead before them. Empty text stays empty.
void popBack(std::string& text) {
    while (!text.empty() && continuation(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace skid::utf8
