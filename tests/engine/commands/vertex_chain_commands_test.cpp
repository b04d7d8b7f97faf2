// PLINE and MLINE: vertices by clicks, arc segments, the ending entries, Undo, Cancel and Escape.
#include "builtin_command_fixture.h"
#include "commands/vertex_chain_commands.h"
#include "database/vertex.h"
#include "entities/mline.h"
#include "entities/polyline.h"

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
    // Continuing an existing polyline is not offered: the run does not start.
    EXPECT_TRUE(window->ExecCommand(KxCmd_PLINE::kId, 1));
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
}

TEST_F(VertexChainTest, MlineBuildsAMultilineTheSameWayAndClosesIt)
{
    Script({[&] { Click(10, 10); }, [&] { Click(30, 10); }, [&] { Click(30, 30); }, [&] { Choose(2); }});
    window->ExecCommand(KxCmd_MLINE::kId, 0);
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    ASSERT_EQ(live[0]->GetType(), 127);
    auto* mline = static_cast<KxDbMline*>(live[0]);
    EXPECT_EQ(mline->VertexCount(), 3);
    EXPECT_TRUE(mline->IsClosed());
    EXPECT_EQ(AddEntityEvents(), 1);
    EXPECT_EQ(UndoSteps(), 1);
}

} // namespace
} // namespace kx::test
