/*
 * Draws the small pictures of layer and object states in code and hands them out as one list
 * indexed by the image constants. Each picture starts as a white square on which a drawing
 * callback paints; the round and square helpers wrap the common marks. The list is built at the
 * first request and kept, so callers share the same bitmaps.
 */
#include "app/shell/layer_pictures.h"

#include "platform/gfx/canvas.h"

#include <functional>

namespace layer_pictures_detail {

using platform::Brush;
using platform::Canvas;
using platform::Color;
using platform::Rgb;

constexpr Color kGreen = Rgb(0, 160, 0), kGrey = Rgb(128, 128, 128), kRed = Rgb(220, 0, 0), kBlue = Rgb(0, 90, 200),
                kBlack = Rgb(0, 0, 0);

std::shared_ptr<platform::Bitmap> Picture(const std::function<void(Canvas&)>& draw)
{
    auto bitmap = platform::Bitmap::CreateDib(16, 16, 32);
    Canvas canvas(platform::CanvasKind::Memory, bitmap);
    // The white ground is laid before the callback runs; hollow marks, drawn without a brush, let
    // it show through.
    canvas.FillRect({0, 0, 16, 16}, Brush::SolidColor(Rgb(255, 255, 255)));
    draw(canvas);
    return bitmap;
}

// A round mark of the colour, or a ring when hollow.
std::shared_ptr<platform::Bitmap> Round(Color colour, bool filled)
{
    return Picture([=](Canvas& c) {
        c.SelectPen({platform::PenStyle::Solid, 1, colour});
        c.SelectBrush(filled ? Brush::SolidColor(colour) : Brush::None());
        c.Ellipse({3, 3, 13, 13});
    });
}

// The default box runs from 3 to 13, which leaves a margin of 3 pixels on each side of the 16.
std::shared_ptr<platform::Bitmap> Square(Color colour, bool filled, platform::Rect box = {3, 3, 13, 13})
{
    return Picture([=](Canvas& c) {
        c.SelectPen({platform::PenStyle::Solid, 1, colour});
        c.SelectBrush(filled ? Brush::SolidColor(colour) : Brush::None());
        c.Rectangle(box);
    });
}

std::vector<std::shared_ptr<platform::Bitmap>> MakePictures()
{
    // The size rests on kTextImage being the highest index: a constant above it would write past
    // the end, and an index not assigned below stays a null pointer.
    std::vector<std::shared_ptr<platform::Bitmap>> pictures(kTextImage + 1);
    pictures[kLayerHiddenImage] = Round(kGrey, false);
    pictures[kLayerShownImage] = Round(kGreen, true);
    pictures[kCurrentLayerImage] = Round(kRed, true);
    pictures[kCurrentRowImage] = Picture([](Canvas& c) {
        c.SelectPen({platform::PenStyle::Solid, 1, kRed});
        c.SelectBrush(Brush::SolidColor(kRed));
        // A triangle pointing right, its tip at (12, 8).
        const platform::Point arrow[] = {{4, 3}, {12, 8}, {4, 13}};
        c.Polygon(arrow);
    });
    // Both printing states use the same box, so the mark changes its look but not its place.
    pictures[kNotPrintableImage] = Square(kGrey, false, {2, 5, 14, 12});
    pictures[kPrintableImage] = Square(kBlack, true, {2, 5, 14, 12});
    pictures[kLayerUnlockedImage] = Square(kGreen, false);
    pictures[kLayerLockedImage] = Square(kRed, true);
    pictures[kTableShownImage] = Square(kBlue, true, {2, 3, 14, 13});
    pictures[kTableHiddenImage] = Square(kBlue, false, {2, 3, 14, 13});
    pictures[kSurfaceImage] = Square(kGreen, true);
    pictures[kLinearImage] = Picture([](Canvas& c) {
        c.SelectPen({platform::PenStyle::Solid, 2, kBlue});
        c.MoveTo({2, 13});
        c.LineTo({14, 3});
    });
    pictures[kBlockReferenceImage] = Picture([](Canvas& c) {
        c.SelectPen({platform::PenStyle::Solid, 1, kBlack});
        // Without a brush the second square leaves the first one's lines visible where they
        // overlap.
        c.SelectBrush(Brush::None());
        c.Rectangle({2, 2, 10, 10});
        c.Rectangle({6, 6, 14, 14});
    });
    pictures[kPointImage] = Square(kBlack, true, {6, 6, 10, 10});
    pictures[kTextImage] = Picture([](Canvas& c) {
        // The bar and the stem, each 2 pixels thick, form a "T".
        c.FillRect({3, 3, 13, 5}, Brush::SolidColor(kBlack));
        c.FillRect({7, 3, 9, 14}, Brush::SolidColor(kBlack));
    });
    return pictures;
}

} // namespace layer_pictures_detail

const std::vector<std::shared_ptr<platform::Bitmap>>& LayerPictures()
{
    // A local static is initialised once, even if two threads make the first call together.
    static const auto pictures = layer_pictures_detail::MakePictures();
    return pictures;
}
