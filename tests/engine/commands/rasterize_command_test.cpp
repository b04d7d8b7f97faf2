// RASTERIZE through its dialog: image files of the chosen size in every format the image library
// writes, read back by it; a picked rectangle; an unwritable target; and the PDF printed from the same
// window showing the same picture.
#include "builtin_command_fixture.h"
#include "commands/print_commands.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/print_dialog.h"
#include "dialogs/raster_export_dialog.h"
#include "display/default_printer.h"
#include "foundation/image_library.h"
#include "foundation/number_format.h"
#include "foundation/printf_text.h"
#include "foundation/vy_dib.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/print/printer_context.h"
#include "platform/ui/dialog.h"

#include "engine/display/disc_entity.h"
#include "engine/display/pdf_page.h"
#include "scratch_folder.h"

#include <cmath>
#include <filesystem>

namespace kx::test {
namespace rasterize_command_test {

namespace id = raster_export_id;
using platform::DialogDriver;

// Runs the raster export through its scripted dialog and reads the written files back to check
// size and colour. Each test starts from fresh settings that point to a scratch folder and from a
// model holding one red disc. Dialog steps, clicks in the drawing and message box answers are
// queued first and used up while ExecCommand runs. The command pointer lets tests preset the
// settings and see what a run left in them.
class RasterizeCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        RegisterDialogStrings();
        // Drops dialog scripts left by an earlier test, which would otherwise answer this test's
        // first dialog.
        platform::ResetDialogScripts();
        ASSERT_TRUE(LoadImageLibrary());
        // A red disc of radius 20 at (50, 50): extents of 40 x 40 units.
        display_test::AddDisc(*Model(), 50, 50, 20);
        ASSERT_TRUE(View()->Regen(nullptr));
        // A failed lookup stays null through the cast, so the check below catches it before the
        // settings are touched.
        command = static_cast<KxCmd_RASTERIZE*>(window->FindCommandById(KxCmd_RASTERIZE::kId));
        ASSERT_NE(command, nullptr);
        RasterSettingsInit(command->settings, scratch.WidePath("").substr(0, scratch.WidePath("").size() - 1));
    }
    void TearDown() override
    {
        platform::ResetDialogScripts();
        UnloadImageLibrary();
        BuiltInCommandTest::TearDown();
    }
    // Queues the steps for one showing of the dialog; a command that shows it twice needs two
    // calls.
    void Dialog(std::vector<platform::DialogScriptStep> steps) { platform::ScriptDialog(kRasterExportTemplate, steps); }
    // The dialog with the file, the region radio and the resolution typed, then OK.
    void Export(std::u16string file, int region, std::u16string dpi)
    {
        // One control a step: a click that shows the values again would overwrite typing queued with it.
        Dialog({[=](DialogDriver& d) { d.Type(id::File, file); }, [=](DialogDriver& d) { d.Click(region); },
                [=](DialogDriver& d) { d.Type(id::Resolution, dpi); },
                [this](DialogDriver& d) {
                    // Read after the other steps, so the text reflects the region and resolution
                    // just entered, and before OK closes the dialog.
                    size = platform::GetDialogItemText(d.Dialog(), id::Size);
                    d.Click(platform::kIdOk);
                }});
        // Success and failure both end in a message box, so one answer is queued for either
        // outcome.
        boxes.Answer(platform::MessageAnswer::Ok);
        window->ExecCommand(KxCmd_RASTERIZE::kId, 0);
    }

    ScratchFolder scratch;
    KxCmd_RASTERIZE* command = nullptr;
    std::u16string size;
    platform::ScriptedMessageBoxes boxes;
    // Declared after boxes and therefore destroyed before it, so the service never points to a
    // destroyed object.
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(RasterizeCommandTest, DefaultSettingsWriteImage001AtPrintResolutionAndTellThePath)
{
    std::u16string dpi;
    Dialog({[&](DialogDriver& d) {
        dpi = platform::GetDialogItemText(d.Dialog(), id::Resolution);
        d.Click(platform::kIdOk);
    }});
    boxes.Answer(platform::MessageAnswer::Ok);
    window->ExecCommand(KxCmd_RASTERIZE::kId, 0);
    // The scale is in pixels per drawing unit, taken as a millimetre: 300 / 25.4 is about 11.81.
    EXPECT_NEAR(command->settings.scale, 300 / 25.4, 1e-9);
    EXPECT_EQ(dpi, FormatReal(300, 5));
    ASSERT_TRUE(std::filesystem::exists(scratch.Path("Image001.png")));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              u"Raster image of the region was saved to the file\n" + scratch.WidePath("Image001.png"));
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Information);
}

TEST_F(RasterizeCommandTest, AProposedPictureKeepsToEightThousandPixelsAndIsNeverCoarserThanTheScreen)
{
    const auto propose = [this] {
        // A scale of 0 makes the dialog propose a new one. Cancel writes no file but leaves the
        // proposal in the settings, where it can be read.
        command->settings.scale = 0;
        Dialog({[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
        window->ExecCommand(KxCmd_RASTERIZE::kId, 0);
        return command->settings.scale;
    };
    window->ZoomRect(0, 0, 100000, 100000);
    const CGeRect& shown = View()->State().visibleWindow;
    // At 300 dpi a window 100000 units wide would need about 1.18 million pixels, so the scale is
    // lowered until the longer side is 8000.
    EXPECT_NEAR(propose() * std::max(shown.Width(), shown.Height()), 8000, 1e-6) << "a survey in millimetres";
    window->ZoomRect(0, 0, 1, 1);
    // One unit fills the view here, so the screen shows more pixels per unit than the 11.81 of 300
    // dpi and its own scale is taken instead.
    EXPECT_NEAR(propose(), 1 / View()->State().unitsPerPixel, 1e-9) << "a detail finer on screen than at 300 dpi";
}

TEST_F(RasterizeCommandTest, EveryFormatIsWrittenAtTheChosenSizeAndReadBack)
{
    for (const char* name : {"extents.png", "extents.jpg", "extents.tif", "extents.bmp"}) {
        // 40 x 40 units at 50.8 dpi: 2 pixels a unit.
        Export(scratch.WidePath(name), id::Extents, u"50.8");
        // 50.8 / 25.4 = 2 pixels per unit, and the disc's extents are 40 units each way.
        EXPECT_EQ(size, u"Size = 80 x 80 pixels") << name;
        CVyDib read;
        ASSERT_TRUE(read.LoadFile(scratch.WidePath(name))) << name;
        EXPECT_EQ(read.Width(), 80) << name;
        EXPECT_EQ(read.Height(), 80) << name;
        uint8_t r, g, b;
        read.GetPixelRGB(40, 40, r, g, b);
        // The limits are loose because JPEG does not keep colours exactly.
        EXPECT_GT(r, 200) << name << ": the disc's centre";
        EXPECT_LT(g, 60) << name;
    }
}

TEST_F(RasterizeCommandTest, AnUnwritableTargetIsToldAndWritesNothing)
{
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const std::filesystem::path target = scratch.Path("missing") / "image.png";
    Export(target.u16string(), id::Extents, u"25.4");
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can not rasterize");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(command->settings.fileName, target.u16string()) << "kept for the user to correct";
}

TEST_F(RasterizeCommandTest, APickedRectangleInEitherOrderIsExported)
{
    // Pick closes this first dialog and hands over to the drawing, where the two clicks scripted
    // below give the corners. The dialog then opens again and uses the second script.
    Dialog({[](DialogDriver& d) { d.Click(id::Rectangle); }, [](DialogDriver& d) { d.Type(id::Resolution, u"25.4"); },
            [](DialogDriver& d) { d.Click(id::Pick); }});
    Dialog({[this](DialogDriver& d) {
        size = platform::GetDialogItemText(d.Dialog(), id::Size);
        d.Type(id::File, scratch.WidePath("picked.bmp"));
        d.Click(platform::kIdOk);
    }});
    boxes.Answer(platform::MessageAnswer::Ok);
    // The lower right corner comes first, so the rectangle has to be put in order: x from 30 to 60
    // and y from 40 to 70.
    Script({[&] { Click(60, 40); }, [&] { Click(30, 70); }});
    window->ExecCommand(KxCmd_RASTERIZE::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    const CGeRect& picked = command->settings.rect;
    // Clicks land on whole pixels, so the corners are compared within half a unit, and the
    // expected size is worked out from the rectangle actually stored.
    EXPECT_NEAR(picked.x1, 30, 0.5);
    EXPECT_NEAR(picked.y2, 70, 0.5);
    // 25.4 dpi is one pixel per unit, so each side in pixels is the side in units rounded to the
    // nearest whole number.
    EXPECT_EQ(size,
              FormatPrintf(u"Size = %d x %d pixels",
                           {int(std::floor(picked.Width() + 0.5)), int(std::floor(picked.Height() + 0.5))}));
    CVyDib read;
    ASSERT_TRUE(read.LoadFile(scratch.WidePath("picked.bmp")));
    EXPECT_EQ(read.Width(), int(std::floor(picked.Width() + 0.5)));
}

TEST_F(RasterizeCommandTest, ThePrintedPdfShowsWhatTheRasterExportOfTheSameWindowShows)
{
    // The same window, (0, 0)-(100, 100), at 1 mm a unit on paper and at 50 dpi as a picture.
    InitPrintSettings();
    platform::PrinterSettings printer;
    // Sends the PDF to the scratch folder, where it is read back after printing.
    printer.outputFolder = scratch.WidePath("");
    PrinterRecord().printer = printer;
    PrinterRecord().context = std::make_shared<platform::PrinterContext>(printer);
    UpdatePrinterPage();
    KxPrintSettings& print = View()->Layout().print;
    print.area = kPrintAreaWindow;
    print.window.Set(0, 0, 100, 100);
    // Fitting or centring would change the scale or move the window on the paper, and the pixels
    // could no longer be matched by a fixed margin.
    print.fitToPaper = print.center = false;
    platform::ScriptDialog(kPrintTemplate, {[](DialogDriver& d) {
                               d.Type(print_id::PaperLength, u"1");
                               d.Type(print_id::DrawingLength, u"1");
                               d.Type(print_id::OffsetX, u"0");
                               d.Type(print_id::OffsetY, u"0");
                               d.Click(platform::kIdOk);
                           }});
    window->ExecCommand(KxCmd_PRINT::kId, 0);
    // Rendered at the 50 dpi used for the picture, so one pixel covers the same length in both.
    const display_test::PageImage page = display_test::RenderFirstPage(scratch.Path("Kadrix drawing.pdf"), 50);

    command->settings.flags = kRasterRegionRectangle;
    // The rectangle is preset here, so Export can select the region without picking it in the
    // drawing.
    command->settings.rect = print.window;
    Export(scratch.WidePath("window.bmp"), id::Rectangle, u"50");
    CVyDib picture;
    ASSERT_TRUE(picture.LoadFile(scratch.WidePath("window.bmp")));
    // 100 units at 50 / 25.4 pixels each are 196.85, so rounding either way is accepted.
    ASSERT_NEAR(picture.Width(), 100 * 50 / 25.4, 1);
    // The printable area starts 5 mm into the page; compare where the red disc is, pixel by pixel.
    const int margin = int(5 * 50 / 25.4 + 0.5);
    // The margin above comes to 9.84 pixels, rounded to 10, and is added to both x and y on the
    // page.
    int differing = 0;
    int red = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            uint8_t r, g, b;
            // The picture's rows are counted from the opposite end to the page's, so y is turned
            // round here.
            picture.GetPixelRGB(x, picture.Height() - 1 - y, r, g, b);
            const bool pictureRed = r > 200 && g < 60 && b < 60;
            // The page is one run of three bytes per pixel, row after row, so the pixel index is
            // multiplied by 3 to reach its red byte.
            const size_t at = 3 * (size_t(y + margin) * page.width + size_t(x + margin));
            const bool pageRed = page.rgb[at] > 200 && page.rgb[at + 1] < 60 && page.rgb[at + 2] < 60;
            red += pictureRed;
            differing += pictureRed != pageRed;
        }
    // The disc should cover about 3.14 x 39.37 x 39.37, or 4870 pixels. Without this check two
    // blank images would count as agreeing.
    EXPECT_GT(red, 3000) << "the disc is in the picture";
    // The two renderings may round the disc's edge apart by a pixel, no more.
    const double radiusPixels = 20 * 50 / 25.4;
    // The radius is 39.37 pixels and the edge about 247 long, so up to 371 pixels may differ. A
    // disc of the wrong size or place would soon exceed that.
    EXPECT_LT(differing, 1.5 * 2 * M_PI * radiusPixels) << "the page and the picture agree";
}

} // namespace rasterize_command_test
} // namespace kx::test
