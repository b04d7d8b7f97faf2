#include "foundation/code_page_text.h"

#include "foundation/code_page_tables.h"
#include "platform/core/code_page.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {
constexpr size_t kRoomy = 100;
}

TEST(CodePageText, Windows1252HighControlsRoundTripThroughTypesZeroAndThree)
{
    const std::string bytes = "\x80\x8C\x9C\x91\x92\x93\x94\x85\x96\x9F";
    const std::u16string text = u"€Œœ‘’“”…–Ÿ";
    for (int type : {0, 3}) {
        EXPECT_EQ(CodePageToWide(bytes, type, kRoomy), text) << type;
        EXPECT_EQ(platform::Utf16ToAnsi(CodePageToWide(bytes, type, kRoomy)), bytes) << type;
    }
}

TEST(CodePageText, SingleAndDoubleByteCodePages)
{
    struct Case {
        int type;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {1, "\x8A\xB9\xE8", u"Šąč"},
        {2, "\xC0\xE1\xFF", u"Абя"},
        {4, "\xC1\xE2", u"Αβ"},
        {5, "\xD0\xFE", u"Ğş"},
        {6, "\xE0\xFA", u"את"},
        {7, "\xC7\xE1", u"\u0627\u0644"},
        {8, "\xC0\xE8", u"Ąč"},
        {9, "\x80\x9A\xC9", u"\u05D0\u05EA\u2554"},
        {11, "\xA1\xF9", u"\u0E01\u0E59"},
        // Bytes below 0x80 are kept.
        {2, "Ab1", u"Ab1"},
        // Bytes a code page leaves undefined are dropped, not taken as the end of the text.
        {3,
         "a\x81"
         "b",
         u"ab"},
        {7,
         "a\x8A\x8F\x98\x9A\x9F\xAA\xC0\xFF"
         "b",
         u"ab"},
        {13, "\x81\x40", u"\u3000"},
        {13, "\xA1", u"\uFF61"},
        {13, "A\x93\xFA\x96\x7B", u"A日本"},
        {13, "\x85\x40\xEF\x40", u"\u30FB\u30FB"},
        {13, "\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
        {14, "\xD6\xD0\xCE\xC4\x80", u"中文€"},
        {14, "\xAA\xA1\xF8\xA1\xA1\x40\xA2\xAB\xFE\xA0\xFF", u"\uE000\uE234\uE4C6\uE766\uE864\uF8F5"},
        {15, "\xC7\xD1\xB1\xDB", u"한글"},
        {15, "\xC9\xA1\xFE\xFE", u"\uE000\uE0BB"},
        {16, "\xA4\xA4\xA4\xE5\xFF", u"中文\uF8F8"},
        // A byte that is neither a character nor a lead byte is skipped.
        {15,
         "a\xFF"
         "b",
         u"ab"},
        // An unknown trail byte, or a lead byte at the end, ends the conversion.
        {13,
         "a\x81\x20"
         "b",
         u"a"},
        {13, "a\x81", u"a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePageToWide(c.bytes, c.type, kRoomy), c.text) << "type " << c.type;
}

TEST(CodePageText, HebrewKeyboardMapsLatinKeysAndKeepsHighBytes)
{
    EXPECT_EQ(CodePageToWide("t,.;qw\xE9", 10, kRoomy), u"\u05D0\u05EA\u05E5\u05E3qw\u00E9");
    EXPECT_EQ(CodePageToWide("abcdefghijklmnoprstuvxyz", 10, kRoomy),
              u"\u05E9\u05E0\u05D1\u05D2\u05E7\u05DB\u05E2\u05D9\u05DF\u05D7\u05DC\u05DA\u05E6\u05DE\u05DD"
              u"\u05E4\u05E8\u05D3\u05D0\u05D5\u05D4\u05E1\u05D8\u05D6");
    EXPECT_EQ(CodePageToWide("ABC", 10, kRoomy), u"ABC");
}

TEST(CodePageText, DoubleByteTablesHaveThePublishedSizes)
{
    struct Case {
        int type;
        size_t entries;
    };
    for (auto c : {Case{13, 7976}, Case{14, 24197}, Case{15, 17491}, Case{16, 14131}})
        EXPECT_EQ(DoubleByteCodePageOf(c.type)->EntryCount(), c.entries) << "type " << c.type;
}

TEST(CodePageText, CapacityZeroByteAndUnknownTypes)
{
    for (int type : {0, 3, 10, 13}) {
        EXPECT_EQ(CodePageToWide("123456", type, 4), u"123") << type;
        EXPECT_EQ(CodePageToWide("123456", type, 0), u"") << type;
        EXPECT_EQ(CodePageToWide(std::string("12\0"
                                             "34",
                                             5),
                                 type, kRoomy),
                  u"12")
            << type;
    }
    EXPECT_EQ(CodePageToWide("\x93\xFA\x96\x7B", 13, 2), u"日");
    for (int type : {12, 17, -1})
        EXPECT_EQ(CodePageToWide("abc", type, kRoomy), u"") << type;
}
