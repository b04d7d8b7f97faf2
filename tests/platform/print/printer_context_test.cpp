/*
 * Prints to PDF files in a scratch folder and checks them with pdfinfo and pdftoppm as well as
 * through the printer's own answers. The fixture's settings fix the page geometry; the caps
 * derived from them tell where to draw and where to look in the rendered image. A job runs
 * StartDocument, StartPage, drawing, EndPage, EndDocument, and a step taken too early or twice is
 * refused. Aborted and failed jobs must leave earlier files as they were.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "answer_within.h"
#include "folder_bytes.h"
#include "platform/core/utf.h"
#include "platform/print/printer_context.h"
#include "scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PrinterContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = scratch_.Root();
        settings_.dotsPerInch = 100;
        settings_.marginLeftMm = 10;
        settings_.marginTopMm = 15;
        settings_.outputFolder = folder_.u16string();
    }

    // Returns what the command writes to standard output. A failed start gives an empty string and
    // the exit status is dropped, so a caller must check the text or the files produced.
    static std::string Run(const std::string& command)
    {
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            ::pclose(pipe);
        }
        return out;
    }

    ScratchFolder scratch_;
    fs::path folder_;
    PrinterSettings settings_;
};

// The colour of a page pixel as rendered, red + green * 256 + blue * 65536.
Color PagePixel(cairo_surface_t* page, int x, int y)
{
    // The stride is in bytes and may include padding, so the row is found on the byte pointer
    // before the cast to 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(page) +
                                                             std::ptrdiff_t(y) * cairo_image_surface_get_stride(page));
    return PixelToColor(row[x]);
}

TEST_F(PrinterContextTest, CapsDescribeThePage)
{
    const DeviceCaps caps = PrinterCaps(settings_);
    EXPECT_EQ(caps.technology, DeviceTechnology::RasterPrinter);
    EXPECT_EQ(caps.physicalWidth, 827); // 210 mm at 100 dpi
    EXPECT_EQ(caps.physicalHeight, 1169);
    EXPECT_EQ(caps.physicalOffsetX, 39);
    EXPECT_EQ(caps.physicalOffsetY, 59);
    // The left margin and 20 dots on the right come off the 827-dot page, which leaves 768; at 100
    // dpi that is the 195 mm expected below.
    EXPECT_EQ(caps.horzRes, 827 - 39 - 20);
    EXPECT_EQ(caps.vertRes, 1169 - 59 - 20);
    EXPECT_EQ(caps.horzSizeMm, 195);
    EXPECT_EQ(caps.logPixelsX, 100);

    settings_.landscape = true;
    // A negative resolution falls back to 300 dpi: 297 mm becomes 3508 dots and 210 mm becomes
    // 2480, exchanged for landscape.
    settings_.dotsPerInch = -5;
    const DeviceCaps landscape = PrinterCaps(settings_);
    EXPECT_EQ(landscape.logPixelsY, 300);
    EXPECT_EQ(landscape.physicalWidth, 3508);
    EXPECT_EQ(landscape.physicalHeight, 2480);
    PrinterContext printer(settings_);
    EXPECT_EQ(printer.GetCanvas().Caps().physicalWidth, 3508);

    settings_.paperWidthMm = 1e12;
    settings_.paperHeightMm = std::nan("");
    settings_.marginLeftMm = -3;
    // The NaN side becomes 1 dot, and the huge one is held to 118110 dots, 10 m at 300 dpi. The
    // printable size stays at least 1 although the margins are larger than the page is wide.
    const DeviceCaps broken = PrinterCaps(settings_);
    EXPECT_EQ(broken.physicalWidth, 1); // landscape: the width is the paper's height
    EXPECT_EQ(broken.physicalHeight, 118110);
    EXPECT_EQ(broken.physicalOffsetY, 177); // 15 mm at 300 dpi
    EXPECT_GE(broken.horzRes, 1);
    EXPECT_GE(broken.vertRes, 1);
}

TEST_F(PrinterContextTest, ThreePageJobShowsTheShapesWhereTheCapsPutThem)
{
    PrinterContext printer(settings_);
    const DeviceCaps caps = printer.Caps();
    const Color colours[] = {Rgb(255, 0, 0), Rgb(0, 160, 0), Rgb(0, 0, 255)};
    ASSERT_TRUE(printer.StartDocument(u"Plan: 1/3"));
    EXPECT_EQ(fs::path(printer.OutputPath()).filename(), "Plan_ 1_3.pdf");
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(printer.StartPage());
        Canvas& canvas = printer.GetCanvas();
        // Each page has its own colour and places its block 100 dots further right, so a repeated
        // or misplaced page shows.
        canvas.FillRect({100 * page, 100, 100 * page + 80, 160}, Brush::SolidColor(colours[page]));
        canvas.FillRect({-30, -30, 20, 20}, Brush::SolidColor(colours[page])); // partly outside the printable area
        canvas.SelectPen({PenStyle::Solid, 4, 0});
        canvas.MoveTo({0, 400});
        canvas.LineTo({caps.horzRes, 400});
        FontSpec big;
        big.height = -40;
        canvas.SelectFont(Font(big));
        canvas.SetTextColor(colours[page]);
        canvas.TextOut({300, 600}, u"Veldra");
        ASSERT_TRUE(printer.EndPage());
    }
    ASSERT_TRUE(printer.EndDocument());

    const std::string file = Utf16ToUtf8(printer.OutputPath());
    const std::string info = Run("pdfinfo '" + file + "'");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // Six is the length of "Pages:"; atoi skips the spaces after it.
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 3) << info;
    // Rendering at the settings' 100 dpi makes one image pixel equal one printer dot, so the caps
    // serve as pixel positions. The quotes are needed because the file name contains a space.
    Run("pdftoppm -r 100 -png '" + file + "' '" + (folder_ / "page").string() + "'");
    for (int page = 0; page < 3; ++page) {
        const fs::path png = folder_ / ("page-" + std::to_string(page + 1) + ".png");
        cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << png;
        EXPECT_EQ(cairo_image_surface_get_width(image), caps.physicalWidth);
        EXPECT_EQ(cairo_image_surface_get_height(image), caps.physicalHeight);
        // Turns canvas coordinates, which start at the corner of the printable area, into page
        // pixels: (10, 10) is read at (49, 69).
        auto at = [&](int x, int y) { return PagePixel(image, caps.physicalOffsetX + x, caps.physicalOffsetY + y); };
        EXPECT_EQ(at(100 * page + 40, 130), colours[page]) << page;
        EXPECT_EQ(at(100 * page + 120, 130), Rgb(255, 255, 255)) << page;
        EXPECT_EQ(at(10, 10), colours[page]);
        EXPECT_EQ(at(-5, -5), Rgb(255, 255, 255)); // the margin stays blank
        // The pen is 4 dots wide and centred on y = 400, so it reaches about 2 dots either way and
        // row 404 is clear.
        EXPECT_EQ(at(300, 400), Rgb(0, 0, 0));
        EXPECT_EQ(at(300, 404), Rgb(255, 255, 255));
        // Only pixels of the full text colour count; blended ones at the glyph edges do not match.
        int ink = 0;
        for (int y = 600; y < 650; ++y) {
            for (int x = 300; x < 450; ++x)
                ink += at(x, y) == colours[page];
        }
        EXPECT_GT(ink, 300) << "text on page " << page;
        cairo_surface_destroy(image);
    }
}

TEST_F(PrinterContextTest, JobStepsOutOfOrderAreRefused)
{
    PrinterContext printer(settings_);
    EXPECT_FALSE(printer.StartPage());
    EXPECT_FALSE(printer.EndPage());
    EXPECT_FALSE(printer.EndDocument());
    printer.GetCanvas().FillRect({0, 0, 10, 10}, Brush::SolidColor(0)); // no page: nothing happens
    // The folder does not exist, so the job cannot start; the failure leaves the context free for
    // the StartDocument that follows.
    EXPECT_FALSE(printer.StartDocument(u"x", (folder_ / "missing" / "x.pdf").u16string()));

    ASSERT_TRUE(printer.StartDocument(u"report"));
    EXPECT_FALSE(printer.StartDocument(u"second"));
    ASSERT_TRUE(printer.StartPage());
    EXPECT_FALSE(printer.StartPage());
    const fs::path first = printer.OutputPath();
    EXPECT_TRUE(printer.EndDocument()); // ends the open page too

    // A second document of the same name does not replace the first; an aborted one leaves no file.
    ASSERT_TRUE(printer.StartDocument(u"report"));
    EXPECT_EQ(fs::path(printer.OutputPath()).filename(), "report (2).pdf");
    printer.AbortDocument();
    EXPECT_TRUE(fs::exists(first));
    EXPECT_FALSE(fs::exists(folder_ / "report (2).pdf"));
}

// A document aborted, or one that meets a full disk, leaves the earlier file of its name as it was;
// the file written whole reads back.
TEST_F(PrinterContextTest, AnAbortedOrFailedDocumentLeavesTheEarlierFileWhole)
{
    const fs::path path = folder_ / "plan.pdf";
    const auto print = [&](bool finish) {
        // Each run has a new context but the same path, so the later jobs aim at the file the
        // first one left.
        PrinterContext printer(settings_);
        if (!printer.StartDocument(u"plan", path.u16string()) || !printer.StartPage())
            return false;
        printer.GetCanvas().FillRect({10, 10, 300, 200}, Brush::SolidColor(Rgb(255, 0, 0)));
        printer.GetCanvas().TextOut({300, 600}, u"Veldra");
        if (!finish)
            printer.AbortDocument();
        return finish && printer.EndDocument();
    };
    ASSERT_TRUE(print(true));
    const std::string info = Run("pdfinfo '" + path.string() + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    const auto before = FolderBytes(folder_);

    EXPECT_FALSE(print(false));
    // The whole folder is compared, so a leftover partial file fails this as well as a changed
    // plan.pdf.
    EXPECT_TRUE(FolderBytes(folder_) == before) << "aborted";
    // Half the finished file's size is too little for the same document, so a step of the job must
    // fail and the answer be 0.
    EXPECT_EQ(AnswerOnAFullDisk(before.at("plan.pdf").size() / 2, [&] { return print(true) ? 1 : 0; }), 0);
    EXPECT_TRUE(FolderBytes(folder_) == before) << "on a full disk";
}

TEST(DocumentFileName, KeepsNamesInsideTheFolder)
{
    EXPECT_EQ(DocumentFileName(u"Plan 12"), u"Plan 12");
    // The slashes become underscores, giving ".._.._etc_passwd", and the leading dots are then
    // dropped.
    EXPECT_EQ(DocumentFileName(u"../../etc/passwd"), u"_.._etc_passwd");
    EXPECT_EQ(DocumentFileName(u"a\\b:c*d?\"e<f>|g\nh"), u"a_b_c_d__e_f__g_h");
    // Nothing is left once the dots are dropped, so the fallback name is used, as for an empty
    // title.
    EXPECT_EQ(DocumentFileName(u"..."), u"document");
    EXPECT_EQ(DocumentFileName(u""), u"document");
    EXPECT_EQ(DocumentFileName(u"Relevé n°3"), u"Relevé n°3");
}

} // namespace
} // namespace platform
