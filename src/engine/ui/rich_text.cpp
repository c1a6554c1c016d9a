/*
 * Turns label markup into styled runs by way of one token list: tokenize() cuts the source into
 * text and well-formed tags, matchTags() marks the tags that pair up, and parseRichText() walks
 * the result with a colour stack and a bold depth. Tokens are views into the source, which must
 * outlive them, while the runs own their text. A tag left unmatched is emitted as ordinary text in
 * the style around it.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>

namespace skid {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};
// Names must be lower case here: parseColorValue() lowers its input and then compares exactly.
constexpr NamedColor kNames[] = {
    {"aqua", Color::fromBytes(0, 255, 255)},     {"black", Color::fromBytes(0, 0, 0)},
    {"blue", Color::fromBytes(0, 0, 255)},       {"brown", Color::fromBytes(165, 42, 42)},
    {"cyan", Color::fromBytes(0, 255, 255)},     {"darkblue", Color::fromBytes(0, 0, 160)},
    {"fuchsia", Color::fromBytes(255, 0, 255)},  {"green", Color::fromBytes(0, 128, 0)},
    {"grey", Color::fromBytes(128, 128, 128)},   {"lightblue", Color::fromBytes(173, 216, 230)},
    {"lime", Color::fromBytes(0, 255, 0)},       {"magenta", Color::fromBytes(255, 0, 255)},
    {"maroon", Color::fromBytes(128, 0, 0)},     {"navy", Color::fromBytes(0, 0, 128)},
    {"olive", Color::fromBytes(128, 128, 0)},    {"orange", Color::fromBytes(255, 165, 0)},
    {"purple", Color::fromBytes(128, 0, 128)},   {"red", Color::fromBytes(255, 0, 0)},
    {"silver", Color::fromBytes(192, 192, 192)}, {"teal", Color::fromBytes(0, 128, 128)},
    {"white", Color::fromBytes(255, 255, 255)},  {"yellow", Color::fromBytes(255, 255, 0)},
};

// Gives -1 for anything but a hex digit. The cast to unsigned char keeps tolower() defined for
// negative chars.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

enum class TagKind { None, Bold, Color };

// `color` has meaning only on an opening Color tag, and `matched` stays false until matchTags()
// finds the partner.
struct Token {
    std::string_view text;  // as written, shown when the token is not a working tag
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color;
    bool matched = false;
};

Token plain(std::string_view text) {
    Token t;
    t.text = text;
    return t;
}

// `whole` includes both angle brackets, so it has at least two characters and the substr() stays
// in range. Tags are matched exactly, case and spaces included; a colour that does not parse
// leaves the kind None.
Token classify(std::string_view whole) {
    const std::string_view inner = whole.substr(1, whole.size() - 2);
    Token t;
    t.text = whole;
    if (inner == "b") {
        t.kind = TagKind::Bold;
    } else if (inner == "/b") {
        t.kind = TagKind::Bold;
        t.closing = true;
    } else if (inner == "/color") {
        t.kind = TagKind::Color;
        t.closing = true;
    } else if (inner.starts_with("color=")) {
        if (auto c = parseColorValue(inner.substr(6))) {
            t.kind = TagKind::Color;
            t.color = *c;
        }
    }
    return t;
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        // Stopping at either bracket lets a stray '<' stay text: if another '<' comes before any
        // '>', this one is passed over and the search starts afresh at the next.
        const std::size_t close = s.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || s[close] != '>') continue;
        Token tag = classify(s.substr(i, close - i + 1));
        // textStart is left alone, so the rejected tag becomes part of the surrounding plain text.
        if (tag.kind == TagKind::None) continue;
        if (i > textStart) out.push_back(plain(s.substr(textStart, i - textStart)));
        out.push_back(tag);
        textStart = close + 1;
        i = close;
    }
    if (textStart < s.size()) out.push_back(plain(s.substr(textStart)));
    return out;
}

// Pairs each closing tag with the innermost open one of its kind; crossed or stray tags stay text.
void matchTags(std::vector<Token>& tokens) {
    // Only the top of this stack can be closed, so matched pairs are properly nested and
    // parseRichText() can push and pop without checks.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == TagKind::None) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = t.matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::optional<Color> parseColorValue(std::string_view value) {
    if (value.starts_with('#')) {
        const std::string_view hex = value.substr(1);
        // With 6 or 8 digits the count is even, so reading hex[i + 1] below stays in range.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays 255 unless a fourth pair is given: "#ff8000" becomes 255, 128, 0, 255.
        int bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = hi * 16 + lo;
        }
        return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& n : kNames)
        if (n.name == lower) return n.color;
    return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view source, Color baseColor, bool baseBold) {
    std::vector<Token> tokens = tokenize(source);
    matchTags(tokens);
    // The base colour stays at the bottom: a matched closing tag pops only what its opening tag
    // pushed.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::vector<TextRun> runs;
    const auto emit = [&](std::string_view text) {
        if (text.empty()) return;
        const Color color = colors.back();
        const bool bold = baseBold || boldDepth > 0;
        // Text in the same style as the last run is joined to it, so a tag pair that changes
        // nothing does not split a run.
        if (!runs.empty() && runs.back().color == color && runs.back().bold == bold)
            runs.back().text += text;
        else
            runs.push_back({std::string(text), color, bold});
    };
    for (const Token& t : tokens) {
        if (!t.matched) {
            emit(t.text);
        } else if (t.kind == TagKind::Bold) {
            boldDepth += t.closing ? -1 : 1;
        } else if (t.closing) {
            colors.pop_back();
        } else {
            colors.push_back(t.color);
        }
    }
    return runs;
}

}  // namespace skid
