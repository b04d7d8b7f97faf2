// SYMBOLE and SURVOL driven through the engine: the block to place comes as a ticket for its
// handle, the reference follows the cursor, stays where the user clicks, and goes when the run
// ends without a click.
#include "app/commands/program_command_fixture.h"

#include "app/commands/symbol_command.h"
#include "app/workspace/handle_argument.h"

#include <cstdint>

namespace symbol_command_test {

using namespace program_command_fixture;

// Gives each test a block definition of its own, holding one circle, for the command to place
// references of.
class SymbolCommandTest : public ProgramCommandTest {
protected:
    void SetUp() override
    {
        ProgramCommandTest::SetUp();
        symbol = EngineApi::kxDrwAddBlock(drawing, u"ARBRE", 0, 0);
        // A fatal failure here ends the set-up and skips the test body, so no circle is added to a
        // null block.
        ASSERT_TRUE(symbol);
        EngineApi::kxBlockAddCircle(symbol, 0, 0, 2, 0);
    }
    // The references of model space that are not erased.
    std::vector<KxHandle> References() const
    {
        std::vector<KxHandle> live;
        for (KxHandle e : Entities(modelSpace))
            if (EntityTypeOf(e) == kxEntBlockRef && !cEnt(e).IsErased())
                live.push_back(e);
        return live;
    }
    // The ticket is lent only while the HandleArgument lives, so it stays on this stack frame
    // until Run has returned; a temporary ending earlier would leave the command a number that
    // redeems to null.
    void RunWithBlock(int id, KxHandle block, std::vector<Step> steps)
    {
        const HandleArgument argument(block);
        Run(id, argument.Ticket(), std::move(steps));
    }

    KxHandle symbol = nullptr;
};

struct SymbolCase {
    const char* what;
    int id;
    std::vector<Step> steps;
    bool placed;
    double x, y;
};

TEST_F(SymbolCommandTest, AClickLeavesOneReferenceThereAndAnyOtherEndLeavesNone)
{
    using namespace program_command_id;
    // SURVOL moves to 70,20 but clicks at 60,25, and the typed case never moves at all, so the
    // position must come from the click. The coordinates of the cases that place nothing are not
    // read.
    const std::vector<SymbolCase> cases = {
        {"move and click", Symbole, {MoveTo(30, 40), At(30, 40)}, true, 30, 40},
        {"SURVOL places alike", Survol, {MoveTo(70, 20), At(60, 25)}, true, 60, 25},
        {"the right button", Symbole, {MoveTo(30, 40), kRight}, false, 0, 0},
        {"Escape", Symbole, {MoveTo(30, 40), kEscape}, false, 0, 0},
        {"typed text changes nothing", Symbole, {Typed(u"A"), At(15, 35)}, true, 15, 35},
    };
    for (const SymbolCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, because placed references stay in the same drawing and pile up
        // from one case to the next.
        const std::vector<KxHandle> before = References();
        // Both panes start with text, so finding them empty afterwards proves that the run cleared
        // them.
        view.statusTexts = {{2, u"Chargement ..."}, {3, u"x"}};
        RunWithBlock(c.id, symbol, c.steps);
        const std::vector<KxHandle> after = References();
        EXPECT_EQ(view.statusTexts[2], u"");
        EXPECT_EQ(view.statusTexts[3], u"");
        if (!c.placed) {
            EXPECT_EQ(after, before) << "the reference shown at the start is gone";
            // The command object outlives the run, so it must not keep the handle of a reference
            // that is gone.
            EXPECT_EQ(static_cast<ccBlock&>(Command(c.id)).reference.GetHandle(), nullptr);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        // Relies on model space listing its newest entity last.
        cBlockRef placed(after.back());
        EXPECT_EQ(placed.GetRefBlock(), symbol);
        EXPECT_NEAR(placed.GetX(), c.x, 1e-6);
        EXPECT_NEAR(placed.GetY(), c.y, 1e-6);
        EXPECT_EQ(placed.GetScaleX(), 1.0);
        EXPECT_EQ(placed.GetAngle(), 0.0);
    }
    EXPECT_NE(History().find(u"Placez le symbole"), std::u16string::npos);
}

TEST_F(SymbolCommandTest, TheBlockTravelsWholeAndAStrangeArgumentPlacesNothing)
{
    // A heap handle on a 64-bit system does not fit in the engine's int argument.
    static_assert(sizeof(KxHandle) > sizeof(int));
    const std::vector<KxHandle> before = References();
    Run(program_command_id::Symbole, 0, {At(30, 40)});
    EXPECT_EQ(References(), before) << "typed on the command line: no block, nothing placed";
    // Declared outside the block so that the number survives the HandleArgument that lent it.
    int spent = 0;
    {
        const HandleArgument argument(symbol);
        spent = argument.Ticket();
        EXPECT_EQ(HandleArgument::Redeem(spent), symbol);
    }
    EXPECT_EQ(HandleArgument::Redeem(spent), nullptr);
    Run(program_command_id::Symbole, spent, {At(30, 40)});
    EXPECT_EQ(References(), before) << "a ticket no longer lent names no block";
}

TEST_F(SymbolCommandTest, TheReferenceFollowsTheCursorOnlyWhenItsPixelChanges)
{
    RunWithBlock(program_command_id::Symbole, symbol, {At(30, 40)});
    ccBlock& command = static_cast<ccBlock&>(Command(program_command_id::Symbole));
    // The point 90,90 is far away but the pixel is unchanged, so the reference must stay at 30:
    // the pixel decides, not the drawing coordinates.
    command.MouseMove(nullptr, 0, command.lastPx, command.lastPy, 90, 90);
    EXPECT_NEAR(command.reference.GetX(), 30, 1e-6) << "the same pixel keeps the reference";
    command.MouseMove(nullptr, 0, command.lastPx + 1, command.lastPy, 31, 40);
    EXPECT_NEAR(command.reference.GetX(), 31, 1e-6);
}

} // namespace symbol_command_test
