#include "foundation/color_value.h"

#include "foundation/engine_context.h"

#include <gtest/gtest.h>

namespace {

class ColorValue : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};

TEST_F(ColorValue, InitialPaletteFollowsTheHueRuleAndItsExceptions)
{
    struct Case {
        int index, red, green, blue;
    };
    const Case cases[] = {
        {0, 0, 0, 0},      {1, 255, 0, 0},      {7, 200, 0, 0},       {8, 152, 152, 152},   {9, 192, 192, 192},
        {10, 255, 0, 0},   {11, 255, 127, 127}, {12, 204, 0, 0},      {19, 76, 38, 38},     {21, 255, 159, 127},
        {50, 255, 255, 0}, {73, 153, 204, 102}, {100, 0, 255, 63},    {131, 127, 255, 255}, {193, 153, 102, 204},
        {148, 0, 51, 76},  {155, 78, 114, 153}, {165, 78, 95, 153},   {189, 37, 38, 76},    {208, 37, 0, 76},
        {249, 76, 38, 47}, {250, 51, 51, 51},   {255, 255, 255, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kx::GetPaletteColor(c.index), kx::MakeRgb(c.red, c.green, c.blue)) << "entry " << c.index;
}

TEST_F(ColorValue, PaletteEntriesAreReplacedWithinRangeAndResetRestoresThem)
{
    EXPECT_TRUE(kx::SetPaletteColor(42, 0xFF123456));
    EXPECT_EQ(kx::GetPaletteColor(42), 0x123456u);
    EXPECT_FALSE(kx::SetPaletteColor(256, 1));
    EXPECT_FALSE(kx::SetPaletteColor(-1, 1));
    EXPECT_EQ(kx::GetPaletteColor(256), 0u);
    kx::ResetEngineContext();
    EXPECT_EQ(kx::GetPaletteColor(42), kx::MakeRgb(204, 153, 0));
}

TEST_F(ColorValue, IndexOfCodesAndRgbValues)
{
    EXPECT_EQ(kx::GetColorIndex(kx::kColorByLayer), 256);
    EXPECT_EQ(kx::GetColorIndex(kx::kColorByBlock), 0);
    EXPECT_EQ(kx::GetColorIndex(kx::kColorByColor), 0);
    EXPECT_EQ(kx::GetColorIndex(kx::MakeRgb(1, 2, 3)), 0);
    EXPECT_EQ(kx::GetColorIndex(kx::IndexColor(250)), 250);
}

TEST_F(ColorValue, SetIndexColorTakesOnlyPaletteIndicesAndTheTwoCodes)
{
    struct Case {
        int index;
        uint32_t expected;
    };
    const uint32_t untouched = kx::MakeRgb(9, 9, 9);
    const Case cases[] = {{256, kx::kColorByLayer}, {0, kx::kColorByBlock}, {1, 0x80000001u},
                          {255, 0x800000FFu},       {257, untouched},       {-1, untouched}};
    for (const Case& c : cases) {
        uint32_t value = untouched;
        kx::SetIndexColor(c.index, value);
        EXPECT_EQ(value, c.expected) << "index " << c.index;
    }
}

} // namespace
