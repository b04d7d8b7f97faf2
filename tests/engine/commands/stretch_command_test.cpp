// STRETCH: crossing windows, Shift taking entities out, the displacement by points, Enter and the
// dialog, one undo step that gives the exact geometry back, and the end of a run.
#include "builtin_command_fixture.h"
#include "commands/stretch_command.h"
#include "database/vertex.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"

namespace kx::test {
namespace stretch_command_test {

class StretchTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        low = AddLinePts(*Model(), {20, 20}, {40, 20});
        high = AddLinePts(*Model(), {20, 50}, {40, 50});
        polyline = NewPolyline(*Model());
        for (const CGePoint& p : {CGePoint(60, 10), CGePoint(70.1, 10), CGePoint(70.1, 30.3)})
            polyline->AddVertex(p, 0, 0, 0);
        View()->Regen(nullptr);
    }
    std::vector<CGePoint> Points()
    {
        std::vector<CGePoint> points = {low->Start(), low->End(), high->Start(), high->End()};
        for (const KxVertex* v = polyline->FirstVertex(); v; v = v->NextVertex())
            points.push_back(v->point);
        return points;
    }
    static void ExpectSame(const std::vector<CGePoint>& actual, const std::vector<CGePoint>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << i;
            EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << i;
        }
    }
    // A window from corner to corner.
    void Window(double x1, double y1, double x2, double y2, uintptr_t keys = 0)
    {
        Click(x1, y1, keys);
        Click(x2, y2, keys);
    }

    KxDbLine* low = nullptr;
    KxDbLine* high = nullptr;
    KxDbPolyline* polyline = nullptr;
};

TEST_F(StretchTest, OnlyThePointsInsideTheWindowsMoveInOneExactUndoStep)
{
    CurrentOptions().unselectAfter = false;
    const std::vector<CGePoint> before = Points();
    // The right ends of both lines and the polyline's corner; then Shift takes the upper line out.
    Script({[&] { Window(35, 15, 75, 55); }, [&] { Window(15, 45, 45, 55, platform::mouse_keys::Shift); },
            [&] {
                EXPECT_EQ(Model()->Selection().Count(), 2);
                RightClick();
            },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify base point or displacement:");
                Type(u"1,1");
            },
            [&] { Click(1, 1); }, // at the base point: ignored
            [&] { Type(u"@5,0"); }});
    window->ExecCommand(KxCmd_STRETCH::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    std::vector<CGePoint> expected = before;
    expected[1].x += 5; // the lower line's end
    expected[6].x += 5; // the polyline's last corner, the only one inside the window
    ExpectSame(Points(), expected);
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    ExpectSame(Points(), before);
    Model()->Redo();
    ExpectSame(Points(), expected);
}

TEST_F(StretchTest, EnterTakesTheBasePointAsTheVectorAndAZeroVectorStretchesNothing)
{
    const std::vector<CGePoint> before = Points();
    Script({[&] { Window(35, 15, 45, 25); }, [&] { RightClick(); }, [&] { Type(u""); }, // Enter at the base: nothing
            [&] { Type(u"0,0"); }, [&] { Type(u""); },
            [&] {
                EXPECT_EQ(window->Running(), window->FindCommandById(KxCmd_STRETCH::kId));
                ExpectSame(Points(), before);
                // The displacement dialog is offered at the base point only.
                Escape();
            }});
    window->ExecCommand(KxCmd_STRETCH::kId, 0);
    EXPECT_EQ(UndoSteps(), 0);

    Script({[&] { Window(35, 15, 45, 25); }, [&] { RightClick(); }, [&] { Type(u"3,4"); }, [&] { Type(u""); }});
    window->ExecCommand(KxCmd_STRETCH::kId, 0);
    EXPECT_DOUBLE_EQ(low->End().x, 43);
    EXPECT_DOUBLE_EQ(low->End().y, 24);
    EXPECT_DOUBLE_EQ(low->Start().x, 20);

    // The displacement dialog: (0, 0) goes on, a vector stretches.
    CoordDialog().answers = {CGePoint(0, 0), CGePoint(-3, -4)};
    Script({[&] { Window(38, 20, 48, 30); }, [&] { RightClick(); }, [&] { Choose(1); }, [&] { Choose(1); }});
    window->ExecCommand(KxCmd_STRETCH::kId, 0);
    ExpectSame(Points(), before);
}

TEST_F(StretchTest, EscapeLeavesTheDrawingTheSelectionEmptyAndTheSnapsAsTheyWere)
{
    View()->State().snap.SetOn(true);
    Model()->SelectEnt(*high, true);
    const std::vector<CGePoint> before = Points();
    Script({[&] {
                // A selection made before the command is dropped, and snapping is off for the windows.
                EXPECT_EQ(Model()->Selection().Count(), 0);
                EXPECT_FALSE(View()->State().snap.IsActive());
                Window(35, 15, 37, 17); // within five pixels: no window yet
            },
            [&] {
                EXPECT_EQ(Model()->Selection().Count(), 0);
                Click(45, 25);
            },
            [&] { RightClick(); }, [&] { Type(u"0,0"); },
            [&] {
                Send(platform::Message::MouseMove, PixelOf(80, 80));
                window->Redraw();
                Escape();
            }});
    window->ExecCommand(KxCmd_STRETCH::kId, 0);
    ExpectSame(Points(), before);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_EQ(Model()->Selection().FirstStretchRect(), nullptr);
    EXPECT_TRUE(View()->State().snap.IsActive());
}

} // namespace stretch_command_test
} // namespace kx::test
