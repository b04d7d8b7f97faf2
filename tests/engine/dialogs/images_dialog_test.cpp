// The "Image Manager", driven headless: the grid's cells for each kind of image, renaming and
// sorting rules of its rows, adding a picture file (a damaged one refused with a message), deleting
// an image with its references, the grid's pop-up menu, the layout kept on resizing, scanning an image through SANE's own test scanner, and the answers it
// closes with.
#include "dialogs/images_dialog.h"

#include "commands/command_strings.h"
#include "database/block.h"
#include "database/image.h"
#include "database/image_table.h"
#include "dialogs/dialog_place.h"
#include "dialogs/scanned_images.h"
#include "drawing_dialog_fixture.h"
#include "engine/api/Kadrix.h"
#include "entities/entity_creation.h"
#include "entities/image_ref.h"
#include "foundation/engine_settings.h"
#include "foundation/image_library.h"
#include "foundation/vy_dib.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "sane_test_scanners.h"
#include "scratch_folder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace images_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace iid = images_dialog_id;

// Runs the Image Manager modally against the drawing of the base fixture. The dialog does not
// return until it closes, so a test first queues what its steps will set off (file dialogs, source
// choices, menu picks, message box answers) and then calls Run with the steps for the manager
// itself. Some checks are made inside the steps, while the dialog is open, and the rest on its
// answer and on the drawing afterwards.
class ImagesDialogTest : public DrawingDialogTest {
protected:
    void SetUp() override
    {
        DrawingDialogTest::SetUp();
        RegisterCommandStrings();
    }
    // Writes a 24-bit bitmap of the given size into the scratch folder and returns its full path.
    // The checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros need a function
    // returning void; after a failure the path is still returned and the test goes on.
    std::u16string BmpFile(const std::string& name, int width, int height)
    {
        CVyDib picture;
        EXPECT_TRUE(picture.Create(width, height, 24));
        EXPECT_TRUE(picture.SaveBmpFile(scratch.WidePath(name)));
        return scratch.WidePath(name);
    }
    // Queues the steps for the manager's template, opens it on the fixture's drawing and returns
    // the answer it closed with. Scripts belong to a template, which is why a test can queue a
    // file dialog's script before the manager's although the manager opens first.
    int Run(std::vector<platform::DialogScriptStep> steps)
    {
        platform::ScriptDialog(kImagesTemplate, std::move(steps));
        return ImagesDialog(nullptr, drawing);
    }
    // Answers the next open-file dialog with the path. Typed keys reach a dialog after the step
    // that typed them, so Return is pressed in a second step. The path is captured by value
    // because the script runs after this function has returned.
    static void ScriptFileChoice(const std::u16string& path)
    {
        platform::ScriptDialog(platform::kOpenFileTemplate,
                               {[path](DialogDriver& d) { d.Type(platform::file_dialog_id::FileName, path); },
                                [](DialogDriver& d) { d.Press(platform::key::Return); }});
    }
    // Builds a row for the image and asks it for one cell's text. The grid is a bare local object,
    // so no dialog has to be open.
    static std::u16string Cell(KxDbImage& image, int column)
    {
        CVyCtrlGrid grid;
        return CImgRow(image).GetCellText(grid, column);
    }

    // A right click in the middle of the grid's line, handled at once.
    void RightClickLine(DialogDriver& d, int line)
    {
        // Puts two seconds between this click and the one of an earlier call, well over a usual
        // double-click time.
        clock.Advance(std::chrono::seconds(2));
        platform::Window* list = GridList(d);
        const platform::Rect cell = platform::ListViewCellRect(list, line, 0);
        // The cell rectangle is in the list's client coordinates while the injected mouse events
        // take screen ones. A cell from 0 to 100 across and 20 to 40 down is clicked at (50, 30),
        // moved by the list's place on the screen.
        const platform::Point at =
            platform::ClientToScreen(list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        platform::InjectMouseMove(at);
        platform::InjectMouseButton(platform::MouseButton::Right, true, at);
        platform::InjectMouseButton(platform::MouseButton::Right, false, at);
        // The injected events wait in the queue. Emptying it here means that the click, the menu
        // it opens and the command chosen there have run when the method returns, so the calling
        // step can check the outcome on its next line.
        platform::Message m;
        while (platform::PeekMessage(m))
            platform::DispatchMessage(m);
    }
    // The list view is taken as the first child of the grid control. The child list must not be
    // empty, so call this from a step, when the dialog and its controls exist.
    static platform::Window* GridList(DialogDriver& d)
    {
        return platform::GetChildren(platform::GetDialogItem(d.Dialog(), iid::Grid)).front();
    }
    // The test scanner: one frame of a 10 mm black and white grid, 40 x 20 mm at 50 dpi, with the
    // further settings.
    static void ConfigureScanners(const std::string& backends, int testScanners = 1, const std::string& more = "")
    {
        // The settings are written one to a line, and the further ones are put after the fixed
        // ones. A caller's extra text has to bring its own line ends, as the status settings in
        // the tests below do.
        sane_test_scanners::ConfigureScanners(backends,
                                              "number_of_devices " + std::to_string(testScanners) +
                                                  "\nresolution 50\ntest-picture \"Grid\"\nbr_x 40\nbr_y 20\n" + more);
    }
    // "Select Source" answered with the entry: each test scanner is listed as it is set, then as its
    // document feeder.
    static void ScriptSourceChoice(int entry)
    {
        // With one scanner, entry 0 is the scanner as set and entry 1 its feeder. With two,
        // entries 2 and 3 are the same pair for the second scanner.
        platform::ScriptDialog(kScanSourceTemplate,
                               {[entry](DialogDriver& d) { d.Choose(scan_source_id::List, entry); },
                                [](DialogDriver& d) { d.Click(platform::kIdOk); }});
    }
    // The counterpart of ScriptFileChoice for the save dialog. A scan asks for a file name for a
    // scanned frame, so a test queues one such script, or a cancelling one, for a frame it
    // expects.
    static void ScriptSaveChoice(const std::u16string& path)
    {
        platform::ScriptDialog(platform::kSaveFileTemplate,
                               {[path](DialogDriver& d) { d.Type(platform::file_dialog_id::FileName, path); },
                                [](DialogDriver& d) { d.Press(platform::key::Return); }});
    }

    // GoogleTest builds a new fixture object for each test, so this member belongs to one test and
    // exists for as long as its images refer to files in it.
    ScratchFolder scratch;
};

TEST_F(ImagesDialogTest, RowsShowEachKindOfImage)
{
    KxDbImage* loaded = drawing.Images().Add(u"Ortho", BmpFile("ortho.bmp", 64, 32));
    KxDbImage* tiny = drawing.Images().Add(u"Tiny", BmpFile("tiny.bmp", 4, 4));
    KxDbImage* blank = drawing.Images().Add2(u"Blank", 8, 8, 8);
    // Nothing is written under this name. Add still gives back an image, which is how a row can
    // show "Not found".
    KxDbImage* lost = drawing.Images().Add(u"Lost", scratch.WidePath("gone.bmp"));
    ASSERT_TRUE(loaded && tiny && blank && lost);
    // Gives Ortho one reference in model space; the marking pass comes after it and before the
    // cells are read. Column 4 is then expected to show 1 for Ortho and 0 for the images that were
    // not placed.
    AddImageRef(*drawing.ModelSpace(), *loaded, {0, 0}, true, 10, 5);
    drawing.MarkUsedObjects();
    // The file sizes can be worked out. Ortho has 64 x 3 = 192 bytes a row, times 32 rows is
    // 6,144, and with the usual 54 bytes of BMP headers 6,198, shown as 6 Kb. Tiny comes to 48 +
    // 54 = 102 bytes and shows 1 Kb, so a small file does not round down to 0. A missing file
    // shows 0 for both sizes.
    const struct {
        KxDbImage* image;
        std::u16string status, fileSize, imageSize, refs;
    } cases[] = {
        {loaded, u"Loaded", u"6 Kb", u"64 x 32 x 24", u"1"},
        {tiny, u"Loaded", u"1 Kb", u"4 x 4 x 24", u"0"},
        {blank, u"Created", u"1 Kb", u"8 x 8 x 8", u"0"},
        {lost, u"Not found", u"0 Kb", u"0", u"0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(test.image->Name()));
        EXPECT_EQ(Cell(*test.image, 1), test.status);
        EXPECT_EQ(Cell(*test.image, 2), test.fileSize);
        EXPECT_EQ(Cell(*test.image, 3), test.imageSize);
        EXPECT_EQ(Cell(*test.image, 4), test.refs);
    }
    EXPECT_EQ(Cell(*loaded, 5), scratch.WidePath("ortho.bmp"));
    // Column 5 gave the file's path just before. Once the image is embedded, the same cell shows a
    // fixed word in its place.
    loaded->SetEmbedded();
    EXPECT_EQ(Cell(*loaded, 5), u"Embedded");

    CVyCtrlGrid grid;
    // Renaming goes through the cell of column 0. "ORTHO" is refused although the other image is
    // "Ortho", so names are compared without regard to case. A true result does not prove that the
    // name changed: the second call returns true and the image is still called Tiny.
    CImgRow row(*tiny);
    EXPECT_FALSE(row.EditCell(grid, 0, u"ORTHO")) << "another image has the name";
    EXPECT_TRUE(row.EditCell(grid, 0, u""));
    EXPECT_EQ(tiny->Name(), u"Tiny");
    EXPECT_TRUE(row.EditCell(grid, 0, u"Detail"));
    EXPECT_EQ(tiny->Name(), u"Detail");
    // Compare gives a negative number when the row comes before the other. The last argument is
    // the direction: with false the sign for the same two names is reversed. Column 4 compares the
    // reference counts, here 0 for Detail against 1 for Ortho.
    const CImgRow other(*loaded);
    EXPECT_LT(row.Compare(other, 0, true), 0) << "Detail before Ortho";
    EXPECT_GT(row.Compare(other, 0, false), 0);
    EXPECT_EQ(row.Compare(other, 1, true), 0) << "the status column keeps the order";
    EXPECT_LT(row.Compare(other, 4, true), 0) << "fewer references first";
}

// A damaged file, and a 128-byte DDS header declaring 2,048 pixels square (one declaring 16,384 was
// decoded whole for 36 s and 3.1 GB and listed as loaded), leave no image.
TEST_F(ImagesDialogTest, AddsAPictureFileAndRefusesOneThatCannotBeRead)
{
    const std::u16string good = BmpFile("plan.bmp", 20, 10);
    // The file begins with the two letters that mark a bitmap, but no valid header follows, so
    // neither its extension nor its first bytes give it away.
    std::ofstream(scratch.Path("broken.bmp")) << "BM broken";
    const std::u16string broken = scratch.WidePath("broken.bmp");
    // Builds the 128 bytes piece by piece: the 4-byte mark, five 4-byte fields up to byte 24, then
    // zeros up to the next part wherever resize is called. The fields are copied as they lie in
    // memory, which gives the file's byte order on a little-endian machine. The string parts carry
    // an explicit length because they contain zero bytes, at which a plain literal would end.
    std::string dds = "DDS ";
    for (uint32_t field : {124u, 0x1007u, 2048u, 2048u, 0u})
        dds.append(reinterpret_cast<const char*>(&field), 4);
    dds.resize(76, '\0');
    dds += std::string(" \0\0\0\4\0\0\0DXT1", 12); // the pixel format's size, its blocks
    dds.resize(108, '\0');
    dds += std::string("\0\x10\0\0", 4); // a plain surface
    dds.resize(128, '\0');
    // The file stops after its header. At 8 bytes for a block of 4 x 4 pixels, the declared 2,048
    // x 2,048 picture would need 512 x 512 x 8 = 2,097,152 bytes of blocks, and none are there.
    const std::u16string declaring = scratch.Write("ortho.dds", dds).u16string();
    // The library is loaded before the dialog reads the three files and unloaded after it has
    // closed. If it cannot be loaded the test stops here.
    ASSERT_TRUE(LoadImageLibrary());
    // Two answers for the two files that are refused. The file choices below are used in the order
    // they are queued, one for each click on Add: broken, declaring, good.
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    ScriptFileChoice(broken);
    ScriptFileChoice(declaring);
    ScriptFileChoice(good);
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Click(iid::Add); }, [](DialogDriver& d) { d.Click(iid::Add); },
                   [](DialogDriver& d) {
                       // Checked after both refusals and before the third Add, to show that
                       // neither file became the current image on its way to being refused.
                       EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), iid::Path), u"");
                       d.Click(iid::Add);
                   },
                   [good](DialogDriver& d) {
                       EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), iid::Path), good);
                       d.Click(iid::Insert);
                   }}),
              kImagesInsert);
    UnloadImageLibrary();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    // The second line of the message is the path that was chosen, so the two boxes also prove the
    // order in which the files were tried.
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't open file\n" + broken);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(boxes.Shown()[1].text, u"Can't open file\n" + declaring);
    EXPECT_EQ(drawing.Images().Count(), 1) << "the broken and the declaring files left no image";
    // Adding a picture also makes it the active image. The cast is needed because Active returns a
    // more general type, and a width of 20 identifies plan.bmp.
    auto* active = static_cast<KxDbImage*>(drawing.Images().Active());
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Width(), 20);
}

TEST_F(ImagesDialogTest, DeletingAUsedImageAsksAndTakesItsReferences)
{
    KxDbImage* image = drawing.Images().Add(u"Ortho", BmpFile("ortho.bmp", 8, 8));
    // The steps below click no row: the image is made active beforehand, and Delete then applies
    // to it.
    image->MakeActive();
    KxDbImageRef* reference = AddImageRef(*drawing.ModelSpace(), *image, {0, 0}, true, 10, 10);
    // Delete is clicked twice and the question comes up both times. No leaves the image and its
    // reference alone; Yes removes both.
    boxes.Answer(platform::MessageAnswer::No);
    boxes.Answer(platform::MessageAnswer::Yes);
    // The steps that capture by reference may do so because Run returns after the dialog has
    // closed, while the test's locals are still alive.
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Click(iid::Delete); },
                   [&](DialogDriver& d) {
                       EXPECT_EQ(drawing.Images().Count(), 1) << "No keeps it";
                       d.Click(iid::Delete);
                   },
                   [](DialogDriver& d) { d.Click(iid::Close); }}),
              kImagesClosed);
    EXPECT_EQ(drawing.Images().Count(), 0);
    // An erased reference is marked and not freed at once, so the pointer taken before the
    // deletion can still be asked.
    EXPECT_TRUE(reference->IsErased());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, u"The image is used,\ndelete all references?");
    // Closing the window itself gives a different answer from the Close button, which gave
    // kImagesClosed above. A caller can tell the two apart.
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Close(); }}), kImagesExit);
}

TEST_F(ImagesDialogTest, TheGridsMenuEmbedsDeletesInsertsAndExits)
{
    KxDbImage* kept = drawing.Images().Add(u"A", BmpFile("a.bmp", 8, 8));
    KxDbImage* doomed = drawing.Images().Add(u"B", BmpFile("b.bmp", 8, 8));
    ASSERT_TRUE(kept && doomed);
    // One choice is used up by each right click, in this order: 11 embeds the image, 4 deletes it,
    // and 0 leaves the dialog open so that Close can still be clicked.
    platform::ScriptMenuChoice(11);
    platform::ScriptMenuChoice(4);
    platform::ScriptMenuChoice(0);
    EXPECT_EQ(Run({[&](DialogDriver& d) {
                  RightClickLine(d, 0);
                  // Just the clicked line is embedded. Checking the other image as well shows that
                  // the command does not act on the whole grid.
                  EXPECT_TRUE(kept->IsEmbedded());
                  EXPECT_FALSE(doomed->IsEmbedded());
                  RightClickLine(d, 1); // the row clicked becomes the current one
                  EXPECT_EQ(drawing.Images().Count(), 1);
                  EXPECT_EQ(drawing.Images().FirstImage(), kept);
                  RightClickLine(d, 0);
                  d.Click(iid::Close);
              }}),
              kImagesClosed);
    EXPECT_TRUE(boxes.Shown().empty()) << "an unused image is deleted without a question";

    // These two choices close the dialog from within the menu, so no further step follows the
    // click and the answer is the whole check. The int conversions give both pairs the same type,
    // which a braced list in a range-for needs.
    for (const auto& [choice, result] : {std::pair{1, int(kImagesInsert)}, std::pair{5, int(kImagesExit)}}) {
        platform::ScriptMenuChoice(choice);
        EXPECT_EQ(Run({[this](DialogDriver& d) { RightClickLine(d, 0); }}), result) << choice;
    }
}

TEST_F(ImagesDialogTest, ResizingLaysTheControlsOutAndKeepsThePlace)
{
    ASSERT_NE(drawing.Images().Add(u"A", BmpFile("a.bmp", 8, 8)), nullptr);
    EXPECT_EQ(
        Run({[](DialogDriver& d) {
            const platform::Rect opened = platform::GetWindowRect(d.Dialog());
            EXPECT_EQ(opened.Width(), 600);
            EXPECT_EQ(opened.Height(), 400);
            // Moves and enlarges the window from its opening 600 x 400. The controls are then
            // measured against the new client area, and the same four numbers are partly looked up
            // among the stored values after closing.
            platform::MoveWindow(d.Dialog(), 30, 40, 800, 500);
            platform::Window* dialog = d.Dialog();
            const platform::Rect client = platform::GetClientRect(dialog);
            // Gives a control's rectangle in the dialog's client coordinates. The top left corner
            // is converted from the screen and the size added to it, so the result can be compared
            // directly with the client rectangle.
            const auto place = [dialog](int item) {
                platform::Window* control = platform::GetDialogItem(dialog, item);
                const platform::Rect screen = platform::GetWindowRect(control);
                const platform::Point topLeft = platform::ScreenToClient(dialog, {screen.left, screen.top});
                return platform::Rect{topLeft.x, topLeft.y, topLeft.x + screen.Width(), topLeft.y + screen.Height()};
            };
            const platform::Rect preview = place(iid::Preview), grid = place(iid::Grid);
            EXPECT_EQ(preview.right, client.right - 6) << "the preview stays top right";
            EXPECT_EQ(preview.top, 6);
            EXPECT_EQ(place(iid::Add).top, preview.bottom + 16);
            EXPECT_EQ(place(iid::Scan).top, place(iid::Add).bottom + 2);
            EXPECT_GT(place(iid::Insert).top, place(iid::Unload).bottom + 2) << "a gap before Insert";
            // The 18 is three margins of 6: left of the grid, between grid and preview, and right
            // of the preview. The path below has just the two outer margins, hence 12. In a client
            // area 780 wide with a preview of 150, the grid would be 612 wide and the path 768.
            EXPECT_EQ(grid.Width(), client.Width() - preview.Width() - 18);
            EXPECT_EQ(place(iid::Path).bottom, client.bottom - 6);
            EXPECT_EQ(place(iid::Path).Width(), client.Width() - 12)
                << "the buttons end above the path: it takes the full width";
            // Widens the first column while the dialog is open. The new width has to be found
            // among the stored values after Close.
            platform::ListViewSetColumnWidth(GridList(d), 0, 210);
            platform::UpdateWindow(GridList(d)); // the grid takes its widths as it paints
            d.Click(iid::Close);
        }}),
        kImagesClosed);
    // Closing stores the place, the size and the column widths under these names. The results are
    // dereferenced directly, so a value that was not stored would stop the test program here.
    // Column 5 was not touched, and its width is stored as well.
    EXPECT_EQ(*FindDialogValue("DGIMG_X"), 30);
    EXPECT_EQ(*FindDialogValue("DGIMG_W"), 800);
    EXPECT_EQ(*FindDialogValue("DGIMG_H"), 500);
    EXPECT_EQ(*FindDialogValue("DGIMG_COLW0"), 210);
    EXPECT_EQ(*FindDialogValue("DGIMG_COLW5"), 250);

    // Dragged smaller than 400 x 400, the dragged edge stops there.
    EXPECT_EQ(Run({[](DialogDriver& d) {
                  platform::Rect dragged = platform::GetWindowRect(d.Dialog());
                  EXPECT_EQ(dragged.Width(), 800) << "it opens where it was left";
                  // Sends the message a drag of the right edge would send, proposing a width of
                  // 300. The handler corrects the rectangle through the pointer it is given, which
                  // works because SendMessage returns after the handling. The left edge stays and
                  // the right one ends at left + 399, which is 400 with both edges counted.
                  dragged.right = dragged.left + 300;
                  platform::SendMessage(d.Dialog(), platform::Message::Sizing,
                                        std::uintptr_t(platform::SizingEdge::Right),
                                        reinterpret_cast<std::intptr_t>(&dragged));
                  EXPECT_EQ(dragged.right - dragged.left + 1, 400);
                  d.Click(iid::Close);
              }}),
              kImagesClosed);
}

TEST_F(ImagesDialogTest, AcquirePlacesAScannedFrameAsAnImage)
{
    ConfigureScanners("test\n");
    const std::u16string saved = scratch.WidePath("scan.bmp");
    // Scan is clicked twice, and the source is asked for both times even with a single scanner,
    // since that one is also listed as a feeder.
    ScriptSourceChoice(0);
    ScriptSourceChoice(0);
    // The first scan's save dialog is cancelled and the second one's gets a name. The scripts are
    // used in the order they are queued, so these two lines must not change places.
    platform::ScriptDialog(platform::kSaveFileTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    ScriptSaveChoice(saved);
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Click(iid::Scan); },
                   [&](DialogDriver& d) {
                       EXPECT_EQ(drawing.Images().Count(), 0) << "a cancelled save drops the scan";
                       d.Click(iid::Scan);
                   },
                   [saved](DialogDriver& d) {
                       EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), iid::Path), saved);
                       d.Click(iid::Close);
                   }}),
              kImagesClosed);
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(drawing.Images().Count(), 1);
    auto* image = static_cast<KxDbImage*>(drawing.Images().Active());
    ASSERT_NE(image, nullptr);
    // The image takes its name from the file without folder and extension.
    EXPECT_EQ(image->Name(), u"scan");
    EXPECT_EQ(image->FileName(), saved);
    ASSERT_TRUE(image->Flags() & kImageLoaded);
    // 40 mm at 50 dpi is 78.7 pixels and 20 mm is 39.4; both are cut down to whole pixels. The
    // resolution in the picture's header is per metre: 50 / 0.0254 = 1968.5, rounded to 1969.
    EXPECT_EQ(image->Width(), 78);
    EXPECT_EQ(image->Height(), 39);
    EXPECT_EQ(image->Picture()->Header().xPelsPerMeter, 1969) << "50 dpi";
    // A grey scan: 8-bit rows with the grey colour table. The grid's squares are 10 mm (about 20
    // pixels): the first two along a row are one black, one white.
    EXPECT_EQ(image->Picture()->BitsPerPixel(), 8);
    uint8_t first = 0, second = 0;
    ASSERT_TRUE(image->GetPixelI(5, 5, first));
    ASSERT_TRUE(image->GetPixelI(25, 5, second));
    // A sum of 255 alone would also fit two greys such as 100 and 155, so the next line asks for
    // one of them to be 0. Which square is the black one is left open. The values are converted to
    // int for the message because a uint8_t would print as a character.
    EXPECT_EQ(first + second, 255) << int(first) << " " << int(second);
    EXPECT_TRUE(first == 0 || second == 0);
}

TEST_F(ImagesDialogTest, AcquireAsksForTheSourceWhenThereAreSeveral)
{
    ConfigureScanners("test\n", 2);
    const std::u16string saved = scratch.WidePath("second.bmp");
    // The first Scan is cancelled at the source list. No save dialog is queued for it, so the one
    // queued below belongs to the second Scan.
    platform::ScriptDialog(kScanSourceTemplate, {[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    platform::ScriptDialog(kScanSourceTemplate,
                           {[](DialogDriver& d) {
                                // Two scanners make four entries, each scanner followed by its
                                // feeder. The text of entry 3 is compared with that of entry 2, so
                                // the test does not depend on how the scanner itself is named.
                                EXPECT_EQ(platform::ListGetCount(d.Item(scan_source_id::List)), 4);
                                EXPECT_EQ(platform::ListGetText(d.Item(scan_source_id::List), 3),
                                          platform::ListGetText(d.Item(scan_source_id::List), 2) +
                                              u" - Automatic Document Feeder");
                                d.Choose(scan_source_id::List, 2);
                            },
                            [](DialogDriver& d) { d.Click(platform::kIdOk); }});
    ScriptSaveChoice(saved);
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Click(iid::Scan); },
                   [&](DialogDriver& d) {
                       EXPECT_EQ(drawing.Images().Count(), 0) << "no source chosen, nothing scanned";
                       d.Click(iid::Scan);
                   },
                   [](DialogDriver& d) { d.Click(iid::Close); }}),
              kImagesClosed);
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(drawing.Images().Count(), 1);
    EXPECT_EQ(static_cast<KxDbImage*>(drawing.Images().Active())->FileName(), saved);
}

TEST_F(ImagesDialogTest, AScanThatFailsSaysWhyAndOneCancelledAtTheScannerAddsNothing)
{
    const struct {
        const char* status;
        const char16_t* message; // none: nothing said
    } cases[] = {{"SANE_STATUS_JAMMED", u"The scan failed:\nle papier est coincé dans le chargeur"},
                 {"SANE_STATUS_CANCELLED", nullptr}};
    // Both cases run on one drawing and one list of shown boxes. The list keeps growing, so the
    // number before the run is subtracted from the number after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        ConfigureScanners("test\n", 1, std::string("read-status-code \"") + c.status + "\"\n");
        const size_t shownBefore = boxes.Shown().size();
        ScriptSourceChoice(0);
        // An answer is queued just for the case that shows a box, so that none is left waiting for
        // a box that does not come.
        if (c.message)
            boxes.Answer(platform::MessageAnswer::Ok);
        EXPECT_EQ(Run({[](DialogDriver& d) { d.Click(iid::Scan); }, [](DialogDriver& d) { d.Click(iid::Close); }}),
                  kImagesClosed);
        EXPECT_EQ(drawing.Images().Count(), 0);
        ASSERT_EQ(boxes.Shown().size() - shownBefore, c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes.Shown().back().text, c.message);
            EXPECT_EQ(boxes.Shown().back().icon, platform::MessageIcon::Error);
        }
    }
}

TEST_F(ImagesDialogTest, AFeederSessionTakesEveryPageEachWithItsSaveAndImage)
{
    // The test scanner's feeder holds 10 pages, then has no more documents.
    ConfigureScanners("test\n");
    // Entry 1 is the feeder of the single test scanner. The source is chosen once for the whole
    // stack, while a save dialog follows for each of the ten pages.
    ScriptSourceChoice(1);
    std::vector<std::u16string> saved;
    for (int page = 1; page <= 10; ++page) {
        // The path is also stored for page 4, whose save is cancelled. That keeps page n at index
        // n - 1 for the comparison after the run.
        saved.push_back(scratch.WidePath("page" + std::to_string(page) + ".bmp"));
        if (page == 4)
            platform::ScriptDialog(platform::kSaveFileTemplate,
                                   {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
        else
            ScriptSaveChoice(saved.back());
    }
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Click(iid::Scan); }, [](DialogDriver& d) { d.Click(iid::Close); }}),
              kImagesClosed);
    EXPECT_TRUE(boxes.Shown().empty()) << "the feeder's end is no failure";
    // The page whose save was cancelled is the only one missing.
    ASSERT_EQ(drawing.Images().Count(), 9);
    for (int page = 1; page <= 10; ++page) {
        const auto* image =
            static_cast<KxDbImage*>(drawing.Images().FindByName(u"page" + platform::FormatInteger(page)));
        // The lookup gives null for an unknown name. Page 4 must be missing and the other nine
        // present, so a cancelled save skips its own page and the session goes on to the next.
        EXPECT_EQ(image != nullptr, page != 4) << page;
        if (image) {
            EXPECT_EQ(image->FileName(), saved[size_t(page - 1)]);
        }
    }

    // A feeder that is empty from the start says so.
    ConfigureScanners("test\n", 1, "read-status-code \"SANE_STATUS_NO_DOCS\"\n");
    // Choosing the feeder again, this time with a scanner that reports no documents for the first
    // page. Running out after ten pages counted as a normal end; here nothing was scanned yet, so
    // a message is expected.
    ScriptSourceChoice(1);
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Click(iid::Scan); }, [](DialogDriver& d) { d.Click(iid::Close); }}),
              kImagesClosed);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests how the
    // message begins. The reason after it is left unchecked.
    EXPECT_EQ(boxes.Shown()[0].text.rfind(u"The scan failed:", 0), 0u);
    EXPECT_EQ(drawing.Images().Count(), 9);
}

// The program stays with the user when a scanner's driver hangs: the scan is given up and said so,
// and the drawing is as it was.
TEST_F(ImagesDialogTest, AScannerThatStopsAnsweringIsGivenUpWithAMessage)
{
    // The u in front turns the file name from the macro into a UTF-16 literal, because adjacent
    // literals are joined and take the prefix. The message is compared in French below, so the
    // test stops if the file does not load.
    ASSERT_EQ(kxStrFileLoad(u"" FRENCH_LANGUAGE_FILE), 1);
    std::size_t shown = 0;
    // The driver hangs at one of two points: while the devices are being listed, or when the scan
    // is started. The same message and the same untouched drawing are expected for both.
    for (const char* step : {"devices", "start"}) {
        SCOPED_TRACE(step);
        sane_test_scanners::ConfigureStuckScanner(step);
        boxes.Answer(platform::MessageAnswer::Ok);
        const auto begun = std::chrono::steady_clock::now();
        // Calls the scanning function directly, without the manager around it. The result 0 says
        // that no image was added.
        EXPECT_EQ(AcquireImages(nullptr, drawing, 1), 0);
        // Measured on the real steady clock. The limit is what shows that the call gives up by
        // itself instead of waiting for the driver.
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
        // The expected number is raised inside the check, which is allowed because the macro
        // evaluates its arguments once. It counts one message for each of the two rounds.
        ASSERT_EQ(boxes.Shown().size(), ++shown);
        EXPECT_EQ(boxes.Shown().back().text, u"Le scanner n'a pas répondu : la numérisation est abandonnée.");
        EXPECT_EQ(boxes.Shown().back().icon, platform::MessageIcon::Error);
        EXPECT_EQ(drawing.Images().Count(), 0);
        EXPECT_FALSE(drawing.IsModified());
    }
    // Ends the use of the French file. Other tests here compare English messages, so the language
    // must not stay in force.
    kxStrFileLoad(nullptr);
}

TEST_F(ImagesDialogTest, AcquireWithoutAScannerSaysSo)
{
    ConfigureScanners("");
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Click(iid::Scan); }, [](DialogDriver& d) { d.Click(iid::Close); }}),
              kImagesClosed);
    // No source choice was queued: without a scanner the message comes up in place of the source
    // list, and the manager stays open until Close is clicked.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"No scanner was found.");
    EXPECT_EQ(drawing.Images().Count(), 0);
}

} // namespace images_dialog_test
