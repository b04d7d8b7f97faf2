#include "foundation/color_text.h"

#include "foundation/color_value.h"
#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The colour tags with their English captions, as the built-in language table registers them.
class ColorText : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        kx::ResetLangTables();
        const std::u16string_view pairs[][2] = {
            {u"COLOR_RED", u"Red"},         {u"COLOR_YELLOW", u"Yellow"},  {u"COLOR_GREEN", u"Green"},
            {u"COLOR_CYAN", u"Cyan"},       {u"COLOR_BLUE", u"Blue"},      {u"COLOR_MAGENTA", u"Magenta"},
            {u"COLOR_FORE", u"Foreground"}, {u"COLOR_GREY", u"Grey"},      {u"COLOR_LTGREY", u"Light Grey"},
            {u"PROP_BYLAYER", u"ByLayer"},  {u"PROP_BYBLOCK", u"ByBlock"}, {u"COLOR_BYCOLOR", u"ByColor"}};
        for (const auto& pair : pairs)
            kx::AddLangString(pair[0], pair[1]);
    }
};

std::u16string Text(uint32_t value)
{
    std::u16string text = u"stale";
    kx::ColorToText(value, text);
    return text;
}

std::u16string Decimal(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

TEST_F(ColorText, EveryPaletteIndexGoesToTextAndBack)
{
    for (int n = 1; n <= 255; ++n) {
        const std::u16string text = Text(kx::IndexColor(n));
        EXPECT_EQ(text, Decimal(n));
        uint32_t parsed = 0;
        EXPECT_TRUE(kx::ParseColorText(false, text, parsed)) << n;
        EXPECT_EQ(parsed, kx::IndexColor(n));
    }
}

TEST_F(ColorText, ByValuesGoToTextAndBackOnlyWhenAllowed)
{
    for (uint32_t code : {kx::kColorByLayer, kx::kColorByBlock}) {
        const std::u16string text = Text(code);
        uint32_t parsed = 0;
        EXPECT_TRUE(kx::ParseColorText(true, text, parsed));
        EXPECT_EQ(parsed, code);
        parsed = 5;
        EXPECT_FALSE(kx::ParseColorText(false, text, parsed));
        EXPECT_EQ(parsed, 5u) << "output untouched on failure";
    }
    EXPECT_EQ(Text(kx::kColorByLayer), u"ByLayer");
    EXPECT_EQ(Text(kx::kColorByBlock), u"ByBlock");
    EXPECT_EQ(Text(kx::kColorByColor), u"") << "by colour has no text of its own";
    EXPECT_EQ(Text(0x80000101u), u"");
}

TEST_F(ColorText, RgbGoesToTextAndBack)
{
    const uint32_t rgb = kx::MakeRgb(12, 34, 56);
    EXPECT_EQ(rgb, 12u + 34u * 256 + 56u * 65536);
    EXPECT_EQ(Text(rgb), u"12, 34, 56");
    EXPECT_EQ(Text(rgb | 0x7F000000u), u"12, 34, 56") << "bits 24-30 are not looked at";
    uint32_t parsed = 0;
    EXPECT_TRUE(kx::ParseColorText(false, Text(rgb), parsed));
    EXPECT_EQ(parsed, rgb);
}

TEST_F(ColorText, ParsingFollowsNamesTriplesAndIndices)
{
    struct Case {
        std::u16string_view text;
        bool allowByValues;
        bool ok;
        uint32_t value;
    };
    const Case cases[] = {
        {u"red", false, true, kx::IndexColor(1)},
        {u"RED", false, true, kx::IndexColor(1)},
        {u"rEd", false, true, kx::IndexColor(1)},
        {u"LtGray", false, true, kx::IndexColor(9)},
        {u"Foreground", false, true, kx::IndexColor(7)},
        {u"bylayer", true, true, kx::kColorByLayer},
        {u"256", true, true, kx::kColorByLayer},
        {u"256", false, false, 0},
        {u"0", true, true, kx::kColorByBlock},
        {u"0", false, false, 0},
        {u"12,34,56", false, true, kx::MakeRgb(12, 34, 56)},
        {u" 0,  255,\t7", false, true, kx::MakeRgb(0, 255, 7)},
        {u"12,300,56", false, false, 0},
        {u"-1,0,0", false, false, 0},
        {u"17", false, true, kx::IndexColor(17)},
        {u"17abc", false, true, kx::IndexColor(17)},
        {u"12 ,34,56", false, true, kx::IndexColor(12)}, // a blank before a comma ends the triple
        {u"12,34", false, true, kx::IndexColor(12)},
        {u"4294967297", false, false, 0}, // too large: not wrapped round to index 1
        {u"300", false, false, 0},
        {u"-3", false, false, 0},
        {u"purple", false, false, 0},
        {u"", false, false, 0},
    };
    for (const Case& c : cases) {
        uint32_t parsed = 0xDEAD;
        const bool ok = kx::ParseColorText(c.allowByValues, c.text, parsed);
        const std::string label(c.text.begin(), c.text.end());
        EXPECT_EQ(ok, c.ok) << label;
        EXPECT_EQ(parsed, c.ok ? c.value : 0xDEADu) << label;
    }
}

TEST_F(ColorText, DisplayTextUsesLanguageTextsForNamesAndCodes)
{
    const std::u16string_view names[9] = {u"Red",     u"Yellow",     u"Green", u"Cyan",      u"Blue",
                                          u"Magenta", u"Foreground", u"Grey",  u"Light Grey"};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(kx::ColorToDisplayText(kx::IndexColor(n)), names[n - 1]);
    for (int n = 10; n <= 255; ++n)
        EXPECT_EQ(kx::ColorToDisplayText(kx::IndexColor(n)), Decimal(n));
    EXPECT_EQ(kx::ColorToDisplayText(kx::kColorByLayer), u"ByLayer");
    EXPECT_EQ(kx::ColorToDisplayText(kx::kColorByBlock), u"ByBlock");
    EXPECT_EQ(kx::ColorToDisplayText(kx::kColorByColor), u"ByColor");
    EXPECT_EQ(kx::ColorToDisplayText(kx::MakeRgb(1, 22, 255)), u"1,22,255");
    EXPECT_EQ(kx::ColorToDisplayText(0x80000101u), u"1") << "low 8 bits otherwise";

    kx::FindLangString(kx::CurrentLangTable(), u"COLOR_RED")->SetText(u"Rouge");
    EXPECT_EQ(kx::ColorToDisplayText(kx::IndexColor(1)), u"Rouge") << "the loaded language's text";
}

} // namespace
