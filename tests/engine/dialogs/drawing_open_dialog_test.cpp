// The drawing open dialog: the filters it offers and in which order, the folder it starts in, the
// preview of the selected file, and what it remembers for the next time.
#include "dialogs/dialog_strings.h"
#include "dialogs/drawing_open_dialog.h"
#include "dialogs/drawing_preview.h"

#include "drawing_file_writer.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/engine_settings.h"
#include "foundation/file_filters.h"
#include "foundation/plugin_list.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/paint.h"
#include "scratch_folder.h"

#include <cstdlib>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace drawing_open_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = platform::file_dialog_id;

namespace {

// Checks the drawing open dialog, its preview painter and the fitting of the picture. The fixture
// puts a test plugin in one scratch folder and sample files in another, then points the settings
// at the second, so the dialog opens there. The dialog test scripts its steps before calling
// ChooseDrawingOpenFile and reads the preview back from the control's painted surface. The other
// two tests call FitPreview and DrawingPreview directly, without a dialog.
platform::Rect ScreenRect(DialogDriver& d, int item)
{
    return platform::GetWindowRect(d.Item(item));
}

// The preview picture's middle pixel as last painted.
platform::Color PreviewMiddle(DialogDriver& d)
{
    // A control without a surface yields kInvalidColor, so the comparison in the test fails
    // instead of reading through a null pointer.
    const auto surface = platform::GetWindowSurface(d.Item(drawing_open_id::Preview));
    return surface ? surface->PixelAt(surface->Width() / 2, surface->Height() / 2) : platform::kInvalidColor;
}

class DrawingOpenDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        // The environment variable must name the folder that holds the built test plugin.
        const std::filesystem::path built = std::getenv("VELDRA_TEST_PLUGINS");
        // Copied into a folder of its own, so the scan below meets this plugin and no others that
        // were built beside it.
        std::filesystem::copy_file(built / "testformat.kxplug", plugins.Path("testformat.kxplug"));
        // The scan has to come before the filters are built, because the plugin's file types
        // become entries of the filter list.
        ScanPlugins(plugins.WidePath(""));
        BuildFileFilters(false);
        WriteDrawing(scratch.WidePath("red.kxd"), platform::Rgb(255, 0, 0));
        WriteDrawing(scratch.WidePath("blank.kxd"), std::nullopt);
        scratch.Write("survey.tpl", "not read by the dialog");
        CurrentSettings().lastFolder = scratch.WidePath("");
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    ScratchFolder plugins;
    ScratchFolder scratch;
};

// Opens the dialog twice: the first run picks a file under the second filter, the second shows
// what was remembered and then cancels.
TEST_F(DrawingOpenDialogTest, PreviewsTheSelectionAndRemembersFolderAndFilter)
{
    platform::ScriptDialog(platform::kOpenFileTemplate,
                           {[&](DialogDriver& d) {
                                EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Select File");
                                // The dialog reports the resolved folder, so the scratch path is
                                // made canonical before the two are compared.
                                EXPECT_EQ(std::filesystem::path(platform::GetDialogItemText(d.Dialog(), id::Folder)),
                                          std::filesystem::canonical(scratch.Path("")));
                                platform::Window* filters = d.Item(id::Filter);
                                ASSERT_EQ(platform::ComboGetCount(filters), 3);
                                EXPECT_EQ(platform::ComboGetText(filters, 0), u"Kadrix drawing  (*.kxd)");
                                EXPECT_EQ(platform::ComboGetText(filters, 1), u"Test drawing (*.tpl)  (*.tpl)");
                                // The panel: 8 pixels right of the file list, as high as it and square.
                                const platform::Rect list = ScreenRect(d, id::Entries);
                                const platform::Rect panel = ScreenRect(d, drawing_open_id::PreviewFrame);
                                EXPECT_EQ(panel.left, list.right + 8);
                                EXPECT_EQ(panel.Height(), list.Height());
                                EXPECT_EQ(panel.Width(), panel.Height());
                                EXPECT_EQ(platform::GetWindowText(d.Item(drawing_open_id::PreviewFrame)), u"Preview");
                                EXPECT_GE(ScreenRect(d, drawing_open_id::Preview).top, panel.top);
                                EXPECT_LE(ScreenRect(d, drawing_open_id::Preview).right, panel.right);
                                // Selecting is the last act of the step, so the preview has been
                                // painted when the next step reads its pixel.
                                d.ChooseText(id::Entries, u"red.kxd");
                            },
                            [&](DialogDriver& d) {
                                EXPECT_EQ(PreviewMiddle(d), platform::Rgb(255, 0, 0));
                                d.ChooseText(id::Entries, u"blank.kxd");
                            },
                            [&](DialogDriver& d) {
                                EXPECT_EQ(PreviewMiddle(d), platform::kWindowFace)
                                    << "a file without a picture shows none";
                                // The .tpl file is listed only under the plugin's filter, so the
                                // filter changes before the file is chosen.
                                d.Choose(id::Filter, 1);
                                d.ChooseText(id::Entries, u"survey.tpl");
                                d.Press(platform::key::Return);
                            }});
    // A value that cannot be the result, so the check below proves that the name was written.
    std::u16string name = u"before";
    ASSERT_TRUE(ChooseDrawingOpenFile(nullptr, name));
    EXPECT_EQ(std::filesystem::path(name), std::filesystem::canonical(scratch.Path("survey.tpl")));
    // Appending an empty name adds a trailing separator, the form in which the folder is
    // remembered.
    EXPECT_EQ(std::filesystem::path(CurrentSettings().lastFolder), std::filesystem::canonical(scratch.Path("")) / "");

    // The filter used last comes first, the others follow in table order; cancelling changes nothing.
    platform::ScriptDialog(platform::kOpenFileTemplate, {[](DialogDriver& d) {
                               platform::Window* filters = d.Item(id::Filter);
                               ASSERT_EQ(platform::ComboGetCount(filters), 3);
                               // Entry 1 was used last and moves to the front: kxd, tpl, TPX
                               // becomes tpl, kxd, TPX.
                               EXPECT_EQ(platform::ComboGetText(filters, 0), u"Test drawing (*.tpl)  (*.tpl)");
                               EXPECT_EQ(platform::ComboGetText(filters, 1), u"Kadrix drawing  (*.kxd)");
                               EXPECT_EQ(platform::ComboGetText(filters, 2), u"Test drawing (*.tpl)  (*.TPX)");
                               d.Press(platform::key::Escape);
                           }});
    // A copy for comparison, since the next call gets the same variable and must leave it alone on
    // Escape.
    const std::u16string chosen = name;
    EXPECT_FALSE(ChooseDrawingOpenFile(nullptr, name));
    EXPECT_EQ(name, chosen);
}

TEST_F(DrawingOpenDialogTest, PictureIsFittedUniformlyAndCentred)
{
    struct Case {
        int width, height;
        platform::Rect box, expected;
    };
    // Both sides are scaled by the same factor and the spare room is halved. 4 x 2 in a 40 x 40
    // box becomes 40 x 20 and leaves 20 rows, 10 above and 10 below. The second box starts at 10,
    // so its 20 wide picture starts at 10 + 10 = 20.
    const Case cases[] = {
        {4, 2, {0, 0, 40, 40}, {0, 10, 40, 30}},  // wide: full width, centred down
        {2, 4, {10, 0, 50, 40}, {20, 0, 40, 40}}, // tall: full height, centred across
        {4, 3, {0, 0, 10, 10}, {0, 1, 10, 9}},    // 7.5 rows round up to 8
        {0, 3, {0, 0, 10, 10}, {}},               // nothing to fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(FitPreview(c.width, c.height, c.box), c.expected);
    }
}

// Covers three ways of having no picture: a drawing cut short, a file that is no drawing and a
// file that does not exist.
TEST_F(DrawingOpenDialogTest, DamagedPreviewLeavesThePanelEmpty)
{
    std::string bytes = scratch.Read("red.kxd");
    // Forty bytes keep the start of a real drawing but not its picture.
    bytes.resize(40);
    scratch.Write("cut.kxd", bytes);
    const auto surface = platform::Bitmap::CreateDib(20, 20, 32);
    platform::Canvas canvas(platform::CanvasKind::Memory, surface);
    // One object paints all the files, so a failed one must not stop the good picture that
    // follows.
    DrawingPreview preview;
    for (const char* name : {"cut.kxd", "survey.tpl", "missing.kxd"}) {
        SCOPED_TRACE(name);
        // Painted blue first, so the window face colour found afterwards can only come from Paint.
        canvas.FillRect({0, 0, 21, 21}, platform::Brush::SolidColor(platform::Rgb(0, 0, 255)));
        preview.Paint(canvas, {0, 0, 20, 20}, scratch.WidePath(name));
        EXPECT_EQ(surface->PixelAt(10, 10), platform::kWindowFace);
    }
    preview.Paint(canvas, {0, 0, 20, 20}, scratch.WidePath("red.kxd"));
    EXPECT_EQ(surface->PixelAt(10, 10), platform::Rgb(255, 0, 0));
    // The 4 x 2 picture becomes 20 x 10 in this box and covers rows 5 to 14, so row 2 is
    // background and row 10 is picture.
    EXPECT_EQ(surface->PixelAt(10, 2), platform::kWindowFace) << "above the centred picture";
}

} // namespace

}  // namespace drawing_open_dialog_test
