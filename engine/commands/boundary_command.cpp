/*
 * Builds a polyline inside the block while the user clicks, and decides only at the end whether it
 * stays. Clicks go through OnLButtonDown, which turns the current step into a straight or arc
 * segment and hands it to AddBoundaryVertex; the right-click menu switches step or takes a vertex
 * back. Each step also sets which snap modes apply, so step and snap have to change together.
 * Closing sets closed_ before ending the run, and Finish reads that flag to commit the polyline or
 * delete it and restore the snap settings saved by Start.
 */
#include "commands/boundary_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/snap_query.h"
#include "database/vertex.h"
#include "database/view.h"
#include "display/pixel_markers.h"
#include "display/view_drawing.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/lang_tables.h"
#include "foundation/property_ids.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/menu.h"

#include <cmath>

namespace kx {

namespace boundary_command_detail {

enum Step : int {
    kStartPoint = 1,
    kNextPoint = 2,
    kArcPoint = 3,
    kArcEnd = 4,
    kPolylineFirst = 13,
    kPolylineSecond = 14,
};
enum MenuId : int { kCancel = 11, kArc = 13, kPolyline = 14, kUndo = 15 };
constexpr uint32_t kTraceSnap = kSnapEndpoint | kSnapIntersection;
constexpr double kCloseTolerance = 1e-7;
constexpr double kNearLastPixels = 3;
constexpr int kPreviewArcPoints = 50;
constexpr int kArcPointMark = 3;

// The value is never read; the initializer runs for its side effect, putting the maker in the
// table before a window creates its commands.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_BOUNDARY::kId, &MakeBuiltIn<KxCmd_BOUNDARY>);
    return true;
}();

// Compared per axis in drawing coordinates, so in practice only a click snapped to the start
// matches. With the start at (10, 5), a click at (10.00000005, 5) closes the boundary, while
// (10.001, 5) does not.
bool SamePoint(const CGePoint& a, const CGePoint& b)
{
    return std::fabs(a.x - b.x) <= kCloseTolerance && std::fabs(a.y - b.y) <= kCloseTolerance;
}

} // namespace boundary_command_detail

KxCmd_BOUNDARY::KxCmd_BOUNDARY(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window)
{
    usesObjectSnap = true;
}

bool KxCmd_BOUNDARY::Start(int)
{
    using namespace boundary_command_detail;
    closed_ = false;
    last_ = nullptr;
    KxDbBlock* block = GetBlock();
    KxDbView* view = GetView();
    if (!block || !view)
        return false;
    // Not yet part of the drawing: a run that makes nothing leaves the drawing unmodified.
    startMark_.Note(GetDrawing());
    {
        TrialChange trial(GetDrawing());
        polyline_ = NewPolyline(*block);
    }
    if (!polyline_)
        return false;
    block->Unselect();
    block->SelectEnt(*polyline_, true);
    step = kStartPoint;
    PromptLine(u"BOUND_START");
    KxSnap& snap = view->State().snap;
    // Saved before the two assignments below overwrite the view's settings; Finish copies it back
    // whichever way the run ends.
    savedSnap_.CopyFrom(snap);
    snap.SetOn(true);
    snap.modes = kTraceSnap;
    return true;
}

void KxCmd_BOUNDARY::Finish()
{
    KxDbBlock* block = polyline_ ? polyline_->Block() : nullptr;
    if (block) {
        // Closing is tested rather than the vertex count alone, so an open trace of any length is
        // thrown away.
        if (closed_ && polyline_->VertexCount() > 1) {
            CommitEntity(*polyline_);
        } else {
            block->Unselect();
            block->DeleteEntity(*polyline_);
            // Comes after the deletion, so that removing the trial polyline does not itself leave
            // the drawing marked as modified.
            startMark_.PutBack(block->Drawing());
            if (KxDbDrawing* drawing = block->Drawing())
                drawing->RegenViews(nullptr);
        }
    }
    polyline_ = nullptr;
    last_ = nullptr;
    if (KxDbView* view = GetView())
        view->State().snap.CopyFrom(savedSnap_);
    FinishRedraw();
}

void KxCmd_BOUNDARY::SetSnapModes(uint32_t modes)
{
    if (KxDbView* view = GetView())
        view->State().snap.modes = modes;
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_BOUNDARY::Regen()
{
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(polyline_);
    if (KxWindow* window = Window())
        window->Redraw();
}

bool KxCmd_BOUNDARY::AddBoundaryVertex(const CGePoint& point, double bulge)
{
    using namespace boundary_command_detail;
    // Tested before closing: right after the first click the last vertex is the start, so a second
    // click on the same spot is dropped instead of closing a boundary with one vertex.
    if (last_ && EqualPoints(point, last_->point, kNearLastPixels))
        return false;
    // No vertex is added on closing, since the closed flag supplies the segment back to the start.
    // That segment leaves the last vertex, which therefore takes the bulge.
    if ((step == kNextPoint || step == kArcEnd) && SamePoint(point, start_)) {
        polyline_->SetClosed(true);
        if (bulge != 0) {
            last_->SetBulge(bulge, true);
            last_->NotifyChanged(kxPropVertexBulge);
        }
        // Must be set before Cancel, because Finish deletes a polyline that is not flagged as
        // closed.
        closed_ = true;
        if (KxDbView* view = GetView())
            view->State().snap.ClearResult();
        Cancel();
        return true;
    }
    KxVertex* previous = last_;
    last_ = polyline_->AddVertex(point, 0, 0, 0);
    // A bulge belongs to the vertex its segment starts from, so an arc from A to the new vertex B
    // is stored on A, and B stays straight until a later segment gives it a bulge.
    if (previous && bulge != 0) {
        previous->SetBulge(bulge, true);
        previous->NotifyChanged(kxPropVertexBulge);
    }
    Regen();
    return true;
}

void KxCmd_BOUNDARY::OnLButtonDown(const CGePoint& point)
{
    using namespace boundary_command_detail;
    if (!polyline_)
        return;
    bool added = false;
    switch (step) {
    case kStartPoint:
        start_ = point;
        added = AddBoundaryVertex(point, 0);
        break;
    case kNextPoint:
        added = AddBoundaryVertex(point, 0);
        break;
    // The point on the arc is only remembered, not added as a vertex. The snap returns to
    // endpoints and intersections, because the arc's end has to be a corner of the boundary.
    case kArcPoint:
        arcPoint_ = point;
        step = kArcEnd;
        SetSnapModes(kTraceSnap);
        return;
    case kArcEnd: {
        CGeArc arc;
        // Three points on one line give no arc; nothing is added then, the step stays, and the
        // next click is tried as the end again.
        if (last_ && ArcFrom3Points(last_->point, arcPoint_, point, arc))
            added = AddBoundaryVertex(point, arc.GetBulge());
        break;
    }
    case kPolylineFirst:
        arcPoint_ = polylinePoint_ = point;
        step = kPolylineSecond;
        SetSnapModes(kTraceSnap);
        return;
    default:
        // The second polyline point adds nothing: only the menu leads on from there.
        return;
    }
    // A closing click also reports true but has already ended the run, so done keeps the step and
    // prompt from being set again. A rejected click leaves the step as it was.
    if (added && !done) {
        step = kNextPoint;
        PromptLine(u"BOUND_NEXT");
    }
}

void KxCmd_BOUNDARY::UndoVertex()
{
    using namespace boundary_command_detail;
    // With a piece half entered (kArcEnd or kPolylineSecond) only that piece is dropped and the
    // vertices stay. In the other steps the last vertex goes: A, B, C becomes A, B. The start has
    // no previous vertex and is never removed.
    if (step == kNextPoint || step == kArcPoint || step == kPolylineFirst) {
        KxVertex* previous = last_ ? last_->PrevVertex() : nullptr;
        if (previous && polyline_->DeleteVertex(last_)) {
            // Read again from the polyline, as the old pointer refers to the vertex just deleted.
            last_ = polyline_->LastVertex();
            // The open end starts no segment any more.
            last_->SetBulge(0, true);
            Regen();
        }
    }
    step = kNextPoint;
    SetSnapModes(kTraceSnap);
}

void KxCmd_BOUNDARY::OnRButtonDown(const CGePoint&)
{
    using namespace boundary_command_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    AppendEntry(menu, kCancel, u"ENT_MENU_CANCEL");
    // Before the start is placed there is no vertex for an arc to leave from or for undo to
    // remove.
    if (step != kStartPoint) {
        platform::AppendMenuSeparator(menu);
        AppendEntry(menu, kArc, u"BOUND_MENU_ARC");
        AppendEntry(menu, kPolyline, u"BOUND_MENU_PLINE");
        platform::AppendMenuSeparator(menu);
        AppendEntry(menu, kUndo, u"BOUND_MENU_UNDO");
    }
    switch (TrackMenu(menu)) {
    case kCancel:
        PromptLine(u"CANCEL_COMMAND");
        if (KxDbView* view = GetView())
            view->State().snap.ClearResult();
        Cancel();
        break;
    case kArc:
        PromptLine(u"BOUND_ARC");
        step = kArcPoint;
        // A point on an arc is seldom an endpoint or intersection, so nearest snap is used for
        // this one click; OnLButtonDown switches back once it is taken.
        SetSnapModes(kSnapNearest);
        break;
    case kPolyline:
        PromptLine(u"BOUND_PLINE");
        step = kPolylineFirst;
        SetSnapModes(kSnapNearest);
        break;
    case kUndo:
        UndoVertex();
        break;
    default:
        break;
    }
}

void KxCmd_BOUNDARY::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    using namespace boundary_command_detail;
    KxDbView* view = GetView();
    if (step == kStartPoint || !last_ || !view) {
        Prompt(u"BOUND_START");
        return;
    }
    switch (step) {
    case kArcPoint:
        Prompt(u"BOUND_ARC");
        DrawRubberLine(dc, last_->point, point);
        break;
    case kArcEnd: {
        Prompt(u"BOUND_NEXT");
        CGeArc arc;
        // While the cursor is in line with the two points no arc exists, and nothing is drawn.
        if (ArcFrom3Points(last_->point, arcPoint_, point, arc)) {
            dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
            DrawViewArc(view->State(), dc, arc, kPreviewArcPoints);
            DrawSquareMark(dc, view->State().WorldToPixel(arcPoint_), kArcPointMark, false);
        }
        break;
    }
    case kPolylineFirst:
        Prompt(u"BOUND_PLINE");
        DrawRubberLine(dc, last_->point, point);
        break;
    case kPolylineSecond:
        Prompt(u"BOUND_NEXT");
        DrawRubberLine(dc, last_->point, polylinePoint_);
        DrawRubberLine(dc, polylinePoint_, point);
        break;
    default:
        Prompt(u"BOUND_NEXT");
        DrawRubberLine(dc, last_->point, point);
        break;
    }
}

} // namespace kx
