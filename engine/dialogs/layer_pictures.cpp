/*
 * Draws the small pictures of the layer and linetype dialogs with pen and brush instead of loading
 * them. LayerPicture picks a size and a drawing routine by number; a short-lived Picture supplies
 * the white bitmap and the canvas to draw on, and its Take hands out the finished bitmap.
 * LayerPictureCache sits in front of this for grid painting: it asks LayerPicture for a number at
 * its first use, then blits the stored bitmap. The coordinates in the drawing routines are tied to
 * the sizes chosen in LayerPicture, so the two must change together.
 */
#include "dialogs/layer_pictures.h"

#include "platform/gfx/canvas.h"

#include <array>

namespace kx {

namespace layer_pictures_detail {

namespace pic = layer_picture;
using platform::Point;
using platform::Rgb;

constexpr platform::Color kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kGrey = Rgb(128, 128, 128),
                          kGreen = Rgb(0, 160, 0), kRed = Rgb(208, 0, 0), kYellow = Rgb(255, 224, 0),
                          kBlue = Rgb(0, 80, 192), kSilver = Rgb(192, 192, 192);

// Pairs a 32-bit bitmap with a memory canvas that draws into it. The drawing methods use the
// canvas unchecked, so a caller tests Ok() first and stops drawing once Take() has been called.
class Picture {
public:
    // When the bitmap can't be made, the canvas stays null too; Ok() then reports false and Take()
    // returns null.
    Picture(int width, int height) : bitmap_(platform::Bitmap::CreateDib(width, height, 32))
    {
        if (bitmap_) {
            canvas_ = std::make_unique<platform::Canvas>(platform::CanvasKind::Memory, bitmap_);
            // The shapes don't cover the whole bitmap, so what they leave free shows this white
            // rather than undefined pixels.
            canvas_->FillRect({0, 0, width, height}, platform::Brush::SolidColor(kWhite));
        }
    }
    bool Ok() const { return canvas_ != nullptr; }
    platform::Canvas& Dc() { return *canvas_; }
    void Box(const platform::Rect& r, platform::Color outline, platform::Color fill)
    {
        canvas_->SelectPen({platform::PenStyle::Solid, 1, outline});
        canvas_->SelectBrush(platform::Brush::SolidColor(fill));
        canvas_->Rectangle(r);
    }
    void Round(const platform::Rect& r, platform::Color outline, platform::Color fill)
    {
        canvas_->SelectPen({platform::PenStyle::Solid, 1, outline});
        canvas_->SelectBrush(platform::Brush::SolidColor(fill));
        canvas_->Ellipse(r);
    }
    void Line(Point a, Point b, platform::Color colour, int width = 1)
    {
        canvas_->SelectPen({platform::PenStyle::Solid, width, colour});
        canvas_->MoveTo(a);
        canvas_->LineTo(b);
    }
    // Lets go of the canvas before the bitmap leaves, so the bitmap is no longer tied to a drawing
    // target when a caller blits from it. Ok() is false from here on.
    std::shared_ptr<platform::Bitmap> Take()
    {
        canvas_.reset();
        return bitmap_;
    }

private:
    std::shared_ptr<platform::Bitmap> bitmap_;
    std::unique_ptr<platform::Canvas> canvas_;
};

// A short stroke down and a long one up, meeting at the lowest point. From (3, 3) it runs (3, 7)
// to (6, 10) to (12, 3).
void Tick(Picture& p, int x, int y, platform::Color colour)
{
    p.Line({x, y + 4}, {x + 3, y + 7}, colour, 2);
    p.Line({x + 3, y + 7}, {x + 9, y}, colour, 2);
}

// Both diagonals of a square whose top-left corner is (x, y). From (3, 2) with side 9 they join
// (3, 2) to (12, 11) and (12, 2) to (3, 11).
void Cross(Picture& p, int x, int y, int side, platform::Color colour)
{
    p.Line({x, y}, {x + side, y + side}, colour, 2);
    p.Line({x + side, y}, {x, y + side}, colour, 2);
}

// A sheet: filled when it holds something.
void Sheet(Picture& p, platform::Color fill)
{
    p.Box({3, 1, 13, 13}, kGrey, fill);
}

void Padlock(Picture& p, bool locked)
{
    p.Box({4, 6, 14, 13}, kBlack, locked ? kYellow : kSilver);
    // Locked, the right leg of the shackle comes down at 12 onto the body's top edge at 6.
    // Unlocked, it hangs at 16, outside the body, and ends at 4, above it; this is why the picture
    // is wider than the 16 of the status pictures.
    const int shackleRight = locked ? 12 : 16;
    p.Line({6, 6}, {6, 2}, kBlack);
    p.Line({6, 2}, {shackleRight, 2}, kBlack);
    p.Line({shackleRight, 2}, {shackleRight, locked ? 6 : 4}, kBlack);
}

void Printer(Picture& p, bool printable)
{
    // Painted back to front: the body covers the lower edge of the upper sheet, and the lower
    // sheet covers part of the body. The red stroke comes last so that it crosses all three.
    p.Box({5, 1, 13, 6}, kBlack, kWhite);
    p.Box({2, 5, 16, 11}, kBlack, kSilver);
    p.Box({5, 9, 13, 13}, kBlack, kWhite);
    if (!printable)
        p.Line({1, 13}, {17, 0}, kRed, 2);
}

// A tool button face: 16 x 15.
void ButtonFace(Picture& p, int number)
{
    switch (number) {
    case pic::NewGroupButton:
        p.Box({1, 2, 10, 12}, kGrey, kSilver);
        p.Line({11, 9}, {15, 9}, kGreen, 2);
        p.Line({13, 7}, {13, 12}, kGreen, 2);
        break;
    case pic::StatesButton:
        p.Box({1, 1, 11, 8}, kGrey, kWhite);
        p.Box({4, 5, 14, 13}, kGrey, kSilver);
        break;
    case pic::NewLayerButton:
    case pic::LoadLinetypeButton:
        Sheet(p, kWhite);
        p.Line({8, 4}, {8, 11}, kGreen, 2);
        p.Line({5, 7}, {12, 7}, kGreen, 2);
        break;
    case pic::DeleteButton:
    case pic::DeleteLinetypeButton:
        Cross(p, 3, 2, 9, kRed);
        break;
    // LayerPicture passes just the button numbers it lists, so what arrives here is CurrentButton
    // or CurrentLinetypeButton.
    default: // set current
        Tick(p, 3, 3, kGreen);
        break;
    }
}

// A filter tree image: 16 x 15.
void FilterImage(Picture& p, int number)
{
    // A group takes the yellow of the last choice, and the white box drawn inside it leaves that
    // yellow as a frame.
    const platform::Color fill = number == pic::FilterAll ? kBlue : number == pic::FilterUsed ? kGreen : kYellow;
    p.Box({1, 1, 15, 14}, kGrey, fill);
    if (number == pic::FilterGroup)
        p.Box({4, 4, 12, 11}, kGrey, kWhite);
}

} // namespace layer_pictures_detail

// Each call draws a new bitmap. Null also comes back when the bitmap couldn't be created, so
// callers check the result even for a known number.
std::shared_ptr<platform::Bitmap> LayerPicture(int number)
{
    using namespace layer_pictures_detail;
    namespace pic = layer_picture;
    switch (number) {
    case pic::Current:
    case pic::LinetypeCurrent: {
        Picture p(16, 14);
        if (p.Ok())
            Tick(p, 3, 3, kGreen);
        return p.Take();
    }
    case pic::Deleted:
    case pic::LinetypeDeleted: {
        Picture p(16, 14);
        if (p.Ok())
            Cross(p, 3, 2, 9, kRed);
        return p.Take();
    }
    case pic::HoldsObjects:
    case pic::Empty:
    case pic::LinetypeReferenced:
    case pic::LinetypeUnreferenced: {
        Picture p(16, 14);
        if (p.Ok())
            Sheet(p, number == pic::HoldsObjects || number == pic::LinetypeReferenced ? kBlue : kWhite);
        return p.Take();
    }
    case pic::On:
    case pic::Off: {
        Picture p(12, 14);
        if (p.Ok())
            p.Round({1, 2, 11, 12}, kBlack, number == pic::On ? kYellow : kGrey);
        return p.Take();
    }
    case pic::Locked:
    case pic::Unlocked: {
        Picture p(18, 14);
        if (p.Ok())
            Padlock(p, number == pic::Locked);
        return p.Take();
    }
    case pic::Printable:
    case pic::NotPrintable: {
        Picture p(18, 14);
        if (p.Ok())
            Printer(p, number == pic::Printable);
        return p.Take();
    }
    case pic::FilterAll:
    case pic::FilterUsed:
    case pic::FilterGroup: {
        Picture p(16, 15);
        if (p.Ok())
            FilterImage(p, number);
        return p.Take();
    }
    case pic::NewGroupButton:
    case pic::StatesButton:
    case pic::NewLayerButton:
    case pic::DeleteButton:
    case pic::CurrentButton:
    case pic::LoadLinetypeButton:
    case pic::DeleteLinetypeButton:
    case pic::CurrentLinetypeButton: {
        Picture p(16, 15);
        if (p.Ok())
            ButtonFace(p, number);
        return p.Take();
    }
    default:
        return nullptr;
    }
}

void LayerPictureCache::Draw(platform::Canvas& canvas, const platform::Rect& cell, int number, int left)
{
    // The lookup adds a null entry for a new number. If no picture can be made the entry stays
    // null, nothing is painted, and the next call tries again.
    auto& picture = pictures_[number];
    if (!picture)
        picture = LayerPicture(number);
    if (picture)
        canvas.Blit({cell.left + left, cell.top + 1}, *picture, {0, 0, picture->Width(), picture->Height()});
}

} // namespace kx
