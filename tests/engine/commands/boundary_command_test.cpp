// BOUNDARY: tracing closed boundaries over overlapping shapes with the forced endpoint and
// intersection snap, arc pieces, vertex undo and too-near clicks, one undo step for a closed
// boundary, and nothing left behind (the user's snap settings back) when the run ends unclosed.
#include "builtin_command_fixture.h"
#include "commands/boundary_command.h"
#include "database/snap_query.h"
#include "database/vertex.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"

#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace kx::test {
namespace boundary_command_test {

enum Menu : int { kCancel = 11, kArc = 13, kPolyline = 14, kUndo = 15 };

struct Vertex {
    CGePoint point;
    double bulge;
};

class BoundaryTest : public BuiltInCommandTest {
public:
    // The case tables drive the run through these.
    using BuiltInCommandTest::Choose;
    using BuiltInCommandTest::Click;
    using BuiltInCommandTest::Escape;

    KxDbPolyline* Outline(std::vector<CGePoint> points, bool closed = true)
    {
        KxDbPolyline* polyline = NewPolyline(*Model());
        for (const CGePoint& p : points)
            polyline->AddVertex(p, 0, 0, 0);
        polyline->SetClosed(closed);
        return polyline;
    }
    // Two rectangles overlapping in (30, 20)-(50, 40).
    void OverlappingRectangles()
    {
        Outline({{10, 10}, {50, 10}, {50, 40}, {10, 40}});
        Outline({{30, 20}, {70, 20}, {70, 60}, {30, 60}});
    }
    // Object snap finds what the window has drawn.
    void Show()
    {
        View()->Regen(nullptr);
        window->Redraw();
        Pump();
    }
    // A region closed on its right by a half circle from (40, 20) through (50, 30) to (40, 40).
    void RoundedRegion()
    {
        Outline({{40, 40}, {20, 40}, {20, 20}, {40, 20}}, false);
        AddArcCenter(*Model(), {40, 30}, 10, -std::numbers::pi / 2, std::numbers::pi);
    }
    // The boundary being traced: the last polyline of model space.
    KxDbPolyline* Traced()
    {
        std::vector<KxDbPolyline*> polylines = LiveOfType<KxDbPolyline>(kEntPolyline);
        return polylines.empty() ? nullptr : polylines.back();
    }
    void ExpectVertices(const KxDbPolyline& polyline, const std::vector<Vertex>& expected)
    {
        ASSERT_EQ(polyline.VertexCount(), int(expected.size()));
        const KxVertex* v = polyline.FirstVertex();
        for (const Vertex& e : expected) {
            EXPECT_NEAR(v->point.x, e.point.x, 1e-9);
            EXPECT_NEAR(v->point.y, e.point.y, 1e-9);
            EXPECT_NEAR(v->bulge, e.bulge, 1e-9);
            v = v->NextVertex();
        }
    }
    // The user's own snap settings, which the run must give back.
    void UserSnap()
    {
        KxSnap& snap = View()->State().snap;
        snap.modes = kSnapMidpoint;
        snap.SetOn(false);
    }
    void ExpectUserSnap()
    {
        const KxSnap& snap = View()->State().snap;
        EXPECT_EQ(snap.modes, uint32_t(kSnapMidpoint));
        EXPECT_FALSE(snap.IsOn());
    }
};

TEST_F(BoundaryTest, ClosesOnItsStartAndIsKeptAsOneUndoStep)
{
    struct Case {
        const char* what;
        std::function<void()> shapes;
        std::vector<std::function<void(BoundaryTest&)>> steps;
        std::vector<Vertex> traced;
    };
    auto click = [](double x, double y) { return [x, y](BoundaryTest& t) { t.Click(x, y); }; };
    auto choose = [](int id) { return [id](BoundaryTest& t) { t.Choose(id); }; };
    const Case cases[] = {
        {"the shared area of overlapping rectangles, clicked near its corners and crossings",
         [this] { OverlappingRectangles(); },
         {click(30.4, 20.3), click(49.6, 20.4), click(50.3, 39.6), click(30.3, 40.4), click(30.4, 19.7)},
         {{{30, 20}, 0}, {{50, 20}, 0}, {{50, 40}, 0}, {{30, 40}, 0}}},
        {"an arc piece through a point on the arc",
         [this] { RoundedRegion(); },
         {click(20.3, 20.2), click(39.7, 20.3), choose(kArc), click(50.2, 30.3), click(39.8, 40.2), click(20.3, 39.7),
          click(19.7, 20.3)},
         {{{20, 20}, 0}, {{40, 20}, 1}, {{40, 40}, 0}, {{20, 40}, 0}}},
        {"closed by an arc piece",
         [this] { RoundedRegion(); },
         {click(39.8, 40.2), click(20.3, 39.7), click(19.7, 20.3), click(39.7, 20.3), choose(kArc), click(50.2, 30.3),
          click(39.8, 40.2)},
         {{{40, 40}, 0}, {{20, 40}, 0}, {{20, 20}, 0}, {{40, 20}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.shapes();
        Show();
        const std::vector<KxDbEntity*> before = Live();
        UserSnap();
        std::vector<std::function<void()>> steps;
        for (const auto& step : c.steps)
            steps.push_back([this, step] { step(*this); });
        EXPECT_FALSE(RunThrough(KxCmd_BOUNDARY::kId, 0, steps)) << "the run ends by itself when it closes";
        KxDbPolyline* traced = Traced();
        ASSERT_EQ(Live().size(), before.size() + 1);
        ASSERT_TRUE(traced);
        EXPECT_TRUE(traced->IsClosed());
        ExpectVertices(*traced, c.traced);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(Model()->Selection().Count(), 1);
        ExpectUserSnap();
        Model()->Undo();
        EXPECT_EQ(Live(), before);
        for (KxDbEntity* e : before)
            e->Erase(true);
        Model()->UndoStack().Clear();
        AddEntityEvents() = 0;
    }
}

TEST_F(BoundaryTest, NearClicksCollinearArcsAndUndoneVerticesAddNothing)
{
    OverlappingRectangles();
    Show();
    Script({[&] { Click(30, 20); },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify next point:");
                Click(50, 20);
            },
            [&] { Click(50.2, 20.1); }, // within 3 pixels of the last vertex
            [&] {
                ExpectVertices(*Traced(), {{{30, 20}, 0}, {{50, 20}, 0}});
                Choose(kArc);
            },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify point on arc");
                EXPECT_EQ(View()->State().snap.modes, uint32_t(kSnapNearest));
                Click(60, 20); // on the line: no arc through three collinear points
            },
            [&] {
                EXPECT_EQ(View()->State().snap.modes, uint32_t(kSnapEndpoint | kSnapIntersection));
                Click(70, 20);
            },
            [&] {
                ExpectVertices(*Traced(), {{{30, 20}, 0}, {{50, 20}, 0}});
                Choose(kUndo); // drops the arc under way
            },
            [&] {
                ExpectVertices(*Traced(), {{{30, 20}, 0}, {{50, 20}, 0}});
                Choose(kUndo);
            },
            [&] {
                ExpectVertices(*Traced(), {{{30, 20}, 0}});
                Choose(kUndo); // the only vertex stays
            },
            [&] {
                ExpectVertices(*Traced(), {{{30, 20}, 0}});
                Click(50, 40);
            },
            [&] { Click(30, 20); }});
    window->ExecCommand(KxCmd_BOUNDARY::kId, 0);
    ExpectVertices(*Traced(), {{{30, 20}, 0}, {{50, 40}, 0}});
    EXPECT_TRUE(Traced()->IsClosed());
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(BoundaryTest, AnUnclosedRunLeavesTheDrawingAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(BoundaryTest&)> end;
    };
    const Case cases[] = {
        {"Escape", [](BoundaryTest& t) { t.Escape(); }},
        {"Cancel", [](BoundaryTest& t) { t.Choose(kCancel); }},
        {"a polyline piece under way",
         [](BoundaryTest& t) {
             t.Choose(kPolyline);
             t.Click(50, 30);
             t.Click(50, 35); // adds nothing
             t.Escape();
         }},
    };
    OverlappingRectangles();
    Show();
    const std::vector<KxDbEntity*> before = Live();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserSnap();
        Model()->Unselect();
        Script({[&] { Click(30, 20); }, [&] { Click(50, 20); },
                [&] {
                    EXPECT_EQ(Live().size(), before.size() + 1);
                    EXPECT_EQ(Model()->Selection().Count(), 1) << "the boundary shows selected as it grows";
                    c.end(*this);
                }});
        window->ExecCommand(KxCmd_BOUNDARY::kId, 0);
        EXPECT_EQ(window->Running(), nullptr);
        EXPECT_EQ(Live(), before);
        EXPECT_EQ(UndoSteps(), 0);
        EXPECT_EQ(AddEntityEvents(), 0);
        EXPECT_EQ(Model()->Selection().Count(), 0);
        ExpectUserSnap();
    }
}

} // namespace boundary_command_test
} // namespace kx::test
