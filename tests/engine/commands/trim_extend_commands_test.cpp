// TRIM and EXTEND: edges picked first, then pieces cut back or ends lengthened, Shift swapping them.
#include "builtin_command_fixture.h"
#include "commands/trim_extend_commands.h"
#include "entities/entity_creation.h"
#include "entities/line.h"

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
