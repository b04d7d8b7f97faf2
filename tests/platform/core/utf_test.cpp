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
