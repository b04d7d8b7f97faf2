// The engine's printer: its paper and margins from the default printer, and the sheet, printable area
// and layout print area worked out from them.
#include "database/layout_settings.h"
#include "display/default_printer.h"
#include "platform/gfx/canvas.h"
#include "platform/print/print_setup_dialog.h"
#include "platform/print/printer_catalogue.h"
#include "platform/print/printer_context.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"

#include "display_test_support.h"
#include "engine/foundation/window_system_fixture.h"

#include <gtest/gtest.h>

namespace display_test {
namespace {

// Millimetres converted through pixels and back come within a hair of the values.
void ExpectNear(const CGeRect& actual, const CGeRect& expected, const char* what)
{
    // The first pair is spelled out because the list's element type is deduced from it; the bare
    // braces after it then convert. Edges are compared one by one, and a failure prints the whole
    // actual rectangle.
    for (auto [a, e] : {std::pair{actual.x1, expected.x1},
                        {actual.y1, expected.y1},
                        {actual.x2, expected.x2},
                        {actual.y2, expected.y2}})
        EXPECT_NEAR(a, e, 1e-9) << what << ": (" << actual.x1 << ", " << actual.y1 << ")-(" << actual.x2 << ", "
                                << actual.y2 << ")";
}

// The printer record and print settings are reached through free functions and outlive a test, so
// the engine context is reset on both sides of each one.
class DefaultPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineContext();
        InitPrintSettings();
    }
    void TearDown() override { ResetEngineContext(); }

    // The default printer becomes one with these settings, at 10 pixels a millimetre.
    void UsePrinter(platform::PrinterSettings settings)
    {
        // 254 dots an inch over 25.4 mm an inch gives 10 pixels a millimetre. Margins given in
        // tenths, such as 12.7 mm, therefore fall on whole pixels (127) and lose nothing to
        // rounding.
        settings.dotsPerInch = 254;
        catalogue.printer = settings;
        // Installed only until this helper returns, so what the tests check later has to come from
        // the record that InitDefaultPrinter filled.
        platform::ScopedService<platform::ScriptedPrinterCatalogue> installed(catalogue);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(InitDefaultPrinter());
    }

    platform::ScriptedPrinterCatalogue catalogue;
};

TEST_F(DefaultPrinterTest, EachMarginIsTheGapOnItsOwnSide)
{
    struct Case {
        double left, top, right, bottom;
    };
    // The second case exchanges left with right and top with bottom. The four values differ within
    // a case, so a margin read from the wrong side shows up.
    for (Case c : {Case{3, 4, 5, 6}, Case{5, 6, 3, 4}}) {
        platform::PrinterSettings settings;
        settings.marginLeftMm = c.left;
        settings.marginTopMm = c.top;
        settings.marginRightMm = c.right;
        settings.marginBottomMm = c.bottom;
        UsePrinter(settings);
        const KxPrinterRecord& record = PrinterRecord();
        EXPECT_NEAR(record.marginLeft, c.left, 1e-9);
        EXPECT_NEAR(record.marginTop, c.top, 1e-9);
        EXPECT_NEAR(record.marginRight, c.right, 1e-9);
        EXPECT_NEAR(record.marginBottom, c.bottom, 1e-9);
        EXPECT_NEAR(record.paper.width, 210, 1e-9);
        EXPECT_NEAR(record.paper.height, 297, 1e-9);
        EXPECT_FALSE(record.noPrinter);
    }
}

TEST_F(DefaultPrinterTest, NoPrinterKeepsTheDefaultPaperAndNoMargins)
{
    // UsePrinter is bypassed because it would put a printer into the catalogue; here the catalogue
    // stays installed but empty.
    platform::ScopedService<platform::ScriptedPrinterCatalogue> installed(catalogue);
    EXPECT_FALSE(InitDefaultPrinter());
    const KxPrinterRecord& record = PrinterRecord();
    EXPECT_TRUE(record.noPrinter);
    EXPECT_EQ(record.context, nullptr);
    EXPECT_EQ(record.paper.code, kPaperA4);
    EXPECT_EQ(record.marginLeft + record.marginRight + record.marginTop + record.marginBottom, 0);
    UpdatePrinterPage();
    EXPECT_EQ(record.paper.code, kPaperA4) << "no capabilities, nothing changes";
}

TEST_F(DefaultPrinterTest, ThePhysicalPageIsNeverSmallerThanThePrintableArea)
{
    platform::Canvas dc(platform::CanvasKind::Printer, nullptr);
    platform::DeviceCaps reported;
    reported.horzRes = 2000;
    reported.vertRes = 2800;
    reported.physicalWidth = 1900;
    reported.physicalHeight = 3000;
    dc.AttachPage(nullptr, reported);
    platform::DeviceCaps caps;
    ASSERT_TRUE(ReadDeviceCaps(&dc, caps));
    // The two sides are treated apart: the width 1900 is raised to the printable 2000, while the
    // height 3000 already exceeds 2800 and stays.
    EXPECT_EQ(caps.physicalWidth, 2000);
    EXPECT_EQ(caps.physicalHeight, 3000);
    // The same caps are passed again on purpose: they still hold 2000 from the read above, so the
    // 0 below shows that a failed read clears them.
    EXPECT_FALSE(ReadDeviceCaps(nullptr, caps));
    EXPECT_EQ(caps.horzRes, 0);
}

TEST_F(DefaultPrinterTest, SheetAndPrintableAreaInDrawingUnits)
{
    platform::PrinterSettings settings;
    settings.marginLeftMm = 3;
    settings.marginTopMm = 4;
    settings.marginRightMm = 5;
    settings.marginBottomMm = 6;
    KxPrintSettings print;
    print.window = Rect(100, 200, 150, 260);
    print.offsetX = 10;
    print.offsetY = 20;
    print.scale = 2; // 2 mm a unit

    // Sheet and printable area depend on the printer's paper and margins, so the printer has to be
    // set before either rectangle is asked for.
    UsePrinter(settings);
    CGeRect sheet, printable;
    GetPrintWindowRect(print, sheet);
    GetPrintableRect(print, printable);
    // Portrait: the window's top-left corner (100, 260) lies offset and margins into the sheet.
    ExpectNear(sheet, Rect(100 - 13 / 2.0, 260 + 24 / 2.0 - 297 / 2.0, 100 - 13 / 2.0 + 210 / 2.0, 260 + 24 / 2.0),
               "portrait sheet");
    // In units of 2 mm the sheet runs from x 93.5 to 198.5 and from y 123.5 to 272. The left
    // margin of 3 mm moves 93.5 to 95, the top margin of 4 mm moves 272 to 270; 202 is 210 - 3 - 5
    // and 287 is 297 - 4 - 6.
    ExpectNear(printable, Rect(95, 270 - 287 / 2.0, 95 + 202 / 2.0, 270), "portrait printable area");

    settings.landscape = true;
    UsePrinter(settings);
    ASSERT_TRUE(PrinterRecord().Landscape());
    // Orientation is kept apart from the paper size, so code that needs the sheet as it lies must
    // ask Landscape() as well.
    EXPECT_NEAR(PrinterRecord().paper.width, 210, 1e-9) << "stored smaller side first";
    // With a scale of 1 and no offsets the landscape numbers below are plain millimetres.
    print.scale = 1;
    print.offsetX = print.offsetY = 0;
    GetPrintWindowRect(print, sheet);
    EXPECT_NEAR(sheet.Width(), 297, 1e-9);
    EXPECT_NEAR(sheet.Height(), 210, 1e-9);
    // The page as printed: left 3, top 4, right 5, bottom 6 mm; turned, its top edge runs along x.
    ExpectNear(sheet, Rect(100 - 4, 200 - 3, 100 - 4 + 297, 200 - 3 + 210), "landscape sheet");
    GetPrintableRect(print, printable);
    // The sheet spans x 96 to 393 and y 197 to 407. Along x the top and bottom margins come off (4
    // + 6 = 10), along y the left and right ones (3 + 5 = 8), leaving 100 to 387 and 200 to 402.
    ExpectNear(printable, Rect(100, 200, 100 + 297 - 10, 200 + 210 - 8), "landscape printable area");
}

TEST_F(DefaultPrinterTest, ALayoutPrintsItsSheetLessTheMarginsInItsUnits)
{
    platform::PrinterSettings settings;
    settings.marginLeftMm = 12.7;
    settings.marginTopMm = 25.4;
    settings.marginRightMm = 38.1;
    settings.marginBottomMm = 50.8;
    UsePrinter(settings);
    KxLayoutSettings layout(true);
    CGeRect area;
    GetLayoutPrintRect(layout, area);
    const CGeRect paper = layout.GetPaperRect();
    // Y grows upwards, so the bottom margin is added to y1 and the top margin taken from y2.
    ExpectNear(area, Rect(paper.x1 + 12.7, paper.y1 + 50.8, paper.x2 - 38.1, paper.y2 - 25.4), "millimetres");
    layout.units = kLayoutInches;
    GetLayoutPrintRect(layout, area);
    // The paper rectangle is read again because it follows the layout's units. The margins divided
    // by 25.4 give 0.5, 1, 1.5 and 2 inches.
    const CGeRect inches = layout.GetPaperRect();
    ExpectNear(area, Rect(inches.x1 + 0.5, inches.y1 + 2, inches.x2 - 1.5, inches.y2 - 1), "inches");
}

// Gives the setup dialog what it needs to open: a real owner window, and a catalogue with a
// printer. Installing the catalogue is left to each test, so that one can run without a printer.
class PrinterSetupTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        InitPrintSettings();
        platform::WindowSpec spec;
        spec.className = platform::control_class::Static;
        spec.style = platform::style::Visible;
        spec.width = 400;
        spec.height = 300;
        owner = platform::CreateWindow(spec);
        ASSERT_NE(owner, nullptr);
        catalogue.printer = platform::PrinterSettings{};
        catalogue.printer->dotsPerInch = 254;
    }

    platform::Window* owner = nullptr;
    platform::ScriptedPrinterCatalogue catalogue;
};

TEST_F(PrinterSetupTest, ConfirmedPaperIsTakenCancelledKeepsThePrinter)
{
    platform::ScopedService<platform::ScriptedPrinterCatalogue> installed(catalogue);
    ASSERT_TRUE(InitDefaultPrinter());
    namespace id = platform::print_setup_id;
    // The steps run in order on the same open dialog: the first fills in the fields, the second
    // confirms them.
    platform::ScriptDialog(platform::kPrintSetupTemplate,
                           {[](platform::DialogDriver& d) {
                                EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::PaperWidth), u"210");
                                d.Type(id::PaperWidth, u"420");
                                d.Type(id::PaperHeight, u"297");
                                d.Check(id::Landscape, true);
                            },
                            [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
    EXPECT_TRUE(PrinterSetupDialog(owner));
    const KxPrinterRecord& record = PrinterRecord();
    EXPECT_TRUE(record.Landscape());
    // 420 by 297 was typed, yet the record holds the smaller side first and carries the
    // orientation in Landscape().
    EXPECT_NEAR(record.paper.width, 297, 1e-9);
    EXPECT_NEAR(record.paper.height, 420, 1e-9);
    EXPECT_EQ(record.context->Caps().horzRes, record.caps.horzRes) << "the new printer's page was read";

    platform::ScriptDialog(platform::kPrintSetupTemplate, {[](platform::DialogDriver& d) {
                               d.Type(id::PaperWidth, u"100");
                               d.Press(platform::key::Escape);
                           }});
    // The result does not tell a confirmed dialog from a cancelled one; only the record does, and
    // it still has 297 rather than the typed 100.
    EXPECT_TRUE(PrinterSetupDialog(owner)) << "a cancel answers true";
    EXPECT_NEAR(record.paper.width, 297, 1e-9);

    EXPECT_FALSE(PrinterSetupDialog(nullptr)) << "no owner";
}

TEST_F(PrinterSetupTest, WithoutAPrinterTheDialogIsRefused)
{
    platform::ScriptedPrinterCatalogue none;
    platform::ScopedService<platform::ScriptedPrinterCatalogue> installed(none);
    EXPECT_FALSE(InitDefaultPrinter());
    // The owner is valid here, so the refusal comes from the missing printer alone. No script is
    // queued, as no dialog is expected.
    EXPECT_FALSE(PrinterSetupDialog(owner));
}

} // namespace
} // namespace display_test
