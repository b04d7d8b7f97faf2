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
#include "foundation/lang_tables.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/menu.h"
#include "terrain/road_plan.h"
#include "terrain/road_plan_undo.h"

#include <cstdint>

namespace kx {

namespace curve_chain_commands_detail {

constexpr int kContinue = 1;

enum SplineMenuId : int {
    kSplineEnter = 1,
    kSplineClose = 2,
    kSplinePolygon = 3,
    kSplineUndo = 15,
    kSplineCancel = 21,
    kSplineSnapHandled = 22,
    kSplineInput = 23,
};

enum PlanMenuId : int {
    kPlanEnter = 1,
    kPlanUndo = 2,
    kPlanCancel = 3,
    kPlanSnapHandled = 4,
    kPlanInput = 5,
};

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_SPLINE::kId, &MakeBuiltIn<KxCmd_SPLINE>);
    RegisterBuiltInCommand(KxCmd_RPLAN::kId, &MakeBuiltIn<KxCmd_RPLAN>);
    return true;
}();

} // namespace curve_chain_commands_detail

// ---- Shared ----

KxCmdCurveChain::KxCmdCurveChain(std::u16string_view name, int id, KxWindow& window) : KxCommand(name, id, &window)
{
    usesObjectSnap = true;
}

bool KxCmdCurveChain::Start(int param)
{
    cancelled_ = false;
    continued_ = false;
    entity_ = nullptr;
    KxDbBlock* block = GetBlock();
    if (!block)
        return false;
    if (param == curve_chain_commands_detail::kContinue) {
        KxDbEntity* entity = FindContinued(*block);
        if (!entity)
            return false;
        Adopt(entity);
        if (VertexCount() == 0) {
            Adopt(nullptr);
            return false;
        }
        entity_ = entity;
        continued_ = true;
        firstCount_ = VertexCount();
        const CGePoint last = LastPoint();
        if (KxWindow* window = Window())
            window->SetRubberBase(&last);
        step = 2;
        PromptLine(NextPrompt());
        return true;
    }
    entity_ = MakeEntity(*block);
    if (!entity_)
        return false;
    Adopt(entity_);
    step = 1;
    PromptLine(StartPrompt());
    return true;
}

void KxCmdCurveChain::VertexAdded(const CGePoint& point)
{
    if (KxWindow* window = Window())
        window->SetRubberBase(&point);
    step = 2;
    PromptLine(NextPrompt());
}

void KxCmdCurveChain::CancelRun()
{
    PromptLine(u"CANCEL_COMMAND");
    cancelled_ = true;
    Cancel();
}

void KxCmdCurveChain::Finish()
{
    // The block the run began in, whatever layout the window shows now.
    KxDbBlock* block = entity_ ? entity_->Block() : nullptr;
    KxDbDrawing* drawing = block ? block->Drawing() : nullptr;
    if (block) {
        if (continued_) {
            // The entity is not the run's to remove: only what the run added goes or stays.
            if (cancelled_)
                TakeBackAdded(firstCount_);
            else
                RecordAdded(firstCount_);
            if (drawing)
                drawing->RegenViews(entity_);
        } else if (cancelled_ || VertexCount() < 2) {
            block->DeleteEntity(*entity_);
            if (drawing)
                drawing->RegenViews(nullptr);
        } else {
            CommitEntity(*entity_);
        }
    }
    entity_ = nullptr;
    Adopt(nullptr);
    FinishRedraw();
}

// ---- SPLINE ----

KxDbEntity* KxCmd_SPLINE::FindContinued(KxDbBlock& block)
{
    const KxDbDrawing* drawing = GetDrawing();
    KxDbEntity* entity = drawing ? LiveEntityOfKind(block, drawing->currentPolylineId, kEntPolyline) : nullptr;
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

CGePoint KxCmd_SPLINE::LastPoint() const
{
    return spline_->LastVertex()->point;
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

void KxCmd_SPLINE::RecordAdded(int count)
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
    if (previous)
        SetLastSegment(point, AngleFromPoints(point, previous->point));
    else if (KxDbView* view = GetView())
        view->State().lastSegmentEnd = point;
    if (KxWindow* window = Window())
        window->Redraw();
    VertexAdded(point);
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
        if (KxWindow* window = Window())
            window->SetRubberBase(&spline_->LastVertex()->point);
        step = 4;
        PromptLine(u"SPLINE_ANG2");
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

void KxCmd_SPLINE::OnRButtonDown(const CGePoint&)
{
    using namespace curve_chain_commands_detail;
    if (!spline_)
        return;
    platform::Menu* menu = platform::CreatePopupMenu();
    auto item = [menu](int id, const char16_t* key) { platform::AppendMenuItem(menu, id, GetLangText(key)); };
    if (step >= 2) {
        item(kSplineEnter, u"PLINE_MENU_ENTER");
        item(kSplineClose, u"PLINE_MENU_CLOSE");
        item(kSplinePolygon, u"PLINE_MENU_POLYGON");
    }
    item(kSplineCancel, u"ENT_MENU_CANCEL");
    if (step >= 2) {
        platform::AppendMenuSeparator(menu);
        platform::AppendMenuSeparator(menu);
        item(kSplineUndo, u"PLINE_MENU_UNDO");
    }
    AppendInputEntries(menu, kSplineInput);
    const int id = TrackMenu(menu, kSplineSnapHandled);
    KxWindow* window = Window();
    switch (id) {
    case kSplineEnter:
        if (spline_->VertexCount() < 2) {
            Cancel();
            break;
        }
        if (window)
            window->SetRubberBase(&spline_->FirstVertex()->point);
        step = 3;
        PromptLine(u"SPLINE_ANG0");
        break;
    case kSplineClose:
    case kSplinePolygon:
        if (spline_->VertexCount() < 2)
            break;
        if (window)
            window->SetRubberBase(&spline_->FirstVertex()->point);
        spline_->SetClosed(true);
        spline_->SetFilled(id == kSplinePolygon);
        step = 5;
        PromptLine(u"SPLINE_ANG0");
        break;
    case kSplineUndo:
        UndoVertex();
        break;
    case kSplineCancel:
        CancelRun();
        break;
    case kSplineInput:
        InputCoordinateAsClick();
        break;
    default:
        break;
    }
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

KxDbEntity* KxCmd_RPLAN::FindContinued(KxDbBlock& block)
{
    const KxDbDrawing* drawing = GetDrawing();
    return drawing ? LiveEntityOfKind(block, drawing->currentRoadPlanId, kEntRPlan) : nullptr;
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

void KxCmd_RPLAN::TakeBackAdded(int count)
{
    while (plan_->VertexCount() > count && plan_->DeleteVertex(plan_->LastVertex())) {}
}

void KxCmd_RPLAN::RecordAdded(int count)
{
    for (KxRPlanRec* vertex = plan_->GetVertex(count); vertex; vertex = vertex->NextVertex())
        UndoRecordRPVerIns(*plan_, vertex);
}

void KxCmd_RPLAN::OnLButtonDown(const CGePoint& point)
{
    if (!plan_ || step < 1 || step > 2)
        return;
    const KxRPlanRec* previous = plan_->LastVertex();
    const CGePoint from = previous ? previous->values.position : point;
    plan_->AddVertex(0, 0, 0, point);
    if (previous)
        SetLastSegment(point, AngleFromPoints(point, from));
    else if (KxDbView* view = GetView())
        view->State().lastSegmentEnd = point;
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(plan_);
    if (KxWindow* window = Window())
        window->Redraw();
    VertexAdded(point);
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
    if (KxWindow* window = Window()) {
        window->SetRubberBase(&last);
        window->Redraw();
    }
}

void KxCmd_RPLAN::OnRButtonDown(const CGePoint&)
{
    using namespace curve_chain_commands_detail;
    if (!plan_)
        return;
    platform::Menu* menu = platform::CreatePopupMenu();
    auto item = [menu](int id, const char16_t* key) { platform::AppendMenuItem(menu, id, GetLangText(key)); };
    if (step == 2)
        item(kPlanEnter, u"PLINE_MENU_ENTER");
    item(kPlanCancel, u"ENT_MENU_CANCEL");
    if (step == 2) {
        platform::AppendMenuSeparator(menu);
        item(kPlanUndo, u"PLINE_MENU_UNDO");
    }
    AppendInputEntries(menu, kPlanInput);
    switch (TrackMenu(menu, kPlanSnapHandled)) {
    case kPlanEnter:
        Cancel();
        break;
    case kPlanUndo:
        UndoVertex();
        break;
    case kPlanCancel:
        CancelRun();
        break;
    case kPlanInput:
        InputCoordinateAsClick();
        break;
    default:
        break;
    }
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
