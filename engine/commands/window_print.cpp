// Printing the window's view with its layout's print settings, and the print preview's frame: the
// sheet, its printable part and the print window over the view.
#include "commands/window.h"
#include "database/view.h"
#include "display/default_printer.h"
#include "display/view_drawing.h"
#include "display/view_print.h"
#include "foundation/lang_tables.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/timer.h"

namespace kx {

namespace window_print_detail {

void DrawRect(KxViewState& state, platform::Canvas& dc, const CGeRect& rect)
{
    DrawViewRect(state, &dc, rect.x1, rect.y1, rect.x2, rect.y2);
}

} // namespace window_print_detail

bool KxWindow::Print(platform::PrinterContext* printer)
{
    if (!view_)
        return false;
    const KxPrintSettings& print = view_->Layout().print;
    // The printer's first pixel is the printable area's corner, which the preview puts at the print
    // window's corner moved by the offsets. The extents hold the whole drawing: what hangs past them,
    // drawn at a size on the device (a surface's point labels), is printed with it, not cut.
    const bool clipToWindow = print.area != kPrintAreaExtents;
    if (!PrintView(printer, print.window, *view_, print.offsetX, print.offsetY, print.scale, clipToWindow))
        return false;
    EndPrintPreview();
    RefreshCmdLine(std::nullopt);
    return true;
}

void KxWindow::EndPrintPreview()
{
    if (printPreview) {
        printPreview = false;
        platform::KillTimer(hwnd_, kPrintPreviewTimer);
    }
    Redraw();
}

void KxWindow::OnPreviewTimer()
{
    if (printPreview && cursorSeen_)
        DrawOverlays();
}

void KxWindow::DrawPreviewFrame(platform::Canvas& dc, bool withText)
{
    using namespace window_print_detail;
    if (!view_)
        return;
    KxViewState& state = view_->State();
    const KxPrintSettings& print = view_->Layout().print;
    CGeRect page;
    CGeRect printable;
    GetPrintWindowRect(print, page);
    GetPrintableRect(print, printable);
    dc.SelectBrush(platform::Brush::None());
    dc.SelectPen({platform::PenStyle::Solid, 3, platform::Rgb(255, 0, 0)});
    DrawRect(state, dc, page);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SelectPen({platform::PenStyle::Dot, 1, platform::Rgb(0, 255, 0)});
    DrawRect(state, dc, printable);
    dc.SelectPen({platform::PenStyle::Solid, 2, platform::Rgb(0, 0, 255)});
    DrawRect(state, dc, print.window);
    if (!withText)
        return;
    const platform::Point top = state.WorldXYToPixel((page.x1 + page.x2) / 2, page.y2);
    dc.SelectFont(platform::Font::DefaultGui());
    dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
    dc.SetBackgroundColor(platform::Rgb(255, 255, 255));
    dc.SetTextColor(platform::Rgb(0, 0, 0));
    const unsigned align = dc.SetTextAlign(platform::text_align::kCenter | platform::text_align::kBottom);
    dc.TextOut({top.x, top.y - 5}, GetLangText(u"PRINT_PREVIEW_MODE"));
    dc.SetTextAlign(align);
}

} // namespace kx
