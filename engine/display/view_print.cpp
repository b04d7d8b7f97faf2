#include "display/view_print.h"

#include "database/drawing.h"
#include "database/paper_size.h"
#include "database/view.h"
#include "display/default_printer.h"
#include "display/view_paint.h"
#include "foundation/app_name.h"
#include "foundation/lang_tables.h"
#include "platform/gfx/device_caps.h"
#include "platform/print/printer_context.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace kx {

namespace view_print_detail {

constexpr int kMaxCopies = 100;

// The page in drawing units: its top-left corner where the offset puts it from the rectangle's, or
// on landscape paper its bottom-left corner.
CGeRect PageWindow(const platform::DeviceCaps& caps, const CGeRect& rect, double dx, double dy, double scale)
{
    const double width = caps.horzRes / double(caps.logPixelsX) * platform::kMillimetresPerInch / scale;
    const double height = caps.vertRes / double(caps.logPixelsY) * platform::kMillimetresPerInch / scale;
    CGeRect page;
    if (PrinterRecord().Landscape()) {
        const double left = rect.x1 - dy / scale;
        const double bottom = rect.y1 - dx / scale;
        page.Set(left, bottom, left + width, bottom + height);
    } else {
        const double left = rect.x1 - dx / scale;
        const double top = rect.y2 + dy / scale;
        page.Set(left, top - height, left + width, top);
    }
    return page;
}

// The rectangle's pixels on the page, grown by half a millimetre each way and cut to the page: the
// ink of a line on its edge stays whole, and the extents of a flat or upright line, which have no
// height or no width, still leave a band that a reader of the page draws.
platform::Rect ClipOf(const KxViewState& state, const CGeRect& rect, const platform::DeviceCaps& caps)
{
    constexpr double kMarginMm = 0.5;
    const int marginX = std::max(1, int(std::lround(kMarginMm * caps.logPixelsX / platform::kMillimetresPerInch)));
    const int marginY = std::max(1, int(std::lround(kMarginMm * caps.logPixelsY / platform::kMillimetresPerInch)));
    const platform::Point topLeft = state.WorldXYToPixel(rect.x1, rect.y2);
    const platform::Point bottomRight = state.WorldXYToPixel(rect.x2, rect.y1);
    return {std::max(0, topLeft.x - marginX), std::max(0, topLeft.y - marginY),
            std::min(caps.horzRes, bottomRight.x + marginX), std::min(caps.vertRes, bottomRight.y + marginY)};
}

} // namespace view_print_detail

bool PrintView(platform::PrinterContext* context, const CGeRect& rect, KxDbView& view, double dx, double dy,
               double scale, bool clipToRect)
{
    using namespace view_print_detail;
    if (!context)
        context = PrinterRecord().context.get();
    if (!context || !(scale > 0))
        return false;
    const KxPrintSettings print = view.Layout().print;
    const int copies = print.copies <= 0 || print.copies > kMaxCopies ? 1 : print.copies;
    const platform::DeviceCaps& caps = context->Caps();
    // A drawing with a file prints under that file's name, which a PDF printer proposes for its file;
    // one without, under the name the user's language gives an unnamed drawing.
    const KxDbDrawing* drawing = view.Drawing();
    const std::u16string documentName = drawing && !drawing->FileName().empty()
        ? drawing->FileName()
        : GetLangTextOr(u"APP_NONAME", GetAppNames().appName + u" drawing");
    for (int copy = 0; copy < copies; ++copy) {
        if (!context->StartDocument(documentName))
            return false;
        if (!context->StartPage()) {
            context->AbortDocument();
            return false;
        }
        // The page's window only once the document is open: asking for its file runs a dialog, during
        // which the drawing window may resize and repaint and so refit the view to the screen.
        KxViewWindowScope scope(view.State(), PageWindow(caps, rect, dx, dy, scale), caps.horzRes, caps.vertRes);
        // The printer's clip comes back after the page: a context lives on from print to print (the
        // engine's own, or the host's), and the next page would be cut to this one's rectangle.
        platform::Canvas& canvas = context->GetCanvas();
        const std::optional<platform::Region> clip = canvas.ClipRegion();
        if (clipToRect)
            canvas.IntersectClipRect(ClipOf(view.State(), rect, caps));
        KxPaintArgs paint;
        paint.Set(&canvas, nullptr, &view, nullptr, &print);
        Paint(view.State(), paint);
        canvas.SelectClipRegion(clip);
        if (!context->EndDocument())
            return false;
    }
    return true;
}

} // namespace kx
