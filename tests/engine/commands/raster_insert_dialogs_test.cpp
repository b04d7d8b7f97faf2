// The one-step commands ECW and TIN with their file dialogs scripted: the picture or model added to
// the shown block and zoomed to, and a file that cannot be opened named in a message with no entity
// left behind.
#include "builtin_command_fixture.h"
#include "commands/one_step_command.h"
#include "dialogs/dialog_strings.h"
#include "engine/foundation/ecw_test_decoder.h"
#include "entities/ecw_image.h"
#include "foundation/ecw_reader.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/file_dialog.h"
#include "scratch_folder.h"
#include "terrain/tin_entity.h"
#include "terrain/tin_model.h"

#include <filesystem>
#include <fstream>

namespace raster_insert_dialogs_test {

using namespace kx;
using namespace kx::test;

// Runs the two insert commands against files written to a scratch folder, with the open dialog and
// the message boxes scripted. A dialog script and a box answer have to be queued before
// ExecCommand, because the command runs the dialog and any message before it returns. The tests
// then look at the live entities, the visible window and the text of the boxes shown.
class RasterInsertDialogsTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        RegisterDialogStrings();
        platform::InstallService(&boxes);
    }
    void TearDown() override
    {
        // The pictures close their views while the reader is still bound.
        Model()->Clear(nullptr);
        // The boxes are a member of the fixture, so the service is unbound before they are
        // destroyed. The cast names the service to clear, which a bare nullptr would not.
        platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
        BuiltInCommandTest::TearDown();
    }
    static void ScriptFileChoice(const std::u16string& path)
    {
        // The path is captured by value because the steps run later, when the command opens the
        // dialog and the caller's string may be gone.
        platform::ScriptDialog(platform::kOpenFileTemplate,
                               {[path](platform::DialogDriver& d) { d.Type(platform::file_dialog_id::FileName, path); },
                                [](platform::DialogDriver& d) { d.Press(platform::key::Return); }});
    }
    // The visible window holds the rectangle and is not much larger.
    void ExpectZoomedTo(double x1, double y1, double x2, double y2)
    {
        CGeRect shown;
        shown.Set(x1, y1, x2, y2);
        const CGeRect& visible = View()->State().visibleWindow;
        // For x from 1000 to 1200 the window has to start at 1000 or before, end at 1200 or after
        // and be less than 400 wide.
        EXPECT_LE(visible.x1, shown.x1);
        EXPECT_GE(visible.x2, shown.x2);
        EXPECT_LT(visible.Width(), shown.Width() * 2);
    }

    platform::ScriptedMessageBoxes boxes;
    ScratchFolder scratch;
};

TEST_F(RasterInsertDialogsTest, AnEcwPictureIsAddedAndShownWhole)
{
    ASSERT_TRUE(BindEcwReaderFrom(EcwDecoderFolder()));
    // 100 x 50 cells of 2 units from the upper-left corner (1000, 2000).
    ScriptFileChoice(WriteEcwPicture(scratch, "ortho.ecw", {}));
    window->ExecCommand(kCmdEcw, 0);
    const auto images = LiveOfType<KxDbECW>(kEntEcw);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Width(), 200);
    EXPECT_EQ(AddEntityEvents(), 1);
    // 100 cells of 2 units reach right to 1200, and 50 cells reach down from 2000 to 1900.
    ExpectZoomedTo(1000, 1900, 1200, 2000);

    boxes.Answer(platform::MessageAnswer::Ok);
    scratch.Write("bad.ecw", "not a picture");
    ScriptFileChoice(scratch.WidePath("bad.ecw"));
    window->ExecCommand(kCmdEcw, 0);
    EXPECT_EQ(LiveOfType<KxDbECW>(kEntEcw).size(), 1u);
    // A count of one also shows that the good picture before it raised no message.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't open ECW file\n" + scratch.WidePath("bad.ecw"));
}

TEST_F(RasterInsertDialogsTest, ATinModelIsAddedAndShownAndABadFileLeavesNoEntity)
{
    // The model is built in memory and saved first, so the command reads a real file whose three
    // points give the extents (500, 500) to (600, 580) checked below.
    CVyTIN model;
    CTinPoint* a = model.AddPoint(u"A", 500, 500, 10);
    CTinPoint* b = model.AddPoint(u"B", 600, 500, 12);
    CTinPoint* c = model.AddPoint(u"C", 550, 580, 15);
    ASSERT_NE(model.AddTrian(a, b, c), nullptr);
    model.UpdateExtents();
    ASSERT_TRUE(model.SaveTinFile(scratch.WidePath("ground.tin")));
    ScriptFileChoice(scratch.WidePath("ground.tin"));
    window->ExecCommand(kCmdTin, 0);
    auto models = LiveOfType<KxDbTIN>(kEntTin);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->model.PointCount(), 3);
    EXPECT_EQ(models[0]->FileName(), scratch.WidePath("ground.tin"));
    ExpectZoomedTo(500, 500, 600, 580);

    boxes.Answer(platform::MessageAnswer::Ok);
    scratch.Write("broken.tin", "garbage");
    ScriptFileChoice(scratch.WidePath("broken.tin"));
    // Taken after the good model was added, so an entity left by the failed load would show as one
    // more.
    const int before = Model()->CountEnts();
    window->ExecCommand(kCmdTin, 0);
    EXPECT_EQ(Model()->CountEnts(), before);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't open TIN file\n" + scratch.WidePath("broken.tin"));
}

// The model of a saved drawing is looked for beside the drawing.
TEST_F(RasterInsertDialogsTest, TheTinDialogStartsInTheDrawingsFolder)
{
    std::filesystem::create_directories(scratch.Path("plans"));
    // The drawing itself is not written to disk; its name is enough to give the dialog a folder.
    drawing.SetFileName(scratch.WidePath("plans") + u"/site.kxd");
    std::u16string shown;
    platform::ScriptDialog(platform::kOpenFileTemplate, {[&](platform::DialogDriver& d) {
                               shown = platform::GetDialogItemText(d.Dialog(), platform::file_dialog_id::Folder);
                               d.Click(platform::kIdCancel);
                           }});
    window->ExecCommand(kCmdTin, 0);
    // Shows that the dialog did open and used up its script; otherwise the text compared next
    // would just be the initial empty string.
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    // The expected folder is resolved first, so a symbolic link in the scratch path does not make
    // the texts differ.
    EXPECT_EQ(shown, std::filesystem::weakly_canonical(scratch.Path("plans")).u16string());
}

} // namespace raster_insert_dialogs_test
