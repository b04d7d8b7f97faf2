// The multi-line text dialog driven headless: what it gives back, Enter inside or confirming, and
// where it opens again.
#include "dialogs/dialog_strings.h"
#include "dialogs/text_input_dialog.h"
#include "foundation/engine_icons.h"
#include "platform/ui/icon.h"

#include "engine/foundation/window_system_fixture.h"
#include "foundation/lang_tables.h"
#include "platform/ui/edit.h"

using namespace kx;
using platform::DialogDriver;

namespace {

class TextInputDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        // The language tables are emptied before the dialog strings are registered, so that the
        // captions checked below do not depend on what an earlier test left there. TearDown
        // empties them again.
        ResetLangTables();
        RegisterDialogStrings();
    }
    void TearDown() override
    {
        ResetLangTables();
        WindowSystemTest::TearDown();
    }
};

TEST_F(TextInputDialogTest, ConfirmedTextComesBackCutToCapacityLessOne)
{
    std::u16string text = u"old";
    // Typing and confirming are separate steps, so OK is clicked only after the dialog's loop has
    // run again with the new text.
    platform::ScriptDialog(kTextInputTemplate,
                           {[](DialogDriver& d) {
                                EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Title");
                                EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), 102), u"old");
                                EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), 2), u"Cancel");
                                EXPECT_EQ(platform::GetWindowIcon(d.Dialog(), platform::IconSize::Small),
                                          EngineIcon(platform::IconSize::Small));
                                d.Type(text_input_id::Text, u"abcdefgh");
                            },
                            [](DialogDriver& d) { d.Click(platform::kIdOk); }});
    // The capacity is 5, so at most 4 units come back and "abcdefgh" becomes "abcd". The edit
    // itself accepted the longer text: the cut shows in the result.
    EXPECT_TRUE(TextInputDialog(5, u"Title", text, nullptr, false));
    EXPECT_EQ(text, u"abcd");

    platform::ScriptDialog(kTextInputTemplate,
                           {[](DialogDriver& d) { d.Type(text_input_id::Text, u"zz"); },
                            [](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    // The text still holds "abcd" from the first run, and the typed "zz" must not reach it.
    EXPECT_FALSE(TextInputDialog(5, u"Title", text, nullptr, false));
    EXPECT_EQ(text, u"abcd") << "a cancel leaves the text";
}

TEST_F(TextInputDialogTest, CutsTextsBetweenCharacters)
{
    // U+1F600 takes two units: a cut to 4 units after "abc" would keep half of it.
    std::u16string text = u"abc\U0001F600";
    // The cut also applies to the text passed in. It has 3 + 2 = 5 units, the limit of 4 falls
    // inside the pair, and so the whole character is dropped before the edit shows it.
    platform::ScriptDialog(kTextInputTemplate, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), text_input_id::Text), u"abc");
                               platform::SetDialogItemText(d.Dialog(), text_input_id::Text, u"xyz\U0001F600!");
                               d.Click(platform::kIdOk);
                           }});
    // The same on the way out: "xyz", the pair and "!" make 6 units, and a cut at 4 would again
    // split the pair, so 3 units remain.
    EXPECT_TRUE(TextInputDialog(5, u"T", text, nullptr, false));
    EXPECT_EQ(text, u"xyz");
}

TEST_F(TextInputDialogTest, EnterStartsALineOnlyWhenAsked)
{
    for (const bool wantsReturn : {true, false}) {
        std::u16string text = u"a";
        platform::ScriptDialog(kTextInputTemplate,
                               {[](DialogDriver& d) {
                                    // An empty selection at 1 puts the caret after the "a", so
                                    // that Enter adds to the text and does not replace it.
                                    platform::SetEditSelection(d.Item(text_input_id::Text), 1, 1);
                                    d.Press(platform::key::Return);
                                },
                                [](DialogDriver& d) { d.Click(platform::kIdOk); }});
        // Both passes answer true, by different ways. With wantsReturn, Enter adds a line break
        // and the second step clicks OK; without it, Enter itself confirms and the text stays one
        // unit long.
        EXPECT_TRUE(TextInputDialog(100, u"T", text, nullptr, wantsReturn));
        EXPECT_EQ(text.size() > 1, wantsReturn) << wantsReturn;
        // When Enter confirms, the step with the OK click is left over. It has to be dropped, or
        // it would be waiting for the next dialog opened from this template.
        platform::ResetDialogScripts();
    }
}

TEST_F(TextInputDialogTest, OpensWhereTheUserLeftIt)
{
    std::u16string text;
    platform::ScriptDialog(kTextInputTemplate,
                           {[](DialogDriver& d) {
                                const platform::Rect at = platform::GetWindowRect(d.Dialog());
                                // Only the position changes, the size being taken from the window
                                // itself. The dialog is then cancelled, so the position must be
                                // kept without an OK.
                                platform::MoveWindow(d.Dialog(), 30, 40, at.Width(), at.Height());
                            },
                            [](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    TextInputDialog(10, u"T", text, nullptr, false);
    platform::ScriptDialog(kTextInputTemplate, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetWindowRect(d.Dialog()).left, 30);
                               EXPECT_EQ(platform::GetWindowRect(d.Dialog()).top, 40);
                               d.Click(platform::kIdCancel);
                           }});
    TextInputDialog(10, u"T", text, nullptr, false);
}

} // namespace
