/*
 * Draws the layer manager's pictures once, on first use, and hands out the same list from then on.
 * MakePictures fills the slots by the header's index constants through small helpers, each of
 * which ends in a 16-pixel DrawnPicture. Filled and hollow versions of one shape tell paired
 * states apart, such as locked and unlocked.
 */
#include "app/desktop/layer_pictures.h"

#include "app/desktop/drawn_picture.h"

namespace layer_pictures_detail {

using platform::Color;
using platform::Rgb;

constexpr Color kGreen = Rgb(0, 160, 0), kGrey = Rgb(128, 128, 128), kRed = Rgb(220, 0, 0), kBlue = Rgb(0, 90, 200),
                kBlack = Rgb(0, 0, 0);

std::shared_ptr<platform::Bitmap> Picture(const std::function<void(PictureInk&)>& draw)
{
    return DrawnPicture(16, draw);
}

// A round mark of the colour, or a ring when hollow.
std::shared_ptr<platform::Bitmap> Round(Color colour, bool filled)
{
    return Picture([=](PictureInk& ink) {
        // Without a fill only the outline is drawn, so the white ground shows through as a ring.
        ink.Round({3, 3, 13, 13}, colour, filled ? std::optional(colour) : std::nullopt);
    });
}

std::shared_ptr<platform::Bitmap> Square(Color colour, bool filled, platform::Rect box = {3, 3, 13, 13})
{
    return Picture([=](PictureInk& ink) { ink.Box(box, colour, filled ? std::optional(colour) : std::nullopt); });
}

std::vector<std::shared_ptr<platform::Bitmap>> MakePictures()
{
    // The highest index, 31, sets the size at 32 slots; a picture with a higher index needs a
    // larger vector. Slots not assigned below stay null.
    std::vector<std::shared_ptr<platform::Bitmap>> pictures(kTextImage + 1);
    pictures[kLayerHiddenImage] = Round(kGrey, false);
    pictures[kLayerShownImage] = Round(kGreen, true);
    pictures[kCurrentLayerImage] = Round(kRed, true);
    // A triangle pointing right, with its tip at (12, 8).
    pictures[kCurrentRowImage] = Picture([](PictureInk& ink) { ink.Shape({{4, 3}, {12, 8}, {4, 13}}, kRed, kRed); });
    pictures[kNotPrintableImage] = Square(kGrey, false, {2, 5, 14, 12});
    pictures[kPrintableImage] = Square(kBlack, true, {2, 5, 14, 12});
    pictures[kLayerUnlockedImage] = Square(kGreen, false);
    pictures[kLayerLockedImage] = Square(kRed, true);
    pictures[kTableShownImage] = Square(kBlue, true, {2, 3, 14, 13});
    pictures[kTableHiddenImage] = Square(kBlue, false, {2, 3, 14, 13});
    pictures[kSurfaceImage] = Square(kGreen, true);
    pictures[kLinearImage] = Picture([](PictureInk& ink) { ink.Line({{2, 13}, {14, 3}}, kBlue, 2); });
    pictures[kBlockReferenceImage] = Picture([](PictureInk& ink) {
        // Neither box is filled, so both outlines stay visible where they overlap, from 6 to 10.
        ink.Box({2, 2, 10, 10}, kBlack, std::nullopt);
        ink.Box({6, 6, 14, 14}, kBlack, std::nullopt);
    });
    pictures[kPointImage] = Square(kBlack, true, {6, 6, 10, 10});
    pictures[kTextImage] = Picture([](PictureInk& ink) {
        // A bar 10 wide and 2 high and a stem 2 wide and 11 high make a T.
        ink.Canvas().FillRect({3, 3, 13, 5}, platform::Brush::SolidColor(kBlack));
        ink.Canvas().FillRect({7, 3, 9, 14}, platform::Brush::SolidColor(kBlack));
    });
    return pictures;
}

} // namespace layer_pictures_detail

const std::vector<std::shared_ptr<platform::Bitmap>>& LayerPictures()
{
    // Drawn once and never changed afterwards: a constant, shared by every tree and grid of the run.
    static const auto pictures = layer_pictures_detail::MakePictures();
    return pictures;
}
