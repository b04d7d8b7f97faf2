/*
 * Grows a spline or a road plan by one vertex per click, and can give the spline tangent angles at
 * its ends. The template holds what both commands share: counting vertices, taking back those a
 * run added, recording their insertion for undo and placing the rubber line's base. Each click
 * appends to the real entity and reports to VertexAdded. In SPLINE, Enter, Close or Polygon then
 * moves the step on to the angles, and the preview edits the same entity for a trial look. RPLAN
 * rebuilds the views after each vertex, so its preview adds just a rubber line.
 */
#include "commands/curve_chain_commands.h"

#include "commands/builtin_commands.h"
#include "commands/chain_end.h"
#include "commands/command_guards.h"
#include "commands/live_entity.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/vertex.h"
#include "database/view.h"
#include "display/selection_previews.h"
#include "display/view_paint.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "entities/vertex_undo.h"
#include "foundation/ge_angle.h"
#include "platform/gfx/canvas.h"
#include "terrain/road_plan.h"
#include "terrain/road_plan_undo.h"

#include <optional>

namespace kx {

namespace curve_chain_commands_detail {

constexpr KxCmdGrowingChain::MenuIds kPlanMenu{
    .enter = 1, .close = 0, .polygon = 0, .undo = 2, .cancel = 3, .input = 5};

// The initializer runs as the engine loads, which registers both commands without a call from
// elsewhere.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_SPLINE::kId, &MakeBuiltIn<KxCmd_SPLINE>);
    RegisterBuiltInCommand(KxCmd_RPLAN::kId, &MakeBuiltIn<KxCmd_RPLAN>);
    return true;
}();

// The point of a vertex and the undo step of its insertion, by the curve's class.
CGePoint PointOf(const KxVertex& vertex)
{
    return vertex.point;
}

CGePoint PointOf(const KxRPlanRec& vertex)
{
    return vertex.values.position;
}

void RecordInsertion(KxDbPolyline& spline, KxVertex* vertex)
{
    UndoRecordVerIns(spline, vertex);
}

void RecordInsertion(KxDbRPlan& plan, KxRPlanRec* vertex)
{
    UndoRecordRPVerIns(plan, vertex);
}

} // namespace curve_chain_commands_detail

// ---- Shared ----

template <class Curve>
Curve* KxCmdCurveChainOf<Curve>::Grown() const
{
    // The cast is unchecked: it relies on FindContinued and MakeEntity giving an entity of class
    // Curve.
    return static_cast<Curve*>(entity_);
}

template <class Curve>
int KxCmdCurveChainOf<Curve>::VertexCount() const
{
    return entity_ ? Grown()->VertexCount() : 0;
}

template <class Curve>
CGePoint KxCmdCurveChainOf<Curve>::LastPoint() const
{
    // Needs an entity with at least one vertex, as neither pointer is tested here.
    return curve_chain_commands_detail::PointOf(*Grown()->LastVertex());
}

template <class Curve>
void KxCmdCurveChainOf<Curve>::ContinueFromEnd()
{
    const CGePoint last = LastPoint();
    SetRubberBase(&last);
}

template <class Curve>
void KxCmdCurveChainOf<Curve>::TakeBackAdded(int count)
{
    // Deletes from the end until count vertices are left: with count 3 and 5 vertices, the fifth
    // goes, then the fourth. A refused deletion ends the loop, which would otherwise never stop.
    while (Grown()->VertexCount() > count && Grown()->DeleteVertex(Grown()->LastVertex())) {}
}

template <class Curve>
void KxCmdCurveChainOf<Curve>::KeepAdded(int count)
{
    // The added vertices sit at the end of the chain, so the walk counts past the old ones. With
    // count 3 and 5 vertices, indexes 3 and 4 are recorded, in chain order.
    int index = 0;
    for (auto* vertex = Grown()->FirstVertex(); vertex; vertex = vertex->NextVertex(), ++index)
        if (index >= count)
            curve_chain_commands_detail::RecordInsertion(*Grown(), vertex);
}

template <class Curve>
bool KxCmdCurveChainOf<Curve>::TakeBackLastVertex()
{
    // CanTakeBackVertex is asked first, so that no deletion is tried when it refuses.
    if (!CanTakeBackVertex() || !Grown()->DeleteVertex(Grown()->LastVertex()))
        return false;
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(entity_);
    return true;
}

// The template's bodies are in this file, so both classes must be instantiated here to match the
// header's extern declarations.
template class KxCmdCurveChainOf<KxDbPolyline>;
template class KxCmdCurveChainOf<KxDbRPlan>;

// ---- SPLINE ----

KxCmd_SPLINE::KxCmd_SPLINE(std::u16string_view name, KxWindow& window)
    : KxCmdCurveChainOf(name, kId, window, kClosingMenu, u"PLINE_START", u"PLINE_NEXT")
{
}

KxDbEntity* KxCmd_SPLINE::FindContinued(KxDbBlock& block, const KxDbDrawing& drawing)
{
    KxDbEntity* entity = LiveEntityOfKind(block, drawing.currentPolylineId, kEntPolyline);
    // The current polyline may have another fit type, and such a one is not continued as a spline.
    return entity && static_cast<KxDbPolyline*>(entity)->fitType == kPlineFitSpline ? entity : nullptr;
}

KxDbEntity* KxCmd_SPLINE::MakeEntity(KxDbBlock& block)
{
    KxDbPolyline* spline = NewPolyline(block);
    if (spline)
        spline->SetFitType(kPlineFitSpline);
    return spline;
}

void KxCmd_SPLINE::ContinueFromEnd()
{
    KxCmdCurveChainOf::ContinueFromEnd();
    // Taken before any step of this run changes the ends, since TakeBackAdded puts this copy back.
    firstEnds_ = CurrentEnds();
}

KxCmd_SPLINE::Ends KxCmd_SPLINE::CurrentEnds() const
{
    // The values must stand in the order of the members of Ends, two pairs of which share a type
    // and would swap silently.
    return {Grown()->IsClosed(),
            Grown()->HasFlag(kEntFlagFilled),
            (Grown()->plineFlags & kPlineStartVector) != 0,
            (Grown()->plineFlags & kPlineEndVector) != 0,
            Grown()->startAngle,
            Grown()->endAngle};
}

void KxCmd_SPLINE::SetEnds(const Ends& ends)
{
    Grown()->SetClosed(ends.closed);
    Grown()->SetFilled(ends.filled);
    Grown()->SetHasStartAngle(ends.hasStart);
    Grown()->SetHasEndAngle(ends.hasEnd);
    Grown()->SetStartAngle(ends.start);
    Grown()->SetEndAngle(ends.end);
}

void KxCmd_SPLINE::TakeBackAdded(int count)
{
    // Opening first: closing a spline may have added a vertex that repeats the first.
    SetEnds(firstEnds_);
    KxCmdCurveChainOf::TakeBackAdded(count);
}

void KxCmd_SPLINE::AddVertex(const CGePoint& point)
{
    // Read before the insertion: afterwards LastVertex would be the new vertex, and the angle
    // would be taken from the point to itself.
    const KxVertex* previous = Grown()->LastVertex();
    Grown()->AddVertex(point, 0, 0, 0);
    // The views are not rebuilt: the growing spline shows through the preview until Finish.
    VertexAdded(point, previous ? std::optional(AngleFromPoints(point, previous->point)) : std::nullopt);
}

void KxCmd_SPLINE::ApplyAngle(const CGePoint& point)
{
    const CGePoint& first = Grown()->FirstVertex()->point;
    // The arguments are swapped between the two ends so that both angles run the same way along
    // the curve. With the first vertex at (0,0) and a click at (-1,0), and the last at (10,0) and
    // a click at (11,0), both calls see the same difference and give the same angle.
    if (step == kEndAngle) {
        Grown()->SetEndAngle(AngleFromPoints(point, Grown()->LastVertex()->point));
        Grown()->SetHasEndAngle(true);
        return;
    }
    const double angle = AngleFromPoints(first, point);
    Grown()->SetStartAngle(angle);
    Grown()->SetHasStartAngle(true);
    // At the joint the curve's two ends meet, so one angle serves both and the curve passes
    // through without a corner.
    if (step == kJointAngle) {
        Grown()->SetEndAngle(angle);
        Grown()->SetHasEndAngle(true);
    }
}

void KxCmd_SPLINE::OnLButtonDown(const CGePoint& point)
{
    if (!entity_)
        return;
    switch (step) {
    case kFirstVertex:
    case kNextVertex:
        AddVertex(point);
        return;
    case kStartAngle:
        // Must come before SetStep, because ApplyAngle reads step to tell which end the angle is
        // for.
        ApplyAngle(point);
        SetRubberBase(&Grown()->LastVertex()->point);
        SetStep(kEndAngle, u"SPLINE_ANG2");
        return;
    case kEndAngle:
    case kJointAngle:
        ApplyAngle(point);
        Cancel();
        return;
    default:
        return;
    }
}

void KxCmd_SPLINE::UndoVertex()
{
    // The chain end is followed only after a vertex has really gone, and LastVertex is then the
    // one before it.
    if (TakeBackLastVertex())
        FollowChainEnd(*this, *Grown()->LastVertex());
}

void KxCmd_SPLINE::OnEnter()
{
    // Fewer than two vertices make no curve to give end angles to, so the angle steps are skipped.
    if (Grown()->VertexCount() < 2) {
        Cancel();
        return;
    }
    SetRubberBase(&Grown()->FirstVertex()->point);
    SetStep(kStartAngle, u"SPLINE_ANG0");
}

void KxCmd_SPLINE::OnClose(bool polygon)
{
    // Unlike Enter, these entries do nothing with fewer than two vertices, and the vertex step
    // goes on.
    if (Grown()->VertexCount() < 2)
        return;
    SetRubberBase(&Grown()->FirstVertex()->point);
    Grown()->SetClosed(true);
    // Close and Polygon differ in this flag alone; both go on to the joint's angle.
    Grown()->SetFilled(polygon);
    SetStep(kJointAngle, u"SPLINE_ANG0");
}

void KxCmd_SPLINE::DrawCurve(platform::Canvas& dc)
{
    KxDbView* view = GetView();
    if (!view)
        return;
    // The curve is built into this copy, not into the state the view holds.
    KxViewState work(view->State());
    BuildInto(*Grown(), work);
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    PaintPreview(work, dc);
}

void KxCmd_SPLINE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    // Past this test the entity and its last vertex exist, which the code below relies on without
    // asking again.
    if (!entity_ || step < kNextVertex || !Grown()->LastVertex()) {
        Prompt(u"PLINE_START");
        return;
    }
    const CGePoint first = Grown()->FirstVertex()->point;
    const CGePoint last = Grown()->LastVertex()->point;
    // Lives until the function returns, so it spans the trial vertex and the trial angles, both of
    // which change the real entity.
    TrialChange trial(GetDrawing());
    switch (step) {
    case kNextVertex:
        Prompt(u"PLINE_NEXT");
        DrawRubberLine(dc, last, point);
        // From two vertices on, the cursor's point joins the spline while it is drawn. With one
        // vertex the rubber line alone is shown.
        if (Grown()->VertexCount() >= 2) {
            KxVertex* added = Grown()->AddVertex(point, 0, 0, 0);
            DrawCurve(dc);
            // Without this, each preview would leave one more vertex in the spline.
            Grown()->DeleteVertex(added);
        }
        return;
    case kStartAngle:
        Prompt(u"SPLINE_ANG0");
        DrawRubberLine(dc, first, point);
        break;
    case kEndAngle:
        Prompt(u"SPLINE_ANG2");
        DrawRubberLine(dc, last, point);
        break;
    default:
        Prompt(u"SPLINE_ANG2");
        DrawRubberLine(dc, first, point);
        break;
    }
    // The trial angle stays set until a click replaces it: Escape keeps the spline as last shown.
    ApplyAngle(point);
    DrawCurve(dc);
}

// ---- RPLAN ----

KxCmd_RPLAN::KxCmd_RPLAN(std::u16string_view name, KxWindow& window)
    : KxCmdCurveChainOf(name, kId, window, curve_chain_commands_detail::kPlanMenu, u"RPLAN_START", u"RPLAN_NEXT")
{
}

KxDbEntity* KxCmd_RPLAN::FindContinued(KxDbBlock& block, const KxDbDrawing& drawing)
{
    return LiveEntityOfKind(block, drawing.currentRoadPlanId, kEntRPlan);
}

KxDbEntity* KxCmd_RPLAN::MakeEntity(KxDbBlock& block)
{
    return NewRoadPlan(block);
}

void KxCmd_RPLAN::OnLButtonDown(const CGePoint& point)
{
    if (!entity_ || step < kFirstVertex || step > kNextVertex)
        return;
    std::optional<double> direction;
    // Read before AddVertex for the distance to the old end; the first vertex has no predecessor
    // and so no direction.
    if (const KxRPlanRec* previous = Grown()->LastVertex())
        direction = AngleFromPoints(point, previous->values.position);
    Grown()->AddVertex(0, 0, 0, point);
    // The preview does not draw the plan itself, so the views must be rebuilt for the new vertex
    // to show.
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(entity_);
    VertexAdded(point, direction);
}

void KxCmd_RPLAN::UndoVertex()
{
    if (!TakeBackLastVertex())
        return;
    // Read after the deletion, so the view's segment end and the rubber line both go back to the
    // vertex that is now last.
    const CGePoint last = LastPoint();
    if (KxDbView* view = GetView())
        view->State().lastSegmentEnd = last;
    SetRubberBase(&last);
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_RPLAN::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (!entity_ || step != kNextVertex || !Grown()->LastVertex()) {
        Prompt(u"RPLAN_START");
        return;
    }
    Prompt(u"RPLAN_NEXT");
    DrawRubberLine(dc, LastPoint(), point);
}

} // namespace kx
