#pragma once
// A stand-in display object for the painter's tests, owned by the shared stand-in entity: it strokes a
// world segment with whatever pen the painter selected and counts its draws.
#include "display/display_list.h"
#include "display/draw_settings.h"
#include "foundation/engine_context.h"
#include "platform/core/clock.h"
#include "platform/gfx/canvas.h"
#include "stand_in_entity.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace display_test {

using namespace kx;

using kx::test::StandInEntity;

// A segment from (ax, ay) to (bx, by), or an infinite line when asked.
struct TestSegment : CDispObj {
    TestSegment(CDispDbEnt* entity, double ax, double ay, double bx, double by)
        : CDispObj(kDispLine, entity),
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

// A clock that reads 0 when a paint's pass starts and 101 ms at every later look: the painter looks at
// the queue at its next check.
struct LateClock : platform::Clock {
    uint64_t TickCountMs() const override { return calls++ == 0 ? 0 : 101; }
    std::chrono::system_clock::time_point Now() const override { return {}; }
    mutable int calls = 0;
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

    TestSegment* AddSegment(StandInEntity& entity, double ax, double ay, double bx, double by)
    {
        list.AddGroup(&entity);
        auto* segment = JoinSegment(entity, ax, ay, bx, by);
        list.UpdateExtents();
        return segment;
    }
    TestSegment* JoinSegment(StandInEntity& entity, double ax, double ay, double bx, double by)
    {
        auto* segment = list.AppendToCurrentGroup(std::make_unique<TestSegment>(&entity, ax, ay, bx, by));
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
