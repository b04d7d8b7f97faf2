#include "foundation/color_resolve.h"

#include "foundation/color_value.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"

#include <gtest/gtest.h>

namespace {

class FakeView final : public kx::ColorViewContext {
public:
    FakeView(uint32_t foreground, uint32_t layerColor) : foreground_(foreground), layerColor_(layerColor) {}
    uint32_t ForegroundColor() const override { return foreground_; }
    uint32_t ActiveLayerColor() const override { return layerColor_; }

private:
    uint32_t foreground_;
    uint32_t layerColor_;
};

class ColorResolve : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};

TEST_F(ColorResolve, WithoutViewCodesGiveTheConfiguredModelForeground)
{
    EXPECT_EQ(kx::ResolveColorRGB(kx::kColorByLayer, nullptr), 0xFFFFFFu) << "white by default";
    kx::CurrentOptions().colorForeModel = 0x123456;
    for (uint32_t code : {kx::kColorByBlock, kx::kColorByLayer, kx::IndexColor(7), kx::kColorByColor})
        EXPECT_EQ(kx::ResolveColorRGB(code, nullptr), 0x123456u) << std::hex << code;
    EXPECT_EQ(kx::ResolveColorRGB(kx::IndexColor(1), nullptr), kx::MakeRgb(255, 0, 0));
    EXPECT_EQ(kx::ResolveColorRGB(0x7F102030u, nullptr), 0x102030u);
    EXPECT_EQ(kx::ResolveColorRGB(0x80000105u, nullptr), kx::GetPaletteColor(5)) << "low 8 bits";
}

TEST_F(ColorResolve, WithViewCodesGiveItsForegroundAndByLayerTheLayerColour)
{
    const uint32_t fg = 0x00AA00;
    struct Case {
        uint32_t value, layerColor, expected;
    };
    const Case cases[] = {
        {kx::kColorByBlock, kx::IndexColor(1), fg},
        {kx::IndexColor(7), kx::IndexColor(1), fg},
        {kx::kColorByColor, kx::IndexColor(1), fg},
        {kx::kColorByLayer, kx::IndexColor(1), kx::MakeRgb(255, 0, 0)},
        {kx::kColorByLayer, kx::MakeRgb(1, 2, 3), kx::MakeRgb(1, 2, 3)},
        {kx::kColorByLayer, kx::IndexColor(7), fg},
        {kx::kColorByLayer, kx::kColorByBlock, fg},
        // A layer whose colour is itself "by layer" ends in the foreground instead of recursing.
        {kx::kColorByLayer, kx::kColorByLayer, fg},
        {kx::IndexColor(250), kx::kColorByLayer, kx::MakeRgb(51, 51, 51)},
    };
    for (const Case& c : cases) {
        const FakeView view(fg, c.layerColor);
        EXPECT_EQ(kx::ResolveColorRGB(c.value, &view), c.expected)
            << std::hex << c.value << " on layer " << c.layerColor;
    }
}

TEST_F(ColorResolve, PaletteChangesShowInResolution)
{
    kx::SetPaletteColor(250, 0x010203);
    EXPECT_EQ(kx::ResolveColorRGB(kx::IndexColor(250), nullptr), 0x010203u);
}

} // namespace
