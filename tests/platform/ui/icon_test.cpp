/*
 * Builds icons from raw 32-bit and 24-bit pictures and checks their scaling, alpha handling and
 * lifetime, then the small and big icon a window holds. Pixels are read back through the icon's
 * handle, so a destroyed or failed icon shows up as a wrong value.
 */
#include "platform/ui/icon.h"

#include "ui_fixture.h"

#include <cstdint>
#include <vector>

using namespace platform;

namespace {

class IconTest : public ui_test::UiTest {};

// A top-down 32-bit picture of the given 0xAARRGGBB pixels (in memory: blue, green, red, alpha).
DibView Picture32(const std::vector<std::uint32_t>& pixels, int width)
{
    const int height = int(pixels.size()) / width;
    // The negative height marks the rows as top-down. The view borrows the vector's memory, so the
    // vector must outlive the call that reads it; a braced temporary lasts to the end of the full
    // expression.
    return {width, -height, 32, reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4};
}

std::uint32_t At(Icon icon, int x, int y)
{
    const IconImage* image = FindIcon(icon);
    // A missing icon gives a marker value no check expects, so the comparison fails instead of
    // reading through null.
    return image ? image->pixels[std::size_t(y) * image->side + x] : 0xDEADBEEF;
}

TEST_F(IconTest, PicturesAreScaledToTheSideKeepingTheirAlpha)
{
    // Two columns: opaque red and transparent green; a row of each below.
    const std::vector<std::uint32_t> quarters = {0xFFFF0000, 0x0000FF00, 0xFF0000FF, 0x80FFFFFF};
    const Icon big = CreateIcon(Picture32(quarters, 2), kBigIconSide);
    ASSERT_NE(big, Icon::None);
    ASSERT_EQ(FindIcon(big)->side, 32);
    EXPECT_EQ(At(big, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(At(big, 31, 0), 0u) << "nothing of a transparent pixel shows";
    EXPECT_EQ(At(big, 0, 31), 0xFF0000FFu);
    EXPECT_EQ(At(big, 31, 31), 0x80FFFFFFu);

    // Shrunk to one pixel: the average, weighted by alpha.
    const Icon one = CreateIcon(Picture32({0xFFFF0000, 0xFF0000FF, 0x00FFFFFF, 0x00FFFFFF}, 2), 1);
    // Alpha is (255 + 255 + 0 + 0) / 4 = 127.5, expected as 0x80. Red and blue share the colour
    // equally, 127.5 each, expected as 0x7F; the transparent white pixels add nothing.
    EXPECT_EQ(At(one, 0, 0), 0x807F007Fu);

    // No alpha at all (as in pictures without the channel): opaque.
    const Icon opaque = CreateIcon(Picture32({0x00102030}, 1), kSmallIconSide);
    EXPECT_EQ(At(opaque, 15, 15), 0xFF102030u);
    const std::vector<std::uint8_t> rgb = {0x30, 0x20, 0x10, 0}; // one 24-bit pixel, its row padded
    EXPECT_EQ(At(CreateIcon({1, 1, 24, rgb.data(), rgb.size()}, kSmallIconSide), 0, 0), 0xFF102030u);

    EXPECT_EQ(CreateIcon(Picture32(quarters, 2), 0), Icon::None);
    // Needs 4 * 4 * 4 = 64 bytes and is given 4.
    EXPECT_EQ(CreateIcon({4, 4, 32, rgb.data(), rgb.size()}, 16), Icon::None) << "pixels missing";
    EXPECT_TRUE(DestroyIcon(big));
    EXPECT_EQ(FindIcon(big), nullptr);
    EXPECT_FALSE(DestroyIcon(big));
}

TEST_F(IconTest, AWindowKeepsItsSmallAndBigIconsAndAnswersThePreviousOne)
{
    Window* top = TopLevel();
    const Icon first = CreateIcon(Picture32({0xFF000000}, 1), kSmallIconSide);
    const Icon second = CreateIcon(Picture32({0xFFFFFFFF}, 1), kBigIconSide);
    EXPECT_EQ(SetWindowIcon(top, IconSize::Small, first), Icon::None);
    EXPECT_EQ(SetWindowIcon(top, IconSize::Big, second), Icon::None);
    EXPECT_EQ(SetWindowIcon(top, IconSize::Small, second), first);
    EXPECT_EQ(GetWindowIcon(top, IconSize::Small), second);
    EXPECT_EQ(GetWindowIcon(top, IconSize::Big), second);
    // Counted before the next call, which would send a fourth message.
    EXPECT_EQ(ui_test::CountOf(top, Message::SetIcon), 3) << "through the window's procedure";
    EXPECT_EQ(SetWindowIcon(top, IconSize::Small, Icon(12345)), second) << "any handle is kept";
    EXPECT_EQ(GetWindowIcon(top, IconSize::Small), Icon(12345));
    DestroyWindow(top);
    EXPECT_EQ(GetWindowIcon(top, IconSize::Small), Icon::None);
    DestroyIcon(first);
    DestroyIcon(second);
}

} // namespace
