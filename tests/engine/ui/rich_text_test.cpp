// The rich-text subset: runs of colour and weight, and tags shown as written when they are wrong.
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

namespace skid {
namespace {

// Feeds short strings to parseRichText and compares the whole list of runs, so the text, colour,
// weight and split points must all match. A table covers text that starts in the base style, and a
// second test starts out bold. The last test checks the UTF-8 helpers on sound and broken bytes,
// then builds a string with append and takes it apart with decode, length and popBack.
constexpr Color kBase = Color::white();
constexpr Color kRed = Color::fromBytes(255, 0, 0);
const Color kGold = Color::fromBytes(0xff, 0xcc, 0x00);
// Eight hex digits put alpha last: 80 is 128 of 255. The source spells it with capital EE, so
// digit case must not matter.
const Color kSeeThroughBlue = Color::fromBytes(0x11, 0x22, 0xee, 0x80);

using Runs = std::vector<TextRun>;

struct Case {
    const char* source;
    Runs expected;
};

TEST(RichTextTest, SplitsIntoRunsAndKeepsBrokenTagsAsText) {
    const Case cases[] = {
        {"plain", {{"plain", kBase, false}}},
        {"", {}},
        {"a <b>bold</b> word", {{"a ", kBase, false}, {"bold", kBase, true}, {" word", kBase, false}}},
        {"<color=#ffcc00>gold</color>", {{"gold", kGold, false}}},
        {"<color=#1122EE80>x</color>", {{"x", kSeeThroughBlue, false}}},
        {"<color=red>R</color>", {{"R", kRed, false}}},
        {"<b><color=red>both</color> b</b>", {{"both", kRed, true}, {" b", kBase, true}}},
        {"<color=red>a<color=#ffcc00>b</color>c</color>", {{"a", kRed, false}, {"b", kGold, false}, {"c", kRed, false}}},
        // Wrong in one way or another: shown literally, the rest still styled.
        {"<b>never closed", {{"<b>never closed", kBase, false}}},
        {"stray</b> close", {{"stray</b> close", kBase, false}}},
        {"<i>unknown</i>", {{"<i>unknown</i>", kBase, false}}},
        {"<color=#zzzzzz>x</color>", {{"<color=#zzzzzz>x</color>", kBase, false}}},
        {"<color=#fff>x</color>", {{"<color=#fff>x</color>", kBase, false}}},
        {"<color=>x</color>", {{"<color=>x</color>", kBase, false}}},
        {"<color=notacolour>x</color>", {{"<color=notacolour>x</color>", kBase, false}}},
        {"1 < 2 <b>and</b> 3 > 2", {{"1 < 2 ", kBase, false}, {"and", kBase, true}, {" 3 > 2", kBase, false}}},
        {"<<b>x</b>", {{"<", kBase, false}, {"x", kBase, true}}},
        {"<b><color=red>x</b></color>", {{"<b>", kBase, false}, {"x</b>", kRed, false}}},
    };
    for (const Case& c : cases) {
        // Each case fails on the same line below, so the trace names the source string that did
        // it.
        SCOPED_TRACE(c.source);
        // In the crossed case <b><color=red>x</b></color>, the colour pair matches, while </b>
        // falls inside it and cannot close the outer <b>; both bold tags stay as text.
        EXPECT_EQ(parseRichText(c.source, kBase, false), c.expected);
    }
}

TEST(RichTextTest, BoldLabelsStayBoldAndKeepTheirColour) {
    const Color grey = Color::gray();
    // Boldness given by the caller is not an open tag, so </b> has nothing to close and the text
    // stays one run.
    EXPECT_EQ(parseRichText("x</b>y", grey, true), (Runs{{"x</b>y", grey, true}}));
}

TEST(Utf8Test, BadBytesReadAsReplacementCharacters) {
    const char32_t bad = utf8::kReplacement;
    EXPECT_EQ(utf8::decode("a\xC3\xA9z"), (std::u32string{U'a', 0xE9, U'z'}));
    EXPECT_EQ(utf8::decode("\xE2\x82\xAC"), std::u32string{0x20AC});
    // The literal is split because a hex escape would swallow the a as another digit.
    EXPECT_EQ(utf8::decode("\xFF" "a"), (std::u32string{bad, U'a'}));
    EXPECT_EQ(utf8::decode("\xC3"), std::u32string{bad});                       // cut short
    EXPECT_EQ(utf8::decode("\xE2\x82" "a"), (std::u32string{bad, U'a'}));       // cut short mid-text
    // These bits would spell 0x2F, a slash, which needs one byte; the pair yields a single
    // replacement.
    EXPECT_EQ(utf8::decode("\xC0\xAF"), std::u32string{bad});                   // overlong
    EXPECT_EQ(utf8::decode("\xED\xA0\x80"), std::u32string{bad});               // surrogate
    std::string s;
    for (char32_t c : std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}) utf8::append(s, c);
    EXPECT_EQ(utf8::decode(s), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(utf8::length(s), 4u);
    // Removes all four bytes of 0x1F600, leaving the 1 + 2 + 3 bytes of the others.
    utf8::popBack(s);
    EXPECT_EQ(s, "a\xC3\xA9\xE2\x82\xAC");
}

}  // namespace
}  // namespace skid
