// The drawing window's context menu when no command runs: what it offers for the selection, the
// grip being dragged and the last command, and the entries the window carries out itself.
#include "commands/command.h"
#include "commands/input_dialog_hook.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/entity.h"
#include "database/view.h"
#include "foundation/engine_options.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"

namespace kx {

namespace window_context_menu_detail {

// Entries that OnContextCommand carries out by id. An id outside these values matches none of its
// branches, so it returns false there with nothing changed.
constexpr int kUnhookGrip = 32101;
constexpr int kGripInput = 32102;
// The range must stay as long as kGripSnaps: 32103 to 32113 is 11 ids for 11 rows. Building the
// menu and carrying out a choice both use id minus 32103 as the row, so 32105 is row 2,
// SNAP_MENU_INTERSEC with mode 32.
constexpr int kFirstGripSnap = 32103;
constexpr int kLastGripSnap = 32113;
constexpr int kFirstVertexEntry = 32121;
constexpr int kLastVertexEntry = 32146;
constexpr int kEditBlock = 32151;
// An entity type as GetType returns it, not a menu id like the constants above.
constexpr int kBlockReference = 105;

// The grip snap entries 32103 to 32113 in menu order, with their mode bits.
struct GripSnapEntry {
    const char16_t* key;
    uint32_t mode;
};
constexpr GripSnapEntry kGripSnaps[] = {
    {u"SNAP_MENU_ENDPOINT", 2},   {u"SNAP_MENU_MIDPOINT", 4},  {u"SNAP_MENU_INTERSEC", 32}, {u"SNAP_MENU_CENTER", 8},
    {u"SNAP_MENU_QUADRANT", 256}, {u"SNAP_MENU_TANGENT", 128}, {u"SNAP_MENU_PERPEND", 64},  {u"SNAP_MENU_NODE", 1},
    {u"SNAP_MENU_INSERT", 512},   {u"SNAP_MENU_NEAR", 16},     {u"SNAP_MENU_NONE", 1024},
};

bool ClipboardHoldsDrawing()
{
    return platform::IsClipboardFormatAvailable(platform::RegisterClipboardFormat(u"CF_KADRIX2"));
}

// Entities that OFFSET takes: lines, polylines, circles, arcs, construction lines, ellipses and
// rectangles.
bool Offsets(int type)
{
    return (type >= 101 && type <= 104) || type == 108 || type == 109 || type == 118;
}

} // namespace window_context_menu_detail

// Appends entries and leaves showing and destroying the menu to the caller. The cases are tried in
// order and the first that fits ends the menu: viewport, empty selection, hooked grip, vertex
// menu, then the general editing entries.
void KxWindow::ShowContextMenu(platform::Menu* menu)
{
    using namespace window_context_menu_detail;
    KxDbBlock* block = GetBlock();
    if (!block || AddViewportMenu(menu))
        return;
    auto item = [menu](std::u16string_view key, int id) { platform::AppendMenuItem(menu, id, GetLangText(key)); };
    auto separator = [menu] { platform::AppendMenuSeparator(menu); };
    // Tells whether an entry was added, so that the empty-selection menu doesn't open with a lone
    // separator. The general menu ignores the result, because LMI_UNSELALL follows in the same
    // group.
    auto repeat = [&] {
        if (view_->lastCommand.empty())
            return false;
        platform::AppendMenuItem(menu, 1002,
                                 FormatPrintf(GetLangText(u"LMI_REPEAT"), {ShownCommandName(view_->lastCommand)}));
        return true;
    };
    if (EditsBlock()) {
        item(u"LMI_CLOSEBLOCK", 317);
        separator();
    }
    const int count = block->Selection().Count();
    if (count == 0) {
        if (repeat())
            separator();
        if (ClipboardHoldsDrawing()) {
            item(u"LMI_CBPASTE", 303);
            separator();
        }
        item(u"LMI_ZOOMEXT", 403);
        item(u"LMI_ZOOMWIN", 421);
        item(u"LMI_ZOOMPREV", 405);
        separator();
        item(u"LMI_DAIDS", 106);
        return;
    }
    // Tested after the empty selection, so a hooked grip changes the menu only while something is
    // selected.
    if (gripHooked_) {
        item(u"ENT_MENU_INPUT", 32102);
        separator();
        for (int i = 0; i <= kLastGripSnap - kFirstGripSnap; ++i)
            item(kGripSnaps[i].key, kFirstGripSnap + i);
        separator();
        item(u"ENT_MENU_UNHOOK", kUnhookGrip);
        return;
    }
    // Null unless exactly one entity is selected. The vertex, offset and edit-block tests below
    // all depend on that.
    KxDbEntity* only = count == 1 ? block->Selection().First()->entity : nullptr;
    if (only && AddVertexMenu(menu, *only))
        return;
    repeat();
    item(u"LMI_UNSELALL", 1003);
    separator();
    item(u"LMI_COPY", 306);
    item(u"LMI_CBCOPY", 302);
    item(u"LMI_MOVE", 308);
    item(u"LMI_ROTATE", 309);
    item(u"LMI_SCALE", 310);
    item(u"LMI_MIRROR", 311);
    item(u"LMI_EXPLODE", 312);
    item(u"LMI_JOIN", 314);
    if (only && Offsets(only->GetType()))
        item(u"LMI_OFFSET", 320);
    separator();
    item(u"LMI_ERASE", 307);
    separator();
    // A selection of several entities also takes the else branch, even if block references are
    // among them.
    if (only && only->GetType() == kBlockReference)
        item(u"LMI_EDITBLOCK", kEditBlock);
    else
        item(u"LMI_CREBLOCK", 508);
}

// True comes back for the coordinate dialog alone. The other branches do their work and still end
// in false, so false doesn't mean that the id was unknown.
bool KxWindow::OnContextCommand(int id)
{
    using namespace window_context_menu_detail;
    if (id == kGripInput) {
        CGePoint base;
        // With no rubber-band base, the dialog gets a default-constructed point as its base.
        if (!GetRubberBase(base))
            base = CGePoint();
        // The dialog starts from the cursor point. The hooked grips are dropped only when it is
        // confirmed; otherwise the drag goes on.
        CGePoint point = Cursor();
        const bool confirmed = KxDialogSlot<KxInputCoordDialog>::Ask(base, view_, point, hwnd_);
        if (confirmed)
            DropHookedGrips(point);
        platform::SetFocus(hwnd_);
        return true;
    }
    if (id == kEditBlock) {
        KxDbBlock* block = GetBlock();
        // The selection is counted again here instead of relying on what held when the menu was
        // built.
        const KxEntPtr* only = block && block->Selection().Count() == 1 ? block->Selection().First() : nullptr;
        if (only)
            EditBlock(only->entity->InsertedBlock());
    } else if (id == kUnhookGrip) {
        ReleaseGrip();
        SetRubberBase(nullptr);
        // Hooking a grip by a click set the mode to 0. Letting go turns picking on again (1) if
        // autoSelect allows it.
        selectMode = CurrentOptions().autoSelect ? 1 : 0;
        Redraw();
        platform::SetFocus(hwnd_);
    } else if (id >= kFirstGripSnap && id <= kLastGripSnap && view_) {
        // Holds for one point: OnLButtonDown sets oneShot back to 0 once the click is used.
        view_->State().snap.oneShot = kGripSnaps[id - kFirstGripSnap].mode;
        platform::SetFocus(hwnd_);
    } else if (id >= kFirstVertexEntry && id <= kLastVertexEntry) {
        OnVertexCommand(id);
    }
    return false;
}

} // namespace kx
