// Printing a view on the PDF printer: one document of one page per copy, the drawing where the
// print rectangle and offset put it on the page (the page read back through pdftoppm), and a failed
// copy that leaves neither a document open nor the view changed.
#include "database/view.h"
#include "database/view_table.h"
#include "display/default_printer.h"
#include "display/view_print.h"
#include "foundation/lang_tables.h"
#include "platform/print/printer_catalogue.h"
#include "platform/print/printer_context.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"

#include "disc_entity.h"
#include "display_test_support.h"
#include "pdf_page.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace display_test {
namespace {

using db_test::DrawingTest;

class ViewPrintTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        view = drawing.Views().FirstView();
        // A disc of radius 10 at (30, 70).
        AddDisc(*model, 30, 70, 10);
        ASSERT_TRUE(view->Regen(nullptr));
        settings.outputFolder = scratch.WidePath("");
        InitPrintSettings();
    }

    std::vector<std::filesystem::path> Documents() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.Path("")))
            if (entry.path().extension() == ".pdf")
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    KxDbView* view = nullptr;
    ScratchFolder scratch;
    platform::PrinterSettings settings;
};

TEST_F(ViewPrintTest, EachCopyIsADocumentOfOnePage)
{
    // A drawing without a file is printed under the name the user's language gives it.
    kx::AddLangString(u"APP_NONAME", u"Noname");
    kx::FindLangString(kx::CurrentLangTable(), u"APP_NONAME")->SetText(u"SansNom");
    platform::PrinterContext printer(settings);
    struct Case {
        int copies, documents;
    };
    for (Case c : {Case{3, 3}, Case{0, 1}, Case{250, 1}}) {
        for (const auto& old : Documents())
            std::filesystem::remove(old);
        view->Layout().print.copies = c.copies;
        ASSERT_TRUE(PrintView(&printer, Rect(0, 0, 100, 100), *view, 0, 0, 1)) << c.copies << " copies";
        const auto documents = Documents();
        ASSERT_EQ(documents.size(), size_t(c.documents)) << c.copies << " copies";
        EXPECT_EQ(documents.back().filename(), "SansNom.pdf");
        for (const auto& document : documents)
            EXPECT_TRUE(RenderFirstPage(document, 10).RedAt(5 + 30, 5 + 30, 10 / 25.4)) << document;
    }
}

TEST_F(ViewPrintTest, TheDrawingLandsWhereTheRectangleAndOffsetPutIt)
{
    platform::PrinterContext printer(settings);
    // The rectangle's top-left corner (0, 100) moved 20 mm right and 10 mm down into the printable
    // area, which starts 5 mm into the sheet: the disc's centre at 5 + 20 + 30, 5 + 10 + 30 mm on
    // the sheet, its radius 10 mm at 1 mm a unit, 5 mm at 0.5.
    const double dotsPerMm = 50 / 25.4;
    ASSERT_TRUE(PrintView(&printer, Rect(0, 0, 100, 100), *view, 20, 10, 1));
    PageImage page = RenderFirstPage(Documents().at(0), 50);
    EXPECT_NEAR(page.width, 210 * dotsPerMm, 1) << "an A4 sheet";
    EXPECT_TRUE(page.RedAt(55, 45, dotsPerMm));
    EXPECT_TRUE(page.RedAt(55 + 8, 45, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(55 + 12, 45, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(55, 45 - 12, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(30, 30, dotsPerMm)) << "not where the offset was left out";

    std::filesystem::remove(Documents().at(0));
    ASSERT_TRUE(PrintView(&printer, Rect(0, 0, 100, 100), *view, 0, 0, 0.5));
    page = RenderFirstPage(Documents().at(0), 50);
    EXPECT_TRUE(page.RedAt(5 + 15, 5 + 15, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(5 + 15 + 7, 5 + 15, dotsPerMm));
}

// A printer that asks for its file: while the dialog runs, the drawing window takes the focus back
// and fits the view to its pixels again, which does not change where the page is printed.
TEST_F(ViewPrintTest, TheFileDialogOfThePrinterLeavesThePageWhereTheSettingsPutIt)
{
    settings.outputFolder.clear();
    platform::PrinterContext printer(settings);
    const std::filesystem::path pdf = scratch.Path("asked.pdf");
    platform::ScriptDialog(platform::kSaveFileTemplate,
                           {[&](platform::DialogDriver& d) {
                                view->State().SetPixelSize(640, 400);
                                d.Type(platform::file_dialog_id::FileName, pdf.u16string());
                            },
                            [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
    ASSERT_TRUE(PrintView(&printer, Rect(0, 0, 100, 100), *view, 20, 10, 1));
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    const double dotsPerMm = 50 / 25.4;
    const PageImage page = RenderFirstPage(pdf, 50);
    EXPECT_TRUE(page.RedAt(55, 45, dotsPerMm));
    EXPECT_TRUE(page.RedAt(55 + 8, 45, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(55 + 12, 45, dotsPerMm));
}

// A rectangle without height, as the extents of a flat line are, prints the band along it; and the
// printer keeps no clip from one print to the next, so the same printer then prints a whole page.
TEST_F(ViewPrintTest, AFlatRectanglePrintsItsBandAndLeavesThePrinterUnclipped)
{
    platform::PrinterContext printer(settings);
    const double dotsPerMm = 100 / 25.4;
    // Through the disc's centre (30, 70): its top 50 mm down the printable area, its left at 20.
    ASSERT_TRUE(PrintView(&printer, Rect(20, 70, 40, 70), *view, 0, 50, 1, true));
    PageImage page = RenderFirstPage(Documents().at(0), 100);
    EXPECT_TRUE(page.RedAt(5 + 10, 5 + 50, dotsPerMm)) << "the band is printed";
    EXPECT_TRUE(page.WhiteAt(5 + 10, 5 + 50 - 5, dotsPerMm)) << "the disc above the band is not";

    std::filesystem::remove(Documents().at(0));
    ASSERT_TRUE(PrintView(&printer, Rect(0, 0, 100, 100), *view, 0, 0, 1, true));
    page = RenderFirstPage(Documents().at(0), 100);
    for (const auto& [x, y] : {std::pair{30.0, 30.0}, {30.0, 22.0}, {30.0, 38.0}, {22.0, 30.0}})
        EXPECT_TRUE(page.RedAt(5 + x, 5 + y, dotsPerMm)) << x << ", " << y;
}

TEST_F(ViewPrintTest, AFailedLaterCopyLeavesNoDocumentOpenAndTheViewAsItWas)
{
    platform::PrinterContext printer(settings);
    KxViewState& state = view->State();
    state.SetWindowRect(Rect(-5, -5, 50, 40));
    state.SetPixelRect(-1, -1, 300, 200);
    state.useLimits = true;
    const CGeRect visible = state.visibleWindow;
    // The second copy's file cannot be made: its name is a link into a folder that does not exist.
    std::filesystem::create_symlink("/nonexistent-veldra-folder/x.pdf", scratch.Path("Kadrix drawing (2).pdf"));
    view->Layout().print.copies = 3;
    EXPECT_FALSE(PrintView(&printer, Rect(0, 0, 100, 100), *view, 0, 0, 1));
    ExpectRect(state.visibleWindow, visible, "visible window");
    ExpectRect(state.requestedWindow, Rect(-5, -5, 50, 40), "requested window");
    EXPECT_EQ(state.pixelWidth, 300);
    EXPECT_EQ(state.pixelHeight, 200);
    EXPECT_TRUE(state.useLimits);
    EXPECT_TRUE(printer.StartDocument(u"next job")) << "no document left open";
    printer.AbortDocument();
}

TEST_F(ViewPrintTest, WithoutAContextTheDefaultPrinterPrintsOnItsPaper)
{
    EXPECT_FALSE(PrintView(nullptr, Rect(0, 0, 100, 100), *view, 0, 0, 1)) << "no printer yet";
    platform::ScriptedPrinterCatalogue catalogue;
    catalogue.printer = settings;
    catalogue.printer->landscape = true;
    platform::ScopedService<platform::ScriptedPrinterCatalogue> installed(catalogue);
    ASSERT_TRUE(InitDefaultPrinter());
    // Landscape: the rectangle's bottom-left corner (0, 0) at the printable area's bottom-left, 200
    // mm under its top; the disc's centre 30 mm right and 70 mm up from there.
    ASSERT_TRUE(PrintView(nullptr, Rect(0, 0, 100, 100), *view, 0, 0, 1));
    ASSERT_EQ(Documents().size(), 1u);
    const double dotsPerMm = 50 / 25.4;
    const PageImage page = RenderFirstPage(Documents().at(0), 50);
    EXPECT_NEAR(page.width, 297 * dotsPerMm, 1) << "a landscape sheet";
    EXPECT_TRUE(page.RedAt(5 + 30, 5 + 200 - 70, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(5 + 30, 5 + 30, dotsPerMm));
    PrinterRecord() = KxPrinterRecord{};
}

} // namespace
} // namespace display_test
