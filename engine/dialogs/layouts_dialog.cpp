/*
 * Runs the layouts manager as a modal dialog over a grid with one row per view of the drawing.
 * LayoutsDialog registers the template, lets a LayoutsRun answer the dialog's messages and calls
 * its Finish once the dialog has closed. Most edits go straight into the drawing; the zoom switch
 * and the viewports of new layouts wait for OK. Deleting only sets the view's temporary flag,
 * which the status column shows and a second delete clears, and Finish removes what is still
 * flagged. Rows hold plain pointers to views, so the grid is emptied before any view goes.
 */
#include "dialogs/layouts_dialog.h"

#include "commands/view_tabs.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/layer_pictures.h"
#include "dialogs/page_dialog.h"
#include "dialogs/picture_buttons.h"
#include "entities/entity_creation.h"
#include "foundation/engine_context.h"
#include "foundation/ge_rect.h"
#include "foundation/printf_text.h"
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
#include <vector>

namespace kx {

namespace layouts_dialog_detail {

namespace id = layouts_id;
namespace col = layout_column;
namespace pic = layer_picture;

constexpr int kHelpTopic = 26;
constexpr platform::Size kMinimumSize{399, 199};
constexpr double kViewportShare = 0.9;

// The grid outlives a single opening: LayoutsRun only borrows it by reference, and Finish empties
// it again.
struct LayoutsMemory {
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
};

// The order has to follow layout_column, because the callbacks and rows receive a column as an
// index into this list. The two owner-painted columns get their content from LayoutsRun::Paint,
// the others from CLoRow::GetCellText.
constexpr std::initializer_list<GridColumnSpec> kColumns = {
    {grid_kind::OwnerPainted, u"DG_LO_H_STATUS", 50},
    {grid_kind::Left, u"DG_LO_H_NAME", 150},
    {grid_kind::OwnerPainted, u"DG_LO_H_PAGE", 200},
    {grid_kind::Right, u"DG_LO_H_ENTS", 50},
};

// A view without a block counts as empty, so it is painted as unreferenced and its count does not
// stand in the way of deleting it.
int Objects(const KxDbView& view)
{
    return view.Block() ? view.Block()->CountEnts() : 0;
}

// Gives -1, 0 or 1 from two comparisons, so nothing can overflow as a subtraction could: for 3 and
// 5 it is 0 - 1 = -1.
template <class T>
int Order(const T& a, const T& b)
{
    return (a > b) - (a < b);
}

// Has to run before DialogBox asks for the template by its name. The positions are starting values
// that Layout replaces, and Start replaces the button captions with the texts of the current
// language.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Layouts";
    t.width = 400;
    t.height = 250;
    t.style = style::SizeFrame;
    const std::uint32_t picture = style::TabStop | button_style::Picture;
    t.controls = {
        {control_class::Button, u"", id::New, 4, 4, 14, 14, picture},
        {control_class::Button, u"", id::Delete, 19, 4, 14, 14, picture},
        {control_class::Button, u"", id::SetCurrent, 34, 4, 14, 14, picture},
        {control_class::Static, u"", id::CurrentLine, 57, 7, 330, 10, 0},
        {control_class::Button, u"Synchronize zoom", id::SyncZoom, 4, 214, 150, 10,
         style::TabStop | button_style::AutoCheckBox},
        {control_class::Button, u"OK", id::Ok, 235, 230, 50, 14, style::TabStop},
        {control_class::Button, u"Cancel", kIdCancel, 290, 230, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 345, 230, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLayoutsTemplate, t);
}

// Holds the state of one opening. It is built before the dialog exists and lives on after it, so
// that Finish can still read the rows and the zoom choice.
class LayoutsRun {
public:
    LayoutsRun(CVyCtrlGrid& grid, KxWindow& window, KxDbDrawing& drawing)
        : grid_(grid),
          window_(window),
          drawing_(drawing),
          place_("DGLO")
    {
    }

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        // The place helper sees each message first, and an answer from it ends the handling here.
        // Since it carries Layout as its callback, Layout has to cope with being called before
        // Start has created the grid.
        if (const auto answer = place_.AnswerResizing(dialog, kind, w, l, kMinimumSize, [this] { Layout(); }))
            return *answer;
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Command:
            Command(platform::CommandId(w));
            return 1;
        case platform::Message::Close:
            // Closing the window counts as Cancel: the result differs from kIdOk, so Finish skips
            // Confirm.
            platform::EndDialog(dialog, platform::kIdCancel);
            return 1;
        default:
            return 0;
        }
    }

    // The order matters. Confirm needs the rows, because newLayout is recorded only there; the
    // rows must go before RemoveDeletedLayouts takes away the views they point to; the tabs are
    // filled last, so that they show what remains.
    void Finish(bool confirmed)
    {
        KeepGridColumnWidths(place_, grid_);
        if (confirmed)
            Confirm();
        grid_.DeleteAllRows();
        RemoveDeletedLayouts();
        if (KxViewTabs* tabs = window_.TabBar())
            tabs->SetDrawing(&drawing_);
    }

private:
    void Start(platform::Window* dialog)
    {
        dialog_ = dialog;
        drawing_.MarkUsedObjects();
        // A working copy that the check box changes; Confirm writes it back, so Cancel leaves the
        // drawing's switch as it was.
        syncZoom_ = drawing_.SyncLayoutsZoom();
        DefineGridColumns(grid_, place_, kColumns, true);
        grid_.OnCellPaint = [this](platform::Canvas& canvas, const platform::Rect& cell, CVyCtrlGrid&, CVyTRow* row,
                                   int32_t column) { Paint(canvas, cell, row, column); };
        grid_.OnCellClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool& startEdit) {
            Click(row, column, startEdit);
        };
        grid_.OnDoubleClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool&) {
            // The paper column is left out because a single click there already opens the page
            // setup.
            if (row && column != col::Paper)
                MakeCurrent(static_cast<CLoRow*>(row));
        };
        // The grid keeps its callbacks from one opening to the next, so those not used here are
        // cleared rather than left pointing at something finished.
        grid_.OnRightClick = nullptr;
        grid_.OnCurrentRowChanged = nullptr;
        place_.Restore(dialog);
        SetDialogIcons(dialog);
        PreparePictureButtons(dialog,
                              {{id::New, pic::LoadLinetypeButton, u"DG_LO_TT_NEWPAP"},
                               {id::Delete, pic::DeleteLinetypeButton, u"DG_LO_TT_DELETE"},
                               {id::SetCurrent, pic::CurrentLinetypeButton, u"DG_LO_TT_CURRENT"}});
        // The size is provisional; Layout at the end of Start gives the grid its real place, which
        // it can do only once this window exists.
        grid_.Create(6, 34, 100, 100, dialog, id::Grid);
        Fill();
        SetDialogTexts(dialog, u"DG_LAYOUTS",
                       {{id::SyncZoom, u"DG_LO_SYNCZOOM"},
                        {id::Ok, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Help, u"DG_HELP"}});
        platform::CheckDialogButton(dialog, id::SyncZoom, syncZoom_ ? 1 : 0);
        ShowCurrentLine();
        Layout();
    }

    // Makes one row for each view, in table order, with newLayout false, so Confirm adds no
    // viewport to layouts that were there before. When the window shows none of these views,
    // current stays null and no row is picked.
    void Fill()
    {
        grid_.DeleteAllRows();
        CVyTRow* current = nullptr;
        for (KxDbView* view = drawing_.Views().FirstView(); view; view = view->NextView()) {
            CVyTRow* row = grid_.rows.Emplace<CLoRow>(view, window_, false);
            // The count is kept by hand beside the row list; DeleteFirstMarked uses it as the
            // limit for its line numbers.
            ++grid_.rowCount;
            if (view == window_.View())
                current = row;
        }
        grid_.currentColumn = col::Name;
        grid_.Rebuild();
        grid_.SelectRow(current);
    }

    void ShowCurrentLine()
    {
        const KxDbView* current = window_.View();
        platform::SetDialogItemText(dialog_, id::CurrentLine,
                                    DialogText(u"DG_LO_CURRENT") + u" : " +
                                        (current ? current->GetDisplayName() : u""));
    }

    // Draws the two owner-painted columns and ignores the rest. The view is read at each paint, so
    // a change needs only a repaint of the list, not new rows.
    void Paint(platform::Canvas& canvas, const platform::Rect& cell, CVyTRow* row, int32_t column)
    {
        if (!row)
            return;
        const KxDbView& view = *static_cast<CLoRow*>(row)->view;
        if (column == col::Paper) {
            canvas.TextOut({cell.left + 1, cell.top + 1}, FormatPaperSize(view.Layout()));
            return;
        }
        if (column != col::Status)
            return;
        // The first test that holds wins: a view shown in the window is painted as current even
        // when it is marked deleted, and a deleted mark hides whether the view holds objects.
        const int number = &view == window_.View() ? pic::LinetypeCurrent
            : view.IsTemporary()                   ? pic::LinetypeDeleted
            : Objects(view) > 0                    ? pic::LinetypeReferenced
                                                   : pic::LinetypeUnreferenced;
        pictures_.Draw(canvas, cell, number, 2);
    }

    // A second click on a name renames; a click on a layout's paper size opens its page setup.
    void Click(CVyTRow* row, int32_t column, bool& startEdit)
    {
        if (!row)
            return;
        if (column == col::Name) {
            // The first click only remembers the row, and the next name click on the same row
            // starts the edit. A click in the status or object column forgets the row; one on a
            // paper size leaves it remembered.
            startEdit = lastClicked_ == row;
            lastClicked_ = row;
        } else if (column == col::Paper) {
            KxDbView& view = *static_cast<CLoRow*>(row)->view;
            // The model view has no sheet to set up, and a read-only drawing takes no new paper.
            if (view.IsPaperLayout() && !drawing_.readOnly)
                EditPage(view);
        } else {
            lastClicked_ = nullptr;
        }
    }

    void EditPage(KxDbView& view)
    {
        // The page dialog works on a copy, so Cancel, or OK without a change, returns before the
        // drawing is touched or marked modified.
        KxPaperSize paper = view.Layout().paper;
        if (!PageDialog(paper, dialog_))
            return;
        if (paper == view.Layout().paper)
            return;
        view.SetPaper(paper);
        // The layout's sheet is saved with the drawing.
        drawing_.MarkModified();
        platform::InvalidateRect(grid_.list, nullptr, true);
    }

    // The layout exists in the drawing from here on and survives Cancel. Its row is flagged as
    // new, which is what later makes Confirm give it a viewport. If no paper space or no view
    // comes back, nothing changes.
    void AddLayout()
    {
        KxDbView* view = nullptr;
        if (!drawing_.Blocks().AddPaperSpace(u"", &view) || !view)
            return;
        view->Regen(nullptr);
        drawing_.MarkModified();
        CVyTRow* row = grid_.rows.Emplace<CLoRow>(view, window_, true);
        ++grid_.rowCount;
        grid_.Rebuild();
        grid_.SelectRow(row);
        platform::SetFocus(grid_.list);
    }

    // The first marked row in list order: a deleted layout comes back; an empty layout is marked
    // deleted; the model and a layout holding objects stay.
    void DeleteFirstMarked()
    {
        CLoRow* row = nullptr;
        for (int line = 0; line < grid_.rowCount && !row; ++line)
            if (CVyTRow* candidate = grid_.GetRowAt(line); candidate && candidate->marked)
                row = static_cast<CLoRow*>(candidate);
        if (!row)
            return;
        KxDbView& view = *row->view;
        // Restoring is tested first, so a view already marked deleted comes back without passing
        // the checks that guard deletion.
        if (view.IsTemporary()) {
            view.SetTemporary(false);
        } else if (view.IsStandard() || !view.IsPaperLayout() || Objects(view) > 0) {
            ShowDialogWarningText(dialog_, DialogText(u"DG_LO_NODEL") + DialogText(u"DG_LO_NODEL3"));
            return;
        } else {
            view.SetTemporary(true);
            // The window must move away from the view, because RemoveDeletedLayouts spares
            // whichever view the window still shows.
            if (&view == window_.View())
                ShowNeighbour(view);
        }
        drawing_.MarkModified();
        platform::InvalidateRect(grid_.list, nullptr, true);
        platform::SetFocus(grid_.list);
    }

    // The window leaves a view marked deleted for the next live view of the table, or the previous
    // one when it was the last.
    void ShowNeighbour(const KxDbView& leaving)
    {
        // One walk finds both neighbours: before is overwritten until the leaving view is met, so
        // it ends as the nearest one, while after takes only the first live view behind it. Of
        // live views A, B, C, D, leaving B gives A and C, and C is chosen; leaving D gives only C.
        KxDbView* before = nullptr;
        KxDbView* after = nullptr;
        bool passed = false;
        for (KxDbView* view = drawing_.Views().FirstView(); view; view = view->NextView()) {
            if (view == &leaving)
                passed = true;
            else if (!view->IsTemporary() && !passed)
                before = view;
            else if (!view->IsTemporary() && !after)
                after = view;
        }
        KxDbView* next = after ? after : before;
        // With no other live view the window stays where it is, and the flagged view is then kept
        // when the dialog closes.
        if (!next)
            return;
        window_.SelectView(next, true);
        drawing_.SetActiveView(next);
        ShowCurrentLine();
    }

    // Reached from the button, where row is null if no row is current, and from a double click,
    // which also works in a read-only drawing. There the window still switches its view, but the
    // drawing's active view is left alone.
    void MakeCurrent(CLoRow* row)
    {
        if (!row)
            return;
        KxDbView* view = row->view;
        if (view->IsTemporary()) {
            ShowDialogWarning(dialog_, u"DG_LO_NOCUR");
            return;
        }
        window_.SelectView(view, true);
        platform::SetFocus(window_.Hwnd());
        if (!drawing_.readOnly)
            drawing_.SetActiveView(view); // marks the drawing modified when it changes
        ShowCurrentLine();
        // Both the old and the new current row change their status picture, so the whole list is
        // repainted.
        platform::InvalidateRect(grid_.list, nullptr, true);
    }

    void Command(int control)
    {
        if (control == id::Ok) {
            platform::EndDialog(dialog_, platform::kIdOk);
            return;
        }
        if (HandleCancelAndHelp(dialog_, control, platform::kIdCancel, &drawing_, kHelpTopic))
            return;
        if (control == id::SyncZoom) {
            syncZoom_ = platform::IsDialogButtonChecked(dialog_, id::SyncZoom) != 0;
            return;
        }
        // OK, Cancel, Help and the zoom box are handled above this test so that they also answer
        // in a read-only drawing; the buttons below change the drawing and are refused.
        if (drawing_.readOnly)
            return;
        switch (control) {
        case id::New:
            AddLayout();
            break;
        case id::Delete:
            DeleteFirstMarked();
            break;
        case id::SetCurrent:
            MakeCurrent(static_cast<CLoRow*>(grid_.currentRow));
            break;
        default:
            break;
        }
    }

    // Each layout made here and kept gets a viewport on the model over nine tenths of its sheet,
    // when the model holds anything to show; then the zoom synchronisation is applied.
    void Confirm()
    {
        const KxDbBlock* model = drawing_.ModelSpace();
        const bool modelHoldsObjects = model && model->CountEnts() > 0;
        // Walks the rows rather than the views because newLayout is known only to the row. An
        // empty or absent model ends the loop before its first pass.
        for (CVyObject* object = grid_.rows.Head(); object && modelHoldsObjects; object = object->Next()) {
            const auto& row = *static_cast<CLoRow*>(object);
            KxDbView& view = *row.view;
            if (!row.newLayout || view.IsTemporary() || !view.Block())
                continue;
            CGeRect sheet = view.GetPaperRect();
            ScaleRect(sheet, kViewportShare, true);
            if (AddViewport(*view.Block(), sheet, sheet.GetCenter(), 0, 0))
                view.Regen(nullptr);
        }
        // A read-only drawing keeps its zoom switch, even if the box was changed in the dialog.
        if (drawing_.readOnly)
            return;
        // Compared before the new value is stored; afterwards the two would always be equal and
        // the change would go unmarked.
        const bool changed = drawing_.SyncLayoutsZoom() != syncZoom_;
        drawing_.SetSyncLayoutsZoom(syncZoom_);
        // The switch is saved with the drawing.
        if (changed)
            drawing_.MarkModified();
    }

    // Layouts left deleted go with their paper spaces, so that a save does not bring them back.
    void RemoveDeletedLayouts()
    {
        // The blocks are collected first and deleted afterwards, because deleting during the walk
        // could remove the view whose NextView the loop still needs.
        std::vector<KxDbBlock*> spaces;
        // The view still shown in the window is left out even when flagged, so the window never
        // loses the view it is displaying.
        for (KxDbView* view = drawing_.Views().FirstView(); view; view = view->NextView())
            if (view->IsTemporary() && view->IsPaperLayout() && view->Block() && view != window_.View())
                spaces.push_back(view->Block());
        for (KxDbBlock* space : spaces)
            drawing_.Blocks().Delete(space);
    }

    // Help, Cancel and OK from the right of the bottom row, the zoom box at the left above it, the
    // tool buttons and the current layout along the top, the grid between.
    void Layout()
    {
        // Resizing can call this before Start has set the dialog and created the grid.
        if (!dialog_ || !grid_.hwnd)
            return;
        const platform::Rect client = platform::GetClientRect(dialog_);
        const int y = LayOutBottomRow(dialog_, {id::Help, platform::kIdCancel, id::Ok});
        LayOutPictureButtons(dialog_, {id::New, id::Delete, id::SetCurrent});
        platform::Window* line = platform::GetDialogItem(dialog_, id::CurrentLine);
        platform::MoveWindow(line, 85, 7, std::max(0, client.right - 6 - 85), platform::GetWindowRect(line).Height());
        platform::Window* box = platform::GetDialogItem(dialog_, id::SyncZoom);
        const platform::Rect boxRect = platform::GetWindowRect(box);
        platform::MoveWindow(box, 6, y - 2 - boxRect.Height(), boxRect.Width(), boxRect.Height());
        // With y at 300 the grid runs from 34 to 252, a height of 300 - 48 - 34 = 218, leaving
        // room for the zoom box. Below y = 82 the height stays at 0 instead of turning negative.
        PlaceGrid(grid_, 6, 34, client.Width() - 12, std::max(0, y - 48 - 34));
    }

    CVyCtrlGrid& grid_;
    KxWindow& window_;
    KxDbDrawing& drawing_;
    DialogPlace place_;
    platform::Window* dialog_ = nullptr;
    bool syncZoom_ = false;
    // Serves only for comparison with the clicked row and is never dereferenced.
    const CVyTRow* lastClicked_ = nullptr;
    LayerPictureCache pictures_;
};

} // namespace layouts_dialog_detail

// The status and paper columns return no text because LayoutsRun paints them.
std::u16string CLoRow::GetCellText(CVyCtrlGrid&, int32_t column)
{
    using namespace layouts_dialog_detail;
    if (column == col::Name)
        return view->GetDisplayName();
    if (column == col::Objects)
        return FormatPrintf(u"%d", {Objects(*view)});
    return {};
}

// True means the name stands, also when it is unchanged, in which case the drawing is not marked
// modified. Finding this same view under the new name is no clash, so "plan" may become "Plan".
bool CLoRow::EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text)
{
    KxDbDrawing* drawing = view->Drawing();
    if (column != layout_column::Name || !drawing || drawing->readOnly || view->IsStandard() || text.empty())
        return false;
    const KxDbTableRecord* same = drawing->Views().FindByName(text);
    if (same && same != view)
        return false;
    if (text == view->Name())
        return true;
    view->SetName(text);
    drawing->MarkModified();
    return true;
}

// For the status only being current counts: that row comes first in ascending order and the others
// are equal. Paper sorts by its code, then by orientation.
int CLoRow::Compare(const CVyTRow& other, int32_t column, bool ascending) const
{
    using namespace layouts_dialog_detail;
    const KxDbView& a = *view;
    const KxDbView& b = *static_cast<const CLoRow&>(other).view;
    int order = 0;
    switch (column) {
    case col::Status: {
        const bool aCurrent = &a == window_.View(), bCurrent = &b == window_.View();
        order = aCurrent == bCurrent ? 0 : aCurrent ? -1 : 1;
        break;
    }
    case col::Name:
        order = a.GetDisplayName().compare(b.GetDisplayName());
        break;
    case col::Paper:
        order = Order(a.Layout().paper.code, b.Layout().paper.code);
        if (order == 0)
            order = Order(a.Layout().paper.orientation, b.Layout().paper.orientation);
        break;
    case col::Objects:
        order = Order(Objects(a), Objects(b));
        break;
    default:
        break;
    }
    // String comparison may return any magnitude, so the result is cut to -1, 0 or 1 before it is
    // negated for descending order.
    order = (order > 0) - (order < 0);
    return ascending ? order : -order;
}

// Any result but kIdOk counts as cancelled. Finish runs in both cases, because deletions made
// before a Cancel still have to be carried out and the tabs refreshed.
bool LayoutsDialog(KxWindow& window, KxDbDrawing& drawing)
{
    using namespace layouts_dialog_detail;
    RegisterTemplate();
    LayoutsRun run(*EngineArea<LayoutsMemory>().grid, window, drawing);
    const bool confirmed =
        platform::DialogBox(kLayoutsTemplate, window.Hwnd(),
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            }) == platform::kIdOk;
    run.Finish(confirmed);
    return confirmed;
}

} // namespace kx
