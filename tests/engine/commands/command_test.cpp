// The command base: cursor prompts, picking with snapping suspended, and ending.
#include "foundation/engine_options.h"
#include "window_fixture.h"

namespace kx::test {
namespace {

// Checks what commands share: the prompt at the cursor, and the snap and cross-hair settings put
// aside while objects are picked. A command saves those settings when picking starts and gives
// them back through RestoreSnap() or when its run ends.
TEST_F(DrawingWindowTest, TheCursorPromptFollowsItsSetting)
{
    AddLangString(u"CORNER_1", u"First corner:");
    RecordingCommand* zoom = Add(u"PEEK", 297);
    // Setting 1 shows the name and the prompt, 2 the prompt alone, 0 and negative values nothing;
    // 5 acts like 1.
    const struct {
        int setting;
        std::u16string shown;
    } cases[] = {
        {1, u" PEEK: First corner: "}, {2, u" First corner: "}, {0, u""}, {-1, u""}, {5, u" PEEK: First corner: "}};
    for (const auto& c : cases) {
        CurrentOptions().cursorPrompt = c.setting;
        // Emptied first, so that text left by the previous case cannot pass for this one's.
        window->SetPrompt(u"");
        zoom->Prompt(u"CORNER_1");
        EXPECT_EQ(window->CursorPrompt(), c.shown.empty() ? u"  " : c.shown) << c.setting;
    }
    CurrentOptions().cursorPrompt = 2;
    zoom->Prompt(u"NO_SUCH_KEY" + std::u16string(80, u'x'));
    // An unknown key is shown as its own text. Its 91 characters are cut to kMaxPrompt, and the
    // two spaces around them come on top.
    EXPECT_EQ(window->CursorPrompt().size(), KxWindow::kMaxPrompt + 2);
}

TEST_F(DrawingWindowTest, PickingSuspendsSnappingAndRestoresWhatWasInForce)
{
    RecordingCommand* erase = Add(u"WIPE", 398);
    KxViewState& state = View()->State();
    state.SetSnapOn(true);
    state.snap.modes = 2;
    state.snap.SetOn(true);
    CurrentOptions().cursorCross = true;
    erase->HideCrossCursor();
    erase->HideCrossCursor(); // the second call keeps the first saved value
    erase->PromptSelect();
    EXPECT_TRUE(erase->IsPicking());
    EXPECT_EQ(window->selectMode, 1);
    EXPECT_FALSE(CurrentOptions().cursorCross);
    EXPECT_FALSE(state.snapOn);
    EXPECT_FALSE(state.snap.IsActive());
    EXPECT_EQ(cmdWindow->Prompt(), u"Select objects:");
    erase->RestoreSnap();
    EXPECT_FALSE(erase->IsPicking());
    EXPECT_EQ(window->selectMode, 0);
    EXPECT_TRUE(CurrentOptions().cursorCross);
    EXPECT_TRUE(state.snapOn);
    EXPECT_TRUE(state.snap.IsActive());
}

TEST_F(DrawingWindowTest, ACommandLeftPickingIsRestoredWhenItsRunEnds)
{
    RecordingCommand* erase = Add(u"WIPE", 398);
    KxViewState& state = View()->State();
    state.SetSnapOn(true);
    // The script never calls RestoreSnap(), so the settings must come back with the end of the
    // run.
    Script({[&] { erase->PromptSelect(); }, [&] { erase->Cancel(); }});
    EXPECT_TRUE(window->ExecCommand(398, 0));
    EXPECT_FALSE(erase->IsPicking());
    EXPECT_TRUE(state.snapOn);
    EXPECT_EQ(window->selectMode, CurrentOptions().autoSelect ? 1 : 0);
}

} // namespace
} // namespace kx::test
