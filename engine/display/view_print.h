#pragma once
// Printing a view: each copy one document of one page on a printer.
#include "foundation/ge_rect.h"

namespace platform {
class PrinterContext;
}

namespace kx {

class KxDbView;

// Prints the world rectangle, its top-left corner (top-right turned, on landscape paper) moved by
// (dx, dy) printer millimetres into the page, at scale millimetres of paper per drawing unit, as many
// copies as the view's print settings say (1 for 0 or above 100). No context: the default printer's.
// False without a printer, or when a document or page could not be made; a failed copy leaves no
// document open and the view as it was. With clipToRect nothing is drawn beyond the rectangle (and a
// pixel round it).
bool PrintView(platform::PrinterContext* context, const CGeRect& rect, KxDbView& view, double dx, double dy,
               double scale, bool clipToRect = false);

} // namespace kx
