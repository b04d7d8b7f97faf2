/*
 * Checks how a view finds the grips of selected entities around a world point, once to snap a
 * point onto a grip and once to mark grips and report them to the host. The fixture selects one
 * line, so the selection holds three grips at known places, and installs a host callback that
 * appends to a list shared by the tests. That list outlives a single test, so it is emptied in the
 * set-up and again before later events are checked.
 */
#include "database/view.h"
#include "database/view_table.h"
#include "entities/entity_creation.h"
#include "entities/line.h"

#include "database_test_support.h"

#include <string>
#include <vector>

namespace db_test {
namespace {

struct GripEvent {
    void* entity;
    int grip;
    double x;
    double y;
    bool rebuildOn; // the grip-rebuild switch while the host ran
    friend bool operator==(const GripEvent&, const GripEvent&) = default;
    friend void PrintTo(const GripEvent& e, std::ostream* out)
    {
        *out << "GripSelect(" << e.entity << ", " << e.grip << ", " << e.x << ", " << e.y << ", rebuild " << e.rebuildOn
             << ")";
    }
};

std::vector<GripEvent>& GripEvents()
{
    static std::vector<GripEvent> events;
    return events;
}

// The grips of a selected line (0, 0)-(10, 0): the start, the end and the midpoint, in that order.
class ViewGripsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        view = drawing.Views().FirstView();
        line = AddLinePts(*model, {0, 0}, {10, 0});
        model->SelectEnt(*line, true);
        ASSERT_EQ(model->Selection().GripCount(), 3);
        GripEvents().clear();
        RegisterHostEvent<HostEvent::GripSelect>([](void* entity, int grip, double x, double y) {
            // The switch is read here, inside the callback, since it is on again by the time
            // SelectGripsAt has returned.
            GripEvents().push_back({entity, grip, x, y, GripRebuildEnabled()});
        });
    }
    std::vector<int> MarkedGrips() const
    {
        std::vector<int> marked;
        for (const KxGrip* grip = model->Selection().FirstGrip(); grip; grip = grip->NextGrip())
            if (grip->selected)
                marked.push_back(grip->index);
        return marked;
    }

    KxDbView* view = nullptr;
    KxDbLine* line = nullptr;
};

TEST_F(ViewGripsTest, SnapToTheFirstGripAroundThePoint)
{
    struct Case {
        std::string name;
        CGePoint point;
        const CGePoint* second;
        double tolerance;
        bool snaps;
        CGePoint result;
    };
    // 5.4 lies within 0.5 of the midpoint at x = 5, so it falls on the same grip as 5.2 and the
    // snap is refused.
    const CGePoint nearMiddle(5.4, 0);
    const CGePoint farAway(50, 50);
    // The reach is a square with its edge included: (0.5, 0.5) is about 0.71 from the start yet
    // snaps at tolerance 0.5. In the last case the midpoint is 1 away and the start 4, but the
    // start comes first in the list and wins.
    const Case cases[] = {
        {"near the start", {0.3, -0.2}, nullptr, 0.5, true, {0, 0}},
        {"on the square's edge", {0.5, 0.5}, nullptr, 0.5, true, {0, 0}},
        {"just outside", {0.6, 0}, nullptr, 0.5, false, {0.6, 0}},
        {"second point on the same grip", {5.2, 0.1}, &nearMiddle, 0.5, false, {5.2, 0.1}},
        {"second point elsewhere", {5.2, 0.1}, &farAway, 0.5, true, {5, 0}},
        {"two grips in reach: list order", {4, 0}, nullptr, 6, true, {0, 0}},
    };
    for (const Case& c : cases) {
        CGePoint point = c.point;
        EXPECT_EQ(view->SnapToGrip(point, c.second, c.tolerance), c.snaps) << c.name;
        EXPECT_TRUE(PointsEqual(point, c.result)) << c.name << ": " << point.x << ", " << point.y;
    }
    EXPECT_TRUE(GripEvents().empty());
}

TEST_F(ViewGripsTest, SelectGripsAtMarksAndTellsTheHost)
{
    KxGrip* first = nullptr;
    ASSERT_TRUE(view->SelectGripsAt({10.5, 0}, 1, first));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index, 1);
    EXPECT_EQ(MarkedGrips(), (std::vector<int>{1}));
    EXPECT_EQ(GripEvents(), (std::vector<GripEvent>{{line, 1, 10, 0, false}}))
        << "grips are not rebuilt while the host runs";
    EXPECT_TRUE(GripRebuildEnabled()) << "and may be afterwards";

    GripEvents().clear();
    // From x = 5 both ends are 5 away, inside 5.5. Grip 1 is already marked by the first call and
    // is still reported, which makes three events.
    ASSERT_TRUE(view->SelectGripsAt({5, 0}, 5.5, first));
    EXPECT_EQ(first->index, 0) << "the first in list order";
    EXPECT_EQ(MarkedGrips(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(GripEvents().size(), 3u);

    SetEventsEnabled(false);
    GripEvents().clear();
    EXPECT_FALSE(view->SelectGripsAt({50, 50}, 1, first));
    EXPECT_EQ(first, nullptr);
    EXPECT_TRUE(view->SelectGripsAt({0, 0}, 1, first));
    EXPECT_TRUE(GripEvents().empty()) << "no event with events off";
}

TEST_F(ViewGripsTest, AViewWithoutABlockHasNoGrips)
{
    KxDbView unbound(&drawing, false, false);
    CGePoint point(0, 0);
    KxGrip* first = nullptr;
    EXPECT_FALSE(unbound.SnapToGrip(point, nullptr, 1));
    EXPECT_FALSE(unbound.SelectGripsAt(point, 1, first));
}

} // namespace
} // namespace db_test
