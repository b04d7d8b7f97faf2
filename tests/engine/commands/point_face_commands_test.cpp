// POINT, BASEPOINT and 3DFACE driven by clicks, typed points, their menus and Escape.
#include "builtin_command_fixture.h"
#include "commands/point_face_commands.h"
#include "entities/face.h"
#include "entities/point.h"

#include <functional>

namespace kx::test::point_face_commands_test {

class PointFaceCommandTest : public BuiltInCommandTest {
protected:
    std::vector<KxDbPoint*> Points() { return LiveOfType<KxDbPoint>(kEntPoint); }
    std::vector<KxDbFace*> Faces() { return LiveOfType<KxDbFace>(kEntFace); }
    // Finds the command by its id even when it is not running, so that a test can read the mode a
    // finished run has left.
    KxCmd_FACE* Face() { return static_cast<KxCmd_FACE*>(window->FindCommandById(KxCmd_FACE::kId)); }
};

TEST_F(PointFaceCommandTest, PointMakesOnePointPerDistinctClickUntilExit)
{
    Script({[&] {
                EXPECT_EQ(View()->lastPrompt, u"Position:");
                Click(20, 20);
            },
            [&] { Click(20, 20); }, // the same pixel again: no second point
            [&] { Type(u"@10,0"); },
            [&] {
                // The dialog's point does not go through pixels, which is why the third point is
                // compared exactly below while the clicked one gets a tolerance.
                CoordDialog().answers = {CGePoint(60, 70)};
                Choose(3);
            },
            [&] {
                EXPECT_EQ(window->CursorPrompt(), u" POINT: Position: ");
                Choose(1);
            }});
    window->ExecCommand(KxCmd_POINT::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    const auto points = Points();
    // One from the first click, one typed and one from the dialog; the repeated click adds none.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0]->Position().x, 20, 0.5);
    EXPECT_NEAR(points[0]->Position().y, 20, 0.5);
    // A typed relative point starts from the last point made.
    EXPECT_NEAR(points[1]->Position().x, points[0]->Position().x + 10, 1e-9);
    EXPECT_EQ(points[2]->Position().x, 60);
    EXPECT_EQ(points[2]->Position().y, 70);
    EXPECT_EQ(AddEntityEvents(), 3);
    // A whole run is one undo step, however many points it made, so a single Undo takes all three
    // away.
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    EXPECT_TRUE(Points().empty());
}

TEST_F(PointFaceCommandTest, PointEndedBeforeAClickMakesNothing)
{
    // Without steps the command is ended while it still waits for its first position. No empty
    // undo step may remain.
    RunThrough(KxCmd_POINT::kId, 0, {});
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
}

TEST_F(PointFaceCommandTest, BasePointShowsTheCurrentOneAndTakesOnlyAPoint)
{
    Script({[&] {
                EXPECT_EQ(View()->lastPrompt, u"Enter base point <0.0, 0.0>:");
                Type(u""); // Enter does not accept the shown base point
            },
            [&] {
                // The empty line has left the command running, so it takes the next typed text as
                // its point.
                EXPECT_EQ(window->Running()->Id(), KxCmd_BASEPOINT::kId);
                Type(u"5,7");
            }});
    window->ExecCommand(KxCmd_BASEPOINT::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(Model()->BaseX(), 5);
    EXPECT_EQ(Model()->BaseY(), 7);
    EXPECT_EQ(Model()->BaseZ(), 0);
    EXPECT_TRUE(drawing.IsModified());
    // The view keeps its own copy of the base point for display, which has to follow the block's.
    EXPECT_TRUE(View()->State().showBlockBasePoint);
    EXPECT_EQ(View()->State().blockBasePoint.x, 5);
    EXPECT_EQ(View()->State().blockBasePoint.y, 7);

    // The next run offers the new one; Exit and Escape leave it.
    Script({[&] {
        // The prompt is built from the block's current values, so it shows what the run before has
        // set.
        EXPECT_EQ(View()->lastPrompt, u"Enter base point <5.0, 7.0>:");
        Choose(1);
    }});
    window->ExecCommand(KxCmd_BASEPOINT::kId, 0);
    Script({[&] { Escape(); }});
    window->ExecCommand(KxCmd_BASEPOINT::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(Model()->BaseX(), 5);
    EXPECT_EQ(Model()->BaseY(), 7);
}

TEST_F(PointFaceCommandTest, FaceTakesThreeOrFourCornersByItsMode)
{
    struct Case {
        const char* name;
        // 1 asks for three corners and 2 for four. The last case starts with 1 and switches to
        // four through the menu.
        int param;
        std::vector<std::function<void()>> steps;
        std::vector<CGePoint> corners; // the fourth repeats the third for a triangle
        bool triangle;
    };
    const Case cases[] = {
        {"three points",
         1,
         {[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }, [&] { Type(u"10,10"); }},
         {{0, 0}, {10, 0}, {10, 10}, {10, 10}},
         true},
        {"four points, the last typed from the third",
         2,
         {[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }, [&] { Type(u"10,10"); },
          [&] {
              EXPECT_EQ(View()->lastPrompt, u"Fourth point:");
              // The outline closes through the cursor in place of the fourth corner.
              Send(platform::Message::MouseMove, PixelOf(50, 50));
              EXPECT_EQ(window->CursorPrompt(), u" 3DFACE: Fourth point: ");
              // The relative point starts from the third corner, (10, 10) + (1, 0) = (11, 10), and
              // not from the cursor, which the step has just moved to (50, 50).
              Type(u"@1,0");
          }},
         {{0, 0}, {10, 0}, {10, 10}, {11, 10}},
         false},
        // Collinear corners are taken as given.
        {"collinear corners",
         1,
         {[&] { Type(u"0,0"); }, [&] { Type(u"5,0"); }, [&] { Type(u"10,0"); }},
         {{0, 0}, {5, 0}, {10, 0}, {10, 0}},
         true},
        // The menu's mode starts over: the corner given before it is dropped.
        {"four points chosen in the menu",
         1,
         {[&] { Type(u"90,90"); }, [&] { Choose(4); },
          [&] {
              // The step is back at its start although a corner was given before. If (90, 90) were
              // kept, it would turn up among the corners checked below.
              EXPECT_EQ(window->Running()->step, 1);
              Type(u"0,0");
          },
          [&] { Type(u"1,0"); }, [&] { Type(u"1,1"); },
          [&] {
              CoordDialog().answers = {CGePoint(0, 1)};
              Choose(5);
          }},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call returns a reference to the counter, which is set back so that each case can
        // expect exactly one event.
        AddEntityEvents() = 0;
        const int undoSteps = UndoSteps();
        // Faces of earlier cases stay in the drawing, so the new one is found by the growing count
        // and taken from the end of the list.
        const size_t faces = Faces().size();
        RunThrough(KxCmd_FACE::kId, c.param, c.steps);
        EXPECT_EQ(window->Running(), nullptr);
        const auto made = Faces();
        ASSERT_EQ(made.size(), faces + 1);
        const KxDbFace& face = *made.back();
        EXPECT_EQ(face.IsTriangle(), c.triangle);
        // Four vertices are compared for a triangle as well, since the face stores its third
        // corner again as the fourth.
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(face.vertices[k].x, c.corners[k].x, 1e-9) << k;
            EXPECT_NEAR(face.vertices[k].y, c.corners[k].y, 1e-9) << k;
            EXPECT_EQ(face.vertices[k].z, 0);
        }
        EXPECT_EQ(face.edgeFlags, 0);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
    }
}

TEST_F(PointFaceCommandTest, FaceEndedEarlyMakesNothingAndItsModeLasts)
{
    // In four-point mode three corners are not enough to make a face, so Escape at the fourth
    // drops them.
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }, [&] { Type(u"10,10"); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_FACE::kId, 2);
    Script({[&] { Type(u"0,0"); }, [&] { Choose(1); }});
    // The argument 0 leaves the mode alone. With 1 the command would go back to three points and
    // the last check would fail.
    window->ExecCommand(KxCmd_FACE::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_TRUE(Faces().empty());
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
    // Started by name, the four-point mode of the earlier run is still in force.
    EXPECT_EQ(Face()->mode, KxCmd_FACE::kFourPoints);
}

} // namespace kx::test::point_face_commands_test
