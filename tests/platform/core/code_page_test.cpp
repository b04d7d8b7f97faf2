/*
 * Checks the conversion between Windows "ANSI" bytes and UTF-16 in both directions, including
 * characters that have no byte.
 */
#include "platform/core/code_page.h"

#include <gtest/gtest.h>

using platform::AnsiToUtf16;
using platform::Utf16ToAnsi;

TEST(CodePage, HighControlRangeMapsToWindowsCharactersAndBack)
{
    struct Case {
        unsigned char byte;
        char16_t unit;
    };
    // 0x81 and 0x9D have no Windows character and keep their own value as a control code, which
    // lets them convert back.
    const Case cases[] = {
        {0x80, u'€'}, {0x8C, u'Œ'}, {0x9C, u'œ'}, {0x91, u'‘'},   {0x92, u'’'},   {0x93, u'“'}, {0x94, u'”'},
        {0x85, u'…'}, {0x96, u'–'}, {0x9F, u'Ÿ'}, {0x81, 0x0081}, {0x9D, 0x009D}, {0xE9, u'é'}, {0x41, u'A'},
    };
    for (const auto& c : cases) {
        std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(AnsiToUtf16(byte), std::u16string(1, c.unit)) << int(c.byte);
        EXPECT_EQ(Utf16ToAnsi(std::u16string(1, c.unit)), byte) << int(c.byte);
    }
}

TEST(CodePage, EveryByteRoundTripsAndUnmappableCharactersBecomeQuestionMarks)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(all)), all);
    // Each unmappable UTF-16 unit gives one question mark, and the x between them survives.
    EXPECT_EQ(Utf16ToAnsi(u"Ωx\u2205"), "?x?");
}
