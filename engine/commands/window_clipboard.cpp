// Cut, copy and paste of a drawing window's selection through the clipboard.
#include "commands/clipboard_image.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/view.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"

namespace kx {

// With nothing selected, or a clipboard that cannot be opened, returns before the clipboard's
// present content is emptied.
bool KxWindow::CopyToClipboard(bool erase)
{
    KxDbBlock* block = GetBlock();
    if (!block || block->Selection().Count() == 0 || !platform::OpenClipboard(hwnd_))
        return false;
    platform::EmptyClipboard();
    platform::MemoryBlock* data = WriteClipboardImage(*block);
    const bool written = data && platform::SetClipboardData(ClipboardFormat(), data);
    // After a successful SetClipboardData the memory belongs to the clipboard and must not be
    // freed here; after a failure it is still ours.
    if (!written)
        platform::FreeMemoryBlock(data);
    // Closed before the error box opens, so other programs are not locked out of the clipboard
    // while the box waits.
    platform::CloseClipboard();
    if (!written) {
        // Nothing reached the clipboard: a cut must not lose the selection.
        ShowErrorBox(std::u16string(GetLangText(u"CB_ERRWRITE")));
        return false;
    }
    // A cut erases as ERASE does (each erase may be vetoed by the host), recorded for undo.
    if (erase)
        block->SelErase();
    else
        block->Unselect();
    if (KxDbDrawing* drawing = GetDrawing(); drawing && erase)
        drawing->RegenViews(nullptr);
    Redraw();
    return true;
}

// Returns true if at least one entity was pasted. A caller that passes basePointOut gets the
// corner x1, y1 of the selected extents and the view stays put; without it the view zooms to the
// selection.
bool KxWindow::PasteClipboard(CGePoint* basePointOut)
{
    KxDbBlock* block = GetBlock();
    KxDbDrawing* drawing = GetDrawing();
    if (!block || !drawing)
        return false;
    // The extents and the zoom below go by the selection, so what was selected earlier must not
    // count in them.
    block->Unselect();
    if (!platform::OpenClipboard(hwnd_))
        return false;
    bool pasted = false;
    if (platform::MemoryBlock* data = platform::GetClipboardData(ClipboardFormat())) {
        // The memory stays the clipboard's: it is locked, read and unlocked, never freed. The last
        // argument is false during a block edit, and refusedBlocks reports blocks turned away.
        const KxClipboardPaste result = PasteClipboardImage(data->Lock(), data->Size(), *block, 2, this, !EditsBlock());
        data->Unlock();
        if (!result.readable)
            ShowErrorBox(std::u16string(GetLangText(u"CB_ERRREAD")));
        if (result.refusedBlocks) {
            ShowErrorBox(std::u16string(GetLangText(u"EDITBLOCK_PASTE")));
            platform::SetFocus(hwnd_);
        }
        pasted = result.count > 0;
        if (pasted) {
            drawing->FixUpAfterLoad();
            drawing->RegenViews(nullptr);
            KxViewState& state = view_->State();
            CGeRect extents;
            if (basePointOut) {
                // If there are no extents to be had, basePointOut keeps the value the caller gave
                // it.
                if (state.GetSelectedExtents(extents))
                    *basePointOut = CGePoint(extents.x1, extents.y1);
            } else if (!state.ZoomSelection()) {
                state.ZoomExtents(false);
            }
        }
        drawing->ClearBlockFlags();
    } else {
        ShowErrorBox(std::u16string(GetLangText(u"CB_EMPTY")));
        platform::SetFocus(hwnd_);
    }
    platform::CloseClipboard();
    Redraw();
    return pasted;
}

// False can also mean that the clipboard could not be opened, for instance because another program
// holds it.
bool KxWindow::ClipboardHasData() const
{
    if (!platform::OpenClipboard(hwnd_))
        return false;
    const bool has = platform::IsClipboardFormatAvailable(ClipboardFormat());
    platform::CloseClipboard();
    return has;
}

} // namespace kx
