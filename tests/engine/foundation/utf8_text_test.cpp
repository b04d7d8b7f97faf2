/*
 * Checks the conversion from UTF-16 to UTF-8 and back, each bounded by a capacity counted in UTF-8
 * bytes with the terminator. Both stop at a zero unit, and a surrogate travels as its own
 * three-byte sequence, so the two directions agree even on halves of a pair.
 */
#include "foundation/utf8_text.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

using namespace kx;

TEST(Utf8Text, EncodesEachUnitOnItsOwnWithinTheCapacity)
{
    EXPECT_EQ(WideToUtf8(3, u"é"), "\xC3\xA9") << "two bytes and the terminator";
    EXPECT_EQ(WideToUtf8(2, u"é"), "");
    EXPECT_EQ(WideToUtf8(4, u"aé€"), "a\xC3\xA9") << "the euro sign no longer fits";
    EXPECT_EQ(WideToUtf8(100, u"a\0b"), "a");
    // A surrogate pair becomes two three-byte sequences, unlike the platform conversion.
    EXPECT_EQ(WideToUtf8(100, u"\U0001D11E"), "\xED\xA0\xB4\xED\xB4\x9E");
    EXPECT_NE(WideToUtf8(100, u"\U0001D11E"), platform::Utf16ToUtf8(u"\U0001D11E"));
}

TEST(Utf8Text, DecodesUpToThreeByteSequencesAndSkipsBadBytes)
{
    struct Case {
        std::string in;
        size_t capacity;
        std::u16string out;
    };
    // The capacity measures the input here, not the 16-bit units produced: "a\xC3\xA9" is three
    // bytes, so at 3 its last letter is dropped although two units would fit.
    const Case cases[] = {
        {"Caf\xC3\xA9 \xE2\x82\xAC", 100, u"Café €"},
        {"\xED\xA0\xB4\xED\xB4\x9E", 100, u"\U0001D11E"},
        {"a\x80"
         "b",
         100, u"ab"},
        {"\xF0\x9D\x84\x9E"
         "z",
         100, u"z"},
        {"\xC3"
         "a",
         100, u"a"},
        {"\xE2\x82"
         "a",
         100, u"a"},
        {"abc", 3, u"ab"},
        {"a\xC3\xA9", 3, u"a"},
        {"ab\0cd", 100, u"ab"},
        {"a\xC0\x80"
         "b",
         100, u"a"},
        {"abc", 0, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToWide(c.in, c.capacity), c.out) << c.in;
}

TEST(Utf8Text, EveryBmpUnitRoundTrips)
{
    std::u16string all;
    for (char32_t c = 1; c <= 0xFFFF; ++c)
        all.push_back(static_cast<char16_t>(c));
    // No single unit takes more than three bytes, and the extra one holds the terminator.
    std::string utf8 = WideToUtf8(all.size() * 3 + 1, all);
    EXPECT_EQ(Utf8ToWide(utf8, utf8.size() + 1), all);
}
