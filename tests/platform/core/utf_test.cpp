/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, and the cutting of UTF-16
 * text to a length. Ill-formed input is expected to convert with U+FFFD in place of the bad part,
 * not to fail.
 */
#include "platform/core/utf.h"

#include <gtest/gtest.h>

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

TEST(Utf, RoundTripsAccentsAndCharactersOutsideTheBasicPlane)
{
    const std::string text = "Élévation côte ü € \xF0\x9D\x84\x9E"; // ends with U+1D11E
    std::u16string wide = Utf8ToUtf16(text);
    ASSERT_GE(wide.size(), 2u);
    EXPECT_EQ(wide[0], u'É');
    // U+1D11E less 0x10000 is 0xD11E: its upper bits 0x34 give 0xD834, its low ten bits 0x11E give
    // 0xDD1E.
    EXPECT_EQ(wide[wide.size() - 2], 0xD834);
    EXPECT_EQ(wide[wide.size() - 1], 0xDD1E);
    EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(Utf, IllFormedInputBecomesReplacementCharacters)
{
    struct Case {
        std::string in;
        std::u16string out;
    };
    // A whole bad sequence gives one U+FFFD, even at four bytes. Literals are split after \x80 and
    // \xFF where a following hex digit would join the escape.
    const Case cases[] = {
        {"a\x80"
         "b",
         u"a\uFFFDb"},                   // stray continuation byte
        {"\xC3", u"\uFFFD"},             // truncated sequence
        {"\xC0\xAF", u"\uFFFD"},         // overlong slash
        {"\xED\xA0\x80", u"\uFFFD"},     // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // above U+10FFFF
        {"\xFF"
         "z",
         u"\uFFFDz"}, // impossible lead byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;

    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(Utf, PrefixesNeverEndInHalfACharacter)
{
    const std::u16string face = u"\U0001F600";
    const std::u16string lone(1, char16_t(0xD800));
    struct Case {
        std::u16string text;
        std::size_t limit;
        std::u16string prefix;
    };
    // The limit counts UTF-16 units: "a" and the face take three, so limit 2 would split the pair
    // and only "a" remains.
    const Case cases[] = {
        {u"abc", 5, u"abc"},
        {u"abc", 2, u"ab"},
        {u"a" + face, 2, u"a"},
        {u"a" + face, 3, u"a" + face},
        {face, 1, u""},
        {face + u"b", 2, face},
        {u"a" + lone + u"b", 2, u"a" + lone}, // an unpaired surrogate is no pair to keep whole
        {u"abc", 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Utf16Prefix(c.text, c.limit), c.prefix) << c.limit;
}
