/*
 * Makes triangulation edits on a TIN's model and records each as an undo step. An edit notes the
 * list index, identifier and corners of its triangles before changing the model, then Record
 * pushes the step and marks the drawing modified. Undo and redo both go through Put, which moves
 * one triangle from one corner set to the other and does nothing when the model no longer matches.
 */
#include "terrain/tin_undo.h"

#include "database/block.h"
#include "database/drawing.h"
#include "terrain/tin_entity.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace kx {

namespace tin_undo_detail {

using Corners = KxUndoTinEdit::Corners;

// Stands for "no triangle" on either side of a change; a live triangle has no null corner, so the
// two can't be confused.
constexpr Corners kNone{};

Corners CornersOf(const CTinTrian& trian)
{
    return {trian.corner[0], trian.corner[1], trian.corner[2]};
}

// Compares addresses without reading through `member`, so ArePoints can ask about a recorded point
// that has since left the list.
int IndexOf(const CVyList& list, const CVyObject* member)
{
    int index = 0;
    for (const CVyObject* m = list.Head(); m; m = m->Next(), ++index)
        if (m == member)
            return index;
    return -1;
}

// Null when the index is past the end, as after deleting the last triangle.
CTinTrian* TrianAt(const CVyTIN& model, int index)
{
    CVyObject* m = model.triangles.Head();
    for (int i = 0; m && i < index; ++i)
        m = m->Next();
    return static_cast<CTinTrian*>(m);
}

bool ArePoints(const CVyTIN& model, const Corners& corners)
{
    return std::all_of(corners.begin(), corners.end(),
                       [&](const CTinPoint* p) { return p && IndexOf(model.points, p) >= 0; });
}

void Record(KxDbTIN& tin, std::vector<KxUndoTinEdit::Change> changes)
{
    KxDbBlock* block = tin.Block();
    if (!block)
        return;
    // The drawing is marked modified even when the block gathers no undo.
    if (block->GathersUndo())
        block->UndoStack().Push(std::make_unique<KxUndoTinEdit>(tin, std::move(changes)));
    if (KxDbDrawing* drawing = block->Drawing())
        drawing->MarkModified();
}

} // namespace tin_undo_detail

bool SwapTinDiagonal(KxDbTIN& tin, CTinTrian* t1, CTinTrian* t2)
{
    using namespace tin_undo_detail;
    if (!t1 || !t2)
        return false;
    const CVyList& list = tin.model.triangles;
    KxUndoTinEdit::Change first{IndexOf(list, t1), t1->TrianId(), CornersOf(*t1), {}};
    KxUndoTinEdit::Change second{IndexOf(list, t2), t2->TrianId(), CornersOf(*t2), {}};
    // Membership is tested first, so SwapDiagonal runs only on triangles of this model.
    if (first.index < 0 || second.index < 0 || !tin.model.SwapDiagonal(t1, t2))
        return false;
    first.after = CornersOf(*t1);
    second.after = CornersOf(*t2);
    Record(tin, {first, second});
    return true;
}

bool DeleteTinTriangle(KxDbTIN& tin, CTinTrian* trian)
{
    using namespace tin_undo_detail;
    const int index = trian ? IndexOf(tin.model.triangles, trian) : -1;
    if (index < 0)
        return false;
    // Recorded before the deletion, while the triangle's fields can still be read.
    const KxUndoTinEdit::Change change{index, trian->TrianId(), CornersOf(*trian), kNone};
    tin.model.triangles.Delete(trian);
    Record(tin, {change});
    return true;
}

KxUndoTinEdit::KxUndoTinEdit(KxDbTIN& tin, std::vector<Change> changes) : tin_(tin), changes_(std::move(changes))
{
    entities_.push_back(&tin);
}

void KxUndoTinEdit::Put(const Change& change, const Corners& from, const Corners& to)
{
    using namespace tin_undo_detail;
    CVyTIN& model = tin_.model;
    CTinTrian* current = TrianAt(model, change.index);
    if (from == kNone) {
        // A deleted triangle comes back at its place with its identifier.
        if (!ArePoints(model, to))
            return;
        // The counter is put back after AddTrian, because the triangle takes its old identifier
        // and should use up no new one.
        const int32_t nextId = model.nextTrianId;
        CTinTrian* made = model.AddTrian(to[0], to[1], to[2]);
        if (!made)
            return;
        model.nextTrianId = nextId;
        made->SetTrianId(change.trianId);
        // The triangle now at this index followed the deleted one, so inserting before it restores
        // the order. Without one, the new triangle stays where AddTrian put it.
        if (current)
            model.triangles.MoveBefore(made, current);
        return;
    }
    // The corners must match in order too, or the change is skipped.
    if (!current || CornersOf(*current) != from)
        return;
    if (to == kNone) {
        model.triangles.Delete(current);
    } else if (ArePoints(model, to)) {
        std::copy(to.begin(), to.end(), current->corner);
    }
}

void KxUndoTinEdit::Apply(KxDbBlock& /*block*/, bool redo)
{
    if (redo) {
        for (const Change& change : changes_)
            Put(change, change.before, change.after);
    } else {
        // Undo runs backwards, so each change meets the list as it stood just after that change
        // was made.
        for (auto change = changes_.rbegin(); change != changes_.rend(); ++change)
            Put(*change, change->after, change->before);
    }
}

} // namespace kx
