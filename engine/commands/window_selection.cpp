// Selecting with the drawing window's clicks and windows, and dragging the grips of the selection.
#include "commands/window.h"
#include "database/block.h"
#include "database/entity.h"
#include "database/view.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"

namespace kx {

bool KxWindow::SelectAtPoint(const CGeRect& rect, bool toggle)
{
    KxDbBlock* block = GetBlock();
    if (!block)
        return false;
    KxDbEntity* entity = view_->State().PickEntity(rect, false);
    if (!entity)
        return false;
    if (CurrentOptions().pickAdd) {
        block->SelectEnt(*entity, !toggle);
    } else if (toggle) {
        block->SelectEnt(*entity, !entity->IsSelected());
    } else {
        block->Unselect();
        block->SelectEnt(*entity, true);
    }
    Redraw();
    UpdatePropWindow(true);
    PrintSelectionCount(1);
    return true;
}

namespace window_selection_detail {

// The entities the view marks join the selection or, with remove, leave it; with none marked and
// PICKADD off the selection is emptied. The count is told; how many were marked.
template <class Mark>
int SelectMarkedBy(KxWindow& window, bool remove, Mark mark)
{
    KxDbBlock* block = window.GetBlock();
    if (!block)
        return 0;
    block->ClearMarks();
    const int count = mark(window.View()->State());
    if (count > 0)
        block->SelectMarked(remove);
    else if (!CurrentOptions().pickAdd)
        block->Unselect();
    window.Redraw();
    window.UpdatePropWindow(true);
    window.PrintSelectionCount(count);
    return count;
}

} // namespace window_selection_detail

int KxWindow::SelectByRect(const CGeRect& rect, bool crossing, bool remove)
{
    return window_selection_detail::SelectMarkedBy(
        *this, remove, [&](KxViewState& state) { return state.SelectInRect(rect, crossing, false); });
}

int KxWindow::SelectByPolygon(std::span<const CGePoint> polygon, bool remove)
{
    return window_selection_detail::SelectMarkedBy(*this, remove, [&](KxViewState& state) {
        CGeVertexList list;
        list.SetPoints(polygon.data(), uint32_t(polygon.size()), true);
        return state.SelectInPolygon(list, false);
    });
}

void KxWindow::PrintSelectionCount(int found)
{
    KxDbBlock* block = GetBlock();
    const std::u16string format =
        std::u16string(GetLangText(u"SELECT_OBJECTS")) + u" " + std::u16string(GetLangText(u"SELECTED"));
    AddHistoryLine(FormatPrintf(format, {found, block ? block->Selection().Count() : 0}));
}

bool KxWindow::HookGripAtCursor()
{
    if (!view_)
        return false;
    const double aperture = CurrentOptions().snapApertureSize * view_->State().unitsPerPixel;
    KxGrip* first = nullptr;
    if (!view_->SelectGripsAt(cursor_, aperture, first))
        return false;
    gripHooked_ = true;
    hookedPoint_ = first->GetPoint(view_->State().unitsPerPixel);
    SetRubberBase(&hookedPoint_);
    return true;
}

void KxWindow::DropHookedGrips(const CGePoint& point)
{
    KxDbBlock* block = GetBlock();
    if (!block || !gripHooked_)
        return;
    CGePoint base;
    GetRubberBase(base);
    block->MoveGrips(point, AngleFromPoints(point, base));
    ReleaseGrip();
    selectMode = 1;
    SetRubberBase(nullptr);
    UpdatePropWindow(true);
    Redraw();
}

void KxWindow::ReleaseGrip()
{
    // The grip list is rebuilt when the selection changes: the hooked grip is only remembered
    // between the press that hooks it and the one that drops it.
    gripHooked_ = false;
    if (KxDbBlock* block = GetBlock())
        for (KxGrip* grip = block->Selection().FirstGrip(); grip; grip = grip->NextGrip())
            grip->selected = 0;
}

} // namespace kx
