/*
 * Shows a drawing's linetypes in a sortable grid with a preview strip and hands back the one
 * clicked. SelectLinetypeDialog sets up the columns and grid handlers, then runs the dialog, whose
 * InitDialog step creates the grid and fills it with CSltRow objects. Clicks set the pending
 * choice, while a change of current row only redraws the preview. The grid and the dialog position
 * live in SelectLinetypeMemory beyond a single call, so columns, rows and handlers are set anew at
 * each opening.
 */
#include "dialogs/select_linetype_dialog.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/grid_control.h"
#include "dialogs/kept_dialog_position.h"
#include "dialogs/linetype_preview.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <memory>

namespace kx {

namespace select_linetype_dialog_detail {

namespace id = select_linetype_id;

constexpr int kHelpTopic = 16;
// Used both as the ids given to AddColumn and in CSltRow, which treats any column other than the
// name as the description.
constexpr int32_t kNameColumn = 0, kDescriptionColumn = 1;

struct SelectLinetypeMemory {
    DialogScreenPosition position;
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
};

// Points to a linetype record without owning it. Compare casts the other row to CSltRow, so the
// grid must hold no other row type.
class CSltRow : public CVyTRow {
public:
    explicit CSltRow(KxDbLinetype* shown) : linetype(shown) {}

    std::u16string GetCellText(CVyCtrlGrid&, int32_t column) override
    {
        return column == kNameColumn ? linetype->Name() : linetype->Description();
    }
    bool EditCell(CVyCtrlGrid&, int32_t, std::u16string_view) override { return false; }
    int Compare(const CVyTRow& other, int32_t column, bool ascending) const override
    {
        const KxDbLinetype& that = *static_cast<const CSltRow&>(other).linetype;
        const int order = column == kNameColumn ? linetype->Name().compare(that.Name())
                                                : linetype->Description().compare(that.Description());
        // compare() may return any positive or negative number; this reduces it to 1, 0 or -1. An
        // order of 7 gives 1 - 0 = 1, and -1 when descending.
        const int sign = (order > 0) - (order < 0);
        return ascending ? sign : -sign;
    }

    KxDbLinetype* linetype;
};

// The grid is not in the template: the space above the preview strip is left for it, and
// InitDialog creates it there.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Select Linetype";
    t.width = 300;
    t.height = 190;
    t.controls = {
        {control_class::Static, u"", id::Preview, 7, 140, 286, 20, static_style::OwnerDraw | style::Border},
        {control_class::Button, u"OK", id::Ok, 133, 168, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 188, 168, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 243, 168, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kSelectLinetypeTemplate, t);
}

} // namespace select_linetype_dialog_detail

bool SelectLinetypeDialog(platform::Window* parent, KxDbDrawing& drawing, KxDbLinetype*& linetype)
{
    using namespace select_linetype_dialog_detail;
    RegisterTemplate();
    auto& memory = EngineArea<SelectLinetypeMemory>();
    CVyCtrlGrid& grid = *memory.grid;
    KeptDialogPosition place(memory.position);
    const DialogPlace columns("DGSLT");
    LinetypePreview preview(drawing);
    // Starts as the caller's linetype, so OK without a click hands the same one back.
    KxDbLinetype* choice = linetype;
    drawing.MarkUsedObjects();

    // The grid may still have the columns of an earlier opening; the count is reset before they
    // are added again.
    grid.columnCount = 0;
    grid.AddColumn(grid_kind::Left, kNameColumn, DialogText(u"DG_SLT_H_NAME"), columns.ColumnWidth(0, 150), true);
    grid.AddColumn(grid_kind::Left, kDescriptionColumn, DialogText(u"DG_SLT_H_DESCR"), columns.ColumnWidth(1, 350),
                   true);
    // A click that reaches no row leaves the choice as it was.
    grid.OnCellClick = [&choice](CVyCtrlGrid&, CVyTRow* row, int32_t, bool&) {
        if (row)
            choice = static_cast<CSltRow*>(row)->linetype;
    };
    // Null until InitDialog, so a row change reported before the dialog exists draws nothing.
    platform::Window* dialogWindow = nullptr;
    grid.OnCurrentRowChanged = [&](CVyCtrlGrid&, CVyTRow* row) {
        if (dialogWindow)
            preview.Show(row ? static_cast<CSltRow*>(row)->linetype : nullptr,
                         platform::GetDialogItem(dialogWindow, id::Preview));
    };

    const std::intptr_t result = platform::DialogBox(
        kSelectLinetypeTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog: {
                dialogWindow = dialog;
                place.Place(dialog);
                SetDialogIcons(dialog);
                const platform::Rect strip = platform::GetWindowRect(platform::GetDialogItem(dialog, id::Preview));
                const platform::Point stripAt = platform::ScreenToClient(dialog, {strip.left, strip.top});
                const int margin = stripAt.x;
                // The grid takes the strip's left margin and width and ends one margin above it.
                // With the strip at (10, 200) the top is 11 and the height 200 - 20 - 1 = 179, so
                // the bottom is at 190.
                grid.Create(margin, margin + 1, strip.Width(), stripAt.y - 2 * margin - 1, dialog, id::Grid);
                grid.DeleteAllRows();
                for (auto* record = drawing.Linetypes().First(); record; record = record->NextRecord()) {
                    auto* each = static_cast<KxDbLinetype*>(record);
                    if (each->StandardKind() == KxLinetypeKind::ByBlock ||
                        each->StandardKind() == KxLinetypeKind::ByLayer)
                        continue;
                    grid.rows.Emplace<CSltRow>(each);
                    // The row list and its count are separate, so both are updated for an added
                    // row.
                    ++grid.rowCount;
                }
                // Whatever sorting an earlier opening left behind, the list starts by name,
                // ascending; this is set before Rebuild.
                grid.sortColumn = 0;
                grid.sortAscending = true;
                grid.Rebuild();
                // No row matches when the caller's linetype is null, ByLayer or ByBlock; nothing
                // is selected here then, and choice keeps the caller's value.
                for (CVyObject* row = grid.rows.Head(); row; row = row->Next())
                    if (static_cast<CSltRow*>(row)->linetype == linetype)
                        grid.SelectRow(static_cast<CVyTRow*>(row));
                // Shown directly because the loop above may have selected no row, in which case
                // its row-change handler would not draw it.
                preview.Show(linetype, platform::GetDialogItem(dialog, id::Preview));
                SetDialogTexts(dialog, u"DG_SELLTYPE",
                               {{id::Ok, u"DG_OK"}, {platform::kIdCancel, u"DG_CANCEL"}, {id::Help, u"DG_HELP"}});
                return 0;
            }
            case platform::Message::Move:
                place.Track(dialog, kind);
                return 0;
            case platform::Message::DrawItem:
                if (int(w) == id::Preview)
                    preview.Paint(*reinterpret_cast<const platform::DrawItemInfo*>(l));
                return 1;
            case platform::Message::Command:
                // The OK button has its own id, 901, which is passed along here, while the result
                // below is compared with platform::kIdOk.
                return HandleClosingButtons(dialog, platform::CommandId(w), id::Ok, &drawing, kHelpTopic);
            default:
                return 0;
            }
        });
    KeepGridColumnWidths(columns, grid);
    // Both handlers refer to locals of this call, and the grid outlives it, so they are removed
    // before returning.
    grid.OnCurrentRowChanged = nullptr;
    grid.OnCellClick = nullptr;
    if (parent)
        platform::InvalidateRect(parent, nullptr, true);
    if (result != platform::kIdOk)
        return false;
    linetype = choice;
    return true;
}

} // namespace kx
