/*
 * Turns the printer's pixel capabilities into a paper size and margins in millimetres, and those
 * into rectangles in drawing or layout units. Calls that choose or change the printer store its
 * settings, build a new device context from them and then run UpdatePrinterPage, which refreshes
 * capabilities, paper and margins in the record shared through PrinterRecord. The rectangle
 * functions only read that record, so their results follow the page that was read last.
 */
#include "display/default_printer.h"

#include "database/layout_settings.h"
#include "database/paper_size.h"
#include "foundation/engine_context.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/device_caps.h"
#include "platform/print/print_setup_dialog.h"
#include "platform/print/printer_catalogue.h"
#include "platform/print/printer_context.h"

#include <algorithm>

namespace kx {

KxPrinterRecord& PrinterRecord()
{
    return EngineArea<KxPrinterRecord>();
}

void InitPrintSettings()
{
    KxPrinterRecord& record = PrinterRecord();
    // Assigning a fresh record also lets go of the device context and clears noPrinter.
    record = KxPrinterRecord{};
    GetDefaultPaperSize(record.paper);
}

bool InitDefaultPrinter()
{
    KxPrinterRecord& record = PrinterRecord();
    record.printer = platform::CurrentPrinterCatalogue().DefaultPrinter();
    // Paper, margins and capabilities keep their earlier values here, because the page is not read
    // without a context.
    if (!record.printer) {
        record.context.reset();
        record.noPrinter = true;
        return false;
    }
    record.context = std::make_shared<platform::PrinterContext>(*record.printer);
    UpdatePrinterPage();
    return true;
}

bool PrinterSetupDialog(platform::Window* owner)
{
    KxPrinterRecord& record = PrinterRecord();
    if (record.noPrinter || !record.printer || !owner)
        return false;
    // The dialog works on a copy, so a cancelled or failed dialog leaves the record's settings as
    // they were.
    platform::PrinterSettings settings = *record.printer;
    switch (platform::ShowPrintSetupDialog(owner, settings)) {
    case platform::PrintSetupResult::Failed:
        return false;
    case platform::PrintSetupResult::Confirmed:
        record.printer = settings;
        record.context = std::make_shared<platform::PrinterContext>(settings);
        break;
    case platform::PrintSetupResult::Cancelled:
        break;
    }
    UpdatePrinterPage();
    return true;
}

void TurnPrinterPaper(bool landscape)
{
    KxPrinterRecord& record = PrinterRecord();
    if (!record.printer || record.printer->landscape == landscape)
        return;
    record.printer->landscape = landscape;
    // The capabilities come from the context, so it must be rebuilt with the new orientation
    // before the page is read.
    record.context = std::make_shared<platform::PrinterContext>(*record.printer);
    UpdatePrinterPage();
}

bool ReadDeviceCaps(const platform::Canvas* dc, platform::DeviceCaps& caps)
{
    if (!dc) {
        caps = platform::DeviceCaps{};
        return false;
    }
    caps = dc->Caps();
    // Without this a driver reporting a page smaller than its printable area would give negative
    // margins.
    caps.physicalWidth = std::max(caps.physicalWidth, caps.horzRes);
    caps.physicalHeight = std::max(caps.physicalHeight, caps.vertRes);
    return true;
}

void UpdatePrinterPage()
{
    KxPrinterRecord& record = PrinterRecord();
    platform::DeviceCaps caps;
    // The resolutions are divisors below, so a zero or negative one ends the update before the
    // record is touched.
    if (!ReadDeviceCaps(record.context ? &record.context->GetCanvas() : nullptr, caps) || caps.logPixelsX <= 0 ||
        caps.logPixelsY <= 0)
        return;
    record.caps = caps;
    const double width = caps.physicalWidth / double(caps.logPixelsX) * platform::kMillimetresPerInch;
    const double height = caps.physicalHeight / double(caps.logPixelsY) * platform::kMillimetresPerInch;
    SetPaperDims(width, height, record.paper);
    // Each margin is the gap on its own side of the page as it comes out of the printer.
    record.marginLeft = caps.physicalOffsetX / double(caps.logPixelsX) * platform::kMillimetresPerInch;
    // The far margin is what remains of the page: 5100 pixels at 600 per inch are 215.9 mm, less
    // 4900 printable (207.43) and an offset of 100 (4.23) leaves 4.23.
    record.marginRight =
        width - caps.horzRes / double(caps.logPixelsX) * platform::kMillimetresPerInch - record.marginLeft;
    record.marginTop = caps.physicalOffsetY / double(caps.logPixelsY) * platform::kMillimetresPerInch;
    record.marginBottom =
        height - caps.vertRes / double(caps.logPixelsY) * platform::kMillimetresPerInch - record.marginTop;
}

void GetPrintWindowRect(const KxPrintSettings& print, CGeRect& out)
{
    const KxPrinterRecord& record = PrinterRecord();
    const double k = print.scale;
    const CGeRect& window = print.window;
    const double w = record.paper.width;
    const double h = record.paper.height;
    // In landscape the paper's width runs along the drawing's y and its height along x, so the top
    // margin and offsetY shift x.
    if (record.Landscape()) {
        const double x1 = window.x1 - (print.offsetY + record.marginTop) / k;
        const double y1 = window.y1 - (print.offsetX + record.marginLeft) / k;
        out.Set(x1, y1, x1 + h / k, y1 + w / k);
    } else {
        // Dividing by the scale turns millimetres into drawing units: with scale 2, offset 10,
        // left margin 4 and window.x1 0, a 210 mm sheet runs from -7 to 98.
        const double x1 = window.x1 - (print.offsetX + record.marginLeft) / k;
        const double y1 = window.y2 + (print.offsetY + record.marginTop) / k;
        out.Set(x1, y1, x1 + w / k, y1 - h / k);
    }
}

void GetPrintableRect(const KxPrintSettings& print, CGeRect& out)
{
    const KxPrinterRecord& record = PrinterRecord();
    const double k = print.scale;
    const CGeRect& window = print.window;
    // Offsets are measured from the printable corner, so unlike in GetPrintWindowRect no margin
    // enters the starting point; only the size is reduced.
    const double across = record.paper.width - record.marginLeft - record.marginRight;
    const double down = record.paper.height - record.marginTop - record.marginBottom;
    if (record.Landscape()) {
        const double x1 = window.x1 - print.offsetY / k;
        const double y1 = window.y1 - print.offsetX / k;
        out.Set(x1, y1, x1 + down / k, y1 + across / k);
    } else {
        const double x1 = window.x1 - print.offsetX / k;
        const double y1 = window.y2 + print.offsetY / k;
        out.Set(x1, y1, x1 + across / k, y1 - down / k);
    }
}

void GetLayoutPrintRect(const KxLayoutSettings& layout, CGeRect& out)
{
    const KxPrinterRecord& record = PrinterRecord();
    // Margins are kept in millimetres and any other layout unit counts as inches, so 6.35 mm
    // becomes 0.25.
    const double unit = layout.units == kLayoutMillimetres ? 1 : platform::kMillimetresPerInch;
    const CGeRect paper = layout.GetPaperRect();
    out.Set(paper.x1 + record.marginLeft / unit, paper.y1 + record.marginBottom / unit,
            paper.x2 - record.marginRight / unit, paper.y2 - record.marginTop / unit);
}

namespace default_printer_detail {

// The constant exists for its initialiser, which registers the callback during static
// initialisation. The callback reads the record at each call, so later printer changes show.
const bool kPrintableSheetRegistered = [] {
    RegisterPrintableSheet([](const KxLayoutSettings& layout) {
        CGeRect printable;
        GetLayoutPrintRect(layout, printable);
        return printable;
    });
    return true;
}();

} // namespace default_printer_detail

} // namespace kx
