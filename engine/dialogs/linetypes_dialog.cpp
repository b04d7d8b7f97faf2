/*
 * Runs the linetype manager as a modal dialog: a grid with one row per linetype, a preview strip
 * for the selected row, and buttons to load, delete and make current. LinetypesDialog registers
 * the template, passes messages to a LinetypesRun and calls its Finish after the dialog has
 * closed. Edits in the rows and the choice of the current linetype reach the drawing at once.
 * Deleting only toggles a linetype's temporary flag; after OK, Finish has the table delete
 * temporary records and regenerates the views if a load reported a reload.
 */
#include "dialogs/linetypes_dialog.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/grid_control.h"
#include "dialogs/layer_pictures.h"
#include "dialogs/linetype_preview.h"
#include "dialogs/load_linetypes_dialog.h"
#include "dialogs/picture_buttons.h"
#include "foundation/engine_context.h"
#include "foundation/number_format.h"
#include "foundation/printf_text.h"
#include "platform/core/number_text.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <map>
#include <memory>

namespace kx {

namespace linetypes_dialog_detail {

namespace id = linetypes_id;
namespace col = linetype_column;
namespace pic = layer_picture;

constexpr int kHelpTopic = 14;
constexpr platform::Size kMinimumSize{399, 199};
// A bit of the linetype's flags: where it is set, the linetype can be neither made current nor
// marked deleted.
constexpr uint32_t kLinetypeProtected = 0x100;

// The grid outlives a single opening, so each run has to set its callbacks anew and Fill starts by
// removing the old rows.
struct LinetypesMemory {
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
};

// The order has to follow linetype_column, by which the rows choose their text and the click
// handlers tell the columns apart.
constexpr std::initializer_list<GridColumnSpec> kColumns = {
    {grid_kind::OwnerPainted, u"DG_LT_H_STATUS", 50}, {grid_kind::Left, u"DG_LT_H_NAME", 150},
    {grid_kind::Right, u"DG_LT_H_PATLEN", 50},        {grid_kind::Right | grid_kind::Action, u"DG_LT_H_SCALE", 50},
    {grid_kind::Right, u"DG_LT_H_REFS", 50},          {grid_kind::Left, u"DG_LT_H_DESCR", 200},
    {grid_kind::Left, u"DG_LT_H_FORMAT", 250},
};

// Used for both the shown text and the sort order, so the two agree: a pattern of 1.25 at scale 2
// counts as 2.5.
double ScaledLength(const KxDbLinetype& linetype)
{
    return linetype.Scale() * linetype.TotalLength();
}

template <class T>
int Order(const T& a, const T& b)
{
    return (a > b) - (a < b);
}

// Keeps only a pointer to the linetype and reads it afresh for each text, comparison and edit, so
// a changed linetype needs no new row. The linetype must stay in place for as long as the row is
// used.
class CLtRow : public CVyTRow {
public:
    explicit CLtRow(KxDbLinetype* shown) : linetype(shown) {}

    std::u16string GetCellText(CVyCtrlGrid&, int32_t column) override
    {
        switch (column) {
        case col::Name:
            return linetype->GetDisplayName();
        case col::Length:
            return FormatNumber(false, false, 'f', ScaledLength(*linetype), 3, u'.');
        case col::Scale:
            return FormatReal(linetype->Scale(), 3);
        case col::Refs:
            return FormatPrintf(u"%d", {linetype->useCount});
        case col::Description:
            return linetype->Description();
        case col::Format:
            return linetype->Format();
        default:
            return {};
        }
    }

    // A linetype without a drawing, or one in a read-only drawing, refuses every edit. For the
    // name and the scale the table and the linetype decide whether the value is accepted, and
    // their answer is passed on; a description is always taken.
    bool EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text) override
    {
        KxDbDrawing* drawing = linetype->Drawing();
        if (!drawing || drawing->readOnly)
            return false;
        switch (column) {
        case col::Name:
            return drawing->Linetypes().Rename(linetype, text);
        case col::Scale:
            return linetype->SetScale(platform::ParseDouble(text));
        case col::Description:
            linetype->SetDescription(text);
            return true;
        default:
            return false;
        }
    }

    int Compare(const CVyTRow& other, int32_t column, bool ascending) const override
    {
        const KxDbLinetype& a = *linetype;
        const KxDbLinetype& b = *static_cast<const CLtRow&>(other).linetype;
        const bool aCurrent = IsCurrent(a), bCurrent = IsCurrent(b);
        int order = 0;
        switch (column) {
        case col::Status:
            // The current linetype counts as the greatest and the others sort by use count. With
            // counts 0 and 5 and a current one, ascending order is 0, 5, current.
            order = aCurrent != bCurrent ? (aCurrent ? 1 : -1) : Order(a.useCount, b.useCount);
            break;
        case col::Name:
            // Only the first 255 characters are compared; names that differ later sort as equal.
            order = a.GetDisplayName().substr(0, 255).compare(b.GetDisplayName().substr(0, 255));
            break;
        case col::Length:
            order = Order(ScaledLength(a), ScaledLength(b));
            break;
        case col::Scale:
            order = Order(a.Scale(), b.Scale());
            break;
        case col::Refs:
            order = Order(a.useCount, b.useCount);
            break;
        case col::Description:
            order = a.Description().compare(b.Description());
            break;
        case col::Format:
            order = a.Format().compare(b.Format());
            break;
        default:
            break;
        }
        // String comparison may return any magnitude, so the result is cut to -1, 0 or 1 before it
        // is negated for descending order.
        order = (order > 0) - (order < 0);
        return ascending ? order : -order;
    }

    // Static so that the painting, the deletion and the sorting share one test. A linetype without
    // a drawing is never current.
    static bool IsCurrent(const KxDbLinetype& linetype)
    {
        return linetype.Drawing() && linetype.Drawing()->Linetypes().Active() == &linetype;
    }

    KxDbLinetype* linetype;
};

// Has to run before DialogBox names the template. The preview is an owner-drawn static control, so
// the dialog receives a DrawItem message for it, which Handle passes to preview_.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Linetype Manager";
    t.width = 400;
    t.height = 250;
    t.style = style::SizeFrame;
    const std::uint32_t picture = style::TabStop | button_style::Picture;
    t.controls = {
        {control_class::Button, u"", id::Load, 4, 4, 14, 14, picture},
        {control_class::Button, u"", id::Delete, 19, 4, 14, 14, picture},
        {control_class::Button, u"", id::SetCurrent, 34, 4, 14, 14, picture},
        {control_class::Static, u"", id::CurrentLine, 57, 7, 330, 10, 0},
        {control_class::Static, u"", id::Preview, 4, 200, 390, 20, static_style::OwnerDraw | style::Border},
        {control_class::Button, u"OK", id::Ok, 235, 230, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 290, 230, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 345, 230, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLinetypesTemplate, t);
}

// Holds the state of one opening and outlives the dialog window, so that Finish can act on
// reloaded_ after DialogBox has returned.
class LinetypesRun {
public:
    LinetypesRun(CVyCtrlGrid& grid, KxDbDrawing& drawing)
        : grid_(grid),
          drawing_(drawing),
          place_("DGLT"),
          preview_(drawing)
    {
    }

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        // The place helper sees each message first, and an answer from it ends the handling here.
        // It may call Layout before Start has created the grid, which is why Layout checks for
        // that.
        if (const auto answer = place_.AnswerResizing(dialog, kind, w, l, kMinimumSize, [this] { Layout(); }))
            return *answer;
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::DrawItem:
            // For this message w carries the control's id and l points to the drawing data.
            if (int(w) == id::Preview)
                preview_.Paint(*reinterpret_cast<const platform::DrawItemInfo*>(l));
            return 1;
        case platform::Message::Command:
            Command(platform::CommandId(w));
            return 1;
        case platform::Message::Close:
            platform::EndDialog(dialog, platform::kIdCancel);
            return 1;
        default:
            return 0;
        }
    }

    void Finish(bool confirmed)
    {
        // The grid stays alive after this run, while the callback captures the run and reaches
        // into a dialog that is already closed, so it is dropped before anything else.
        grid_.OnCurrentRowChanged = nullptr;
        KeepGridColumnWidths(place_, grid_);
        if (!confirmed)
            return;
        // Temporary records go first, so that the regeneration works with the linetypes that
        // remain.
        drawing_.Linetypes().DeleteTemporary();
        if (reloaded_)
            drawing_.RegenViews(nullptr); // binds the text styles' fonts first
    }

private:
    KxDbLinetypeTable& Table() const { return drawing_.Linetypes(); }

    void Start(platform::Window* dialog)
    {
        dialog_ = dialog;
        drawing_.MarkUsedObjects();
        DefineGridColumns(grid_, place_, kColumns, true);
        grid_.OnCellPaint = [this](platform::Canvas& canvas, const platform::Rect& cell, CVyCtrlGrid&, CVyTRow* row,
                                   int32_t column) { PaintStatus(canvas, cell, row, column); };
        grid_.OnCellClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool& startEdit) {
            Click(row, column, startEdit);
        };
        grid_.OnDoubleClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool&) {
            // The description and the format are left out of the double click; the columns up to
            // the scale make the linetype current. A read-only drawing ignores it.
            if (row && column <= col::Scale && !drawing_.readOnly)
                MakeCurrent(*static_cast<CLtRow*>(row)->linetype);
        };
        grid_.OnRightClick = nullptr;
        // Set before Fill runs, so that the row selected there can already reach the preview.
        // Without a row the preview shows a plain line.
        grid_.OnCurrentRowChanged = [this](CVyCtrlGrid&, CVyTRow* row) {
            preview_.Show(row ? static_cast<CLtRow*>(row)->linetype : nullptr,
                          platform::GetDialogItem(dialog_, id::Preview));
        };
        place_.Restore(dialog);
        SetDialogIcons(dialog);
        PreparePictureButtons(dialog,
                              {{id::Load, pic::LoadLinetypeButton, u"DG_LT_TT_NEW"},
                               {id::Delete, pic::DeleteLinetypeButton, u"DG_LT_TT_DELETE"},
                               {id::SetCurrent, pic::CurrentLinetypeButton, u"DG_LT_TT_CURRENT"}});
        // The size is provisional; Layout at the end of Start sets the real one once this window
        // exists.
        grid_.Create(6, 34, 100, 100, dialog, id::Grid);
        Fill(nullptr);
        SetDialogTexts(dialog, u"DG_LINETYPES",
                       {{id::Ok, u"DG_OK"}, {platform::kIdCancel, u"DG_CANCEL"}, {id::Help, u"DG_HELP"}});
        Layout();
    }

    // Rebuilds the rows from the table, both at the start and after a load. A null select stands
    // for the active linetype; after a load the caller passes the one the load dialog handed back.
    // The sort order returns to ascending names each time.
    void Fill(const KxDbLinetype* select)
    {
        grid_.DeleteAllRows();
        for (auto* record = Table().First(); record; record = record->NextRecord()) {
            grid_.rows.Emplace<CLtRow>(static_cast<KxDbLinetype*>(record));
            ++grid_.rowCount;
        }
        grid_.sortColumn = col::Name;
        grid_.sortAscending = true;
        grid_.Rebuild();
        if (!select)
            select = static_cast<const KxDbLinetype*>(Table().Active());
        for (CVyObject* row = grid_.rows.Head(); row; row = row->Next())
            if (static_cast<CLtRow*>(row)->linetype == select) {
                // Leaves the selected row as the only marked one, because DeleteMarked goes by the
                // marks and not by the selection.
                grid_.SelectRow(static_cast<CVyTRow*>(row));
                grid_.ClearMarks();
                static_cast<CVyTRow*>(row)->marked = true;
            }
        ShowCurrentLine();
    }

    // Joins the label, the name and, if there is one, the description with " : ". Without an
    // active linetype only the label and its colon remain.
    void ShowCurrentLine()
    {
        std::u16string line = DialogText(u"DG_LT_CURRENT") + u" : ";
        if (const auto* current = static_cast<const KxDbLinetype*>(Table().Active())) {
            line += current->GetDisplayName();
            if (!current->Description().empty())
                line += u" : " + current->Description();
        }
        platform::SetDialogItemText(dialog_, id::CurrentLine, line);
    }

    void PaintStatus(platform::Canvas& canvas, const platform::Rect& cell, CVyTRow* row, int32_t column)
    {
        if (!row || column != col::Status)
            return;
        const KxDbLinetype& linetype = *static_cast<CLtRow*>(row)->linetype;
        // The first test that holds wins: current hides a deleted mark, and a deleted mark hides
        // whether the linetype is in use.
        const int number = CLtRow::IsCurrent(linetype) ? pic::LinetypeCurrent
            : linetype.IsTemporary()                   ? pic::LinetypeDeleted
            : linetype.useCount != 0                   ? pic::LinetypeReferenced
                                                       : pic::LinetypeUnreferenced;
        pictures_.Draw(canvas, cell, number, 2);
    }

    void Click(CVyTRow* row, int32_t column, bool& startEdit)
    {
        if (drawing_.readOnly || !row)
            return;
        // Each editable column remembers its own last clicked row, and a second click on that row
        // in the same column starts the edit. Clicking the name, the scale and again the name of
        // one row starts the edit on the third click. A click in any other column forgets all
        // three.
        const CVyTRow** last = column == col::Name ? &lastName_
            : column == col::Scale                 ? &lastScale_
            : column == col::Description           ? &lastDescription_
                                                   : nullptr;
        if (!last) {
            lastName_ = lastScale_ = lastDescription_ = nullptr;
            return;
        }
        startEdit = *last == row;
        *last = row;
    }

    void MakeCurrent(KxDbLinetype& linetype)
    {
        // A linetype marked deleted cannot become current, since Finish would then have the table
        // delete the one in use.
        if (linetype.IsTemporary() || (linetype.Flags() & kLinetypeProtected)) {
            ShowDialogWarning(dialog_, u"DG_LT_NOCUR");
            return;
        }
        // Choosing the linetype that is already current does not mark the drawing modified.
        if (Table().Active() != &linetype) {
            Table().SetActiveRecord(&linetype);
            drawing_.MarkModified();
        }
        ShowCurrentLine();
        platform::InvalidateRect(grid_.list, nullptr, true);
    }

    // Goes through all marked rows and toggles each: a deleted linetype comes back, and an unused
    // one is marked deleted. Standard, current, protected and used linetypes are refused and
    // counted, without stopping the others.
    void DeleteMarked()
    {
        int marked = 0, refused = 0;
        for (CVyObject* object = grid_.rows.Head(); object; object = object->Next()) {
            auto* row = static_cast<CLtRow*>(object);
            if (!row->marked)
                continue;
            ++marked;
            KxDbLinetype& linetype = *row->linetype;
            // Tested first, so restoring does not depend on the checks that guard deletion.
            if (linetype.IsTemporary())
                linetype.SetTemporary(false);
            else if (linetype.IsStandard() || CLtRow::IsCurrent(linetype) || (linetype.Flags() & kLinetypeProtected) ||
                     linetype.useCount != 0)
                ++refused;
            else
                linetype.SetTemporary(true);
        }
        // One message covers the whole pass. With three rows marked and one of them in use,
        // refused is 1 and marked is 3, and the text with both numbers is shown; with a single
        // marked row the text without numbers is used.
        if (refused > 0)
            ShowDialogWarningText(dialog_,
                                  (marked <= 1 ? DialogText(u"DG_LT_NODEL")
                                               : FormatPrintf(DialogText(u"DG_LT_NODEL2"), {refused, marked})) +
                                      DialogText(u"DG_LT_NODEL3"));
        platform::InvalidateRect(grid_.list, nullptr, true);
        platform::SetFocus(grid_.list);
    }

    void Command(int control)
    {
        // The closing buttons are tried before the read-only test, so a read-only drawing's dialog
        // can still be closed; everything below may change the drawing.
        if (HandleClosingButtons(dialog_, control, id::Ok, &drawing_, kHelpTopic) || drawing_.readOnly)
            return;
        switch (control) {
        case id::Load: {
            bool reloaded = false;
            KxDbLinetype* last = nullptr;
            if (LoadLinetypesDialog(dialog_, drawing_, reloaded, last)) {
                // Gathered over several loads, so a later load that reloads nothing does not
                // cancel the regeneration an earlier one calls for.
                reloaded_ = reloaded_ || reloaded;
                Fill(last);
            }
            break;
        }
        case id::Delete:
            DeleteMarked();
            break;
        case id::SetCurrent:
            // Works on the grid's current row, unlike Delete, which works on the marked ones.
            if (grid_.currentRow)
                MakeCurrent(*static_cast<CLtRow*>(grid_.currentRow)->linetype);
            break;
        default:
            break;
        }
    }

    // Help, Cancel and OK from the right of the bottom row; the grid from (6, 34) to 80 pixels above
    // it and the 38-pixel preview strip 3 pixels below the grid.
    void Layout()
    {
        // Resizing can call this before Start has set the dialog and created the grid.
        if (!dialog_ || !grid_.hwnd)
            return;
        const platform::Rect client = platform::GetClientRect(dialog_);
        const int y = LayOutBottomRow(dialog_, {id::Help, platform::kIdCancel, id::Ok});
        LayOutPictureButtons(dialog_, {id::Load, id::Delete, id::SetCurrent});
        platform::Window* line = platform::GetDialogItem(dialog_, id::CurrentLine);
        platform::MoveWindow(line, 85, 10, client.right - 6 - 85, platform::GetWindowRect(line).Height());
        // With y at 300 bottom is 220, so the grid is 186 high and the strip runs from 223 to 261.
        // In a very low window bottom stops at 34, which gives the grid a height of 0 rather than
        // a negative one.
        const int width = client.Width() - 12, bottom = std::max(34, y - 80);
        PlaceGrid(grid_, 6, 34, width, bottom - 34);
        platform::MoveWindow(platform::GetDialogItem(dialog_, id::Preview), 6, bottom + 3, width, 38);
    }

    CVyCtrlGrid& grid_;
    KxDbDrawing& drawing_;
    DialogPlace place_;
    LinetypePreview preview_;
    platform::Window* dialog_ = nullptr;
    bool reloaded_ = false;
    const CVyTRow* lastName_ = nullptr;
    const CVyTRow* lastScale_ = nullptr;
    const CVyTRow* lastDescription_ = nullptr;
    LayerPictureCache pictures_;
};

} // namespace linetypes_dialog_detail

// Any result but kIdOk counts as cancelled. Finish is called in either case, because the column
// widths are kept and the selection callback is dropped after a Cancel too.
bool LinetypesDialog(platform::Window* parent, KxDbDrawing& drawing)
{
    using namespace linetypes_dialog_detail;
    RegisterTemplate();
    LinetypesRun run(*EngineArea<LinetypesMemory>().grid, drawing);
    const bool confirmed =
        platform::DialogBox(kLinetypesTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            }) == platform::kIdOk;
    run.Finish(confirmed);
    return confirmed;
}

} // namespace kx
