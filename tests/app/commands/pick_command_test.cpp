// "Select" driven through the engine: a click picks one entity of the requested sort into the
// command's slot and ends the run; a miss shows the sort's message and keeps it running.
#include "app/commands/program_command_fixture.h"

#include "app/commands/pick_command.h"
#include "app/model/highlight_painter.h"
#include "app/model/line_entities.h"
#include "app/model/table_cursor.h"

namespace pick_command_test {

using namespace program_command_fixture;

// The command answers through its user handle slots: the picked entity goes in the first and, for
// a segment, the vertex the segment starts from goes in the next.
constexpr int kPicked = kxPropCmdUserHandle1, kSegmentStart = kxPropCmdUserHandle1 + 1;

// Holds entities of different kinds laid out apart from one another, so that a scripted point such
// as 20,30 touches a single one of them and the requested sort alone decides between a pick and a
// miss.
class PickCommandTest : public ProgramCommandTest {
protected:
    void SetUp() override
    {
        ProgramCommandTest::SetUp();
        line = EngineApi::kxBlockAddLine(modelSpace, 10, 10, 30, 10);
        open = Polyline({{10, 30}, {30, 30}}, false);
        contour = Polyline({{50, 50}, {70, 50}, {70, 70}, {50, 70}}, true);
        point = EngineApi::kxBlockAddPoint(modelSpace, 80, 20);
        text = EngineApi::kxBlockAddText(modelSpace, u"TEXTE", 80, 80);
        const KxHandle symbol = EngineApi::kxDrwAddBlock(drawing, u"ARBRE", 0, 0);
        EngineApi::kxBlockAddLine(symbol, 0, 0, 5, 0);
        // The symbol's line is 5 long, so the reference placed at 20,80 is drawn from 20 to 25 and
        // a click at 22,80 falls on it.
        reference = EngineApi::kxBlockAddBlockRef(modelSpace, symbol, 20, 80, 1, 0);
        const KxHandle hiddenLayer = EngineApi::kxDrwAddLayer(drawing, u"CACHE", u"1", nullptr, 0);
        // This one lies right under the click at 20,50, so its layer is what keeps that click from
        // picking it.
        hidden = Polyline({{10, 50}, {30, 50}}, false);
        PutHandle(hidden, kxPropEntLayer, hiddenLayer);
        // The layer is hidden before the views are regenerated below, so the polyline is not among
        // what the view has drawn.
        cTable::AttachLayer(hiddenLayer).SetVisible(false);
        // A fatal failure in SetUp also skips the test body, so no test runs on a null handle.
        ASSERT_TRUE(line && open && contour && point && text && reference && hidden);
        // The view finds what it has drawn.
        EngineApi::kxDrwRegenViews(drawing, nullptr);
    }
    KxHandle Polyline(const std::vector<std::pair<double, double>>& vertices, bool closed)
    {
        // The wrapper is a local; the entity it adds to the model space stays, and callers keep
        // only its handle.
        cPline polyline;
        polyline.AddToBlock(modelSpace, 0, closed ? 1 : 0, 0);
        for (const auto& [x, y] : vertices)
            polyline.AddVertex(nullptr, x, y, 0);
        return polyline.GetHandle();
    }

    KxHandle line = nullptr, open = nullptr, contour = nullptr, point = nullptr, text = nullptr, reference = nullptr,
             hidden = nullptr;
};

TEST_F(PickCommandTest, PicksOneEntityOfTheSortAndEnds)
{
    ccCmd& pick = Command(program_command_id::Select);
    // A null picked handle means the run must leave the slot empty, and a null message means the
    // history is not looked at. In the right-button case kRight is posted at 50,50, away from the
    // text, so the answer has to come from the move before it.
    const struct {
        const char* what;
        int sort;
        std::vector<Step> steps;
        KxHandle picked;
        const char16_t* message;
    } cases[] = {
        // A second click on another match would replace the answer if the first had not ended it.
        {"a polyline", ccSelect::Polyline, {At(20, 30), At(60, 50)}, open, nullptr},
        {"a line is no polyline",
         ccSelect::Polyline,
         {At(20, 10)},
         nullptr,
         u"Ce n'est pas une ligne ou polyligne, Sélectionnez une ligne"},
        {"a point", ccSelect::Point, {At(20, 30), At(80, 20)}, point, u"Ce n'est pas un Point, Sélectionnez un Point"},
        {"a block reference", ccSelect::BlockRef, {At(22, 80)}, reference, nullptr},
        {"the right button ends and still picks the text",
         ccSelect::Text,
         {MoveTo(81, 80.5), kRight, At(20, 30)},
         text,
         nullptr},
        {"an open polyline is no contour and the run goes on",
         ccSelect::Contour,
         {At(20, 30), At(60, 50)},
         contour,
         u"Ce n'est pas un Contour, Sélectionnez un Contour"},
        {"a symbol point is a block reference", ccSelect::Symbol, {At(22, 80)}, reference, nullptr},
        {"a symbol point is a point", ccSelect::Symbol, {At(80, 20)}, point, nullptr},
        {"any object", ccSelect::AnyObject, {At(20, 10)}, line, nullptr},
        {"nothing on a hidden layer", ccSelect::AnyObject, {At(20, 50)}, nullptr, nullptr},
        {"marking picks nothing", ccSelect::Marking, {At(20, 30), At(20, 10)}, nullptr, nullptr},
        {"an unknown sort picks nothing", 12, {At(20, 10)}, nullptr, nullptr},
    };
    // The cases share one command, so a case expecting null after one that picked also checks that
    // the earlier answer is gone. Where every click misses, the Escape added by Run ends the
    // command.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run(program_command_id::Select, c.sort, c.steps);
        EXPECT_EQ(PropHandle(pick.handle, kPicked), c.picked);
        if (c.message) {
            EXPECT_NE(History().find(c.message), std::u16string::npos);
        }
    }
}

TEST_F(PickCommandTest, PicksAndHighlightsAPolylineSegment)
{
    ccCmd& pick = Command(program_command_id::Select);
    // The first click falls on the plain line, which has no polyline segment to give, so the run
    // has to survive it. The second falls on the contour's right side, from 70,50 to 70,70.
    Run(program_command_id::Select, ccSelect::Segment, {At(20, 10), At(70, 60)});
    EXPECT_NE(History().find(u"Selectionnez un Segment"), std::u16string::npos);
    ASSERT_EQ(PropHandle(pick.handle, kPicked), contour);
    const KxHandle start = PropHandle(pick.handle, kSegmentStart);
    ASSERT_TRUE(start);
    EXPECT_EQ(PropFloat(start, kxPropVertexX), 70);
    EXPECT_EQ(PropFloat(start, kxPropVertexY), 50);
    // Bound by reference, so the counts after the second run below read the same list as it grows.
    const cLPaint& shown = view.highlights;
    ASSERT_EQ(shown.Count(), 2) << "the segment's two ends are highlighted on the view";
    // A segment takes two entries: the first moves to its start with the pen up, the second draws
    // to its end with the pen down.
    EXPECT_EQ(shown.Get(0)->penDown, 0);
    EXPECT_EQ(shown.Get(1)->penDown, 1);
    EXPECT_EQ(shown.Get(1)->y, 70);
    EXPECT_EQ(pick.paint->Count(), 0);

    // 50,60 is on the contour's left side, which no vertex pair in list order gives: it goes from
    // the fourth vertex, 50,70, to the first, 50,50.
    Run(program_command_id::Select, ccSelect::Segment, {At(50, 60)});
    ASSERT_EQ(shown.Count(), 4) << "a later pick adds its segment to the view's highlights";
    EXPECT_EQ(shown.Get(2)->y, 70) << "the closing segment runs from the last vertex";
    EXPECT_EQ(shown.Get(3)->x, 50) << "back to the first";
    EXPECT_EQ(shown.Get(3)->y, 50);
}

TEST_F(PickCommandTest, ACallersTextReplacesEveryPromptButNotTheMessages)
{
    ccCmd& pick = Command(program_command_id::Select);
    pick.text = u"Choisissez la clôture";
    // The click lands on the open polyline, a miss for this sort, so both the prompt and the
    // refusal are written in one run.
    Run(program_command_id::Select, ccSelect::Contour, {At(20, 30)});
    pick.text.clear();
    const std::u16string history = History();
    EXPECT_NE(history.find(u"Choisissez la clôture"), std::u16string::npos);
    // The standard prompt has no accent on its first e while the refusal has one, so this search
    // cannot match the refusal by mistake.
    EXPECT_EQ(history.find(u"Selectionnez un Contour"), std::u16string::npos);
    EXPECT_NE(history.find(u"Ce n'est pas un Contour, Sélectionnez un Contour"), std::u16string::npos);
}

} // namespace pick_command_test
