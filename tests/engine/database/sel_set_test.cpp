/*
 * Drives a selection set together with the grips and stretch windows that depend on it. Selecting
 * an entity sets its flag and appends it to the set, but grips appear only after BuildGrips or
 * when a stretch window is added. Building walks the selected entities in selection order and asks
 * them for their grips by index. Options and the number of selected entities can suppress the
 * grips, and stretch windows narrow them to the point grips inside.
 */
#include "database/grip.h"
#include "database/sel_set.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_options.h"

#include "database_test_support.h"

namespace db_test {
namespace {

// Two grips: the first a rotation handle with an angle, the second a point grip that leaves the
// angle alone.
class TwoGripEntity : public TestEntity {
public:
    using TestEntity::TestEntity;
    bool GetGrip(int index, KxGrip& grip) override
    {
        if (index == 0) {
            grip.SetPoint(kGripRotation, point);
            grip.angle = 1.5;
            return true;
        }
        if (index == 1) {
            grip.SetPoint(kGripPoint, {point.x + 1, point.y});
            return true;
        }
        // No grip at this index: index 2 ends the entity's grips, so it adds exactly two.
        return false;
    }
};

class SelSetTest : public DrawingTest {
protected:
    KxDbLine* Line(double x1, double y1, double x2, double y2) { return AddLinePts(*model, {x1, y1}, {x2, y2}); }

    KxSelSet set;
};

TEST_F(SelSetTest, SelectingAndDeselectingKeepFlagsCountAndOrder)
{
    KxDbLine* a = Line(0, 0, 1, 0);
    KxDbLine* b = Line(0, 1, 1, 1);
    // b is selected before a although it was created after it, so the checks below tell selection
    // order from creation order.
    EXPECT_TRUE(set.SetEntitySelected(*b, true));
    EXPECT_TRUE(set.SetEntitySelected(*a, true));
    EXPECT_FALSE(set.SetEntitySelected(*a, true)) << "already selected";
    ASSERT_EQ(set.Count(), 2);
    EXPECT_EQ(set.First()->entity, b);
    EXPECT_EQ(set.First()->id, b->id);
    EXPECT_EQ(set.First()->NextPtr()->entity, a);
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
    EXPECT_EQ(set.GripCount(), 0) << "selecting builds no grips";

    EXPECT_TRUE(set.SetEntitySelected(*b, false));
    EXPECT_FALSE(set.SetEntitySelected(*b, false)) << "not selected";
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(set.Count(), 1);
    // Removing the first item must move the head on to the next one.
    EXPECT_EQ(set.First()->entity, a);
}

TEST_F(SelSetTest, ClearLeavesNoSelectedOrHighlightedEntityAndEmptiesEveryList)
{
    KxDbLine* a = Line(0, 0, 1, 0);
    KxDbLine* b = Line(0, 1, 1, 1);
    set.SetEntitySelected(*a, true);
    set.SetEntitySelected(*b, true);
    // Filled has nothing to do with selection; it is set to show that Clear removes only its own
    // bits.
    a->SetFlagBits(kEntFlagHighlight | kEntFlagFilled, true);
    // Adding a window builds the grips by itself, so there is no BuildGrips call before the count.
    // The window encloses both lines.
    set.AddStretchRect(-1, -1, 2, 2);
    ASSERT_GT(set.GripCount(), 0);

    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.First(), nullptr);
    EXPECT_EQ(set.GripCount(), 0);
    EXPECT_EQ(set.FirstGrip(), nullptr);
    EXPECT_EQ(set.FirstStretchRect(), nullptr);
    EXPECT_EQ(a->Flags() & (kEntFlagSelected | kEntFlagHighlight), 0u);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(a->HasFlag(kEntFlagFilled)) << "other flags stay";
    EXPECT_TRUE(set.SetEntitySelected(*a, true)) << "selectable again";
}

TEST_F(SelSetTest, GripsOfEverySelectedEntityInOrderWithinTheLimit)
{
    KxDbLine* a = Line(0, 0, 2, 0);
    KxDbLine* b = Line(0, 4, 2, 4);
    set.SetEntitySelected(*a, true);
    set.SetEntitySelected(*b, true);
    set.BuildGrips();
    // A line has three grips: its two ends at index 0 and 1 and its midpoint at index 2, so two
    // lines give 6.
    ASSERT_EQ(set.GripCount(), 6);
    const KxGrip* grip = set.FirstGrip();
    const std::pair<KxDbEntity*, int> expected[] = {{a, 0}, {a, 1}, {a, 2}, {b, 0}, {b, 1}, {b, 2}};
    for (const auto& [entity, index] : expected) {
        ASSERT_NE(grip, nullptr);
        EXPECT_EQ(grip->entity, entity);
        EXPECT_EQ(grip->index, index);
        EXPECT_EQ(grip->selected, 0);
        grip = static_cast<const KxGrip*>(grip->Next());
    }
    EXPECT_EQ(set.FirstGrip()->point.x, 0);
    EXPECT_EQ(static_cast<const KxGrip*>(set.FirstGrip()->Next()->Next())->point.x, 1) << "a's midpoint";

    // The option takes effect at the next build, which also drops the grips already there.
    CurrentOptions().grips = false;
    set.BuildGrips();
    EXPECT_EQ(set.GripCount(), 0) << "grips off";
    EXPECT_EQ(set.FirstGrip(), nullptr);
}

TEST_F(SelSetTest, MoreEntitiesThanTheGripLimitShowNoGrips)
{
    ASSERT_EQ(CurrentOptions().gripObjectLimit, 100);
    std::vector<KxDbLine*> lines;
    // One line more than the limit. The result is no grips at all, not the grips of the first 100
    // lines.
    for (int i = 0; i < 101; ++i) {
        lines.push_back(Line(i, 0, i, 1));
        set.SetEntitySelected(*lines.back(), true);
    }
    set.BuildGrips();
    EXPECT_EQ(set.GripCount(), 0);
    // Leaves exactly 100 entities, which the limit still allows: 100 * 3 = 300 grips.
    set.SetEntitySelected(*lines[50], false);
    set.BuildGrips();
    EXPECT_EQ(set.GripCount(), 300);
}

TEST_F(SelSetTest, TheWorkingGripKeepsAnAngleAnEntityLeftAlone)
{
    auto* entity = static_cast<TwoGripEntity*>(model->AddEntity(new TwoGripEntity(model)));
    set.SetEntitySelected(*entity, true);
    set.BuildGrips();
    ASSERT_EQ(set.GripCount(), 2);
    const auto* second = static_cast<const KxGrip*>(set.FirstGrip()->Next());
    EXPECT_EQ(set.FirstGrip()->gripKind, kGripRotation);
    EXPECT_EQ(second->gripKind, kGripPoint);
    // The second grip never set an angle. It shows 1.5 because the same working grip is passed on
    // from index to index, so an entity whose grip needs a certain angle has to set it itself.
    EXPECT_EQ(second->angle, 1.5);
}

TEST_F(SelSetTest, StretchWindowsTakePointsStrictlyInside)
{
    set.AddStretchRect(0, 0, 10, 5);
    set.AddStretchRect(20, 20, 30, 30);
    // (15, 15) lies between the two windows, so it would count as inside if they were merged into
    // one rectangle. The other outside points lie on an edge or beyond one; (20, 25), for example,
    // is on the left edge of the second window.
    const struct {
        CGePoint point;
        bool inside;
    } cases[] = {
        {{5, 2}, true},  {{25, 25}, true},  {{0, 2}, false},  {{10, 2}, false},  {{5, 0}, false},
        {{5, 5}, false}, {{15, 15}, false}, {{-1, 2}, false}, {{20, 25}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.InStretchRects(c.point), c.inside) << c.point.x << ", " << c.point.y;

    KxSelSet none;
    EXPECT_FALSE(none.InStretchRects({5, 2})) << "no windows";
}

TEST_F(SelSetTest, WhileStretchingOnlyPointGripsInsideAWindowAreShown)
{
    KxDbLine* line = Line(0, 0, 10, 0); // grips at 0, 10 and the midpoint 5
    auto* handles = static_cast<TwoGripEntity*>(model->AddEntity(new TwoGripEntity(model)));
    handles->point.Set(8, 0); // rotation handle at 8, point grip at 9
    set.SetEntitySelected(*line, true);
    set.SetEntitySelected(*handles, true);
    set.BuildGrips();
    ASSERT_EQ(set.GripCount(), 5);

    // Of the line's grips only the midpoint 5 lies strictly between 4 and 10. The rotation handle
    // at 8 is inside as well but is left out for its kind, while the point grip at 9 stays.
    set.AddStretchRect(4, -1, 10, 1); // the end at x = 10 lies on the edge
    std::vector<std::pair<KxDbEntity*, int>> shown;
    // The list is read without another BuildGrips, since adding the window has already replaced
    // the five grips.
    for (const KxGrip* grip = set.FirstGrip(); grip; grip = static_cast<const KxGrip*>(grip->Next()))
        shown.emplace_back(grip->entity, grip->index);
    const std::vector<std::pair<KxDbEntity*, int>> expected = {{line, 2}, {handles, 1}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(set.GripCount(), 2);
}

} // namespace
} // namespace db_test
