// Printing from the drawing window: the print window's content where the preview frame shows it and
// nothing beyond it, print preview ended afterwards; the preview frame and the commands refused while
// it shows.
#include "database/block.h"
#include "display/default_printer.h"
#include "engine/api/kadrix_ids.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/print/printer_context.h"
#include "platform/ui/paint.h"

#include "engine/display/disc_entity.h"
#include "engine/display/pdf_page.h"
#include "scratch_folder.h"
#include "window_fixture.h"

namespace kx::test {
namespace {

class WindowPrintTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        InitPrintSettings();
        settings.outputFolder = scratch.WidePath("");
        // A disc across the print window's right edge.
        display_test::AddDisc(*window->GetBlock(), 100, 50, 20);
        ASSERT_TRUE(View()->Regen(nullptr));
        KxPrintSettings& print = View()->Layout().print;
        print.window.Set(0, 0, 100, 100);
        print.scale = 1;
    }

    ScratchFolder scratch;
    platform::PrinterSettings settings;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(WindowPrintTest, PrintsThePrintWindowOnlyAndEndsThePreview)
{
    platform::PrinterContext printer(settings);
    KxViewState& state = View()->State();
    const CGeRect shown = state.visibleWindow;
    window->printPreview = true;
    ASSERT_TRUE(window->Print(&printer));
    EXPECT_FALSE(window->printPreview);
    EXPECT_EQ(state.visibleWindow.x1, shown.x1);
    EXPECT_EQ(state.visibleWindow.y2, shown.y2);
    EXPECT_EQ(state.pixelWidth, window->Width());

    // The printable area starts 5 mm into the sheet; the disc's centre 100 mm right of it and 50 mm
    // down, its left half printed, its right half beyond the print window.
    const double dotsPerMm = 50 / 25.4;
    const display_test::PageImage page = display_test::RenderFirstPage(scratch.Path("Kadrix drawing.pdf"), 50);
    EXPECT_TRUE(page.RedAt(5 + 100 - 10, 5 + 50, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(5 + 100 + 10, 5 + 50, dotsPerMm)) << "nothing beyond the print window";

    window->SelectView(nullptr, false);
    EXPECT_FALSE(window->Print(&printer)) << "no view";
}

TEST_F(WindowPrintTest, PreviewShowsTheFrameAndRefusesOtherCommandsUntilEscape)
{
    Add(u"SKETCH", 299, false);
    KxPrintSettings& print = View()->Layout().print;
    print.offsetX = 10;
    print.offsetY = 10;
    window->ZoomRect(-50, -50, 150, 150);
    window->printPreview = true;
    platform::Window* hwnd = window->Hwnd();
    platform::InvalidateRect(hwnd, nullptr, false);
    platform::UpdateWindow(hwnd);
    // The print window's left edge in blue, the sheet's 10 units further left in red.
    KxViewState& state = View()->State();
    const auto surface = platform::GetWindowSurface(hwnd);
    const platform::Point edge = state.WorldXYToPixel(0, 50);
    EXPECT_EQ(surface->PixelAt(edge.x, edge.y), platform::Rgb(0, 0, 255));
    const platform::Point sheet = state.WorldXYToPixel(-10, 50);
    EXPECT_EQ(surface->PixelAt(sheet.x, sheet.y), platform::Rgb(255, 0, 0));

    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_FALSE(window->ExecCommand(299, 0));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Command is not available at 'Print Preview' mode");
    EXPECT_TRUE(CommandLog().empty());

    EXPECT_TRUE(window->ExecCommand(kxCmdEscape, 0));
    EXPECT_FALSE(window->printPreview);
    EXPECT_TRUE(window->ExecCommand(299, 0));
    EXPECT_EQ(CommandLog().front(), "start SKETCH");
}

} // namespace
} // namespace kx::test
