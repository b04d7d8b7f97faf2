#pragma once
// A stand-in entity and a stand-in display object for the painter's tests: the object strokes a
// world segment with whatever pen the painter selected and counts its draws.
#include "display/display_list.h"
#include "display/draw_settings.h"
#include "foundation/engine_context.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace display_test {

using namespace kx;

struct TestEntity : CDispDbEnt {
    bool IsLive() const override { return !erased; }
    bool IsErased() const override { return erased; }
    bool IsShownByLayer() const override { return !hidden; }
    bool IsHidden() const override { return hidden; }
    bool IsNotPrintable() const override { return notPrintable; }
    bool IsSelected() const override { return selected; }
    bool IsSelectable() const override { return !selected; }
    uint16_t GetType() const override { return type; }
    uint64_t GetID() const override { return 1; }
    const KxLinetypePattern* GetLinetype(double& scale) const override
    {
        scale = 1;
        return nullptr;
    }
    uint32_t GetColor(uint32_t* fill, int /*part*/) const override
    {
        if (fill)
            *fill = color;
        return color;
    }
    int GetAlpha() const override { return 255; }
    int GetLineweight(int /*part*/, bool raw) const override { return raw ? rawLineweight : 1; }
    const CDispLayer* GetLayerDisp() const override { return nullptr; }
    void SetMark(bool on) override { marked = on; }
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

    bool erased = false;
    bool hidden = false;
    bool notPrintable = false;
    bool selected = false;
    bool marked = false;
    uint16_t type = 101;
    uint32_t color = 0xFF; // red
    int rawLineweight = 25;
};

// A segment from (ax, ay) to (bx, by), or an infinite line when asked.
struct TestSegment : CDispObj {
    TestSegment(CDispDbEnt* entity, CDispGroup* group, double ax, double ay, double bx, double by)
        : CDispObj(kDispLine, entity, group),
          a(ax, ay),
          b(bx, by)
    {
    }
    void UpdateExtents() override
    {
        CGeRect box;
        box.Set(a.x, a.y, b.x, b.y);
        SetExtents(box);
    }
    bool IsInfinite() const override { return infinite; }
    void Draw(platform::Canvas& dc, CDispList& list) override
    {
        ++draws;
        penWidthSeen = dc.CurrentPen().width;
        const platform::Point points[] = {list.PointToPixel(a), list.PointToPixel(b)};
        dc.Polyline(points);
    }

    CGePoint a;
    CGePoint b;
    bool infinite = false;
    int draws = 0;
    int penWidthSeen = 0;
};

// A list over a 100 x 100 pixel view of the world square (0, 0)-(100, 100), one unit a pixel.
class PainterTest : public ::testing::Test {
protected:
    PainterTest()
    {
        ResetEngineContext();
        bitmap = platform::Bitmap::CreateCompatible(100, 100);
        dc = std::make_unique<platform::Canvas>(platform::CanvasKind::Memory, bitmap);
        dc->FillRect({0, 0, 100, 100}, platform::Brush::SolidColor(platform::Rgb(255, 255, 255)));
        request.Set(0, 0, 100, 100, 0, 0, 99, 99, dc.get(), nullptr, false);
        request.centerX = request.centerY = 50;
        request.unitsPerPixel = 1;
    }
    ~PainterTest() override { ResetEngineContext(); }

    TestSegment* AddSegment(TestEntity& entity, double ax, double ay, double bx, double by)
    {
        list.AddGroup(&entity);
        auto* segment = JoinSegment(entity, ax, ay, bx, by);
        list.UpdateExtents();
        return segment;
    }
    TestSegment* JoinSegment(TestEntity& entity, double ax, double ay, double bx, double by)
    {
        auto* segment = list.CurrentGroup()->objects.Emplace<TestSegment>(&entity, list.CurrentGroup(), ax, ay, bx, by);
        segment->penColor = entity.color;
        segment->fillColor = entity.color;
        return segment;
    }
    int CountPixels(uint32_t color) const
    {
        int count = 0;
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x)
                count += bitmap->PixelAt(x, y) == color;
        return count;
    }

    CDispList list;
    std::shared_ptr<platform::Bitmap> bitmap;
    std::unique_ptr<platform::Canvas> dc;
    CDispDrawArgs request;
};

} // namespace display_test
