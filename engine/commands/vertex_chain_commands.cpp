/*
 * Grows a polyline or multiline one click at a time, where an arc segment starts in the direction
 * in which the segment before it ended. KxCmdVertexChain holds the shared logic and reaches the
 * entity through virtual calls, which KxCmdVertexChainOf answers for the actual class with the
 * help of the Kind specialisations. A segment's bulge is stored in the vertex it starts from, so
 * adding a vertex can change the one before it. For a continued entity, before_ keeps the old end
 * from ContinueFromEnd until TakeBackAdded or KeepAdded uses it up.
 */
#include "commands/vertex_chain_commands.h"

#include "commands/builtin_commands.h"
#include "commands/chain_end.h"
#include "commands/live_entity.h"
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
#include "foundation/property_ids.h"
#include "platform/gfx/canvas.h"

#include <cstdint>
#include <utility>

namespace kx {

namespace vertex_chain_commands_detail {

// The straight and arc entries of the end menu.
constexpr int kLine = 10;
constexpr int kArc = 13;
constexpr int kPreviewArcPoints = 50;

// What tells a polyline and a multiline apart for the commands: how one is made and a straight vertex
// appended, and which entity of the kind the drawing calls its current one.
template <class Chain>
struct Kind;

template <>
struct Kind<KxDbPolyline> {
    // A pointer to the drawing's member, so FindContinued can read the current id of either kind
    // with the same code.
    static constexpr uint64_t KxDbDrawing::*kCurrent = &KxDbDrawing::currentPolylineId;
    static constexpr int kType = kEntPolyline;
    static constexpr int kVertexCountProperty = kxPropPlineVertexCount;
    static KxDbPolyline* Make(KxDbBlock& block) { return NewPolyline(block); }
    static KxVertex* Append(KxDbPolyline& polyline, const CGePoint& point)
    {
        return polyline.AddVertex(point, 0, 0, 0);
    }
};

template <>
struct Kind<KxDbMline> {
    static constexpr uint64_t KxDbDrawing::*kCurrent = &KxDbDrawing::currentMlineId;
    static constexpr int kType = kEntMline;
    static constexpr int kVertexCountProperty = kxPropMlineVertexCount;
    static KxDbMline* Make(KxDbBlock& block) { return NewMline(block); }
    static KxVertex* Append(KxDbMline& mline, const CGePoint& point) { return mline.AddVertex(point, 0); }
};

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_PLINE::kId, &MakeBuiltIn<KxCmd_PLINE>);
    RegisterBuiltInCommand(KxCmd_MLINE::kId, &MakeBuiltIn<KxCmd_MLINE>);
    return true;
}();

} // namespace vertex_chain_commands_detail

KxCmdVertexChain::KxCmdVertexChain(std::u16string_view name, int commandId, KxWindow& window)
    : KxCmdGrowingChain(name, commandId, window, kClosingMenu, u"PLINE_START", u"PLINE_NEXT")
{
}

void KxCmdVertexChain::ContinueFromEnd()
{
    // Must be taken before the run adds a vertex, because cancelling and the undo record both rely
    // on this end being the original one.
    before_ = TakeVertexTail(*entity_, VertexCount());
    FollowChainEnd(*this, *LastVertex());
}

void KxCmdVertexChain::OnLButtonDown(const CGePoint& point)
{
    if (!entity_)
        return;
    // Read before Append, after which LastVertex gives the new vertex; the new segment's bulge
    // belongs to this one.
    KxVertex* previous = LastVertex();
    Append(point);
    KxDbView* view = GetView();
    std::optional<double> direction;
    if (previous && view) {
        // The angle between the two points serves a straight segment; an arc replaces it below
        // with the direction at its end, so the next arc can join it smoothly. It stays empty when
        // there is no previous vertex or no view.
        direction = AngleFromPoints(point, previous->point);
        CGeArc arc;
        // When no tangent arc can be made, the segment is handled as a straight one even in arc
        // mode.
        if (arcMode && ArcFromTangent(previous->point, point, view->State().lastSegmentDirection, arc)) {
            previous->SetBulge(arc.GetBulge(), true);
            previous->NotifyChanged(kxPropVertexBulge);
            direction = arc.GetEndDirection();
        } else if (previous->bulge != 0) {
            // A continued end may carry the arc that closed the entity; the new segment is straight.
            previous->SetBulge(0, true);
        }
    }
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(entity_);
    VertexAdded(point, direction);
}

void KxCmdVertexChain::OnClose(bool polygon)
{
    KxVertex* last = LastVertex();
    KxDbView* view = GetView();
    // With fewer than two vertices the entity stays open and unfilled, and the command still ends.
    if (VertexCount() >= 2 && last && view) {
        const KxVertex* head = last;
        while (head->PrevVertex())
            head = head->PrevVertex();
        const CGePoint first = head->point;
        Close();
        entity_->SetFilled(polygon);
        CGeArc arc;
        // The closing segment runs from the last vertex back to the first, so its bulge goes into
        // the last vertex.
        if (arcMode && ArcFromTangent(last->point, first, view->State().lastSegmentDirection, arc)) {
            last->SetBulge(arc.GetBulge(), true);
            last->NotifyChanged(kxPropVertexBulge);
            SetLastSegment(first, arc.GetEndDirection());
        }
    }
    Cancel();
}

// For example, a continued entity that came with 4 vertices and was given 2 more has 5 after one
// undo, and its end gets bulge 0; after a second undo it has 4 again, and its end gets
// keptLastValue.
void KxCmdVertexChain::UndoVertex()
{
    if (!CanTakeBackVertex() || !DeleteVertex(LastVertex()))
        return;
    // Fetched again because the former last vertex has just been deleted. A vertex has to remain
    // here, as the pointer is used without a check.
    KxVertex* last = LastVertex();
    // The open end starts no segment: a later vertex must not inherit the arc it had. A continued
    // entity's own end gets back the value it came with.
    last->SetBulge(Continued() && VertexCount() == before_.kept ? before_.keptLastValue : 0, true);
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(entity_);
    FollowChainEnd(*this, *last);
}

void KxCmdVertexChain::AppendModeEntries(platform::Menu* menu)
{
    using namespace vertex_chain_commands_detail;
    if (arcMode)
        AppendEntry(menu, kLine, u"PLINE_MENU_LINE");
    else
        AppendEntry(menu, kArc, u"PLINE_MENU_ARC");
}

void KxCmdVertexChain::OnMenuChoice(int choice)
{
    using namespace vertex_chain_commands_detail;
    if (choice != kArc && choice != kLine)
        return;
    // A plain flip is enough because the menu offers only the mode that is not active.
    arcMode = !arcMode;
    PromptLine(arcMode ? u"PLINE_ARCEND" : u"PLINE_NEXT");
}

void KxCmdVertexChain::TakeBackAdded(int)
{
    // The count of added vertices is not needed: the stored tail describes the end to return to.
    PutVertexTail(*entity_, before_);
    before_ = KxVertexTail();
}

void KxCmdVertexChain::KeepAdded(int)
{
    // Taken from the same starting count as before_, so that the two tails cover the same stretch
    // and can be compared.
    KxVertexTail after = TakeVertexTail(*entity_, before_.kept);
    // A run that left the end as it was makes neither an undo step nor an event.
    if (!SameVertexTail(before_, after)) {
        UndoRecordVertexRun(*entity_, std::move(before_));
        entity_->NotifyChanged(true, VertexCountProperty());
    }
    // Emptied after the move, so the next run does not start with this run's tail.
    before_ = KxVertexTail();
}

void KxCmdVertexChain::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    KxVertex* last = entity_ && step == kNextVertex ? LastVertex() : nullptr;
    KxDbView* view = GetView();
    if (!last || !view) {
        Prompt(u"PLINE_START");
        return;
    }
    Prompt(arcMode ? u"PLINE_ARCEND" : u"PLINE_NEXT");
    DrawRubberLine(dc, last->point, point);
    CGeArc arc;
    // The arc is drawn in addition to the rubber line, using the same tangent rule as
    // OnLButtonDown, so the preview matches the segment a click would add.
    if (arcMode && ArcFromTangent(last->point, point, view->State().lastSegmentDirection, arc))
        DrawViewArc(view->State(), dc, arc, vertex_chain_commands_detail::kPreviewArcPoints);
}

template <class Chain>
KxDbEntity* KxCmdVertexChainOf<Chain>::MakeEntity(KxDbBlock& block)
{
    return vertex_chain_commands_detail::Kind<Chain>::Make(block);
}

template <class Chain>
KxDbEntity* KxCmdVertexChainOf<Chain>::FindContinued(KxDbBlock& block, const KxDbDrawing& drawing)
{
    using Kind = vertex_chain_commands_detail::Kind<Chain>;
    return LiveEntityOfKind(block, drawing.*Kind::kCurrent, Kind::kType);
}

template <class Chain>
Chain* KxCmdVertexChainOf<Chain>::Grown() const
{
    // The cast relies on entity_ coming from MakeEntity or FindContinued, which both deal only in
    // this Chain's kind.
    return static_cast<Chain*>(entity_);
}

template <class Chain>
int KxCmdVertexChainOf<Chain>::VertexCount() const
{
    return entity_ ? Grown()->VertexCount() : 0;
}

template <class Chain>
int KxCmdVertexChainOf<Chain>::VertexCountProperty() const
{
    return vertex_chain_commands_detail::Kind<Chain>::kVertexCountProperty;
}

template <class Chain>
KxVertex* KxCmdVertexChainOf<Chain>::Append(const CGePoint& point)
{
    return vertex_chain_commands_detail::Kind<Chain>::Append(*Grown(), point);
}

template <class Chain>
KxVertex* KxCmdVertexChainOf<Chain>::LastVertex() const
{
    return Grown()->LastVertex();
}

template <class Chain>
bool KxCmdVertexChainOf<Chain>::DeleteVertex(KxVertex* vertex)
{
    return Grown()->DeleteVertex(vertex);
}

template <class Chain>
void KxCmdVertexChainOf<Chain>::Close()
{
    Grown()->SetClosed(true);
}

// The member templates are defined in this source file, and the header declares both instances
// extern, so they have to be instantiated here for other files to link.
template class KxCmdVertexChainOf<KxDbPolyline>;
template class KxCmdVertexChainOf<KxDbMline>;

} // namespace kx
