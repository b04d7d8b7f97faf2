/*
 * Turns a picture number of the property window into a freshly made 32-bit bitmap. The button
 * pictures are stored as character maps, which Draw expands pixel by pixel while ColourOf picks
 * the colours; the colour mark is painted from filled rectangles instead. PropButtonPicture
 * chooses the route. Nothing is cached, so each call builds a new bitmap that the caller shares in
 * owning, and null means an unknown number or a bitmap that could not be created.
 */
#include "dialogs/prop_button_pictures.h"

#include "platform/gfx/canvas.h"

#include <array>
#include <string_view>

namespace kx {

namespace prop_button_pictures_detail {

// One character a pixel: '.' the transparent yellow, 'k' black, 'w' white, 'b' blue.
using Picture = std::array<std::string_view, 16>;

// A picture needs 16 strings of 16 characters. The type fixes only the number of rows, and a short
// row would make Draw index past its end.
constexpr Picture kPointer = {"................", ".k..............", ".kk.............", ".kwk............",
                              ".kwwk...........", ".kwwwk..........", ".kwwwwk.........", ".kwwwwwk........",
                              ".kwwwwwwk.......", ".kwwwkkkkk......", ".kwwk...........", ".kwk............",
                              ".kk.............", ".k..............", "................", "................"};
// The pointer with a plus: picks add to the selection.
constexpr Picture kPointerPlus = {"................", ".k..............", ".kk.............", ".kwk............",
                                  ".kwwk...........", ".kwwwk..........", ".kwwwwk.....kk..", ".kwwwwwk....kk..",
                                  ".kwwwwwwk.kkkkkk", ".kwwwkkkkkkkkkkk", ".kwwk.......kk..", ".kwk........kk..",
                                  ".kk.............", ".k..............", "................", "................"};
constexpr Picture kList = {"................", ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.", ".kwbbwwkkkkkwwk.",
                           ".kwbbwwwwwwwwwk.", ".kwwwwwwwwwwwwk.", ".kwbbwwkkkkkwwk.", ".kwbbwwwwwwwwwk.",
                           ".kwwwwwwwwwwwwk.", ".kwbbwwkkkkkwwk.", ".kwbbwwwwwwwwwk.", ".kwwwwwwwwwwwwk.",
                           ".kkkkkkkkkkkkkk.", "................", "................", "................"};
constexpr Picture kFunnel = {"................", ".kkkkkkkkkkkkkk.", ".kbbbbbbbbbbbbk.", "..kbbbbbbbbbbk..",
                             "...kbbbbbbbbk...", "....kbbbbbbk....", ".....kbbbbk.....", "......kbbk......",
                             "......kbbk......", "......kbbk......", "......kbbk......", "......kbbk......",
                             ".......kk.......", "................", "................", "................"};

// Greying turns black into mid grey and blue into light grey; white and the transparent yellow
// stay as they are. The dot has no case of its own, so a mistyped character also comes out yellow.
platform::Color ColourOf(char c, bool greyed)
{
    switch (c) {
    case 'k':
        return greyed ? platform::Rgb(128, 128, 128) : platform::Rgb(0, 0, 0);
    case 'w':
        return platform::Rgb(255, 255, 255);
    case 'b':
        return greyed ? platform::Rgb(192, 192, 192) : platform::Rgb(0, 0, 160);
    default:
        return platform::Rgb(255, 255, 0);
    }
}

// Pixels are copied one to one without scaling, so side must not exceed 16, the size of a Picture.
std::shared_ptr<platform::Bitmap> Draw(const Picture& picture, bool greyed, int side)
{
    auto bitmap = platform::Bitmap::CreateDib(side, side, 32);
    if (!bitmap)
        return nullptr;
    platform::Canvas dc(platform::CanvasKind::Memory, bitmap);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            dc.SetPixel({x, y}, ColourOf(picture[size_t(y)][size_t(x)], greyed));
    return bitmap;
}

// Red, yellow, green and blue quarters in a black frame.
std::shared_ptr<platform::Bitmap> ColourMark()
{
    auto bitmap = platform::Bitmap::CreateDib(10, 10, 32);
    if (!bitmap)
        return nullptr;
    platform::Canvas dc(platform::CanvasKind::Memory, bitmap);
    // The black fill becomes the frame: the quarters cover pixels 1 to 4 and 5 to 8 each way,
    // which leaves a one-pixel border.
    dc.FillRect({0, 0, 10, 10}, platform::Brush::SolidColor(0));
    dc.FillRect({1, 1, 5, 5}, platform::Brush::SolidColor(platform::Rgb(255, 0, 0)));
    dc.FillRect({5, 1, 9, 5}, platform::Brush::SolidColor(platform::Rgb(255, 255, 0)));
    dc.FillRect({1, 5, 5, 9}, platform::Brush::SolidColor(platform::Rgb(0, 160, 0)));
    dc.FillRect({5, 5, 9, 9}, platform::Brush::SolidColor(platform::Rgb(0, 0, 255)));
    return bitmap;
}

} // namespace prop_button_pictures_detail

std::shared_ptr<platform::Bitmap> PropButtonPicture(int number)
{
    using namespace prop_button_pictures_detail;
    switch (number) {
    case 102:
        return Draw(kPointer, false, 16);
    case 103:
        return Draw(kPointerPlus, false, 16);
    case 104:
    case 105:
        // The odd number of a pair is the disabled one: 104 draws the list in full colour, 105 the
        // same picture greyed.
        return Draw(kList, number == 105, 16);
    case 106:
    case 107:
        return Draw(kFunnel, number == 107, 16);
    case 110:
        return ColourMark();
    default:
        return nullptr;
    }
}

} // namespace kx
