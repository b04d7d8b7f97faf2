// The program's main window on an X server (Xvfb), read back with xwd. The screenshot is kept in the
// build folder (screenshots/veldra_pro.png) for the README.
#include "xvfb_fixture.h"

#include "app/shell/main_form.h"
#include "app/shell/open_drawings.h"

#include "platform/gfx/bitmap.h"

#include <filesystem>

using namespace platform;

namespace {

using MainWindowX11Test = xvfb_test::XvfbTest;

// True when some pixel of the rectangle has the colour.
bool HasColour(const xvfb_test::XwdImage& shot, const Rect& r, std::array<int, 3> colour)
{
    // The bounds are clamped to the image, so a rectangle that hangs off the screen never asks for
    // a pixel outside it. Right and bottom are excluded.
    for (int y = std::max(0, r.top); y < std::min(shot.height, r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(shot.width, r.right); ++x)
            if (shot.Rgb(x, y) == colour)
                return true;
    // Also the result for an empty rectangle or one wholly off the image.
    return false;
}

TEST_F(MainWindowX11Test, TheMainWindowFillsTheScreenWithMenuToolBarsPanesAndStatusBar)
{
    TMainForm form;
    form.Show(true);
    const bool shown = true;
    RunUntil(shown); // paints and presents once

    xvfb_test::XwdImage shot;
    ASSERT_TRUE(shot.Read("xwd -root -silent -display " + name)) << "xwd gave no 32-bit image";
    std::filesystem::create_directories(SCREENSHOT_DIR);
    // The literal positions below count on this screen size, so another width stops the test here.
    ASSERT_EQ(shot.width, 800);
    EXPECT_EQ(GetWindowRect(form.Handle()), (Rect{0, 0, 800, 600})) << "maximized";
    auto picture = Bitmap::CreateDib(shot.width, shot.height, 24);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const auto rgb = shot.Rgb(x, y);
            // Bitmap rows are stored bottom-up: screen row 0 goes to row 599 of a 600-pixel shot.
            // Rows are stepped by the stride, which can exceed width * 3 because of padding.
            std::uint8_t* pixel = picture->Bits() + (shot.height - 1 - y) * picture->Stride() + x * 3;
            // The bitmap wants blue, green, red, while Rgb gives red first.
            pixel[0] = static_cast<std::uint8_t>(rgb[2]);
            pixel[1] = static_cast<std::uint8_t>(rgb[1]);
            pixel[2] = static_cast<std::uint8_t>(rgb[0]);
        }
    // The empty u"" literal makes the joined path UTF-16, which needs SCREENSHOT_DIR to be a
    // string literal. Saving comes before the colour checks, so the picture is there to look at
    // when one of them fails.
    EXPECT_TRUE(picture->SavePng(u"" SCREENSHOT_DIR "/veldra_pro.png"));

    const std::array<int, 3> black{0, 0, 0}, face{240, 240, 240}, shadow{160, 160, 160};
    const Rect menu = GetWindowRect(form.MainMenu1.Handle());
    EXPECT_TRUE(HasColour(shot, menu, black)) << "the menu titles";
    const Rect file = GetWindowRect(G->tbFichier.Buttons()[0]);
    EXPECT_GT(file.top, menu.top);
    EXPECT_TRUE(HasColour(shot, file, black)) << "the first tool-bar button's caption";
    // Three pixels in from the corner is past the button's edge and clear of its caption, so the
    // plain face colour must show.
    EXPECT_EQ(shot.Rgb(file.left + 3, file.top + 3), face);
    const Rect status = GetWindowRect(G->stBar.Handle());
    EXPECT_EQ(status.bottom, ClientToScreen(form.Handle(), {0, form.ClientHeight()}).y) << "along the bottom";
    EXPECT_TRUE(HasColour(shot, status, shadow)) << "the status bar's sunken panels";
    const Rect left = GetWindowRect(G->tbModif.Handle());
    // The + 1 lets the two touch: with the drawing panel at 40, a bar ending at 40 passes and one
    // ending at 41 fails.
    EXPECT_LT(left.right, GetWindowRect(G->PanDessin.Handle()).left + 1) << "the editing bar docked on the left";
    EXPECT_TRUE(HasColour(shot, left, black));
}

} // namespace
