// The engine dialogs a host opens directly, through the loaded library: the drawing file dialogs by
// kind and the one-line value dialog, answered by scripts as a user would answer them; numbers that no
// command answers.
#include "command_history.h"
#include "host_frame.h"
#include "loaded_engine.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using platform::DialogDriver;

// The dialogs' template names and control ids, as the engine registers them.
constexpr char16_t kRecentFiles[] = u"27902";
// In the recent files dialog, the first button hands the choice over to the open dialog and the
// second answers the text "<New>" instead of a file.
constexpr int kRecentBrowse = 105, kRecentNew = 106;
constexpr char16_t kTemplates[] = u"2012";
// This button closes the template dialog with the text "<NoTemplate>", which differs from the
// empty text of a cancel.
constexpr int kNoTemplate = 103;
constexpr char16_t kValueDialog[] = u"1971";
constexpr int kValuePrompt = 101, kValueEdit = 102;

// The numbers are the kind argument of kxDgGetFileName, so they must stay equal to what the engine
// expects. A kind outside them, such as 7, answers an empty text.
enum Kind { kOpen = 0, kRecent = 1, kTemplate = 2 };

// Fixture with one host window and one drawing saved as plan.kxd. A dialog call returns its answer
// directly, so a test has to queue the script before it makes the call that opens the dialog; a
// script queued afterwards would come too late.
class HostDialogsSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.MakeFolder("Config");
        // The path is kept so that a test can save a drawing into the folder the template dialog
        // lists.
        templates = engine.MakeFolder("Templates");
        engine.Load();
        ASSERT_EQ(engine.kxInitialize(), 1);
        // The scripted boxes replace the installed message boxes. The former ones are kept,
        // because TearDown has to put them back before the member boxes is destroyed.
        previousBoxes = platform::InstallService(&boxes);
        host = api_test::CreateHostFrame(320, 200);
        drawing = engine.kxCreateDrawing();
        plan = (engine.Folder() / "plan.kxd").u16string();
        // Named before it is saved: a drawing saved under its own name stays off the recent files.
        ASSERT_EQ(engine.kxDrwNew(drawing, plan.c_str(), nullptr), 1);
        ASSERT_EQ(engine.kxDrwSave(drawing, plan.c_str(), 0, nullptr), 1);
    }
    void TearDown() override
    {
        // The count is read before the reset, which discards scripts left over. A script still
        // pending means that an expected dialog did not appear, and without the reset it could
        // answer a dialog of the next test.
        EXPECT_EQ(platform::PendingDialogScripts(), 0) << "a scripted dialog never opened";
        platform::ResetDialogScripts();
        platform::InstallService(previousBoxes);
        // The drawing and the window go while the engine is still initialized; kxUninitialize
        // comes last because deleting the drawing is itself an engine call.
        engine.kxDeleteDrawing(drawing);
        platform::DestroyWindow(host);
        engine.kxUninitialize(0);
    }
    std::u16string FileName(int kind)
    {
        // The answer is copied into a string at once. A null pointer becomes the visible text
        // "<null>", so a comparison with the empty text of a cancel fails instead of hiding the
        // difference.
        const KxChar* name = engine.kxDgGetFileName(host, kind);
        return name ? std::u16string(name) : u"<null>";
    }
    // The open dialog confirms the drawing saved in SetUp.
    void ScriptOpenPlan()
    {
        // The script runs later, when the dialog opens, and reads plan through this at that
        // moment. Typing the full path and pressing Return is what a user would do without
        // browsing.
        platform::ScriptDialog(platform::kOpenFileTemplate, {[this](DialogDriver& d) {
                                   d.Type(platform::file_dialog_id::FileName, plan);
                                   d.Press(platform::key::Return);
                               }});
    }
    void ScriptPress(std::u16string_view dialog, int button)
    {
        // The button is captured by value because the script outlives this call.
        platform::ScriptDialog(dialog, {[button](DialogDriver& d) { d.Click(button); }});
    }

    api_test::LoadedEngine engine;
    std::filesystem::path templates;
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    platform::Window* host = nullptr;
    KxHandle drawing = nullptr;
    std::u16string plan;
};

TEST_F(HostDialogsSuite, OpenAndRecentFileDialogsAnswerTheChosenName)
{
    // The steps of this test build on each other: the recent files list starts empty, gains
    // plan.kxd by a load and later copie.kxd by a save, and each OK answers the entry at its head.
    // Moving a step changes what the later ones see.
    ScriptOpenPlan();
    EXPECT_EQ(FileName(kOpen), plan);
    EXPECT_EQ(platform::GetFocus(), host) << "the window gets the focus back";
    // Escape leaves the dialog without a name, and the answer is then an empty text rather than a
    // null pointer.
    platform::ScriptDialog(platform::kOpenFileTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    EXPECT_EQ(FileName(kOpen), u"");

    // Nothing recent yet: a message instead of the dialog.
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(FileName(kRecent), u"");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Recent Files List is empty");

    // Loading is what puts the plan on the list. The save in SetUp did not, as the message about
    // the empty list has just shown.
    ASSERT_EQ(engine.kxDrwLoad(drawing, plan.c_str(), nullptr, nullptr), 1);
    // OK is pressed without selecting anything, so the answer is the entry the dialog proposes by
    // itself.
    ScriptPress(kRecentFiles, platform::kIdOk);
    EXPECT_EQ(FileName(kRecent), plan);
    // One call opens two dialogs here: the browse button of the recent files leads to the open
    // dialog, whose name becomes the answer. Both scripts must be queued before the call.
    ScriptPress(kRecentFiles, kRecentBrowse);
    ScriptOpenPlan();
    EXPECT_EQ(FileName(kRecent), plan) << "another file through the open dialog";
    ScriptPress(kRecentFiles, kRecentNew);
    EXPECT_EQ(FileName(kRecent), u"<New>");
    ScriptPress(kRecentFiles, platform::kIdCancel);
    EXPECT_EQ(FileName(kRecent), u"");

    // A drawing saved under another name heads the recent files.
    const std::u16string copy = (engine.Folder() / "copie.kxd").u16string();
    ASSERT_EQ(engine.kxDrwSave(drawing, copy.c_str(), 0, nullptr), 1);
    // OK without a selection now answers the copy, not the plan, which shows that the new entry
    // stands first.
    ScriptPress(kRecentFiles, platform::kIdOk);
    EXPECT_EQ(FileName(kRecent), copy);

    // No script is queued, so this call must return without opening a dialog.
    EXPECT_EQ(FileName(7), u"") << "no dialog for an unknown kind";
}

TEST_F(HostDialogsSuite, TemplateDialogAnswersTheStoredNameOrNoTemplate)
{
    // The drawing is saved straight into the templates folder, which gives the dialog one entry to
    // propose.
    ASSERT_EQ(engine.kxDrwSave(drawing, (templates / "cadastre.kxd").u16string().c_str(), 0, nullptr), 1);
    ScriptPress(kTemplates, platform::kIdOk);
    // The answer is relative to the templates folder and keeps its leading backslash; a host joins
    // it to the folder itself.
    EXPECT_EQ(FileName(kTemplate), u"\\cadastre.kxd");
    ScriptPress(kTemplates, kNoTemplate);
    EXPECT_EQ(FileName(kTemplate), u"<NoTemplate>");
    ScriptPress(kTemplates, platform::kIdCancel);
    EXPECT_EQ(FileName(kTemplate), u"");
}

TEST_F(HostDialogsSuite, ValueDialogAnswersTheTypedTextWithinItsBuffer)
{
    // 300 units are more than the dialog takes, so the cut to 254 shows in the edit field.
    const std::u16string longText(300, u'7');
    platform::ScriptDialog(kValueDialog, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Rayon");
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), kValuePrompt), u"Valeur :");
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), kValueEdit), std::u16string(254, u'7'))
                                   << "the initial text is cut to 254 characters";
                               // Typing replaces the whole field: the answer below is "12.5"
                               // alone, with none of the 254 sevens before it.
                               d.Type(kValueEdit, u"12.5");
                               d.Click(platform::kIdOk);
                           }});
    const KxChar* value = engine.kxDgGetValue(host, 10, 10, u"Rayon", u"Valeur :", longText.c_str());
    // The pointer is asserted first, since building a string from a null pointer is undefined
    // behaviour.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::u16string(value), u"12.5");
    ScriptPress(kValueDialog, platform::kIdCancel);
    // The initial text "3" must not come back on a cancel, or a host could not tell it from a
    // confirmed value.
    value = engine.kxDgGetValue(host, -1, -1, u"Rayon", u"Valeur :", u"3");
    ASSERT_NE(value, nullptr) << "cancelled: an empty text, not a null pointer";
    EXPECT_EQ(std::u16string(value), u"");

    // The caller's buffer of 6 units takes at most 5 and the terminator, never more.
    KxChar buffer[8] = {u'a', u'b', 0, 0, 0, 0, u'#', u'#'};
    // The buffer serves both ways: its content "ab" is the initial text, and the confirmed text
    // overwrites it.
    platform::ScriptDialog(kValueDialog, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), kValueEdit), u"ab");
                               d.Type(kValueEdit, u"123456789");
                               d.Click(platform::kIdOk);
                           }});
    // With a size of 6, the nine typed digits are cut to "12345" and the sixth unit holds the
    // terminator. The return value 1 reports the confirmation, not the cut.
    EXPECT_EQ(engine.kxDgGetValue2(host, 0, 0, u"Rayon", u"Valeur :", buffer, 6), 1);
    EXPECT_EQ(std::u16string(buffer), u"12345");
    // Units 6 and 7 lie past the stated size and still hold their marks. The length is given
    // because no terminator follows them.
    EXPECT_EQ(std::u16string(buffer + 6, 2), u"##");
    ScriptPress(kValueDialog, platform::kIdCancel);
    EXPECT_EQ(engine.kxDgGetValue2(host, 0, 0, u"Rayon", u"Valeur :", buffer, 6), 0);
    EXPECT_EQ(std::u16string(buffer), u"12345") << "a cancel leaves the buffer alone";
    // Without a buffer or without room in it the call returns 0. No script waits here, so no
    // dialog may open either.
    EXPECT_EQ(engine.kxDgGetValue2(host, 0, 0, u"Rayon", u"Valeur :", nullptr, 6), 0);
    EXPECT_EQ(engine.kxDgGetValue2(host, 0, 0, u"Rayon", u"Valeur :", buffer, 0), 0);
}

TEST_F(HostDialogsSuite, ValueDialogCutsTextsBetweenCharacters)
{
    // U+1F600 takes two units; every cut below would fall between them.
    const std::u16string face = u"\U0001F600";
    // GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    const std::u16string initial = std::u16string(253, u'7') + face;
#pragma GCC diagnostic pop
    // The initial text has 253 + 2 = 255 units. A plain cut at 254 would keep the first half of
    // the pair; the whole character is dropped instead and 253 units remain.
    platform::ScriptDialog(kValueDialog, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), kValueEdit),
                                         std::u16string(253, u'7'));
                               d.Click(platform::kIdOk);
                           }});
    const KxChar* value = engine.kxDgGetValue(host, 0, 0, u"", u"", initial.c_str());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::u16string(value), std::u16string(253, u'7'));

    KxChar buffer[6] = {0};
    platform::ScriptDialog(kValueDialog, {[face](DialogDriver& d) {
                               // The text is set directly rather than typed, so the pair arrives
                               // in the field in one piece. It has 4 + 2 = 6 units, while a buffer
                               // of 6 takes 5 besides the terminator; the fifth would be half a
                               // character, so four are kept.
                               platform::SetDialogItemText(d.Dialog(), kValueEdit, u"1234" + face);
                               d.Click(platform::kIdOk);
                           }});
    EXPECT_EQ(engine.kxDgGetValue2(host, 0, 0, u"", u"", buffer, 6), 1);
    EXPECT_EQ(std::u16string(buffer), u"1234");
}

TEST_F(HostDialogsSuite, DrawingFamilyAsksForFilesThroughTheDialogs)
{
    // TearDown knows nothing of this second drawing, so the test deletes it at its end.
    const KxHandle other = engine.kxCreateDrawing();
    ScriptOpenPlan();
    // The text "<Dialog>" stands for a name still to be asked; the window passed along is the
    // dialog's owner.
    EXPECT_EQ(engine.kxDrwLoad(other, u"<Dialog>", host, nullptr), 1);
    EXPECT_EQ(std::u16string(engine.kxPropGetStr(other, kxPropDrawingFileName)), plan);
    platform::ScriptDialog(platform::kOpenFileTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    // A null name asks through the same dialog. Escape makes the load return 0 and sets error code
    // 1, so the host can tell a cancel by the code.
    EXPECT_EQ(engine.kxDrwLoad(other, nullptr, host, nullptr), 0);
    EXPECT_EQ(engine.kxGetErrorCode(), 1) << "cancelled by the user";

    ScriptPress(kRecentFiles, platform::kIdOk);
    // The earlier loads have put the plan on the recent files, so OK alone finds it.
    EXPECT_EQ(engine.kxDrwLoad(other, u"<Recent>", host, nullptr), 1);
    ScriptPress(kRecentFiles, kRecentNew);
    // The result is left unchecked; the empty file name read next is what proves the drawing was
    // replaced by a new one.
    engine.kxDrwLoad(other, u"<Recent>", host, nullptr);
    EXPECT_EQ(std::u16string(engine.kxPropGetStr(other, kxPropDrawingFileName)), u"") << "a new drawing";

    ScriptOpenPlan();
    EXPECT_EQ(engine.kxDrwInsert(other, u"<Dialog>", 0, host), 1);
    platform::ScriptDialog(platform::kOpenFileTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    // For an insertion the empty name asks too, as the null name does for a load.
    EXPECT_EQ(engine.kxDrwInsert(other, u"", 0, host), 0);
    EXPECT_EQ(engine.kxGetErrorCode(), 1);

    // A drawing without a name of its own is asked for one.
    const std::u16string copy = (engine.Folder() / "copie").u16string();
    // Capturing by reference works because the dialog opens within this test, while copy is still
    // alive. The name is typed without an extension, and the file checked below carries the added
    // ".kxd".
    platform::ScriptDialog(platform::kSaveFileTemplate, {[&](DialogDriver& d) {
                               d.Type(platform::file_dialog_id::FileName, copy);
                               d.Press(platform::key::Return);
                           }});
    // "<Origin>" means the drawing's own name. The drawing has had none since "<New>" was chosen,
    // so the save dialog opens.
    EXPECT_EQ(engine.kxDrwSave(other, u"<Origin>", 0, host), 1);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(copy + u".kxd")));
    platform::ScriptDialog(platform::kSaveFileTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    EXPECT_EQ(engine.kxDrwSave(other, u"<Dialog>", 0, host), 0);
    EXPECT_EQ(engine.kxGetErrorCode(), 1);
    engine.kxDeleteDrawing(other);
}

// The workspace's selection menu items through a drawing window: a number that no command answers
// (the selection options among them) says so on the command line and opens nothing, where a command
// that runs says nothing of the kind.
TEST_F(HostDialogsSuite, NumbersWithoutACommandSaySo)
{
    // The number of the table the views are read from; the window needs a view selected from the
    // drawing before commands run in it.
    constexpr int kViews = 7;
    const KxHandle window = engine.kxCreateWindow(host, 0, 0, 0, 320, 160);
    ASSERT_TRUE(window);
    ASSERT_EQ(engine.kxWndSelectView(window, engine.kxDrwGetFirstObject(drawing, kViews)), 1);
    ASSERT_EQ(engine.kxWndSetCmdwin(window, engine.kxCreateCmdwin(host, 0, 160, 320, 40)), 1);
    // Counts the message in the whole history anew at each call, so callers compare two counts
    // instead of clearing the history.
    const auto said = [this] {
        const std::u16string history = api_test::CommandHistory(host);
        size_t count = 0;
        for (size_t at = history.find(u"This command is not available."); at != std::u16string::npos;
             at = history.find(u"This command is not available.", at + 1))
            ++count;
        return count;
    };
    // A command that does run gives the base line: it returns 1 and leaves the count at zero.
    EXPECT_EQ(engine.kxWndExeCommand(window, kxCmdClearSelection, 0), 1);
    EXPECT_EQ(said(), 0u);
    constexpr int kSelectionOptions = 122, kQuickSelection = 123, kCleanUp = 315;
    for (const int number : {kSelectionOptions, kQuickSelection, kCleanUp, 0}) {
        // Taking the count anew for each number ties one message to one call; a total at the end
        // could hide a number that is silent and another that speaks twice.
        const size_t before = said();
        EXPECT_EQ(engine.kxWndExeCommand(window, number, 0), 0) << number;
        EXPECT_EQ(said(), before + 1) << number;
    }
    // The drawing window was created inside the host window, so it goes before TearDown destroys
    // the host.
    engine.kxDeleteWindow(window);
}

} // namespace
