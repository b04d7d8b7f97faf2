/*
 * Checks how NextLine splits a text into lines, for narrow and wide characters, with and without a
 * length limit. The narrow tests turn the whole sequence of results into one string, so a single
 * comparison covers both the pieces and whether each had a line end.
 */
#include "platform/core/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every line of the text as "<text>|" when a line end followed it, "<text>." when none did.
std::string LinesOf(std::string_view text, size_t limit = std::string_view::npos)
{
    std::string out;
    // NextLine shortens the text it is given by what it consumed, line end included, which is what
    // brings this loop to its end.
    while (!text.empty()) {
        const auto line = platform::NextLine(text, limit);
        out += std::string(line.text) + (line.ended ? "|" : ".");
    }
    return out;
}

} // namespace

TEST(TextLines, LineEndsAreLfOrCrLfAndALoneCrIsACharacter)
{
    // Only a CR directly before the LF belongs to the line end, so "a\r\r\n" keeps its first CR.
    // The explicit length 4 carries the NUL into the view.
    struct Case {
        std::string_view text;
        std::string lines;
    } cases[] = {
        {"a\nb\n", "a|b|"},
        {"a\r\nb\r\n", "a|b|"},
        {"a\r\nb", "a|b."},
        {"a\rb\n", "a\rb|"},
        {"a\r", "a\r."},
        {"a\r\r\n", "a\r|"},
        {"\n\r\n\n", "|||"},
        {"last", "last."},
        {std::string_view("a\0b\n", 4), std::string("a\0b|", 4)},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LinesOf(c.text), c.lines);
    }
}

// As a buffer of limit + 1 bytes reads a text-mode file: the line end counts as one character.
TEST(TextLines, ALimitCutsLongLinesIntoPieces)
{
    // With limit 3, "abc\n" gives "abc" without an end, then an empty line for the LF left over;
    // with limit 4 the end still fits.
    struct Case {
        std::string_view text;
        size_t limit;
        std::string lines;
    } cases[] = {
        {"abc\n", 4, "abc|"},
        {"abc\r\n", 4, "abc|"},
        {"abc\n", 3, "abc.|"},
        {"abc\r\n", 3, "abc.|"},
        {"abcdefg\nh", 3, "abc.def.g|h."},
        {"abcd", 4, "abcd."},
        {"ab\rcd\n", 3, "ab\r.cd|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LinesOf(c.text, c.limit), c.lines);
    }
}

TEST(TextLines, WideTextsSplitAlike)
{
    std::u16string_view rest = u"\u00E9t\u00E9\r\n\r\nfin";
    std::vector<std::u16string_view> lines;
    std::vector<bool> ended;
    // Stops after the first line without an end, here "fin".
    for (bool more = true; more;) {
        const auto line = platform::NextLine(rest);
        lines.push_back(line.text);
        ended.push_back(line.ended);
        more = line.ended;
    }
    EXPECT_EQ(lines, (std::vector<std::u16string_view>{u"\u00E9t\u00E9", u"", u"fin"}));
    EXPECT_EQ(ended, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(rest.empty());
    EXPECT_FALSE(platform::NextLine(rest).ended) << "nothing left: an empty line without an end";
}
