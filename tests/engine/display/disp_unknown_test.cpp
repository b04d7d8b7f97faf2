#include "display/disp_unknown.h"

#include "display/display_builders.h"
#include "foundation/ge_vertex_list.h"
#include "text_image_test_support.h"

namespace disp_test {
namespace {

// An entity that draws and tests itself, answering each hook with a set value and noting what it got.
class SelfDrawingEntity : public StandInEntity {
public:
    // Nothing is painted here; keeping the addresses is enough to prove that the caller's own
    // canvas and list arrive.
    void DrawSelf(platform::Canvas& dc, KxViewDisplay& display) override
    {
        drawnOn = &dc;
        drawnFor = &display;
    }
    bool SelfCrossesPolygon(const CGeVertexList& polygon) const override { return Note(&polygon, crossesPolygon); }
    bool SelfCrossesRect(const CGeRect& rect) const override { return Note(&rect, crossesRect); }
    bool SelfInsidePolygon(const CGeVertexList& polygon) const override { return Note(&polygon, insidePolygon); }
    bool SelfIsFilled() const override { return filled; }
    bool SelfContainsPoint(const CGePoint& point) const override { return Note(&point, containsPoint); }
    bool SelfNeedsPen() const override { return needsPen; }
    bool SelfNeedsBrush() const override { return needsBrush; }

    // Stores the address untyped, so one field serves polygons, rectangles and points alike. Each
    // call overwrites it, which is why a test has to look at it right after the call it concerns.
    bool Note(const void* argument, bool answer) const
    {
        lastArgument = argument;
        return answer;
    }

    bool crossesPolygon = false, crossesRect = false, insidePolygon = false, filled = false, containsPoint = false,
         needsPen = false, needsBrush = false;
    platform::Canvas* drawnOn = nullptr;
    KxViewDisplay* drawnFor = nullptr;
    // It is mutable because the hooks that record into it are const.
    mutable const void* lastArgument = nullptr;
};

using DisplayUnknown = DisplayObjectTest;

TEST_F(DisplayUnknown, EveryOperationIsTheEntitysOwn)
{
    SelfDrawingEntity owner;
    list.AddGroup(&owner);
    CGeRect box;
    box.Set(1, 2, 4, 3);
    CDispUnknown* object = DispAddUnknown(list, &owner, box);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->kind, kDispUnknown);

    PaintTarget target;
    object->Draw(target.dc, list);
    EXPECT_EQ(owner.drawnOn, &target.dc);
    EXPECT_EQ(owner.drawnFor, &list);

    CGeVertexList polygon;
    const CGePoint point(2, 2);
    // Running with both answers rules out an object that returns a constant.
    for (const bool answer : {true, false}) {
        owner.crossesPolygon = owner.crossesRect = owner.insidePolygon = owner.filled = owner.containsPoint =
            owner.needsPen = owner.needsBrush = answer;
        EXPECT_EQ(object->CrossesPolygon(polygon), answer);
        // Comparing addresses shows that the caller's polygon itself is handed on, not a copy of
        // it.
        EXPECT_EQ(owner.lastArgument, &polygon);
        EXPECT_EQ(object->CrossesRect(box, list), answer);
        EXPECT_EQ(owner.lastArgument, &box);
        EXPECT_EQ(object->IsInsidePolygon(polygon), answer);
        EXPECT_EQ(object->ContainsPoint(point), answer);
        EXPECT_EQ(owner.lastArgument, &point);
        EXPECT_EQ(object->IsFilled(), answer);
        EXPECT_EQ(object->NeedsPen(), answer);
        EXPECT_EQ(object->NeedsBrush(), answer);
    }

    // The box from (1, 2) to (4, 3) must survive the update unchanged. It is 3 wide and 1 high,
    // and the size is the 3.
    object->UpdateExtents();
    EXPECT_EQ(object->Box().x2, 4);
    EXPECT_EQ(object->Box().y2, 3);
    EXPECT_EQ(object->Size(), 3);
}

TEST_F(DisplayUnknown, OtherEntitiesDrawNothingAndAnswerFalse)
{
    list.AddGroup(&entity);
    CGeRect box;
    box.Set(0, 0, 1, 1);
    CDispUnknown* object = DispAddUnknown(list, &entity, box);
    CGeVertexList polygon;
    polygon.SetRect(box);
    // The polygon, the rectangle and the point all meet the object's box, so a test made on the
    // box itself could answer true; each false has to come from the entity.
    EXPECT_FALSE(object->CrossesPolygon(polygon) || object->CrossesRect(box, list) ||
                 object->IsInsidePolygon(polygon) || object->IsFilled() || object->ContainsPoint({0.5, 0.5}) ||
                 object->NeedsPen() || object->NeedsBrush());
    PaintTarget target;
    object->Draw(target.dc, list);
    EXPECT_EQ(target.InkCount({0, 0, 64, 64}), 0);
}

TEST_F(DisplayUnknown, BuilderAsksColoursWithoutTheSelector)
{
    CGeRect box;
    EXPECT_EQ(DispAddUnknown(list, &entity, box), nullptr) << "no current group";
    list.AddGroup(&entity);
    // The selector is set to 2 so that the builder can be seen to ignore it: part 0 is asked for
    // and 0 is stored, whereas a text takes the list's selector.
    list.colorSelector = 2;
    CDispUnknown* object = DispAddUnknown(list, &entity, box);
    EXPECT_EQ(entity.askedPart, 0);
    EXPECT_EQ(object->colorSelector, 0u);
    EXPECT_EQ(object->penColor, entity.color);
    EXPECT_EQ(object->lineweight, entity.lineweight);
}

} // namespace
} // namespace disp_test
