// Saving from the drawing window: save as through the save dialog, save under the drawing's own name
// with a backup, a cancelled dialog and a failed write.
#include "database/recent_files.h"
#include "engine/api/builtin_strings.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/file_filters.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "scratch_folder.h"
#include "window_fixture.h"

#include <filesystem>

namespace kx::test {
namespace {

namespace id = platform::file_dialog_id;
using platform::DialogDriver;

// Drives the window's save commands against a temporary folder, with the save dialog scripted and
// the message boxes answered in advance. The fixture gives the drawing one line and the modified
// mark, so the outcome of a save shows in the files on disk, in the drawing's name and mark, and
// in the recent file list. Scripts and answers have to be queued before the call that opens the
// dialog or box, because that call returns only when the dialog is done. A count of zero pending
// scripts afterwards shows that the dialog did open.
class WindowSaveTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        RegisterBuiltinStrings(); // the engine's own formats are described by tags
        BuildFileFilters(false);
        AddLinePts(*window->GetBlock(), {0, 0}, {10, 5});
        drawing.SetModified(true);
    }
    void TearDown() override
    {
        // The scripts are not held by the fixture, so one left unused by a failed test would
        // otherwise answer a dialog of the next test.
        platform::ResetDialogScripts();
        DrawingWindowTest::TearDown();
    }
    size_t FilesInScratch() const
    {
        return size_t(std::distance(std::filesystem::directory_iterator(scratch.Path("")), {}));
    }

    ScratchFolder scratch;
    platform::ScriptedMessageBoxes boxes;
    // Declared after boxes because it refers to them: members are destroyed in reverse order, so
    // the service is released while the boxes still exist.
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(WindowSaveTest, SaveAsWritesTheNameTypedWithTheChosenFormatsExtension)
{
    const std::u16string typed = scratch.WidePath("plan");
    platform::ScriptDialog(platform::kSaveFileTemplate,
                           {[&](DialogDriver& d) {
                                // A new drawing proposes no name; binary first.
                                EXPECT_EQ(platform::ComboGetCurSel(d.Item(id::Filter)), 0);
                                d.Type(id::FileName, typed);
                                // The typed name has no extension, so the .kxt expected below can
                                // only come from this choice.
                                d.Choose(id::Filter, 1);
                            },
                            [](DialogDriver& d) { d.Press(platform::key::Return); }});
    EXPECT_TRUE(window->ExecCommand(kxCmdSaveAs, 0));
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    const std::u16string saved = typed + u".kxt";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(saved)));
    EXPECT_EQ(drawing.FileName(), saved);
    EXPECT_FALSE(drawing.IsModified());
    ASSERT_GE(RecentFileCount(), 1u);
    EXPECT_EQ(RecentFileAt(0), saved);

    // Saving again under its own name asks nothing and keeps the previous file as a backup.
    const std::string before = scratch.Read("plan.kxt");
    // Without a change between the two saves, the new file and the backup could not be told apart.
    AddLinePts(*window->GetBlock(), {5, 5}, {20, 5});
    EXPECT_TRUE(window->ExecCommand(kxCmdSave, 0));
    EXPECT_EQ(scratch.Read("plan.bak"), before);
    EXPECT_NE(scratch.Read("plan.kxt"), before);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(WindowSaveTest, CancelledDialogWritesNothingAndKeepsTheModifiedMark)
{
    for (int command : {4, 5}) {
        platform::ScriptDialog(platform::kSaveFileTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
        // Cancelling is not a failure: the command still returns true, while the failed write in
        // the next test returns false. The drawing stays nameless, so the second round starts from
        // the same state.
        EXPECT_TRUE(window->ExecCommand(command, 0));
        EXPECT_EQ(platform::PendingDialogScripts(), 0) << "a drawing without a name asks for one on " << command;
        EXPECT_EQ(FilesInScratch(), 0u);
        EXPECT_TRUE(drawing.IsModified());
        EXPECT_TRUE(drawing.FileName().empty());
    }
    EXPECT_EQ(RecentFileCount(), 0u);
}

TEST_F(WindowSaveTest, FailedWriteNamesTheFileItCouldNotWrite)
{
    // Nothing creates the folder "missing", which is what makes the write fail.
    const std::u16string target = scratch.WidePath("missing/plan.kxd");
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_FALSE(window->SaveDrawing(target));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              u"Can't save file\n" + target + u"\n\nEnregistrement impossible : dossier introuvable")
        << "with the system's reason";
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_TRUE(drawing.FileName().empty());
}

} // namespace
} // namespace kx::test
