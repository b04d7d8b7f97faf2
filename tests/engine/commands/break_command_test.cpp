// BREAK: two points and one point on lines, arcs, circles and closed polylines, refused kinds, one
// undo step that brings the entity back, and Escape leaving the drawing alone.
#include "builtin_command_fixture.h"
#include "commands/break_command.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/text.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace kx::test {
namespace break_command_test {

constexpr double kPi = std::numbers::pi;

class BreakTest : public BuiltInCommandTest {
protected:
    void ExpectPoint(const CGePoint& actual, const CGePoint& expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    }
    KxDbPolyline* Square()
    {
        KxDbPolyline* polyline = NewPolyline(*Model());
        for (const CGePoint& p : {CGePoint(20, 20), CGePoint(60, 20), CGePoint(60, 60), CGePoint(20, 60)})
            polyline->AddVertex(p, 0, 0, 0);
        polyline->SetClosed(true);
        return polyline;
    }
    // The entity picked at the first point, broken by the two clicks.
    void Break(const CGePoint& pick, const CGePoint& first, const CGePoint& second)
    {
        Script({[&] { Click(pick.x, pick.y); }, [&] { Click(first.x, first.y); }, [&] { Click(second.x, second.y); }});
        window->ExecCommand(KxCmd_BREAK::kId, 0);
    }
};

TEST_F(BreakTest, EachKindBreaksIntoItsPiecesInOneUndoStep)
{
    struct Case {
        const char* what;
        std::function<KxDbEntity*()> make;
        CGePoint pick, first, second;
        std::function<void(const std::vector<KxDbEntity*>&)> check;
    };
    auto lineEnds = [this](std::vector<std::pair<CGePoint, CGePoint>> expected) {
        return [this, expected](const std::vector<KxDbEntity*>& pieces) {
            ASSERT_EQ(pieces.size(), expected.size());
            for (size_t i = 0; i < pieces.size(); ++i) {
                ASSERT_EQ(pieces[i]->GetType(), kEntLine);
                ExpectPoint(static_cast<KxDbLine*>(pieces[i])->Start(), expected[i].first, "start");
                ExpectPoint(static_cast<KxDbLine*>(pieces[i])->End(), expected[i].second, "end");
            }
        };
    };
    auto line = [this] { return AddLinePts(*Model(), {20, 50}, {80, 50}); };
    const Case cases[] = {
        {"line, two points",
         line,
         {50, 50},
         {30, 50},
         {40, 50},
         lineEnds({{{20, 50}, {30, 50}}, {{40, 50}, {80, 50}}})},
        {"line, past its end", line, {50, 50}, {30, 50}, {90, 50}, lineEnds({{{20, 50}, {30, 50}}})},
        {"line, one point", line, {50, 50}, {30, 50}, {30, 50}, lineEnds({{{20, 50}, {30, 50}}, {{30, 50}, {80, 50}}})},
        {"circle, a quarter out",
         [this] {
             return AddCircleAt(*Model(), {50, 50}, false, 20);
         },
         {70, 50},
         {70, 50},
         {50, 70},
         [this](const std::vector<KxDbEntity*>& pieces) {
             ASSERT_EQ(pieces.size(), 1u);
             ASSERT_EQ(pieces[0]->GetType(), kEntArc);
             const auto* arc = static_cast<KxDbArc*>(pieces[0]);
             ExpectPoint(arc->GetStartPoint(), {50, 70}, "from 90 degrees");
             ExpectPoint(arc->GetEndPoint(), {70, 50}, "to a whole turn");
             ExpectPoint(arc->GetMidPoint(), {50 - 20 * std::sqrt(0.5), 50 - 20 * std::sqrt(0.5)}, "the long way");
         }},
        {"arc, its middle out",
         [this] {
             return AddArcCenter(*Model(), {50, 50}, 20, 0, kPi);
         },
         {50, 70},
         {50 + 20 * std::cos(kPi / 3), 50 + 20 * std::sin(kPi / 3)},
         {50 + 20 * std::cos(2 * kPi / 3), 50 + 20 * std::sin(2 * kPi / 3)},
         [this](const std::vector<KxDbEntity*>& pieces) {
             ASSERT_EQ(pieces.size(), 2u);
             for (KxDbEntity* piece : pieces)
                 ASSERT_EQ(piece->GetType(), kEntArc);
             ExpectPoint(static_cast<KxDbArc*>(pieces[0])->GetStartPoint(), {70, 50}, "first piece");
             ExpectPoint(static_cast<KxDbArc*>(pieces[1])->GetEndPoint(), {30, 50}, "second piece");
         }},
        {"closed polyline, opened between two points",
         [this] { return Square(); },
         {40, 20},
         {40, 20},
         {60, 40},
         [](const std::vector<KxDbEntity*>& pieces) {
             ASSERT_EQ(pieces.size(), 1u);
             ASSERT_EQ(pieces[0]->GetType(), kEntPolyline);
             EXPECT_FALSE(static_cast<KxDbPolyline*>(pieces[0])->IsClosed());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxDbEntity* source = c.make();
        View()->Regen(nullptr);
        Break(c.pick, c.first, c.second);
        EXPECT_EQ(window->Running(), nullptr);
        EXPECT_TRUE(source->IsErased());
        c.check(Live());
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(Model()->Selection().Count(), 0);
        Model()->Undo();
        EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{source}));
        source->Erase(true);
        Model()->UndoStack().Clear();
    }
}

TEST_F(BreakTest, RefusedKindsNothingUnderTheCursorAndEscapeChangeNothing)
{
    KxDbText* text = NewText(*Model());
    text->SetPosition({20, 80});
    text->SetText(u"ABC");
    KxDbLine* line = AddLinePts(*Model(), {20, 50}, {80, 50});
    View()->Regen(nullptr);
    CurrentOptions().cursorCross = true;
    Script({[&] { Click(50, 10); }, // nothing there
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Select object");
                EXPECT_FALSE(CurrentOptions().cursorCross);
                Click(21, 81);
            },
            [&] {
                EXPECT_NE(View()->commandHistory.find(u"This object can't be broken"), std::u16string::npos);
                EXPECT_EQ(cmdWindow->Prompt(), u"Select object");
                Click(50, 50);
            },
            [&] {
                // The break points may be snapped, with the cross-hair back.
                EXPECT_TRUE(CurrentOptions().cursorCross);
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify 1st point");
                Click(30, 50);
            },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify 2nd point");
                RightClick(); // nothing
                Escape();
            }});
    window->ExecCommand(KxCmd_BREAK::kId, 0);
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_FALSE(line->IsErased());
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_TRUE(CurrentOptions().cursorCross);
}

} // namespace break_command_test
} // namespace kx::test
