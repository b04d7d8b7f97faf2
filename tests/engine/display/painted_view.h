#pragma once
// What the display-object tests paint on: a white 32-bit memory bitmap with a black one-pixel pen and
// a black brush selected, seen through a display list whose transform puts the world point (x, y) on
// the pixel (x, height − 1 − y), rounded to the nearest; and an entity that answers the display's
// questions with values the test sets.
#include "database/disp_db_ent.h"
#include "database/linetype.h"
#include "display/display_list.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <memory>
#include <vector>

namespace kx::test {

class OwnerStub : public CDispDbEnt {
public:
    bool IsLive() const override { return true; }
    bool IsErased() const override { return false; }
    bool IsShownByLayer() const override { return true; }
    bool IsHidden() const override { return false; }
    bool IsNotPrintable() const override { return false; }
    bool IsSelected() const override { return false; }
    bool IsSelectable() const override { return true; }
    uint16_t GetType() const override { return 0; }
    uint64_t GetID() const override { return 1; }
    const KxLinetypePattern* GetLinetype(double& scale) const override
    {
        scale = linetypeScale;
        return pattern;
    }
    // The part code shifts the colours, so a test sees which selector was asked.
    uint32_t GetColor(uint32_t* fill, int part) const override
    {
        if (fill)
            *fill = border + static_cast<uint32_t>(part);
        return color + static_cast<uint32_t>(part);
    }
    int GetAlpha() const override { return alpha; }
    int GetLineweight(int part, bool /*raw*/) const override { return lineweight + part; }
    const CDispLayer* GetLayerDisp() const override { return nullptr; }
    void SetMark(bool /*on*/) override {}
    bool IntersectLine(const CGeLine& /*segment*/, const CGeRect& /*window*/, CGePoint& /*crossing*/) const override
    {
        return false;
    }
    bool IsSelfDrawn() const override { return false; }
    bool GetVportState(int /*code*/, int& value) const override
    {
        value = 0;
        return false;
    }

    uint32_t color = platform::Rgb(200, 0, 0);
    uint32_t border = platform::Rgb(0, 0, 200);
    const KxLinetypePattern* pattern = nullptr;
    double linetypeScale = 1;
    int alpha = 255;
    int lineweight = 3;
};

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
    OwnerStub owner;
};

} // namespace kx::test
