#pragma once
// The printer the engine prints on, one for the whole process: the default printer's settings and
// device context, the capabilities read from it, the paper it offers and its unprintable margins;
// and from them, in drawing units, the sheet and printable area of a printed page and the printable
// area of a paper layout.
#include "database/paper_size.h"
#include "foundation/ge_rect.h"
#include "platform/gfx/device_caps.h"
#include "platform/print/printer_settings.h"

#include <memory>
#include <optional>

namespace platform {
class Canvas;
class PrinterContext;
class Window;
} // namespace platform

namespace kx {

struct KxLayoutSettings;
struct KxPrintSettings;

struct KxPrinterRecord {
    std::optional<platform::PrinterSettings> printer;
    // The printer's device context; shared so that the record stays copyable for the engine's reset.
    std::shared_ptr<platform::PrinterContext> context;
    platform::DeviceCaps caps;
    KxPaperSize paper;
    double marginLeft = 0; // millimetres
    double marginBottom = 0;
    double marginRight = 0;
    double marginTop = 0;
    bool noPrinter = false; // no default printer was found

    bool Landscape() const { return paper.orientation == kPaperLandscape; }
};

KxPrinterRecord& PrinterRecord();

// The record as at load: the default paper, no margins, no printer.
void InitPrintSettings();
// Takes the system's default printer and its device context, then its page; false, and noPrinter
// set, when there is none.
bool InitDefaultPrinter();
// The printer set-up dialog over the owner: the printer takes the paper chosen and its page is read
// again. True when confirmed or cancelled; false without a printer, an owner or a dialog.
bool PrinterSetupDialog(platform::Window* owner);
// The printer's paper turned to landscape or portrait, its page read again; nothing without a printer.
void TurnPrinterPaper(bool landscape);
// The context's capabilities, the physical page never smaller than the printable area; false, and
// zeroed capabilities, without a context.
bool ReadDeviceCaps(const platform::Canvas* dc, platform::DeviceCaps& caps);
// Paper size and margins from the printer's capabilities; nothing changes when they cannot be read.
void UpdatePrinterPage();

// The sheet of paper of a printed page, in drawing units, corners ordered.
void GetPrintWindowRect(const KxPrintSettings& print, CGeRect& out);
// The part of that sheet inside the margins.
void GetPrintableRect(const KxPrintSettings& print, CGeRect& out);
// A paper layout's sheet less the margins, in the layout's units.
void GetLayoutPrintRect(const KxLayoutSettings& layout, CGeRect& out);

} // namespace kx
