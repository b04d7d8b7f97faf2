/*
 * Runs the modal recent-files dialog and turns the user's answer into a path or a next step. The
 * cursor of the recent-files list, held outside the dialog, is the state shared here: a click in
 * the list box moves it, and the details, the preview and OK read the path back through
 * GetRecentFile. The cursor must therefore be set before the details are refreshed.
 * ChooseRecentOrOtherFile wraps the dialog for callers and carries Browse on into the open dialog.
 */
#include "dialogs/recent_files_dialog.h"

#include "database/recent_files.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/drawing_open_dialog.h"
#include "dialogs/drawing_preview.h"
#include "foundation/engine_settings.h"
#include "foundation/error_box.h"
#include "foundation/path_text.h"
#include "foundation/plugin_list.h"
#include "foundation/printf_text.h"
#include "platform/core/ascii_case.h"
#include "platform/core/file_system.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace kx {

namespace recent_files_dialog_detail {

namespace id = recent_files_id;

// Marks files whose extension no enabled reader takes; DrawFileItem gives it precedence over the
// selection's text colour.
constexpr platform::Color kUnreadableText = platform::Rgb(180, 160, 160);

// Runs before each opening of the dialog. The English texts here are starting values: InitDialog
// sets the captions again from the language keys.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Recent Files List";
    t.width = 330;
    t.height = 200;
    t.controls = {
        {control_class::ListBox, u"", id::List, 7, 7, 150, 186,
         style::TabStop | style::Border | style::VScroll | list_box_style::Notify | list_box_style::OwnerDrawFixed},
        {control_class::Static, u"Size :", id::SizeLabel, 165, 7, 60, 10, 0},
        {control_class::Static, u"", id::Size, 228, 7, 95, 10, 0},
        {control_class::Static, u"Last Modified :", id::DateLabel, 165, 19, 60, 10, 0},
        {control_class::Static, u"", id::Date, 228, 19, 95, 10, 0},
        {control_class::Static, u"", id::FullName, 165, 31, 158, 20, 0},
        {control_class::Button, u"Preview", id::PreviewGroup, 165, 53, 158, 100, button_style::GroupBox},
        {control_class::Static, u"", id::Preview, 171, 64, 146, 84, static_style::OwnerDraw},
        {control_class::Button, u"Show at startup", id::ShowAtStart, 165, 158, 158, 10,
         style::TabStop | button_style::AutoCheckBox},
        {control_class::Button, u"OK", kIdOk, 165, 179, 36, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Browse...", id::Browse, 205, 179, 38, 14, style::TabStop},
        {control_class::Button, u"New", id::New, 247, 179, 36, 14, style::TabStop},
        {control_class::Button, u"Cancel", kIdCancel, 287, 179, 36, 14, style::TabStop},
    };
    RegisterDialogTemplate(kRecentFilesTemplate, t);
}

// The native binary drawing and the extensions of the enabled import interfaces.
bool IsReadable(std::u16string_view path)
{
    // Only the extension is judged and the disk is not touched, so a listed file that has since
    // been deleted can still count as readable.
    const std::u16string extension = GetFileExt(path);
    return platform::EqualsIgnoringAsciiCase(extension, u"kxd") || IsPluginImportExt(extension);
}

// Local time with the day first: 5 March 2024 at 14:07 gives "05/03/2024  14h07min".
std::u16string DateText(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_mon counts from 0 and tm_year from 1900, so March 2024 arrives as 2 and 124 and needs
    // both corrections.
    return FormatPrintf(u"%02d/%02d/%04d  %02dh%02dmin",
                        {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min});
}

// The cursor's file: its date, size and full name, and its picture.
void ShowDetails(platform::Window* dialog)
{
    std::u16string path;
    GetRecentFile(path);
    // Without an entry for the path, the date and size below are written as zeros, so the values
    // of the file shown before do not linger.
    const std::optional<platform::FileEntry> file = platform::FileInfo(path);
    platform::SetDialogItemText(dialog, id::Date, file ? DateText(file->lastWriteTime) : u"00/00/0000  00h00min");
    // Dividing by 1024.0 keeps the fraction: 1536 bytes show as 1.5 Kb.
    platform::SetDialogItemText(dialog, id::Size, FormatPrintf(u"%.1f Kb", {file ? file->size / 1024.0 : 0.0}));
    platform::SetDialogItemText(dialog, id::FullName, path);
    // The preview is owner-drawn, so nothing is painted here; the invalidation brings a DrawItem
    // message, which paints the picture of the file now at the cursor.
    platform::InvalidateRect(platform::GetDialogItem(dialog, id::Preview), nullptr, true);
}

// Draws one row from the recent-files list itself, not from the string held by the list box. Row n
// must therefore stand for recent file n, which holds because InitDialog adds them in index order.
void DrawFileItem(const platform::DrawItemInfo& item)
{
    // An id below 0 or past the end has no path behind it. The sign is tested first because the
    // cast would turn -1 into a huge index.
    if (item.itemId < 0 || size_t(item.itemId) >= RecentFileCount())
        return;
    platform::Canvas& canvas = *item.canvas;
    const std::u16string& path = RecentFileAt(size_t(item.itemId));
    const bool selected = item.state & platform::item_state::Selected;
    canvas.FillRect(item.rect,
                    platform::Brush::SolidColor(selected ? platform::kSelection : platform::kWindowBackground));
    // Unreadable is tested before selected, so such a file keeps its warning colour even on the
    // selection's background.
    const platform::Color text = !IsReadable(path) ? kUnreadableText
        : selected                                 ? platform::kSelectionText
                                                   : platform::kText;
    canvas.SelectFont(platform::Font::DefaultGui());
    canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
    canvas.SetTextColor(text);
    canvas.TextOut({item.rect.left + 5, item.rect.top + 1}, GetFileTitle(path, true));
    if (item.state & platform::item_state::Focus)
        platform::DrawFocusRect(canvas, item.rect);
}

} // namespace recent_files_dialog_detail

// Returns one of the recent_files_result values. The result string is written only on the way to
// Ok, so after another answer the caller's path is as it was.
int RecentFilesDialog(std::u16string& result, platform::Window* owner)
{
    using namespace recent_files_dialog_detail;
    if (RecentFileCount() == 0) {
        ShowErrorBox(DialogText(u"APP_NORECENT"));
        return recent_files_result::EmptyList;
    }
    RegisterTemplate();
    // The check box works on this copy, which goes back to the settings once the dialog has ended.
    // The empty-list return above leaves the setting alone.
    bool showAtStart = CurrentSettings().showRecentAtStart;
    // Lives outside the message handler, so one preview object serves all the paints of this run.
    DrawingPreview preview;
    const auto answer = int(platform::DialogBox(
        kRecentFilesTemplate, owner,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog: {
                SetDialogTexts(dialog, u"DG_MRU",
                               {{id::SizeLabel, u"DG_MRU_SIZE"},
                                {id::DateLabel, u"DG_MRU_DATE"},
                                {id::PreviewGroup, u"DG_MRU_PREVIEW"},
                                {id::ShowAtStart, u"DG_MRU_SHOW"},
                                {platform::kIdOk, u"DG_OK"},
                                {id::Browse, u"DG_MRU_BROWSE"},
                                {id::New, u"DG_MRU_NEW"},
                                {platform::kIdCancel, u"DG_CANCEL"}});
                platform::CheckDialogButton(dialog, id::ShowAtStart, showAtStart ? 1 : 0);
                platform::Window* list = platform::GetDialogItem(dialog, id::List);
                for (size_t n = 0; n < RecentFileCount(); ++n)
                    platform::ListAddString(list, RecentFileAt(n));
                // The selected row and the shared cursor are two separate things and are both put
                // on 0 here; ShowDetails then reads the cursor, so it has to come last.
                platform::ListSetCurSel(list, 0);
                SetRecentFileCursor(0);
                ShowDetails(dialog);
                CentreDialogOnScreen(dialog);
                SetDialogIcons(dialog);
                return 0;
            }
            case platform::Message::DrawItem: {
                const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(l);
                if (int(w) == id::List) {
                    DrawFileItem(item);
                } else if (int(w) == id::Preview) {
                    // The path is read again at each paint, so the picture follows the cursor
                    // without the dialog keeping a copy.
                    std::u16string path;
                    GetRecentFile(path);
                    preview.Paint(*item.canvas, item.rect, path);
                }
                return 1;
            }
            case platform::Message::Close:
                // The close box has a result of its own, 16, apart from Cancel;
                // ChooseRecentOrOtherFile treats both as a cancel.
                platform::EndDialog(dialog, recent_files_result::Closed);
                return 1;
            case platform::Message::Command:
                // Only commands leave the switch and reach the code below; the other messages have
                // returned by then.
                break;
            default:
                return 0;
            }
            const int control = platform::CommandId(w);
            const std::uint32_t code = platform::CommandCode(w);
            std::u16string path;
            // Read before the control is known. On a selection change this is still the previous
            // file, which is why that branch does not use it.
            GetRecentFile(path);
            if (control == id::List && code == platform::notify::ListSelChange) {
                SetRecentFileCursor(size_t(platform::ListGetCurSel(platform::GetDialogItem(dialog, id::List))));
                ShowDetails(dialog);
            } else if (control == platform::kIdOk ||
                       (control == id::List && code == platform::notify::ListDoubleClick)) {
                // The dialog stays open after the message, so the user can choose another file or
                // browse.
                if (!IsReadable(path)) {
                    ShowErrorBox(DialogText(u"DG_MRU_NOEXT"));
                    return 1;
                }
                result = path;
                platform::EndDialog(dialog, recent_files_result::Ok);
            } else if (control == id::Browse || control == id::New || control == platform::kIdCancel) {
                // The control's id serves as the dialog's result: Browse 105 and New 106 have the
                // same values in recent_files_id and recent_files_result, and the two sets must
                // stay equal.
                platform::EndDialog(dialog, control);
            } else if (control == id::ShowAtStart) {
                showAtStart = platform::IsDialogButtonChecked(dialog, id::ShowAtStart) != 0;
            }
            return 1;
        }));
    CurrentSettings().showRecentAtStart = showAtStart;
    return answer;
}

// The same path string goes to both dialogs, so the caller finds the file there whichever of them
// supplied it.
RecentFileChoice ChooseRecentOrOtherFile(std::u16string& path, platform::Window* owner)
{
    switch (RecentFilesDialog(path, owner)) {
    case recent_files_result::Ok:
        return RecentFileChoice::File;
    case recent_files_result::Browse:
        // Cancelling the open dialog cancels the whole choice; the recent-files dialog does not
        // come back.
        return ChooseDrawingOpenFile(owner, path) ? RecentFileChoice::File : RecentFileChoice::Cancelled;
    case recent_files_result::New:
        return RecentFileChoice::NewDrawing;
    // Cancel, the close box and the empty list all end here.
    default:
        return RecentFileChoice::Cancelled;
    }
}

} // namespace kx
