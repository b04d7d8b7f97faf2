// PLINE and MLINE: vertices by clicks, arc segments, the ending entries, Undo, Cancel and Escape, and
// runs that continue an existing polyline or multiline.
#include "builtin_command_fixture.h"
#include "commands/vertex_chain_commands.h"
#include "database/drawing.h"
#include "database/vertex.h"
#include "engine/api/kadrix_ids.h"
#include "engine/database/drawing_file_support.h"
#include "entities/mline.h"
#include "entities/polyline.h"
#include "foundation/lang_tables.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>

namespace kx::test {
namespace {

class VertexChainTest : public BuiltInCommandTest {
protected:
    KxDbPolyline* OnlyPolyline()
    {
        const auto live = Live();
        return live.size() == 1 && live[0]->GetType() == kEntPolyline ? static_cast<KxDbPolyline*>(live[0]) : nullptr;
    }
};

TEST_F(VertexChainTest, ThreeClicksAndEnterMakeOneOpenPolylineAnnouncedOnce)
{
    Script({[&] { Click(10, 10); }, [&] { Click(30, 10); },
            [&] {
                // The polyline is in the drawing while it grows, not yet announced.
                EXPECT_EQ(Live().size(), 1u);
                EXPECT_EQ(AddEntityEvents(), 0);
                window->ExecCommandText(u"30,30");
            },
            [&] { Choose(1); }});
    window->ExecCommand(KxCmd_PLINE::kId, 0);
    KxDbPolyline* polyline = OnlyPolyline();
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->VertexCount(), 3);
    EXPECT_FALSE(polyline->IsClosed());
    EXPECT_EQ(polyline->LastVertex()->point.y, 30);
    EXPECT_EQ(AddEntityEvents(), 1);
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    EXPECT_TRUE(Live().empty());
}

TEST_F(VertexChainTest, AnArcSegmentLeavesTangentToTheLastSegmentWithItsBulge)
{
    // From (30, 10) heading along +x to (50, 30): a counter-clockwise quarter circle of radius 20.
    Script({[&] { Click(10, 10); }, [&] { Click(30, 10); }, [&] { Choose(13); },
            [&] {
                EXPECT_EQ(window->CursorPrompt(), u" PLINE: Endpoint of arc: ");
                window->ExecCommandText(u"50,30");
            },
            [&] {
                EXPECT_NEAR(View()->State().lastSegmentDirection, M_PI / 2, 1e-9);
                Choose(3);
            }});
    window->ExecCommand(KxCmd_PLINE::kId, 0);
    KxDbPolyline* polyline = OnlyPolyline();
    ASSERT_TRUE(polyline);
    ASSERT_EQ(polyline->VertexCount(), 3);
    EXPECT_EQ(polyline->FirstVertex()->bulge, 0);
    EXPECT_NEAR(polyline->FirstVertex()->NextVertex()->bulge, std::tan(M_PI / 8), 1e-4);
    // Enter Filled in arc mode: closed, filled, and the closing segment an arc too.
    EXPECT_TRUE(polyline->IsClosed());
    EXPECT_TRUE(polyline->HasFlag(kEntFlagFilled));
    EXPECT_GT(std::fabs(polyline->LastVertex()->bulge), 0.01);
    // The arc mode is kept for the next run.
    EXPECT_TRUE(static_cast<KxCmd_PLINE*>(window->FindCommandById(KxCmd_PLINE::kId))->arcMode);
}

TEST_F(VertexChainTest, UndoTakesTheLastVertexBackAndTheRubberBandFollows)
{
    Script({[&] { Click(10, 10); }, [&] { Click(30, 10); }, [&] { Click(30, 30); }, [&] { Choose(15); },
            [&] {
                CGePoint base;
                ASSERT_TRUE(window->GetRubberBase(base));
                EXPECT_NEAR(base.x, 30, 0.5);
                EXPECT_NEAR(base.y, 10, 0.5);
            },
            [&] { Choose(15); }, [&] { Choose(15); }, // the only vertex stays
            [&] { Click(40, 40); }, [&] { Choose(1); }});
    window->ExecCommand(KxCmd_PLINE::kId, 0);
    KxDbPolyline* polyline = OnlyPolyline();
    ASSERT_TRUE(polyline);
    ASSERT_EQ(polyline->VertexCount(), 2);
    EXPECT_NEAR(polyline->LastVertex()->point.x, 40, 0.5);
}

TEST_F(VertexChainTest, CancelAndEscapeWithOneVertexLeaveNoEntityAndNoUndoStep)
{
    const std::vector<std::function<void()>> endings = {[&] { Choose(21); }, [&] { Escape(); }};
    for (size_t k = 0; k < endings.size(); ++k) {
        std::vector<std::function<void()>> steps = {[&] { Click(10, 10); }};
        if (k == 0)
            steps.push_back([&] { Click(30, 10); }); // Cancel takes back any number of vertices
        steps.push_back(endings[k]);
        Script(steps);
        window->ExecCommand(KxCmd_PLINE::kId, 0);
        EXPECT_TRUE(Live().empty()) << k;
        EXPECT_EQ(Model()->FirstEntity(), nullptr) << k;
        EXPECT_EQ(UndoSteps(), 0) << k;
        EXPECT_EQ(AddEntityEvents(), 0) << k;
    }
    // Continuing without a current polyline: the run does not start.
    EXPECT_TRUE(window->ExecCommand(KxCmd_PLINE::kId, 1));
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
}

TEST_F(VertexChainTest, MlineBuildsAMultilineTheSameWayAndClosesIt)
{
    Script({[&] { Click(10, 10); }, [&] { Click(30, 10); }, [&] { Click(30, 30); }, [&] { Choose(2); }});
    window->ExecCommand(KxCmd_MLINE::kId, 0);
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    ASSERT_EQ(live[0]->GetType(), kxEntMline);
    auto* mline = static_cast<KxDbMline*>(live[0]);
    EXPECT_EQ(mline->VertexCount(), 3);
    EXPECT_TRUE(mline->IsClosed());
    EXPECT_EQ(AddEntityEvents(), 1);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(VertexChainTest, AfterTheRunTheCommandLineIsIdleAndTheHistoryEndsAtItsBottom)
{
    const std::vector<std::function<void()>> endings = {[&] { Choose(1); }, [&] { Escape(); }};
    for (size_t k = 0; k < endings.size(); ++k) {
        Script({[&] { Click(10, 10); }, [&] { Click(30, 10); }, [&] { Click(30, 30); }, endings[k]});
        window->ExecCommand(KxCmd_PLINE::kId, 0);
        EXPECT_EQ(cmdWindow->Prompt(), GetLangText(u"COMMAND")) << k;
        EXPECT_TRUE(cmdWindow->Typed().empty()) << k;
        // The last prompt is history now, shown under the lines before it, not alone at the top.
        platform::Window* history = cmdWindow->History();
        const std::u16string text = platform::GetWindowText(history);
        EXPECT_EQ(text.substr(text.rfind(u'\n') + 1), u"Next point: ") << k;
        const int lines = platform::GetEditLineCount(history);
        const int visible = platform::GetEditVisibleLineCount(history);
        ASSERT_GT(visible, 1) << k;
        EXPECT_EQ(platform::GetEditFirstVisibleLine(history), std::max(0, lines - visible)) << k;
    }
}

// The vertex-count events the host hears (EntProp 3302 for polylines, 3354 for multilines).
int& VertexCountEvents()
{
    static int count = 0;
    return count;
}

class ContinuedChainTest : public VertexChainTest {
protected:
    void SetUp() override
    {
        VertexChainTest::SetUp();
        VertexCountEvents() = 0;
        RegisterHostEvent<HostEvent::EntProp>([](void*, int property) {
            if (property == kxPropPlineVertexCount || property == kxPropMlineVertexCount)
                ++VertexCountEvents();
        });
    }
    // An open polyline (10, 10), (30, 10), made current for continuing.
    KxDbPolyline* CurrentPolyline()
    {
        KxDbPolyline* polyline = NewPolyline(*Model());
        polyline->AddVertex({10, 10}, 0, 0, 0);
        polyline->AddVertex({30, 10}, 0, 0, 0);
        drawing.currentPolylineId = polyline->id;
        return polyline;
    }
    // Settled as on screen first: the memory form keeps the refresh marks.
    std::vector<uint8_t> Saved()
    {
        drawing.RegenViews(nullptr);
        return db_test::MemoryForm(drawing);
    }
};

std::vector<CGePoint> Points(const KxVertex* first)
{
    std::vector<CGePoint> points;
    for (const KxVertex* v = first; v; v = v->NextVertex())
        points.push_back(v->point);
    return points;
}

TEST_F(ContinuedChainTest, ContinuingAppendsAtTheEndAndIsOneUndoStepThatKeepsTheOldVertices)
{
    KxDbPolyline* polyline = CurrentPolyline();
    const std::vector<uint8_t> before = Saved();
    Script({[&] {
                EXPECT_NE(cmdWindow->Prompt().find(u"Next point:"), std::u16string::npos);
                Click(30, 30);
            },
            [&] { Click(50, 30); }, [&] { Choose(15); }, [&] { Choose(15); },
            [&] {
                // The run's own vertices are gone; the polyline's own are not the run's to take.
                Choose(15);
                EXPECT_EQ(polyline->VertexCount(), 2);
                CGePoint base;
                ASSERT_TRUE(window->GetRubberBase(base));
                EXPECT_NEAR(base.x, 30, 0.5);
                EXPECT_NEAR(base.y, 10, 0.5);
            },
            [&] { Click(30, 40); }, [&] { Choose(1); }});
    window->ExecCommand(KxCmd_PLINE::kId, 1);
    ASSERT_EQ(Live().size(), 1u);
    ASSERT_EQ(Live()[0], polyline);
    const std::vector<CGePoint> points = Points(polyline->FirstVertex());
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 10);
    EXPECT_EQ(points[1].x, 30);
    EXPECT_NEAR(points[2].x, 30, 0.5);
    EXPECT_NEAR(points[2].y, 40, 0.5);
    // Not a new entity: one property event and one undo step that takes back only the run.
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(VertexCountEvents(), 1);
    EXPECT_EQ(UndoSteps(), 1);
    ASSERT_TRUE(Model()->Undo());
    EXPECT_TRUE(db_test::SameBytes(before, Saved()));
    ASSERT_TRUE(Model()->Redo());
    EXPECT_EQ(polyline->VertexCount(), 3);
    EXPECT_NEAR(polyline->LastVertex()->point.y, 40, 0.5);
}

TEST_F(ContinuedChainTest, AContinuationClosedAndFilledUndoesToTheOpenEntityAndRedoesClosed)
{
    KxDbPolyline* polyline = CurrentPolyline();
    const std::vector<uint8_t> before = Saved();
    Script({[&] { Click(30, 30); }, [&] { Choose(3); }});
    window->ExecCommand(KxCmd_PLINE::kId, 1);
    EXPECT_TRUE(polyline->IsClosed());
    EXPECT_TRUE(polyline->HasFlag(kEntFlagFilled));
    const std::vector<uint8_t> after = Saved();
    ASSERT_EQ(UndoSteps(), 1);
    ASSERT_TRUE(Model()->Undo());
    EXPECT_TRUE(db_test::SameBytes(before, Saved()));
    ASSERT_TRUE(Model()->Redo());
    EXPECT_TRUE(db_test::SameBytes(after, Saved()));
}

TEST_F(ContinuedChainTest, CancelAndAnEmptyRunLeaveTheContinuedEntityAsItWas)
{
    // Closed, its closing segment an arc: a straight continuation straightens that segment for a
    // while, and Cancel must give the arc back.
    KxDbPolyline* polyline = CurrentPolyline();
    polyline->AddVertex({30, 30}, 0, 0, 0);
    polyline->SetClosed(true);
    polyline->LastVertex()->SetBulge(0.5, true);
    const std::vector<uint8_t> before = Saved();
    const std::vector<std::vector<std::function<void()>>> runs = {
        {[&] { Click(50, 50); }, [&] { Click(70, 50); }, [&] { Choose(21); }},
        {[&] { Click(50, 50); }, [&] { Choose(15); }, [&] { Escape(); }},
        {[&] { Escape(); }},
    };
    for (size_t k = 0; k < runs.size(); ++k) {
        Script(runs[k]);
        window->ExecCommand(KxCmd_PLINE::kId, 1);
        EXPECT_EQ(Live().size(), 1u) << k;
        EXPECT_TRUE(db_test::SameBytes(before, Saved())) << k;
        EXPECT_EQ(polyline->LastVertex()->bulge, 0.5) << k;
        EXPECT_EQ(UndoSteps(), 0) << k;
        EXPECT_EQ(AddEntityEvents() + VertexCountEvents(), 0) << k;
    }
    // An erased current polyline is not continued.
    Model()->Unselect();
    Model()->SelectEnt(*polyline, true);
    Model()->SelErase();
    EXPECT_TRUE(window->ExecCommand(KxCmd_PLINE::kId, 1));
    EXPECT_EQ(polyline->VertexCount(), 3);
}

TEST_F(ContinuedChainTest, TheVertexMenuContinuesAMultilineTangentToItsEnd)
{
    KxDbMline* mline = NewMline(*Model());
    mline->AddVertex({10, 80}, 0);
    mline->AddVertex({30, 80}, 0);
    const std::vector<uint8_t> before = Saved();
    Model()->SelectEnt(*mline, true);
    // Whatever the view drew last, the arc leaves the multiline's end along +x: from (30, 80) to
    // (50, 60) a clockwise quarter circle.
    View()->State().lastSegmentDirection = M_PI / 2;
    const platform::Point end = View()->State().WorldToPixel(CGePoint(30, 80));
    window->MoveCursorTo(end.x, end.y);
    ASSERT_EQ(MenuIds(), (std::vector<int>{32133, 32134}));
    Script({[&] { Choose(13); }, [&] { window->ExecCommandText(u"50,60"); }, [&] { Choose(1); }});
    window->OnContextCommand(32133);
    EXPECT_EQ(drawing.currentMlineId, mline->id);
    ASSERT_EQ(Live().size(), 1u);
    ASSERT_EQ(mline->VertexCount(), 3);
    EXPECT_NEAR(mline->VertexAt(1)->bulge, -std::tan(M_PI / 8), 1e-4);
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(VertexCountEvents(), 1);
    ASSERT_EQ(UndoSteps(), 1);
    ASSERT_TRUE(Model()->Undo());
    EXPECT_TRUE(db_test::SameBytes(before, Saved()));
}

} // namespace
} // namespace kx::test
