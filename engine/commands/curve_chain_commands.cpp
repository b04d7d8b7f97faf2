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

constexpr KxCmdGrowingChain::MenuIds kSplineMenu{
    .enter = 1, .close = 2, .polygon = 3, .undo = 15, .cancel = 21, .snapHandled = 22, .input = 23};
constexpr KxCmdGrowingChain::MenuIds kPlanMenu{
    .enter = 1, .close = 0, .polygon = 0, .undo = 2, .cancel = 3, .snapHandled = 4, .input = 5};

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_SPLINE::kId, &MakeBuiltIn<KxCmd_SPLINE>);
    RegisterBuiltInCommand(KxCmd_RPLAN::kId, &MakeBuiltIn<KxCmd_RPLAN>);
    return true;
}();

} // namespace curve_chain_commands_detail

// ---- SPLINE ----

KxCmd_SPLINE::KxCmd_SPLINE(std::u16string_view name, KxWindow& window)
    : KxCmdGrowingChain(name, kId, window, curve_chain_commands_detail::kSplineMenu, u"PLINE_START", u"PLINE_NEXT")
{
}

KxDbEntity* KxCmd_SPLINE::FindContinued(KxDbBlock& block, const KxDbDrawing& drawing)
{
    KxDbEntity* entity = LiveEntityOfKind(block, drawing.currentPolylineId, kEntPolyline);
    return entity && static_cast<KxDbPolyline*>(entity)->fitType == kPlineFitSpline ? entity : nullptr;
}

KxDbEntity* KxCmd_SPLINE::MakeEntity(KxDbBlock& block)
{
    KxDbPolyline* spline = NewPolyline(block);
    if (spline)
        spline->SetFitType(kPlineFitSpline);
    return spline;
}

void KxCmd_SPLINE::Adopt(KxDbEntity* entity)
{
    spline_ = static_cast<KxDbPolyline*>(entity);
    if (spline_)
        firstEnds_ = CurrentEnds();
}

int KxCmd_SPLINE::VertexCount() const
{
    return spline_ ? spline_->VertexCount() : 0;
}

void KxCmd_SPLINE::ContinueFromEnd()
{
    SetRubberBase(&spline_->LastVertex()->point);
}

KxCmd_SPLINE::Ends KxCmd_SPLINE::CurrentEnds() const
{
    return {spline_->IsClosed(),
            spline_->HasFlag(kEntFlagFilled),
            (spline_->plineFlags & kPlineStartVector) != 0,
            (spline_->plineFlags & kPlineEndVector) != 0,
            spline_->startAngle,
            spline_->endAngle};
}

void KxCmd_SPLINE::SetEnds(const Ends& ends)
{
    spline_->SetClosed(ends.closed);
    spline_->SetFilled(ends.filled);
    spline_->SetHasStartAngle(ends.hasStart);
    spline_->SetHasEndAngle(ends.hasEnd);
    spline_->SetStartAngle(ends.start);
    spline_->SetEndAngle(ends.end);
}

void KxCmd_SPLINE::TakeBackAdded(int count)
{
    // Opening first: closing a spline may have added a vertex that repeats the first.
    SetEnds(firstEnds_);
    while (spline_->VertexCount() > count && spline_->DeleteVertex(spline_->LastVertex())) {}
}

void KxCmd_SPLINE::KeepAdded(int count)
{
    int index = 0;
    for (KxVertex* vertex = spline_->FirstVertex(); vertex; vertex = vertex->NextVertex(), ++index)
        if (index >= count)
            UndoRecordVerIns(*spline_, vertex);
}

void KxCmd_SPLINE::AddVertex(const CGePoint& point)
{
    const KxVertex* previous = spline_->LastVertex();
    spline_->AddVertex(point, 0, 0, 0);
    // The views are not rebuilt: the growing spline shows through the preview until Finish.
    VertexAdded(point, previous ? std::optional(AngleFromPoints(point, previous->point)) : std::nullopt);
}

void KxCmd_SPLINE::ApplyAngle(const CGePoint& point)
{
    const CGePoint& first = spline_->FirstVertex()->point;
    if (step == 4) {
        spline_->SetEndAngle(AngleFromPoints(point, spline_->LastVertex()->point));
        spline_->SetHasEndAngle(true);
        return;
    }
    const double angle = AngleFromPoints(first, point);
    spline_->SetStartAngle(angle);
    spline_->SetHasStartAngle(true);
    if (step == 5) {
        spline_->SetEndAngle(angle);
        spline_->SetHasEndAngle(true);
    }
}

void KxCmd_SPLINE::OnLButtonDown(const CGePoint& point)
{
    if (!spline_)
        return;
    switch (step) {
    case 1:
    case 2:
        AddVertex(point);
        return;
    case 3:
        ApplyAngle(point);
        SetRubberBase(&spline_->LastVertex()->point);
        SetStep(4, u"SPLINE_ANG2");
        return;
    case 4:
    case 5:
        ApplyAngle(point);
        Cancel();
        return;
    default:
        return;
    }
}

void KxCmd_SPLINE::UndoVertex()
{
    if (!CanTakeBackVertex() || !spline_->DeleteVertex(spline_->LastVertex()))
        return;
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(spline_);
    FollowChainEnd(*this, *spline_->LastVertex());
}

void KxCmd_SPLINE::OnEnter()
{
    if (spline_->VertexCount() < 2) {
        Cancel();
        return;
    }
    SetRubberBase(&spline_->FirstVertex()->point);
    SetStep(3, u"SPLINE_ANG0");
}

void KxCmd_SPLINE::OnClose(bool polygon)
{
    if (spline_->VertexCount() < 2)
        return;
    SetRubberBase(&spline_->FirstVertex()->point);
    spline_->SetClosed(true);
    spline_->SetFilled(polygon);
    SetStep(5, u"SPLINE_ANG0");
}

void KxCmd_SPLINE::DrawCurve(platform::Canvas& dc)
{
    KxDbView* view = GetView();
    if (!view)
        return;
    KxViewState work(view->State());
    BuildInto(*spline_, work);
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    PaintPreview(work, dc);
}

void KxCmd_SPLINE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (!spline_ || step < 2 || !spline_->LastVertex()) {
        Prompt(u"PLINE_START");
        return;
    }
    const CGePoint first = spline_->FirstVertex()->point;
    const CGePoint last = spline_->LastVertex()->point;
    TrialChange trial(GetDrawing());
    switch (step) {
    case 2:
        Prompt(u"PLINE_NEXT");
        DrawRubberLine(dc, last, point);
        if (spline_->VertexCount() >= 2) {
            KxVertex* added = spline_->AddVertex(point, 0, 0, 0);
            DrawCurve(dc);
            spline_->DeleteVertex(added);
        }
        return;
    case 3:
        Prompt(u"SPLINE_ANG0");
        DrawRubberLine(dc, first, point);
        break;
    case 4:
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
    : KxCmdGrowingChain(name, kId, window, curve_chain_commands_detail::kPlanMenu, u"RPLAN_START", u"RPLAN_NEXT")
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

void KxCmd_RPLAN::Adopt(KxDbEntity* entity)
{
    plan_ = static_cast<KxDbRPlan*>(entity);
}

int KxCmd_RPLAN::VertexCount() const
{
    return plan_ ? plan_->VertexCount() : 0;
}

CGePoint KxCmd_RPLAN::LastPoint() const
{
    return plan_->LastVertex()->values.position;
}

void KxCmd_RPLAN::ContinueFromEnd()
{
    const CGePoint last = LastPoint();
    SetRubberBase(&last);
}

void KxCmd_RPLAN::TakeBackAdded(int count)
{
    while (plan_->VertexCount() > count && plan_->DeleteVertex(plan_->LastVertex())) {}
}

void KxCmd_RPLAN::KeepAdded(int count)
{
    for (KxRPlanRec* vertex = plan_->GetVertex(count); vertex; vertex = vertex->NextVertex())
        UndoRecordRPVerIns(*plan_, vertex);
}

void KxCmd_RPLAN::OnLButtonDown(const CGePoint& point)
{
    if (!plan_ || step < 1 || step > 2)
        return;
    std::optional<double> direction;
    if (const KxRPlanRec* previous = plan_->LastVertex())
        direction = AngleFromPoints(point, previous->values.position);
    plan_->AddVertex(0, 0, 0, point);
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(plan_);
    VertexAdded(point, direction);
}

void KxCmd_RPLAN::UndoVertex()
{
    if (!CanTakeBackVertex() || !plan_->DeleteVertex(plan_->LastVertex()))
        return;
    const CGePoint last = LastPoint();
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(plan_);
    if (KxDbView* view = GetView())
        view->State().lastSegmentEnd = last;
    SetRubberBase(&last);
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_RPLAN::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (!plan_ || step != 2 || !plan_->LastVertex()) {
        Prompt(u"RPLAN_START");
        return;
    }
    Prompt(u"RPLAN_NEXT");
    DrawRubberLine(dc, LastPoint(), point);
}

} // namespace kx
