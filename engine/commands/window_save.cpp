// Saving the window's drawing (ids 4 and 5): under its own name with a backup of the old file, under
// a given name, or under a name asked in the save dialog.
#include "commands/save_dialog_hook.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/recent_files.h"
#include "database/view.h"
#include "display/view_raster.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"

namespace kx {

bool KxWindow::SaveDrawing(std::optional<std::u16string_view> name)
{
    KxDbDrawing* drawing = GetDrawing();
    if (!drawing)
        return false;
    ExitBlockEdit();
    std::u16string path;
    bool backup = false;
    if (!name && !drawing->FileName().empty()) {
        path = drawing->FileName();
        backup = true;
    } else if (name && !name->empty()) {
        path = *name;
    } else {
        path = drawing->FileName();
        if (!KxDialogSlot<KxDrawingSaveDialog>::Ask(path, hwnd_))
            return false;
    }
    // A command's entity in the making is no part of what the user saves.
    EndRunningCommand();
    std::unique_ptr<uint8_t[]> preview;
    const uint32_t previewLength = MakePreview(*view_, preview);
    char16_t errorText[256] = {};
    if (drawing->SaveFile(path, preview.get(), previewLength, errorText, backup)) {
        AddRecentFile(path);
        SaveRecentFiles();
        return true;
    }
    // The file that could not be written, which after a save-as is not yet the drawing's own name.
    std::u16string message = FormatPrintf(GetLangText(u"APP_CANT_SAVE_FILE"), {path});
    if (errorText[0])
        message += u"\n\n" + std::u16string(errorText);
    ShowErrorBox(std::move(message));
    return false;
}

} // namespace kx
