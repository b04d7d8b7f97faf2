/*
 * Runs the modal print dialog and does the arithmetic that frames, scales and centres a print on
 * the paper. Init fills the controls, and Command then changes the view's own print settings in
 * place, not a copy, as the user works. The values depend on each other in one order, kept by
 * Recompute: the printed window, then the scale that fits it, then the offsets that centre it.
 * Paper sizes, margins and offsets are held in millimetres and converted for display and input.
 * The dialog ends with an answer that tells PrintDialog's caller whether to print, preview, pick a
 * window or do nothing.
 */
#include "dialogs/print_dialog.h"

#include "commands/print_dialog_hook.h"
#include "database/drawing.h"
#include "database/extents_fit.h"
#include "database/layout_settings.h"
#include "database/paper_size.h"
#include "database/view.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "display/default_printer.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "foundation/printf_text.h"
#include "platform/gfx/device_caps.h"
#include "platform/print/printer_context.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kx {

namespace print_dialog_detail {

namespace id = print_id;

// Taken off each printable side before fitting, so that a fitted print ends up slightly smaller
// than the printable part: 200.2 mm leaves 200.
constexpr double kFreeMm = 0.2;
// With the fit on, an offset smaller than this either way is shown as 0; see ShowOffsets.
constexpr double kShownAsZeroMm = 0.7;
constexpr int kHelpTopic = 24;
constexpr int kScaleDecimals = 4;
constexpr int kNumberChars = 32;
constexpr int kCopiesChars = 2;

struct PrintDialogPlace {
    DialogScreenPosition position;
};

// Millimetres in one shown unit: 25.4 for inches, 1 for millimetres. Stored lengths are divided by
// it to be shown, and typed ones multiplied by it.
double UnitFactor(const KxPrintSettings& print)
{
    return print.inchDisplay ? platform::kMillimetresPerInch : 1;
}

// The printable part of the paper across and up the printed area's axes: the paper's sides swap in
// landscape.
void PrintableSides(const KxPrinterRecord& printer, double& across, double& up)
{
    // The sides are the paper record's width and height less the margins: 210 wide with 5 on
    // either side gives 200. Nothing is turned here; the callers ask Landscape() and pair each
    // side with the right side of the window.
    const KxPaperSize& paper = printer.paper;
    across = paper.width - printer.marginLeft - printer.marginRight;
    up = paper.height - printer.marginTop - printer.marginBottom;
}

// The state of one opening of the dialog. It refers to the drawing, the view and the print
// settings in the view's layout, so all of them must outlive the run.
class PrintDialogRun {
public:
    PrintDialogRun(KxDbDrawing& drawing, KxDbView& view) : drawing_(drawing), view_(view), print_(view.Layout().print)
    {
    }

    void Init(platform::Window* dialog);
    // True when the message was the dialog's.
    bool Command(platform::Window* dialog, int item, uint32_t code);
    // The view keeps the printer's orientation as its own: a layout's sheet turns with the printer's
    // paper, so that its tab shows the sheet printed, and the model remembers how it is printed. Done
    // once the dialog ends otherwise than cancelled.
    void KeepOrientation();

private:
    void ShowPrinter(platform::Window* dialog) const;
    // The layout's settings with its sheet turned as the printer's paper is now.
    KxLayoutSettings SheetAsPrinted() const;
    void ApplyArea(platform::Window* dialog, int kind);
    // The fit scale and the centred offsets, as far as they are on, then every value shown.
    void Recompute(platform::Window* dialog);
    void ReadScale(platform::Window* dialog);
    void ReadAll(platform::Window* dialog);
    void ShowOffsets(platform::Window* dialog);
    void ShowValues(platform::Window* dialog);

    KxDbDrawing& drawing_;
    KxDbView& view_;
    KxPrintSettings& print_;
    std::vector<int> kinds_; // the area kind of each entry of the list
    // Set while the code itself writes to controls; Command ignores what arrives meanwhile.
    DialogUpdateGuard guard_;
};

void PrintDialogRun::Init(platform::Window* dialog)
{
    // Taken from the options at each opening, before anything is shown, because each length below
    // is converted with it.
    print_.inchDisplay = CurrentOptions().printInInches;
    SetDialogIcons(dialog);
    SetDialogTexts(dialog, u"DG_PRINT",
                   {{id::DeviceGroup, u"DG_PRN_DEVICE"},
                    {id::NameLabel, u"DG_PRN_NAME"},
                    {id::ResolutionLabel, u"DG_PRN_RES"},
                    {id::PaperLabel, u"DG_PRN_PAPERSIZE"},
                    {id::PrintableLabel, u"DG_PRN_PRINTABLE"},
                    {id::MarginsLabel, u"DG_PRN_MARGINS"},
                    {id::Change, u"DG_PRN_CHANGE"},
                    {id::AreaGroup, u"DG_PRN_AREA"},
                    {id::Pick, u"DG_PRN_PICK"},
                    {id::ScaleGroup, u"DG_PRN_SCALE"},
                    {id::ScaleLabel, u"DG_PRN_SCALE2"},
                    {id::Fit, u"DG_PRN_SCALEFIT"},
                    {id::ScaleLineweights, u"DG_PRN_SCALELW"},
                    {id::OffsetGroup, u"DG_PRN_OFFSET"},
                    {id::Center, u"DG_PRN_CENTER"},
                    {id::CopiesLabel, u"DG_PRN_NCOPIES"},
                    {id::Black, u"DG_PRN_NOCOLOR"},
                    {id::Preview, u"DG_PRN_PREVIEW"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
    const bool paper = view_.State().IsPaperLayout();
    // Each layout is printed as its own sheet stands, and the model as it was printed last, whatever
    // another view printed meanwhile.
    TurnPrinterPaper(view_.Layout().paper.orientation == kPaperLandscape);
    // A paper layout without a choice prints its sheet. The model has no sheet, so both no choice
    // and a kept paper choice become the extents there.
    if (paper && print_.area == kPrintAreaUnchosen)
        print_.area = kPrintAreaPaper;
    if (!paper && (print_.area == kPrintAreaUnchosen || print_.area == kPrintAreaPaper))
        print_.area = kPrintAreaExtents;
    platform::Window* list = platform::GetDialogItem(dialog, id::Area);
    {
        // Filling the list and selecting an entry must not count as the user's choice of an area.
        DialogUpdateGuard::Hold hold(guard_);
        // Runs parallel to the list: entry 0 is the display, 1 the extents, 2 the window and, in a
        // paper layout, 3 the paper. Command turns the selected index back into a kind through it,
        // so both must grow in the same order.
        kinds_ = {kPrintAreaDisplay, kPrintAreaExtents, kPrintAreaWindow};
        if (paper)
            kinds_.push_back(kPrintAreaPaper);
        for (const int kind : kinds_) {
            // Indexed by the value of the kind, so the keys must stand in the order of the
            // kPrintArea constants; slot 0 belongs to no entry of the list.
            static constexpr const char16_t* kKeys[] = {u"", u"DG_PRN_DISPLAY", u"DG_PRN_EXTENTS", u"DG_PRN_WINDOW",
                                                        u"DG_PRN_PAPER"};
            platform::ComboAddString(list, DialogText(kKeys[kind]));
        }
        const auto at = std::find(kinds_.begin(), kinds_.end(), print_.area);
        // An area that is not in the list selects the first entry, the display, which is also what
        // ApplyArea falls back to.
        platform::ComboSetCurSel(list, at == kinds_.end() ? 0 : int(at - kinds_.begin()));
    }
    ShowPrinter(dialog);
    // The kind passed is the one already set, so a kept Window area keeps its window here and does
    // not close the dialog to ask for a new one. This call also shows the remaining values for the
    // first time.
    ApplyArea(dialog, print_.area);
}

void PrintDialogRun::ShowPrinter(platform::Window* dialog) const
{
    const KxPrinterRecord& printer = PrinterRecord();
    const double unit = UnitFactor(print_);
    const std::u16string unitText = DialogText(print_.inchDisplay ? u"DG_PRN_INCH" : u"DG_PRN_MM");
    double across = 0;
    double up = 0;
    PrintableSides(printer, across, up);
    // Without a printer or its context the name is shown empty.
    platform::SetDialogItemText(dialog, id::Name,
                                printer.context && printer.printer ? printer.printer->name : std::u16string());
    platform::SetDialogItemText(dialog, id::Resolution,
                                FormatPrintf(u"%d x %d dpi", {printer.caps.logPixelsX, printer.caps.logPixelsY}));
    // Millimetres divided by the unit: 210 x 297 shows as 8.27 x 11.69 in inches.
    platform::SetDialogItemText(dialog, id::Paper,
                                FormatPrintf(u"%.2f x %.2f %s,  %s",
                                             {printer.paper.width / unit, printer.paper.height / unit, unitText,
                                              DialogText(printer.Landscape() ? u"DG_PRN_ALBUM" : u"DG_PRN_BOOK")}));
    platform::SetDialogItemText(dialog, id::Printable,
                                FormatPrintf(u"%.2f x %.2f %s", {across / unit, up / unit, unitText}));
    // The format is a translated text, so its placeholders must come in this order: left, top,
    // right, bottom.
    platform::SetDialogItemText(dialog, id::Margins,
                                FormatPrintf(DialogText(u"DG_PRN_MARGINS2"),
                                             {printer.marginLeft / unit, printer.marginTop / unit,
                                              printer.marginRight / unit, printer.marginBottom / unit}));
}

void PrintDialogRun::KeepOrientation()
{
    // A copy; the view gets the turned sheet from it through SetPaper below.
    KxPaperSize sheet = view_.Layout().paper;
    const int32_t orientation = PrinterRecord().paper.orientation;
    // Leaving here when nothing turned keeps an unchanged drawing from being marked modified.
    if (sheet.orientation == orientation)
        return;
    // The model's settings are the session's, never written with the drawing.
    if (!view_.State().IsPaperLayout()) {
        view_.Layout().paper.orientation = orientation;
        return;
    }
    // A read-only drawing keeps its sheet, though the print itself follows the printer's paper.
    if (drawing_.readOnly)
        return;
    sheet.orientation = orientation;
    view_.SetPaper(sheet);
    // The layout's sheet is saved with the drawing.
    drawing_.MarkModified();
}

// Works on a copy of the layout, so the paper area can follow a printer turned during the dialog
// while the layout itself stays as it is until KeepOrientation.
KxLayoutSettings PrintDialogRun::SheetAsPrinted() const
{
    KxLayoutSettings sheet = view_.Layout();
    sheet.paper.orientation = PrinterRecord().paper.orientation;
    return sheet;
}

// Sets the printed window for an area kind and recomputes what follows from it. Init calls it at
// opening, and Command after a choice in the list or a change of printer.
void PrintDialogRun::ApplyArea(platform::Window* dialog, int kind)
{
    KxViewState& state = view_.State();
    switch (kind) {
    case kPrintAreaExtents:
        // Taken with the scale, which decides the room the surface labels need round them.
        break;
    case kPrintAreaPaper:
        GetLayoutPrintRect(SheetAsPrinted(), print_.window);
        break;
    case kPrintAreaWindow:
        // Choosing Window asks for the window on the screen; chosen again, it keeps the one picked.
        if (print_.area != kPrintAreaWindow) {
            // Stored before the dialog ends, so that on reopening the area is already Window and
            // the dialog does not close again at once.
            print_.area = kind;
            platform::EndDialog(dialog, kPrintPickWindow);
            return;
        }
        break;
    default:
        // An unknown kind is treated as the display: the part of the drawing the view shows now.
        kind = kPrintAreaDisplay;
        print_.window = state.visibleWindow;
        break;
    }
    // Must come before Recompute, which decides by the stored area whether to take the extents.
    print_.area = kind;
    Recompute(dialog);
}

// Each step uses the result of the one before: the fit divides by the sides of the window, and the
// centring needs both the window and the scale. In another order the offsets would belong to the
// previous scale.
void PrintDialogRun::Recompute(platform::Window* dialog)
{
    if (print_.area == kPrintAreaExtents)
        TakePrintedExtents(print_, PrinterRecord(), view_.State());
    if (print_.fitToPaper)
        FitPrintScale(print_, PrinterRecord());
    if (print_.center)
        CentrePrintOffsets(print_, PrinterRecord());
    ShowValues(dialog);
}

void PrintDialogRun::ReadScale(platform::Window* dialog)
{
    // With the fit on the scale is computed, and its fields are disabled and merely show the
    // result.
    if (print_.fitToPaper)
        return;
    const double paperLength = ReadDialogNumber(dialog, id::PaperLength, kNumberChars);
    const double drawingLength = ReadDialogNumber(dialog, id::DrawingLength, kNumberChars);
    // A zero or negative number, as a half-typed field can give, leaves the previous part in
    // force, so the typed zero does not reach the division below.
    if (paperLength > 0)
        print_.ratioA = paperLength;
    if (drawingLength > 0)
        print_.ratioB = drawingLength;
    // The scale is in millimetres of paper per drawing unit. In inches, 1 to 2 gives 1 / 2 * 25.4
    // = 12.7.
    print_.scale = print_.ratioA / print_.ratioB * UnitFactor(print_);
}

// Takes the typed values before the dialog ends or the printer changes. Offsets have no case in
// Command, so this is where they are picked up.
void PrintDialogRun::ReadAll(platform::Window* dialog)
{
    ReadScale(dialog);
    // Centred offsets are computed; reading them back would replace them by their shown values,
    // rounded to two decimals.
    if (print_.center)
        return;
    const double unit = UnitFactor(print_);
    print_.offsetX = ReadDialogNumber(dialog, id::OffsetX, kNumberChars) * unit;
    print_.offsetY = ReadDialogNumber(dialog, id::OffsetY, kNumberChars) * unit;
}

void PrintDialogRun::ShowOffsets(platform::Window* dialog)
{
    DialogUpdateGuard::Hold hold(guard_);
    const double unit = UnitFactor(print_);
    for (const auto& [item, offset] :
         {std::pair{id::OffsetX, print_.offsetX}, std::pair{id::OffsetY, print_.offsetY}}) {
        // With the fit on, 0.5 mm shows as 0.00; without it, as 0.50. In inches 12.7 mm shows as
        // 0.50.
        const double shown = print_.fitToPaper && std::fabs(offset) < kShownAsZeroMm ? 0 : offset / unit;
        platform::SetDialogItemText(dialog, item, FormatPrintf(u"%.2f", {shown}));
    }
}

void PrintDialogRun::ShowValues(platform::Window* dialog)
{
    using platform::GetDialogItem;
    {
        // Setting the texts and checks would otherwise come back through Command and be read as
        // typed. The hold ends with this block, before ShowOffsets takes its own.
        DialogUpdateGuard::Hold hold(guard_);
        const std::u16string unitText = DialogText(print_.inchDisplay ? u"DG_PRN_INCH" : u"DG_PRN_MM");
        platform::SetDialogItemText(dialog, id::OffsetXUnit, unitText);
        platform::SetDialogItemText(dialog, id::OffsetYUnit, unitText);
        platform::CheckDialogButton(dialog, id::Fit, print_.fitToPaper);
        platform::CheckDialogButton(dialog, id::ScaleLineweights, print_.scaleLineweights);
        platform::SetDialogItemText(dialog, id::PaperLength, FormatReal(print_.ratioA, kScaleDecimals));
        platform::SetDialogItemText(dialog, id::DrawingLength, FormatReal(print_.ratioB, kScaleDecimals));
        platform::CheckDialogButton(dialog, id::Center, print_.center);
        platform::SetDialogItemText(dialog, id::Copies, FormatPrintf(u"%d", {print_.copies}));
        platform::CheckDialogButton(dialog, id::Black, print_.forceBlack);
        // Pick makes sense just for the Window area, and a field can be typed in just while its
        // value is not computed.
        platform::EnableWindow(GetDialogItem(dialog, id::Pick), print_.area == kPrintAreaWindow);
        platform::EnableWindow(GetDialogItem(dialog, id::PaperLength), !print_.fitToPaper);
        platform::EnableWindow(GetDialogItem(dialog, id::DrawingLength), !print_.fitToPaper);
        platform::EnableWindow(GetDialogItem(dialog, id::OffsetX), !print_.center);
        platform::EnableWindow(GetDialogItem(dialog, id::OffsetY), !print_.center);
    }
    ShowOffsets(dialog);
}

// Applies one command of the user to the print settings, then recomputes or shows what depends on
// it. The answer is true when the item belongs to the dialog.
bool PrintDialogRun::Command(platform::Window* dialog, int item, uint32_t code)
{
    // Sent by the dialog's own writing to its controls: reported as handled, with nothing changed.
    if (guard_.IsSet())
        return true;
    const KxPrinterRecord& printer = PrinterRecord();
    switch (item) {
    case id::Area:
        if (code == platform::notify::ComboSelChange) {
            const int chosen = platform::ComboGetCurSel(platform::GetDialogItem(dialog, id::Area));
            // The check also covers -1, the answer of a list without a selection.
            if (chosen >= 0 && chosen < int(kinds_.size()))
                ApplyArea(dialog, kinds_[chosen]);
        }
        return true;
    case id::PaperLength:
    case id::DrawingLength:
        // Runs while the user types, so it repeats the steps of Recompute without ShowValues,
        // which would rewrite the very field being edited. The fit is left out, as these fields
        // are disabled while it is on.
        ReadScale(dialog);
        if (print_.area == kPrintAreaExtents)
            TakePrintedExtents(print_, printer, view_.State());
        if (print_.center)
            CentrePrintOffsets(print_, printer);
        ShowOffsets(dialog);
        return true;
    case id::Fit:
        // Turned on, the fit replaces the scale; turned off, the last fitted scale stays as the
        // starting value in the fields, which open for typing.
        print_.fitToPaper = !print_.fitToPaper;
        Recompute(dialog);
        return true;
    case id::ScaleLineweights:
        print_.scaleLineweights = !print_.scaleLineweights;
        return true;
    case id::Black:
        print_.forceBlack = !print_.forceBlack;
        return true;
    case id::Center:
        // Turned off, the computed offsets stay and can be edited from there.
        print_.center = !print_.center;
        Recompute(dialog);
        return true;
    case id::Copies:
        print_.copies = int(ReadDialogNumber(dialog, id::Copies, kCopiesChars));
        return true;
    case id::Change:
        // Needed before the setup: ApplyArea ends by rewriting the fields from the settings, and
        // typed offsets not yet read would be lost.
        ReadAll(dialog);
        if (PrinterSetupDialog(dialog)) {
            ShowPrinter(dialog);
            // The paper area is the turned sheet's.
            ApplyArea(dialog, print_.area);
        }
        return true;
    case id::Pick:
    case id::Preview:
    case platform::kIdOk:
        // All three answers leave with the typed values stored, so a later opening on this view
        // starts from them.
        ReadAll(dialog);
        platform::EndDialog(dialog,
                            item == id::Pick          ? kPrintPickWindow
                                : item == id::Preview ? kPrintPreview
                                                      : kPrintNow);
        return true;
    case platform::kIdCancel:
        // Ends without reading the fields; PrintDialog then puts the printer record back.
        platform::EndDialog(dialog, kPrintCancelled);
        return true;
    case id::Help:
        FireHostEvent<HostEvent::Help>(static_cast<void*>(&drawing_), kHelpTopic);
        return true;
    default:
        return false;
    }
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Print";
    t.width = 300;
    t.height = 250;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::uint32_t check = style::TabStop | button_style::CheckBox;
    // The empty labels are filled by ShowPrinter, and the "mm" ones are set to the current unit by
    // ShowValues. The height of the combo box, 60, includes its dropped list.
    t.controls = {
        {control_class::Button, u"Printer Device", id::DeviceGroup, 7, 4, 286, 82, button_style::GroupBox},
        {control_class::Static, u"Name :", id::NameLabel, 14, 16, 80, 10, 0},
        {control_class::Static, u"", id::Name, 96, 16, 190, 10, 0},
        {control_class::Static, u"Resolution :", id::ResolutionLabel, 14, 28, 80, 10, 0},
        {control_class::Static, u"", id::Resolution, 96, 28, 190, 10, 0},
        {control_class::Static, u"Paper size :", id::PaperLabel, 14, 40, 80, 10, 0},
        {control_class::Static, u"", id::Paper, 96, 40, 190, 10, 0},
        {control_class::Static, u"Printable area :", id::PrintableLabel, 14, 52, 80, 10, 0},
        {control_class::Static, u"", id::Printable, 96, 52, 190, 10, 0},
        {control_class::Static, u"Margins :", id::MarginsLabel, 14, 64, 80, 10, 0},
        {control_class::Static, u"", id::Margins, 96, 64, 140, 10, 0},
        {control_class::Button, u"Change...", id::Change, 238, 66, 50, 14, style::TabStop},
        {control_class::Button, u"Print area", id::AreaGroup, 7, 90, 140, 40, button_style::GroupBox},
        {control_class::ComboBox, u"", id::Area, 14, 104, 70, 60, style::TabStop | combo_style::DropDownList},
        {control_class::Button, u"< Pick", id::Pick, 90, 103, 50, 14, style::TabStop},
        {control_class::Button, u"Print scale", id::ScaleGroup, 153, 90, 140, 64, button_style::GroupBox},
        {control_class::Static, u"Scale :", id::ScaleLabel, 160, 104, 36, 10, 0},
        {control_class::Edit, u"", id::PaperLength, 198, 102, 38, 12, edit},
        {control_class::Edit, u"", id::DrawingLength, 240, 102, 46, 12, edit},
        {control_class::Button, u"Fit to paper", id::Fit, 160, 120, 120, 10, check},
        {control_class::Button, u"Scale lineweights", id::ScaleLineweights, 160, 136, 120, 10, check},
        {control_class::Button, u"Print offset", id::OffsetGroup, 7, 134, 140, 62, button_style::GroupBox},
        {control_class::Button, u"Center the print", id::Center, 14, 146, 120, 10, check},
        {control_class::Edit, u"", id::OffsetX, 14, 160, 60, 12, edit},
        {control_class::Static, u"mm", id::OffsetXUnit, 78, 162, 30, 10, 0},
        {control_class::Edit, u"", id::OffsetY, 14, 176, 60, 12, edit},
        {control_class::Static, u"mm", id::OffsetYUnit, 78, 178, 30, 10, 0},
        {control_class::Static, u"Number of copies :", id::CopiesLabel, 160, 162, 80, 10, 0},
        {control_class::Edit, u"", id::Copies, 244, 160, 30, 12, edit},
        {control_class::Button, u"Force all colors to black", id::Black, 160, 178, 130, 10, check},
        {control_class::Button, u"Preview...", id::Preview, 7, 228, 60, 14, style::TabStop},
        {control_class::Button, u"OK", kIdOk, 123, 228, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 181, 228, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 239, 228, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kPrintTemplate, t);
}

} // namespace print_dialog_detail

// Sets the largest scale at which the whole window fits the printable part. With 200.2 x 280.2 mm
// printable and a window of 100 x 50, portrait gives the smaller of 200 / 100 and 280 / 50, which
// is 2. Landscape pairs the sides the other way, 200 / 50 and 280 / 100, and gives 2.8.
void FitPrintScale(KxPrintSettings& print, const KxPrinterRecord& printer)
{
    using namespace print_dialog_detail;
    double across = 0;
    double up = 0;
    PrintableSides(printer, across, up);
    const double w = print.window.Width();
    const double h = print.window.Height();
    const bool landscape = printer.Landscape();
    const double sx = (across - kFreeMm) / (landscape ? h : w);
    const double sy = (up - kFreeMm) / (landscape ? w : h);
    const double scale = std::min(sx, sy);
    // A window without any size gives an infinite scale, and margins that use up the paper a
    // negative one; in both cases the old scale stays. A window flat in one direction still fits
    // by the other.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    print.scale = scale;
    // The paper part of the ratio is kept and the drawing part follows, the reverse of ReadScale:
    // 1 at scale 2 gives 0.5 in millimetres and 12.7 in inches.
    print.ratioB = print.ratioA / scale * UnitFactor(print);
}

// Sets the printed window to the extents plus the room that parts of fixed screen size need round
// them. That room depends on the scale, so a given scale and a scale still to be fitted take
// different ways.
void TakePrintedExtents(KxPrintSettings& print, const KxPrinterRecord& printer, KxViewState& state)
{
    using namespace print_dialog_detail;
    const CGeRect& extents = state.ShownExtents();
    // At 96 pixels per inch a pixel is 25.4 / 96, about 0.265 mm.
    const double mmPerScreenPixel = platform::kMillimetresPerInch / platform::DeviceCaps().logPixelsY;
    if (!print.fitToPaper) {
        // The scale is known here, so a pixel converts straight to drawing units: 0.265 mm at
        // scale 2 is about 0.132 units.
        print.window = GrowByReach(extents, state.Display(), mmPerScreenPixel / print.scale);
        return;
    }
    double across = 0;
    double up = 0;
    PrintableSides(printer, across, up);
    // On landscape paper the drawing's x axis runs up the printable part.
    if (printer.Landscape())
        std::swap(across, up);
    // No scale exists yet, so the room on the paper is given in screen pixels instead: 200 mm is
    // about 756 of them at 96 per inch. The same kFreeMm is taken off as in FitPrintScale, which
    // runs next on this window.
    print.window = FitExtentsWithReach(extents, state.Display(), (across - kFreeMm) / mmPerScreenPixel,
                                       (up - kFreeMm) / mmPerScreenPixel);
}

// Halves what the print leaves free on each side. With 200 x 280 mm printable and a window of 80 x
// 50 at scale 2, the print is 160 x 100 and the offsets are 20 and 90; in landscape they are 50
// and 60. A print larger than the printable part gets negative offsets, so it overhangs equally at
// both ends.
void CentrePrintOffsets(KxPrintSettings& print, const KxPrinterRecord& printer)
{
    double across = 0;
    double up = 0;
    print_dialog_detail::PrintableSides(printer, across, up);
    const double w = print.scale * print.window.Width();
    const double h = print.scale * print.window.Height();
    const bool landscape = printer.Landscape();
    print.offsetX = (across - (landscape ? h : w)) / 2;
    print.offsetY = (up - (landscape ? w : h)) / 2;
}

// Returns true for each answer but cancel, and puts the answer itself in answer. Picking a window
// also ends the dialog, so the caller has to open it again to go on.
bool PrintDialog(KxDbDrawing& drawing, KxDbView& view, platform::Window* parent, int& answer)
{
    using namespace print_dialog_detail;
    RegisterTemplate();
    PrintDialogRun run(drawing, view);
    // Cancel leaves the printer as it was; the layout's sheet turns only on the other answers.
    const KxPrinterRecord printerBefore = PrinterRecord();
    KeptDialogPosition place(EngineArea<PrintDialogPlace>().position);
    const std::intptr_t result = platform::DialogBox(
        kPrintTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            // Sees each message first, ahead of the opening and the commands, so that no move of
            // the dialog is missed.
            place.Track(dialog, kind);
            if (kind == platform::Message::InitDialog) {
                place.Place(dialog);
                run.Init(dialog);
                return 0;
            }
            if (kind == platform::Message::Command)
                return run.Command(dialog, platform::CommandId(w), platform::CommandCode(w));
            return 0;
        });
    // The close box cancels.
    answer = result >= kPrintNow && result <= kPrintPreview ? int(result) : kPrintCancelled;
    // Picking a window and previewing keep the chosen printer, just as OK does. KeepOrientation
    // reads the printer record, so it belongs to the branch where that record still holds the
    // dialog's choice.
    if (answer == kPrintCancelled)
        PrinterRecord() = printerBefore;
    else
        run.KeepOrientation();
    return answer != kPrintCancelled;
}

} // namespace kx
