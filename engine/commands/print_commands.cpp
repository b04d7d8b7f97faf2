/*
 * Runs printing and raster export around a dialog that can send the user off to pick a rectangle.
 * Start shows the dialog and acts on its answer; a pick answer begins the corner pick and returns
 * true to keep the command going. TakeRect stores the rectangle and calls Start again, so dialog
 * and pick can alternate as often as wanted. When that Start returns false, TakeRect ends the
 * command with Cancel. PRINT hands a preview answer on to Finish through its answer member.
 */
#include "commands/print_commands.h"

#include "commands/builtin_commands.h"
#include "commands/print_dialog_hook.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "display/default_printer.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "foundation/path_text.h"
#include "platform/core/user_folders.h"
#include "platform/print/printer_context.h"
#include "platform/ui/input.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"

namespace kx {

namespace print_commands_detail {

constexpr uint32_t kPreviewTimerMs = 500;
constexpr double kPreviewShare = 0.8;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_PRINT::kId, &MakeBuiltIn<KxCmd_PRINT>);
    RegisterBuiltInCommand(KxCmd_RASTERIZE::kId, &MakeBuiltIn<KxCmd_RASTERIZE>);
    return true;
}();

// The view transform recomputed and the window given the focus, then the pick's first corner.
void BeginPick(KxCmdCornerPick& command, std::u16string_view titleKey)
{
    if (KxWindow* window = command.Window()) {
        window->Redraw();
        platform::SetFocus(window->Hwnd());
        window->RefreshCmdLine(titleKey);
    }
}

} // namespace print_commands_detail

bool KxCmd_PRINT::Start(int param)
{
    using namespace print_commands_detail;
    KxWindow* window = Window();
    KxDbView* view = GetView();
    KxDbBlock* block = GetBlock();
    // Reset before the early return, since Finish reads this member: a preview answer left from an
    // earlier run would otherwise open the preview again.
    answer = kPrintCancelled;
    if (!window || !view)
        return false;
    // A preview still showing ends before the dialog opens or the printing starts.
    window->EndPrintPreview();
    // A block being edited is not printed.
    if (block && (block->Type() == kBlockModelSpace || block->Type() == kBlockPaperSpace)) {
        if (param == 1)
            answer = kPrintNow;
        else
            KxDialogSlot<KxPrintDialog>::Ask(*GetDrawing(), *view, window->Hwnd(), answer);
        // The dialog's own return value is not used; the answer decides. A cancelled or preview
        // answer matches neither branch and falls through to the end of the run.
        if (answer == kPrintNow) {
            // A print that fails is told; one the user cancelled in the file dialog is not.
            const auto& printer = PrinterRecord().context;
            if (!printer)
                ShowErrorBox(std::u16string(GetLangText(u"DG_PRN_NOPRINTER")));
            else if (!window->Print(printer.get()) && !printer->Cancelled())
                ShowErrorBox(FormatPrintf(GetLangText(u"DG_PRN_FAILED"), {printer->OutputPath()}));
        } else if (answer == kPrintPickWindow) {
            BeginPick(*this, u"PRINT_SPECWIN");
            RestartPick();
            return true;
        }
    }
    FinishRedraw();
    return false;
}

void KxCmd_PRINT::Finish()
{
    using namespace print_commands_detail;
    KxCmdCornerPick::Finish();
    KxWindow* window = Window();
    KxDbView* view = GetView();
    if (answer == kPrintPreview && window && view) {
        // The zoom takes two steps: the page rectangle is fitted to the window first, then scaled
        // by 0.8 to leave a margin around it.
        CGeRect page;
        GetPrintWindowRect(view->Layout().print, page);
        window->printPreview = true;
        window->ZoomRect(page.x1, page.y1, page.x2, page.y2);
        window->ZoomScale(kPreviewShare);
        // The timer is set on the window under the preview's own id, with a period of half a
        // second.
        platform::SetTimer(window->Hwnd(), KxWindow::kPrintPreviewTimer, kPreviewTimerMs);
    }
    FinishRedraw();
}

void KxCmd_PRINT::TakeRect(const CGeRect& rect)
{
    if (KxDbView* view = GetView())
        view->Layout().print.window = rect;
    // Argument 0 brings the dialog back, so the picked window is not printed until the user
    // confirms it there. Start returns true only if another pick was asked for.
    if (!Start(0))
        Cancel();
}

KxCmd_RASTERIZE::KxCmd_RASTERIZE(std::u16string_view name, KxWindow& window) : KxCmdCornerPick(name, kId, &window)
{
}

bool KxCmd_RASTERIZE::Start(int)
{
    KxWindow* window = Window();
    KxDbView* view = GetView();
    if (!window || !view)
        return false;
    // The first run proposes a picture beside the drawing, or in the documents folder of a drawing
    // not saved yet.
    if (settings.fileName.empty()) {
        const KxDbDrawing* drawing = GetDrawing();
        const std::u16string drawingFile = drawing ? drawing->FileName() : std::u16string();
        RasterSettingsInit(settings,
                           drawingFile.empty() ? platform::DocumentsFolder() : GetFileDir(drawingFile, false));
    }
    // Zero is neither of the two answers handled below, so a dialog that leaves it alone ends the
    // run without exporting.
    int answer = 0;
    KxDialogSlot<KxRasterExportDialog>::Ask(*GetDrawing(), *view, settings, window->Hwnd(), answer);
    if (answer == kRasterExport) {
        if (Rasterize(*view, settings.rect, settings.fileName, settings.scale))
            ShowInfoBox(FormatPrintf(GetLangText(u"RASTER_OK"), {settings.fileName}));
        else
            ShowErrorBox(std::u16string(GetLangText(u"RASTER_ERROR")));
    } else if (answer == kRasterPickRegion) {
        print_commands_detail::BeginPick(*this, u"RASTER_SPECWIN");
        RestartPick();
        return true;
    }
    // An export ends the run whether it succeeded or failed; only the region pick keeps it going.
    return false;
}

void KxCmd_RASTERIZE::Finish()
{
    KxCmdCornerPick::Finish();
    FinishRedraw();
}

void KxCmd_RASTERIZE::TakeRect(const CGeRect& rect)
{
    // Stored in the settings before the dialog returns, so it opens with the picked region.
    settings.rect = rect;
    if (!Start(0))
        Cancel();
}

} // namespace kx
