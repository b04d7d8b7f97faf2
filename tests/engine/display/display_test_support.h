#pragma once
// For the tests of the list's queries and of regeneration: a display object whose box and answers
// the test sets, a layer whose answers the test sets, and a list filled with them group by group (the
// entities are the painter tests' stand-ins).
#include "database/layer.h"
#include "display/display_list.h"
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/ge_vertex_list.h"
#include "painter_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace display_test {

using namespace kx;

inline CGeRect Rect(double x1, double y1, double x2, double y2)
{
    CGeRect rect;
    rect.Set(x1, y1, x2, y2);
    return rect;
}

// A display object with a fixed box and set answers; it counts how often it is asked to cross.
class ProbeObject : public CDispObj {
public:
    ProbeObject(CDispDbEnt* entity, const CGeRect& box, KxDispKind objectKind = kDispLine)
        : CDispObj(objectKind, entity),
          box_(box)
    {
    }

    void UpdateExtents() override { SetExtents(box_); }
    bool IsInfinite() const override { return infinite; }
    void Draw(platform::Canvas& /*dc*/, CDispList& /*list*/) override {}
    bool CrossesPolygon(const CGeVertexList& /*polygon*/) const override
    {
        ++crossAsked;
        return crossesPolygon;
    }
    bool CrossesRect(const CGeRect& /*rect*/, const CDispList& /*list*/) const override
    {
        ++crossAsked;
        return crossesRect;
    }
    bool IsInsidePolygon(const CGeVertexList& /*polygon*/) const override { return insidePolygon; }
    bool IsFilled() const override { return filled; }
    bool ContainsPoint(const CGePoint& /*point*/) const override { return containsPoint; }

    bool infinite = false;
    bool crossesPolygon = false;
    bool crossesRect = false;
    bool insidePolygon = false;
    bool filled = false; // the interior counts for picking
    bool containsPoint = false;
    mutable int crossAsked = 0;

private:
    CGeRect box_;
};

class FakeLayer final : public CDispLayer {
public:
    bool IsOn() const override { return true; }
    bool IsPrintable() const override { return true; }
    bool IsCurrent() const override { return current; }
    bool IsUnlocked() const override { return unlocked; }

    bool current = true;
    bool unlocked = true;
};

// A new group of the entity holding one probe object with the box; the list's extents take it in.
inline ProbeObject& AddProbe(CDispList& list, StandInEntity& entity, const CGeRect& box, KxDispKind kind = kDispLine)
{
    list.AddGroup(&entity);
    auto* object = list.AppendToCurrentGroup(std::make_unique<ProbeObject>(&entity, box, kind));
    list.UpdateExtents();
    return *object;
}

// One more probe object in the entity's group (the last group).
inline ProbeObject& AddProbeToLast(CDispList& list, const CGeRect& box)
{
    CDispGroup* group = list.LastGroup();
    auto* object = group->Append(std::make_unique<ProbeObject>(group->owner, box), group->LastObject());
    group->UpdateExtents();
    return *object;
}

inline void ExpectRect(const CGeRect& actual, const CGeRect& expected, const char* what)
{
    EXPECT_TRUE(PointsEqual(actual.GetPoint1(), expected.GetPoint1()) &&
                PointsEqual(actual.GetPoint2(), expected.GetPoint2()))
        << what << ": (" << actual.x1 << ", " << actual.y1 << ")-(" << actual.x2 << ", " << actual.y2 << ")";
}

inline void SetPolygon(CGeVertexList& polygon, std::initializer_list<CGePoint> points)
{
    polygon.Clear();
    for (const CGePoint& point : points)
        polygon.AddPoint(point);
    polygon.SetClosed(true);
}

} // namespace display_test
