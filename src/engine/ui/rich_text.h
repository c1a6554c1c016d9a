// The rich-text subset of labels: <b>...</b> and <color=...>...</color>, nested freely.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace skid {

/// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

/// Splits `source` into runs, starting from the label's own colour and weight. A tag that is
/// unknown, malformed, closes what is not open or is never closed stays in the text as written.
std::vector<TextRun> parseRichText(std::string_view source, Color baseColor, bool baseBold);

/// "#rrggbb", "#rrggbbaa" (hex, either case) or a colour name such as "red" or "orange".
std::optional<Color> parseColorValue(std::string_view value);

}  // namespace skid
