#include "commands/vertex_chain_commands.h"

#include "commands/builtin_commands.h"
#include "commands/chain_end.h"
#include "commands/live_entity.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/vertex.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "entities/entity_creation.h"
#include "entities/mline.h"
#include "entities/polyline.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/lang_tables.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/menu.h"

#include <algorithm>
#include <utility>

namespace kx {

namespace vertex_chain_commands_detail {

constexpr int kContinue = 1;
enum MenuId : int {
    kEnter = 1,
    kClose = 2,
    kPolygon = 3,
    kLine = 10,
    kArc = 13,
    kUndo = 15,
    kCancel = 21,
    kSnapHandled = 22,
    kInput = 23,
};
constexpr int kPreviewArcPoints = 50;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_PLINE::kId, &MakeBuiltIn<KxCmd_PLINE>);
    RegisterBuiltInCommand(KxCmd_MLINE::kId, &MakeBuiltIn<KxCmd_MLINE>);
    return true;
}();

} // namespace vertex_chain_commands_detail

KxCmdVertexChain::KxCmdVertexChain(std::u16string_view name, int id, KxWindow& window) : KxCommand(name, id, &window)
{
    usesObjectSnap = true;
}

bool KxCmdVertexChain::Start(int param)
{
    cancelled_ = false;
    continued_ = false;
    entity_ = nullptr;
    KxDbBlock* block = GetBlock();
    if (!block)
        return false;
    if (param == vertex_chain_commands_detail::kContinue) {
        const KxDbDrawing* drawing = GetDrawing();
        entity_ = drawing ? TakeCurrent(*block, *drawing) : nullptr;
        if (!entity_ || !LastVertex()) {
            entity_ = nullptr;
            return false;
        }
        continued_ = true;
        before_ = TakeVertexTail(*entity_, VertexCount());
        FollowEnd(*LastVertex());
        step = 2;
        PromptLine(u"PLINE_NEXT");
        return true;
    }
    entity_ = MakeEntity(*block);
    if (!entity_)
        return false;
    step = 1;
    PromptLine(u"PLINE_START");
    return true;
}

void KxCmdVertexChain::OnLButtonDown(const CGePoint& point)
{
    if (!entity_)
        return;
    KxVertex* previous = LastVertex();
    Append(point);
    KxDbView* view = GetView();
    if (previous && view) {
        double direction = AngleFromPoints(point, previous->point);
        CGeArc arc;
        if (arcMode && ArcFromTangent(previous->point, point, view->State().lastSegmentDirection, arc)) {
            previous->SetBulge(arc.GetBulge(), true);
            previous->NotifyChanged(kPropVertexBulge);
            direction = arc.GetEndDirection();
        } else if (previous->bulge != 0) {
            // A continued end may carry the arc that closed the entity; the new segment is straight.
            previous->SetBulge(0, true);
        }
        SetLastSegment(point, direction);
    } else if (view) {
        view->State().lastSegmentEnd = point;
    }
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(entity_);
    if (KxWindow* window = Window()) {
        window->Redraw();
        window->SetRubberBase(&point);
    }
    step = 2;
    PromptLine(u"PLINE_NEXT");
}

void KxCmdVertexChain::End(bool polygon)
{
    KxVertex* last = LastVertex();
    KxDbView* view = GetView();
    if (VertexCount() >= 2 && last && view) {
        const KxVertex* head = last;
        while (head->PrevVertex())
            head = head->PrevVertex();
        const CGePoint first = head->point;
        Close();
        entity_->SetFilled(polygon);
        CGeArc arc;
        if (arcMode && ArcFromTangent(last->point, first, view->State().lastSegmentDirection, arc)) {
            last->SetBulge(arc.GetBulge(), true);
            last->NotifyChanged(kPropVertexBulge);
            SetLastSegment(first, arc.GetEndDirection());
        }
    }
    Cancel();
}

void KxCmdVertexChain::UndoVertex()
{
    KxVertex* last = LastVertex();
    // A continued entity's own vertices are not the run's to take.
    const int floor = continued_ ? std::max(before_.kept, 1) : 1;
    if (VertexCount() <= floor || !DeleteVertex(last))
        return;
    last = LastVertex();
    // The open end starts no segment: a later vertex must not inherit the arc it had. A continued
    // entity's own end gets back the value it came with.
    last->SetBulge(continued_ && VertexCount() == before_.kept ? before_.keptLastValue : 0, true);
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(entity_);
    FollowEnd(*last);
}

void KxCmdVertexChain::FollowEnd(const KxVertex& last)
{
    FollowChainEnd(*this, last);
}

void KxCmdVertexChain::OnRButtonDown(const CGePoint&)
{
    using namespace vertex_chain_commands_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    auto item = [menu](int id, const char16_t* key) { platform::AppendMenuItem(menu, id, GetLangText(key)); };
    if (step == 2) {
        item(kEnter, u"PLINE_MENU_ENTER");
        item(kClose, u"PLINE_MENU_CLOSE");
        item(kPolygon, u"PLINE_MENU_POLYGON");
    }
    item(kCancel, u"ENT_MENU_CANCEL");
    if (step == 2) {
        platform::AppendMenuSeparator(menu);
        if (arcMode)
            item(kLine, u"PLINE_MENU_LINE");
        else
            item(kArc, u"PLINE_MENU_ARC");
        platform::AppendMenuSeparator(menu);
        item(kUndo, u"PLINE_MENU_UNDO");
    }
    AppendInputEntries(menu, kInput);
    const int id = TrackMenu(menu, kSnapHandled);
    switch (id) {
    case kEnter:
        Cancel();
        break;
    case kClose:
    case kPolygon:
        End(id == kPolygon);
        break;
    case kCancel:
        PromptLine(u"CANCEL_COMMAND");
        cancelled_ = true;
        Cancel();
        break;
    case kArc:
    case kLine:
        arcMode = !arcMode;
        PromptLine(arcMode ? u"PLINE_ARCEND" : u"PLINE_NEXT");
        break;
    case kUndo:
        UndoVertex();
        break;
    case kInput:
        InputCoordinateAsClick();
        break;
    default:
        break;
    }
}

void KxCmdVertexChain::Finish()
{
    // The block the run began in, whatever layout the window shows now.
    KxDbBlock* block = entity_ ? entity_->Block() : nullptr;
    if (block) {
        if (continued_) {
            FinishContinued();
        } else if (cancelled_ || VertexCount() < 2) {
            block->DeleteEntity(*entity_);
            if (KxDbDrawing* drawing = block->Drawing())
                drawing->RegenViews(nullptr);
        } else {
            CommitEntity(*entity_);
        }
    }
    entity_ = nullptr;
    continued_ = false;
    before_ = KxVertexTail();
    FinishRedraw();
}

void KxCmdVertexChain::FinishContinued()
{
    if (cancelled_) {
        PutVertexTail(*entity_, before_);
    } else {
        if (SameVertexTail(before_, TakeVertexTail(*entity_, before_.kept)))
            return;
        UndoRecordVertexRun(*entity_, std::move(before_));
        entity_->NotifyChanged(true, VertexCountProperty());
    }
    if (KxDbDrawing* drawing = entity_->Block()->Drawing())
        drawing->RegenViews(entity_);
}

void KxCmdVertexChain::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    KxVertex* last = entity_ && step == 2 ? LastVertex() : nullptr;
    KxDbView* view = GetView();
    if (!last || !view) {
        Prompt(u"PLINE_START");
        return;
    }
    Prompt(arcMode ? u"PLINE_ARCEND" : u"PLINE_NEXT");
    DrawRubberLine(dc, last->point, point);
    CGeArc arc;
    if (arcMode && ArcFromTangent(last->point, point, view->State().lastSegmentDirection, arc))
        DrawViewArc(view->State(), dc, arc, vertex_chain_commands_detail::kPreviewArcPoints);
}

KxDbEntity* KxCmd_PLINE::MakeEntity(KxDbBlock& block)
{
    polyline_ = NewPolyline(block);
    return polyline_;
}

KxDbEntity* KxCmd_PLINE::TakeCurrent(KxDbBlock& block, const KxDbDrawing& drawing)
{
    polyline_ = static_cast<KxDbPolyline*>(LiveEntityOfKind(block, drawing.currentPolylineId, kEntPolyline));
    return polyline_;
}

int KxCmd_PLINE::VertexCountProperty() const
{
    return kPropPlineVertexCount;
}

KxVertex* KxCmd_PLINE::Append(const CGePoint& point)
{
    return polyline_->AddVertex(point, 0, 0, 0);
}

KxVertex* KxCmd_PLINE::LastVertex() const
{
    return polyline_->LastVertex();
}

int KxCmd_PLINE::VertexCount() const
{
    return polyline_->VertexCount();
}

bool KxCmd_PLINE::DeleteVertex(KxVertex* vertex)
{
    return polyline_->DeleteVertex(vertex);
}

void KxCmd_PLINE::Close()
{
    polyline_->SetClosed(true);
}

KxDbEntity* KxCmd_MLINE::MakeEntity(KxDbBlock& block)
{
    mline_ = NewMline(block);
    return mline_;
}

KxDbEntity* KxCmd_MLINE::TakeCurrent(KxDbBlock& block, const KxDbDrawing& drawing)
{
    mline_ = static_cast<KxDbMline*>(LiveEntityOfKind(block, drawing.currentMlineId, kEntMline));
    return mline_;
}

int KxCmd_MLINE::VertexCountProperty() const
{
    return kPropMlineVertexCount;
}

KxVertex* KxCmd_MLINE::Append(const CGePoint& point)
{
    return mline_->AddVertex(point, 0);
}

KxVertex* KxCmd_MLINE::LastVertex() const
{
    return mline_->LastVertex();
}

int KxCmd_MLINE::VertexCount() const
{
    return mline_->VertexCount();
}

bool KxCmd_MLINE::DeleteVertex(KxVertex* vertex)
{
    return mline_->DeleteVertex(vertex);
}

void KxCmd_MLINE::Close()
{
    mline_->SetClosed(true);
}

} // namespace kx
