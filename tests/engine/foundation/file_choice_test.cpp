/*
 * Checks the save, open and folder dialogs by what they do to the caller's path, folder and filter
 * index. Each test queues its script before the call that opens the dialog; the steps of the
 * script then act as the user, usually one to fill the fields and one to press Return. On success
 * the arguments receive the choice, and on Escape they must keep their values. The files and
 * folders chosen lie in a scratch folder made for each test.
 */
#include "foundation/file_choice.h"

#include "scratch_folder.h"
#include "window_system_fixture.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message.h"

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace file_choice_test {

using namespace kx;
using platform::DialogDriver;
namespace id = platform::file_dialog_id;

namespace {

class FileChoiceTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        scratch.Write("plan.kxd", "x");
        std::filesystem::create_directory(scratch.Path("sub"));
        scratch.Write("sub/notes.txt", "x");
    }
    // Queues one Escape for the save dialog and one for the open dialog, enough for a single call
    // of each.
    static void Cancel()
    {
        for (const char16_t* name : {platform::kSaveFileTemplate, platform::kOpenFileTemplate})
            platform::ScriptDialog(name, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    }

    ScratchFolder scratch;
    // Pairs of description and pattern. The index the functions take and give counts these pairs
    // from 1, while the combo box counts from 0.
    const std::u16string filter = u"Dessins|*.kxd|Textes|*.txt";
};

TEST_F(FileChoiceTest, SaveGivesThePathItsFolderAndTheFilterChosen)
{
    std::u16string folder = scratch.WidePath("");
    std::u16string name = u"neuf";
    // No filter has this number: the save dialog ignores the index passed in and only gives one
    // back.
    int index = 7;
    platform::ScriptDialog(platform::kSaveFileTemplate,
                           {[](DialogDriver& d) {
                                // Every call starts at the first filter.
                                EXPECT_EQ(platform::ComboGetCurSel(d.Item(id::Filter)), 0);
                                EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::FileName), u"neuf");
                                d.Type(id::FileName, u"sub/neuf");
                                // The second entry of the combo box, which comes back as index 2.
                                d.Choose(id::Filter, 1);
                            },
                            [](DialogDriver& d) { d.Press(platform::key::Return); }});
    ASSERT_TRUE(ChooseSaveFile(filter, folder, nullptr, u"txt", name, index));
    // The typed name was relative and had no extension; the result is the full path with ".txt"
    // added, and the folder moves to "sub" with a slash at its end.
    EXPECT_EQ(name, scratch.WidePath("sub/neuf.txt"));
    EXPECT_EQ(folder, scratch.WidePath("sub") + u"/");
    EXPECT_EQ(index, 2);
}

TEST_F(FileChoiceTest, OpenStartsAtTheGivenFilterAndMovesTheFolderToTheFileChosen)
{
    std::u16string folder = scratch.WidePath("sub");
    std::u16string name;
    int index = 2;
    const std::u16string plan = scratch.WidePath("plan.kxd");
    platform::ScriptDialog(platform::kOpenFileTemplate,
                           {[&](DialogDriver& d) {
                                // Unlike saving, opening honours the index passed in: 2 selects
                                // combo entry 1.
                                EXPECT_EQ(platform::ComboGetCurSel(d.Item(id::Filter)), 1);
                                d.Choose(id::Filter, 0);
                                // A full path typed here leads out of the starting folder, so the
                                // folder given back is the one above "sub".
                                d.Type(id::FileName, plan);
                            },
                            [](DialogDriver& d) { d.Press(platform::key::Return); }});
    ASSERT_TRUE(ChooseOpenFile(folder, nullptr, filter, u"kxd", name, index));
    EXPECT_EQ(name, plan);
    EXPECT_EQ(folder, scratch.WidePath(""));
    EXPECT_EQ(index, 1);
}

TEST_F(FileChoiceTest, CancelLeavesEveryArgumentAsItWas)
{
    std::u16string folder = scratch.WidePath("");
    std::u16string name = u"plan.kxd";
    int index = 2;
    Cancel();
    EXPECT_FALSE(ChooseSaveFile(filter, folder, nullptr, u"kxd", name, index));
    EXPECT_FALSE(ChooseOpenFile(folder, nullptr, filter, u"kxd", name, index));
    EXPECT_EQ(folder, scratch.WidePath(""));
    EXPECT_EQ(name, u"plan.kxd");
    EXPECT_EQ(index, 2);

    std::u16string path = scratch.WidePath("sub");
    // The folder browser has a template of its own, which Cancel does not cover.
    platform::ScriptDialog(platform::kBrowseFolderTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    EXPECT_FALSE(BrowseFolderDialog(path, nullptr, u"Dossier"));
    EXPECT_EQ(path, scratch.WidePath("sub"));
}

TEST_F(FileChoiceTest, FolderBrowserStartsInThePathAndReturnsTheFolderChosen)
{
    std::u16string path = scratch.WidePath("");
    platform::ScriptDialog(platform::kBrowseFolderTemplate,
                           {[](DialogDriver& d) { d.Type(id::FileName, u"sub"); },
                            [](DialogDriver& d) { d.Press(platform::key::Return); }});
    ASSERT_TRUE(BrowseFolderDialog(path, nullptr, u"Dossier"));
    // The expected path is resolved first, so that a link in the temporary folder's path does not
    // make the same folder look different. Comparing as paths leaves the string type out of it.
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::weakly_canonical(scratch.Path("sub")));
}

} // namespace

}  // namespace file_choice_test
