// MTEXT: the box from two corners and the text from a scripted multi-line dialog; a cancelled or
// empty text and Escape leave nothing and give the cross-hair back.
#include "builtin_command_fixture.h"
#include "commands/mtext_command.h"
#include "commands/text_dialog_hook.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "entities/mtext.h"
#include "foundation/lang_tables.h"
#include "platform/core/utf.h"

#include <optional>

namespace kx::test::mtext_command_test {

// The dialog's answer (none: cancelled) and what it was opened with.
struct MTextDialogScript {
    // No value makes the dialog return false, as if cancelled. An empty string is still an answer:
    // the dialog then returns true with empty text.
    std::optional<std::u16string> answer;
    // Gets an entry whenever the dialog opens, holding the text it was given before the answer
    // replaces it, so its size also counts the openings.
    std::vector<std::u16string> shown;
    std::u16string caption;
    bool wantsReturn = false;
};

// The script is a function static because the registered dialog is a lambda without captures: it
// can reach neither the fixture nor the test, so both sides meet in this one object. It outlives a
// test, which is why SetUp resets it.
MTextDialogScript& MTextDialog()
{
    static MTextDialogScript script;
    return script;
}

class MTextCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        MTextDialog() = MTextDialogScript();
        KxDialogSlot<KxMultiLineTextDialog>::Register(
            [](size_t, std::u16string_view caption, std::u16string& text, platform::Window*, bool wantsReturn) {
                MTextDialogScript& recorded = MTextDialog();
                recorded.shown.push_back(text);
                recorded.caption = caption;
                recorded.wantsReturn = wantsReturn;
                // Returns before text is written, so a cancelled dialog hands the command's string
                // back unchanged.
                if (!recorded.answer)
                    return false;
                text = *recorded.answer;
                return true;
            });
    }
    void TearDown() override
    {
        // Takes the scripted dialog out again, so that it does not stay registered for tests that
        // run afterwards.
        KxDialogSlot<KxMultiLineTextDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    std::vector<KxDbMText*> MTexts() { return LiveOfType<KxDbMText>(kEntMText); }
    // Searches the whole history, so a line left by an earlier run in the same test matches too.
    bool HistoryHas(std::u16string_view line) { return View()->commandHistory.find(line) != std::u16string::npos; }
};

TEST_F(MTextCommandTest, TheBoxFromTwoCornersTakesTheTypedTextWithItsCodesAndLineBreaks)
{
    CurrentOptions().cursorCross = true;
    // The CR LF in the answer must arrive in the entity as \P, while the braces and the other
    // codes stay as typed.
    MTextDialog().answer = u"{\\H2;Parcelle} 12\r\n\\LSurface\\l 850 m²";
    const int undoBefore = UndoSteps();
    // False means that the command ended by itself after the second accepted corner; a run that
    // still waits for a corner gives true, as the escaped cases below show.
    EXPECT_FALSE(RunThrough(KxCmd_MTEXT::kId, 0,
                            {[this] { Click(10, 20); },
                             [this] {
                                 EXPECT_FALSE(CurrentOptions().cursorCross) << "no cross-hair during the drag";
                                 Send(platform::Message::MouseMove, PixelOf(30, 40));
                                 EXPECT_EQ(window->CursorPrompt(),
                                           u" MTEXT: " + std::u16string(GetLangText(u"MTEXT_CORNER_2")) + u" ");
                             },
                             // A second corner on the first is ignored.
                             [this] { Click(10.1, 20); },
                             [this] {
                                 // The dialog opens on an accepted second corner, so an empty list
                                 // proves that the click next to the first corner was passed over.
                                 EXPECT_TRUE(MTextDialog().shown.empty());
                                 // This corner lies left of and below the first. The width is
                                 // still positive, 10 - 4 = 6, and the text is expected at (4, 5).
                                 Click(4, 5);
                             }}));
    EXPECT_TRUE(CurrentOptions().cursorCross);
    EXPECT_EQ(MTextDialog().caption, GetLangText(u"MTEXT_INPUT"));
    EXPECT_TRUE(MTextDialog().wantsReturn);
    ASSERT_EQ(MTexts().size(), 1u);
    const KxDbMText& mtext = *MTexts()[0];
    EXPECT_EQ(mtext.text.Text(), u"{\\H2;Parcelle} 12\\P\\LSurface\\l 850 m²");
    // Clicks land on whole pixels.
    EXPECT_NEAR(mtext.position.x, 4, 0.2);
    EXPECT_NEAR(mtext.position.y, 5, 0.2);
    // Both corners are rounded to pixels and the width is their difference, hence a wider
    // tolerance than for the position.
    EXPECT_NEAR(mtext.text.wrapWidth, 6, 0.3);
    EXPECT_EQ(AddEntityEvents(), 1);
    EXPECT_EQ(UndoSteps(), undoBefore + 1);

    // The next run's dialog opens on the text confirmed last.
    MTextDialog().answer.reset();
    // With the answer reset this run is cancelled, yet the dialog still records the text it was
    // opened with.
    RunThrough(KxCmd_MTEXT::kId, 0, {[this] { Click(10, 20); }, [this] { Click(30, 40); }});
    ASSERT_EQ(MTextDialog().shown.size(), 2u);
    // The text comes back with CR LF where the entity holds \P, so it can be edited as lines
    // again.
    EXPECT_EQ(MTextDialog().shown[1], u"{\\H2;Parcelle} 12\r\n\\LSurface\\l 850 m²");
}

TEST_F(MTextCommandTest, CancelEmptyTextAndEscapeLeaveNothing)
{
    struct Case {
        const char* name;
        std::optional<std::u16string> answer;
        int clicks;
        bool escaped;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, 2, false},
        {"empty", u"", 2, false},
        {"escape during the drag", u"Borne", 1, true},
        {"escape at the first corner", u"Borne", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that a case that failed to restore it does not spoil the
        // next one.
        CurrentOptions().cursorCross = true;
        MTextDialog().answer = c.answer;
        const int undoBefore = UndoSteps();
        std::vector<std::function<void()>> steps;
        if (c.clicks > 0)
            steps.push_back([this] { Click(10, 20); });
        if (c.clicks > 1)
            steps.push_back([this] { Click(30, 40); });
        // With fewer than two clicks the command is still waiting when the steps run out, and the
        // result is true. With two clicks it ends through the dialog, whether cancelled or empty,
        // and the result is false.
        EXPECT_EQ(RunThrough(KxCmd_MTEXT::kId, 0, steps), c.escaped);
        EXPECT_TRUE(Live().empty());
        EXPECT_EQ(AddEntityEvents(), 0);
        EXPECT_EQ(UndoSteps(), undoBefore);
        EXPECT_TRUE(CurrentOptions().cursorCross) << "the cross-hair comes back";
    }
}

TEST_F(MTextCommandTest, TheStartLineNamesTheStyleAndItsHeight)
{
    // The library's English text, as the engine registers it when it loads.
    AddLangString(u"MTEXT_INFO", u"Current text style: '%s'  Text height: %s");
    auto* style = static_cast<KxDbTextStyle*>(drawing.TextStyles().Active());
    ASSERT_NE(style, nullptr);
    // A style height of 0 is reported as 2.77, though the style itself must go on holding 0. The
    // three shown texts differ, so a line from an earlier case cannot satisfy a later one.
    const std::pair<double, std::u16string> cases[] = {{0, u"2.77"}, {3, u"3.0"}, {2.5, u"2.5"}};
    for (const auto& [height, shown] : cases) {
        style->SetHeight(height);
        // Started by its typed name; the style keeps its height.
        Script({[this] { Escape(); }});
        // Typing the name starts the command, so the Escape that ends it has to be scripted
        // beforehand.
        Type(u"mtext");
        EXPECT_TRUE(HistoryHas(u"Current text style: '" + style->Name() + u"'  Text height: " + shown))
            << platform::Utf16ToUtf8(shown);
        EXPECT_EQ(style->Height(), height);
    }
    EXPECT_TRUE(Live().empty());
}

TEST_F(MTextCommandTest, TheTextTakesTheCurrentStylesSettings)
{
    auto* style = static_cast<KxDbTextStyle*>(drawing.TextStyles().Active());
    ASSERT_NE(style, nullptr);
    // The four settings have different values, so a mix-up between two of them would show in the
    // checks below.
    style->SetHeight(5);
    style->SetWidthFactor(0.8);
    style->SetMTextLineSpacing(2);
    style->SetMTextCharSpacing(0.5);
    MTextDialog().answer = u"Parcelle";
    Script({[&] { Click(10, 40); }, [&] { Click(60, 20); }});
    window->ExecCommand(KxCmd_MTEXT::kId, 0);
    ASSERT_EQ(MTexts().size(), 1u);
    const KxMText& made = MTexts()[0]->text;
    EXPECT_EQ(made.height, 5);
    EXPECT_EQ(made.widthFactor, 0.8);
    EXPECT_EQ(made.lineSpacing, 2);
    EXPECT_EQ(made.charSpacing, 0.5);
    // Compares pointers: the text must refer to the active style itself, not to one with equal
    // settings.
    EXPECT_EQ(made.style, style);
}

} // namespace kx::test::mtext_command_test
