/*
 * Checks two helpers for names: one strips trailing spaces in place, the other decides whether two
 * names are alike enough.
 */
#include "foundation/name_text.h"

#include <gtest/gtest.h>

using namespace kx;

TEST(NameText, TrimTrailingSpacesRemovesOnlyTrailingBlanks)
{
    struct Case {
        std::u16string in, out;
    };
    // A tab is no space here, so it stays, and leading spaces are kept.
    const Case cases[] = {{u"  Layer 1  ", u"  Layer 1"}, {u"    ", u""}, {u"", u""}, {u"a\t", u"a\t"}};
    for (auto c : cases) {
        TrimTrailingSpaces(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

// GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation of a case.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
TEST(NameText, LooseMatchNeedsARunOfThreeEqualCharacters)
{
    const std::u16string forty(40, u'x');
    struct Case {
        std::u16string a, b;
        bool match;
    };
    // "Times" and "Timor" share "Tim", which is enough, while "abc" and "xbc" share just two
    // characters. In the last case the common "bcd" starts at index 31, beyond the part compared.
    const Case cases[] = {
        {u"arial", u"Arial Narrow", true},
        {u"Times", u"Timor", true},
        {u"abc", u"xbc", false},
        {u"ab", u"ab", false},
        {u"xabcx", u"yabcy", true},
        {u"", u"", false},
        {forty, forty, true},
        // Only the first 31 characters count.
        {std::u16string(31, u'a') + u"bcd", std::u16string(31, u'z') + u"bcd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesMatchLoosely(c.a, c.b), c.match)
            << std::string(c.a.begin(), c.a.end()) << " / " << std::string(c.b.begin(), c.b.end());
}
#pragma GCC diagnostic pop
