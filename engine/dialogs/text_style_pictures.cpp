/*
 * Draws each picture in code from filled rectangles on a fresh 32-bit bitmap. MakeTextStylePicture
 * paints the whole face first and the marks over it; later fills cover earlier ones, so the letter
 * must come before its plus, tick or bar.
 */
#include "dialogs/text_style_pictures.h"

#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"

namespace kx {

namespace text_style_pictures_detail {

constexpr int kWidth = 16, kHeight = 15;

void Fill(platform::Canvas& dc, int left, int top, int right, int bottom, platform::Color colour)
{
    // The right and bottom edges are exclusive: a span from 3 to 5 colours columns 3 and 4.
    dc.FillRect({left, top, right, bottom}, platform::Brush::SolidColor(colour));
}

// A letter "A" as the style's mark, in the given colour.
void Letter(platform::Canvas& dc, platform::Color colour)
{
    Fill(dc, 3, 3, 5, 13, colour);
    Fill(dc, 9, 3, 11, 13, colour);
    Fill(dc, 3, 2, 11, 4, colour);
    Fill(dc, 3, 7, 11, 9, colour);
}

} // namespace text_style_pictures_detail

std::shared_ptr<platform::Bitmap> MakeTextStylePicture(TextStylePicture picture)
{
    using namespace text_style_pictures_detail;
    auto bitmap = platform::Bitmap::CreateDib(kWidth, kHeight, 32);
    if (!bitmap)
        return nullptr;
    platform::Canvas dc(platform::CanvasKind::Memory, bitmap);
    Fill(dc, 0, 0, kWidth, kHeight, platform::Rgb(212, 208, 200));
    const platform::Color black = platform::Rgb(0, 0, 0);
    switch (picture) {
    case TextStylePicture::New: // a letter with a green plus
        Letter(dc, black);
        Fill(dc, 11, 8, 16, 10, platform::Rgb(0, 160, 0));
        Fill(dc, 12, 6, 14, 13, platform::Rgb(0, 160, 0));
        break;
    case TextStylePicture::Delete: // a red cross
        // Each row gets two strokes 2 pixels wide, one moving right and one left: columns 3-4 and
        // 12-13 in row 2, 13-14 and 2-3 in row 12, crossing at rows 6 and 7.
        for (int i = 2; i < 13; ++i) {
            Fill(dc, i + 1, i, i + 3, i + 1, platform::Rgb(192, 0, 0));
            Fill(dc, 14 - i, i, 16 - i, i + 1, platform::Rgb(192, 0, 0));
        }
        break;
    case TextStylePicture::SetCurrent: // a letter with a green tick
    case TextStylePicture::Current:
        Letter(dc, black);
        // The short stroke falls through columns 9 to 11, ending in rows 11 and 12; the long one
        // climbs from column 12 to rows 7 and 8 in column 15.
        for (int i = 0; i < 3; ++i)
            Fill(dc, 9 + i, 9 + i, 10 + i, 11 + i, platform::Rgb(0, 160, 0));
        for (int i = 0; i < 4; ++i)
            Fill(dc, 12 + i, 10 - i, 13 + i, 12 - i, platform::Rgb(0, 160, 0));
        break;
    case TextStylePicture::Referenced: // a blue letter
        Letter(dc, platform::Rgb(0, 0, 160));
        break;
    case TextStylePicture::Deleted: // a grey letter crossed out
        Letter(dc, platform::Rgb(128, 128, 128));
        Fill(dc, 1, 7, 15, 9, platform::Rgb(192, 0, 0));
        break;
    case TextStylePicture::Unused: // a grey letter
        Letter(dc, platform::Rgb(128, 128, 128));
        break;
    }
    return bitmap;
}

} // namespace kx
