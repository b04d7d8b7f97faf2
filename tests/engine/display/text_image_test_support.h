#pragma once
// For the tests of glyphs, texts, images and viewports: the shared stand-in entity, and a display list whose transform maps world points exactly onto the pixels of a 64 × 64
// memory bitmap.
#include "display/display_list.h"
#include "foundation/engine_context.h"
#include "platform/gfx/canvas.h"
#include "stand_in_entity.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace disp_test {

using namespace kx;

using kx::test::StandInEntity;

inline constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
inline constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);

// A white 64 × 64 bitmap with a black one-pixel pen and a black brush selected.
struct PaintTarget {
    PaintTarget()
    {
        dc.FillRect({0, 0, 64, 64}, platform::Brush::SolidColor(kWhite));
        dc.SelectPen({platform::PenStyle::Solid, 1, kBlack});
        dc.SelectBrush(platform::Brush::SolidColor(kBlack));
    }
    platform::Color At(int x, int y) const { return bitmap->PixelAt(x, y); }
    bool Ink(int x, int y) const { return At(x, y) != kWhite; }
    // The smallest rectangle holding every inked pixel; empty when there is none.
    platform::Rect InkBounds() const
    {
        platform::Rect bounds{64, 64, 0, 0};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (Ink(x, y))
                    bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                              std::max(bounds.bottom, y + 1)};
        return bounds.IsEmpty() ? platform::Rect{} : bounds;
    }
    int InkCount(const platform::Rect& area) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += Ink(x, y);
        return count;
    }

    std::shared_ptr<platform::Bitmap> bitmap = platform::Bitmap::CreateDib(64, 64, 32);
    platform::Canvas dc{platform::CanvasKind::Memory, bitmap};
};

// World (x, y) lands on pixel (x / upp, 63 − y / upp) wherever both are whole numbers: the pixel
// centre of the list is (31, 31) and the world centre half a pixel right and up of it, so the
// transform's rounding never meets a half.
inline void SetPixelTransform(CDispList& list, double unitsPerPixel = 1)
{
    list.SetPixelRect(0, 0, 63, 63);
    list.unitsPerPixel = unitsPerPixel;
    list.lineweightUnitsPerPixel = unitsPerPixel;
    list.centerX = 31.5 * unitsPerPixel;
    list.centerY = 31.5 * unitsPerPixel;
    list.SetRotation(0);
    list.UpdateVisibleBox();
    list.state.pass = kPassNormal;
    list.state.pan = false;
}

// The world point of pixel (x, y) under SetPixelTransform.
inline CGePoint WorldAt(int x, int y, double unitsPerPixel = 1)
{
    return {x * unitsPerPixel, (63 - y) * unitsPerPixel};
}

// Each test starts from the default draw settings.
class DisplayObjectTest : public testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }
    void TearDown() override { ResetEngineContext(); }

    StandInEntity entity;
    CDispList list;
};

} // namespace disp_test
