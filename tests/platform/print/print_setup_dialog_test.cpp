// The printer set-up dialog and the printer catalogue, driven headless.
#include <gtest/gtest.h>

#include "platform/print/print_setup_dialog.h"
#include "platform/print/printer_catalogue.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace platform {
namespace {

class PrintSetupDialogTest : public testing::Test {
protected:
    void SetUp() override { ResetWindowSystem(); }
    void TearDown() override
    {
        // Read before the reset: a script still pending means that an expected dialog never ran
        // it, and the test fails.
        EXPECT_EQ(PendingDialogScripts(), 0);
        ResetDialogScripts();
        ResetWindowSystem();
    }
};

TEST_F(PrintSetupDialogTest, PaperIsHeldInPortraitAndOnlyRealSizesAreTaken)
{
    namespace id = print_setup_id;
    struct Case {
        const char16_t* width;
        const char16_t* height;
        double expectedWidth, expectedHeight;
    };
    // 297 by 210 is stored with the shorter side as the width, 210 by 297. A zero or unreadable
    // width rejects the pair, so the valid height beside it is not taken either and 100 by 200
    // stays.
    for (Case c : {Case{u"297", u"210", 210, 297}, Case{u"0", u"500", 100, 200}, Case{u"abc", u"300", 100, 200}}) {
        PrinterSettings settings;
        settings.paperWidthMm = 100;
        settings.paperHeightMm = 200;
        // The script is queued before the dialog opens, since ShowPrintSetupDialog returns only
        // with the dialog's result: one step types the sizes, the next clicks OK.
        ScriptDialog(kPrintSetupTemplate,
                     {[&](DialogDriver& d) {
                          EXPECT_EQ(GetDialogItemText(d.Dialog(), id::Printer), u"Veldra PDF");
                          d.Type(id::PaperWidth, c.width);
                          d.Type(id::PaperHeight, c.height);
                      },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        EXPECT_EQ(ShowPrintSetupDialog(nullptr, settings), PrintSetupResult::Confirmed);
        EXPECT_EQ(settings.paperWidthMm, c.expectedWidth);
        EXPECT_EQ(settings.paperHeightMm, c.expectedHeight);
    }
}

TEST_F(PrintSetupDialogTest, TheBuiltInCatalogueOffersThePdfPrinter)
{
    const std::optional<PrinterSettings> printer = CurrentPrinterCatalogue().DefaultPrinter();
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->name, u"Veldra PDF");
    ScriptedPrinterCatalogue none;
    // Puts the empty catalogue in place for this scope. Being declared after none, it is destroyed
    // before it.
    ScopedService<ScriptedPrinterCatalogue> installed(none);
    EXPECT_FALSE(CurrentPrinterCatalogue().DefaultPrinter());
}

} // namespace
} // namespace platform
