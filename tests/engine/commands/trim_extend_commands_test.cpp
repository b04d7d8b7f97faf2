// TRIM and EXTEND: edges picked first, then pieces cut back or ends lengthened, Shift swapping them.
#include "builtin_command_fixture.h"
#include "commands/trim_extend_commands.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"

#include <algorithm>
#include <array>
#include <functional>

namespace kx::test {
namespace {

class TrimExtendTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        left = AddLinePts(*Model(), {30, 10}, {30, 90});
        right = AddLinePts(*Model(), {60, 10}, {60, 90});
        View()->Regen(nullptr);
    }
    // The live lines other than the two edges, as x ranges at their heights.
    std::vector<std::array<double, 3>> Pieces()
    {
        std::vector<std::array<double, 3>> pieces;
        for (KxDbEntity* e : Live()) {
            auto* line = static_cast<KxDbLine*>(e);
            if (line != left && line != right)
                pieces.push_back({std::min(line->Start().x, line->End().x), std::max(line->Start().x, line->End().x),
                                  line->Start().y});
        }
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    }
    // Both edges picked, then the picks, then the end.
    void Run(int id, std::vector<std::function<void()>> picks)
    {
        std::vector<std::function<void()>> steps = {[&] { Click(30, 80); }, [&] { Click(60, 80); },
                                                    [&] { RightClick(); }};
        steps.insert(steps.end(), picks.begin(), picks.end());
        steps.push_back([&] { RightClick(); });
        Script(steps);
        window->ExecCommand(id, 0);
    }

    KxDbLine* left = nullptr;
    KxDbLine* right = nullptr;
};

TEST_F(TrimExtendTest, TrimRemovesThePickedPieceBetweenOrBeyondTheEdges)
{
    AddLinePts(*Model(), {10, 50}, {90, 50});
    AddLinePts(*Model(), {10, 20}, {90, 20});
    View()->Regen(nullptr);
    Run(KxCmd_TRIM::kId,
        {[&] {
             EXPECT_EQ(cmdWindow->Prompt(), u"Select object to trim or shift-select to extend");
             EXPECT_EQ(Model()->Selection().Count(), 2);
             Click(45, 50);
         },
         [&] { Click(80, 20); }, [&] { Click(30, 60); }}); // an edge: left alone
    using Piece = std::array<double, 3>;
    const std::vector<Piece> expected = {{10, 30, 50}, {10, 60, 20}, {60, 90, 50}};
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pieces[i][k], expected[i][k], 1e-6) << i;
    EXPECT_FALSE(left->IsErased());
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_EQ(UndoSteps(), 1) << "the run is one step";
}

// A line through a circle picked as the edge: a pick inside the circle, on the line, cuts the piece
// between the crossings; the lower piece, whose only crossing is its end, then goes whole, and no line
// of no length is left.
TEST_F(TrimExtendTest, ThePieceInsideACircleIsPickedOnItsLineAndNoEmptyLineIsLeft)
{
    KxDbLine* line = AddLinePts(*Model(), {45, 20}, {45, 80});
    AddCircleAt(*Model(), {45, 50}, false, 10);
    View()->Regen(nullptr);
    Script({[&] { Click(35, 50); }, [&] { RightClick(); }, [&] { Click(45, 44); }, [&] { Click(45, 25); },
            [&] { RightClick(); }});
    window->ExecCommand(KxCmd_TRIM::kId, 0);
    EXPECT_TRUE(line->IsErased());
    std::vector<std::array<double, 2>> lines;
    for (KxDbEntity* e : Live())
        if (e->TypeCode() == kEntLine && e != left && e != right)
            lines.push_back({static_cast<KxDbLine*>(e)->Start().y, static_cast<KxDbLine*>(e)->End().y});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0][0], 60, 1e-6);
    EXPECT_NEAR(lines[0][1], 80, 1e-6);
}

TEST_F(TrimExtendTest, ExtendLengthensTheNearerEndAndShiftSwapsTheOperations)
{
    using List = std::vector<std::array<double, 3>>;
    AddLinePts(*Model(), {10, 40}, {20, 40});
    KxDbLine* far = AddLinePts(*Model(), {70, 30}, {80, 30}); // no edge ahead of its near end
    AddLinePts(*Model(), {10, 70}, {90, 70});
    View()->Regen(nullptr);
    Run(KxCmd_EXTEND::kId,
        {[&] { Click(18, 40); }, [&] { Click(78, 30); }, [&] { Click(45, 70, platform::mouse_keys::Shift); }});
    // The short line reaches the left edge; the shift-click trimmed the middle out of the long one.
    EXPECT_EQ(Pieces(), (List{{10, 30, 40}, {10, 30, 70}, {60, 90, 70}, {70, 80, 30}}));
    EXPECT_FALSE(far->IsErased());

    // In TRIM a shift-click extends.
    AddLinePts(*Model(), {40, 60}, {50, 60});
    View()->Regen(nullptr);
    Run(KxCmd_TRIM::kId, {[&] { Click(48, 60, platform::mouse_keys::Shift); }});
    EXPECT_EQ(Pieces()[2], (std::array<double, 3>{40, 60, 60}));
}

TEST_F(TrimExtendTest, APolylineCutBackIsMeasuredAtOnce)
{
    KxDbLine* edge = AddLinePts(*Model(), {50, 0}, {50, 100});
    KxDbPolyline* bowed = NewPolyline(*Model());
    ASSERT_TRUE(bowed);
    bowed->AddVertex({20, 30}, 0.4, 0, 0); // sags 12 below the chord, its lowest point at x = 50
    bowed->AddVertex({80, 30}, 0, 0, 0);
    View()->Regen(nullptr);
    Script({[&] { Click(50, 80); }, [&] { RightClick(); }, [&] { Click(70, 22.866); }, [&] { RightClick(); }});
    window->ExecCommand(KxCmd_TRIM::kId, 0);
    ASSERT_TRUE(bowed->IsErased());
    std::vector<KxDbPolyline*> pieces;
    for (KxDbEntity* e : Live())
        if (e->TypeCode() == kEntPolyline)
            pieces.push_back(static_cast<KxDbPolyline*>(e));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0]->LastVertex()->point.x, 50, 1e-6) << "the right half went";
    // The piece is the left half of the drawn arc: its length, and what the property window shows.
    EXPECT_NEAR(pieces[0]->cachedLength, 33.1031, 1e-4);
    std::u16string shown;
    ASSERT_TRUE(pieces[0]->GetPropText(kxPropPlineLength, shown));
    EXPECT_EQ(shown.substr(0, 5), u"33.10");
    EXPECT_FALSE(edge->IsErased());
}

TEST_F(TrimExtendTest, APolylineLengthenedIsMeasuredAtOnce)
{
    KxDbPolyline* stub = NewPolyline(*Model());
    ASSERT_TRUE(stub);
    stub->AddVertex({40, 40}, 0, 0, 0);
    stub->AddVertex({50, 40}, 0, 0, 0);
    View()->Regen(nullptr);
    Run(KxCmd_EXTEND::kId, {[&] { Click(48, 40); }});
    ASSERT_TRUE(stub->IsErased());
    const std::vector<KxDbEntity*> live = Live();
    const auto piece =
        std::find_if(live.begin(), live.end(), [](KxDbEntity* e) { return e->TypeCode() == kEntPolyline; });
    ASSERT_NE(piece, live.end());
    EXPECT_NEAR(static_cast<KxDbPolyline*>(*piece)->cachedLength, 20, 1e-9) << "reaches the right edge";
}

TEST_F(TrimExtendTest, GripsCrossHairAndSnapComeBackAlsoAfterEscape)
{
    CurrentOptions().grips = true;
    CurrentOptions().cursorCross = true;
    View()->State().SetSnapOn(true);
    Script({[&] {
                EXPECT_FALSE(CurrentOptions().grips);
                EXPECT_FALSE(CurrentOptions().cursorCross);
                EXPECT_FALSE(View()->State().snapOn);
                Click(30, 80);
            },
            [&] { Escape(); }});
    window->ExecCommand(KxCmd_TRIM::kId, 0);
    EXPECT_TRUE(CurrentOptions().grips);
    EXPECT_TRUE(CurrentOptions().cursorCross);
    EXPECT_TRUE(View()->State().snapOn);
    EXPECT_EQ(Model()->Selection().Count(), 0);
    // A right click with no edge picked ends the run.
    Script({[&] { RightClick(); }});
    window->ExecCommand(KxCmd_TRIM::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
}

} // namespace
} // namespace kx::test
