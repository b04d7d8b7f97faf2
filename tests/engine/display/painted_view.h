#pragma once
// What the display-object tests paint on: a white 32-bit memory bitmap with a black one-pixel pen and
// a black brush selected, seen through a display list whose transform puts the world point (x, y) on
// the pixel (x, height − 1 − y), rounded to the nearest; its objects belong to the shared stand-in
// entity.
#include "database/linetype.h"
#include "display/display_list.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "stand_in_entity.h"

#include <memory>
#include <vector>

namespace kx::test {

// The rectangle with these corners.
inline CGeRect MakeRect(double x1, double y1, double x2, double y2)
{
    CGeRect rect;
    rect.Set(x1, y1, x2, y2);
    return rect;
}

// A pattern of the given elements, its total their sum.
KxLinetypePattern MakePattern(std::initializer_list<KxLinetypePattern::Item> items);

class PaintedView {
public:
    static constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
    static constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);

    explicit PaintedView(int width = 64, int height = 64);

    // The colour painted at the pixel of the world point.
    platform::Color At(double x, double y) const;
    bool PaintedAt(double x, double y) const { return At(x, y) != kWhite; }
    // The pixels not left white, row by row from the top.
    std::vector<platform::Point> Painted() const;
    // Opens a group for the owner, so that builders have somewhere to add.
    void OpenGroup() { list.AddGroup(&owner); }

    int width;
    int height;
    std::shared_ptr<platform::Bitmap> bitmap;
    platform::Canvas dc;
    CDispList list;
    StandInEntity owner;
};

} // namespace kx::test
