// UTF-8 reading and writing for typed text and drawn labels.
#pragma once

#include <string>
#include <string_view>

namespace skid::utf8 {

/// U+FFFD, read in place of bytes that are not UTF-8.
inline constexpr char32_t kReplacement = 0xFFFD;

/// The code points of `text`; malformed, overlong or surrogate sequences read as kReplacement.
std::u32string decode(std::string_view text);
/// Appends `codePoint` (kReplacement for one out of range).
void append(std::string& out, char32_t codePoint);
/// Code points in `text`.
std::size_t length(std::string_view text);
/// Removes the last code point (with all its bytes).
void popBack(std::string& text);

}  // namespace skid::utf8
