// The drawing window's menu for a vertex of the one selected polyline, multiline or road plan, and
// the vertex edits it carries out; insertions and deletions are undo steps.
#include "commands/input_dialog_hook.h"
#include "commands/vertex_params_hook.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/sel_set.h"
#include "database/view.h"
#include "entities/mline.h"
#include "entities/polyline.h"
#include "entities/vertex_undo.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "terrain/road_plan.h"
#include "terrain/road_plan_undo.h"

namespace kx {

namespace window_vertex_menu_detail {

// The entries of the three menus. A multiline has no fillet and no fixed vertices (it takes no
// linear-quadratic fit).
enum VertexEntry : int {
    // OnVertexCommand gets these ids back as its only argument, and each kind of entity has its
    // own values, so an insert for a polyline can't be taken for one on a multiline or a road
    // plan.
    kPlineCurrent = 32121,
    kPlineInsert = 32122,
    kPlineContinue = 32123,
    kPlineDelete = 32124,
    kPlineFillet = 32125,
    kPlineReverse = 32126,
    kPlineFix = 32127,
    kPlineUnfix = 32128,
    kMlineCurrent = 32131,
    kMlineInsert = 32132,
    kMlineContinue = 32133,
    kMlineDelete = 32134,
    kMlineReverse = 32135,
    kPlanCurrent = 32141,
    kPlanContinue = 32142,
    kPlanInsert = 32143,
    kPlanDelete = 32144,
    kPlanParameters = 32146,
};

// The drawing commands that go on adding vertices to the entity.
constexpr int kPlineCommand = 205;
constexpr int kMlineCommand = 240;
constexpr int kRoadPlanCommand = 242;
constexpr size_t kRadiusTextSize = 31;

// Compares addresses and reads only the list's own nodes, so it can be asked about a vertex that
// has since been deleted. A null vertex is never found, because the loop ends before comparing
// null.
template <class Vertex>
bool InList(const Vertex* first, const void* vertex)
{
    for (const Vertex* v = first; v; v = v->NextVertex())
        if (v == vertex)
            return true;
    return false;
}

// The menu's entity as the kind it is, with the vertex the menu was opened on.
struct MenuTarget {
    // The type code decides which one of the three typed pointers is set; for other kinds all
    // three stay null. The initialisers read the member entity, so it has to stay declared ahead
    // of them.
    MenuTarget(KxDbEntity& menuEntity, KxVertex* menuVertex, KxRPlanRec* menuPlanVertex)
        : entity(menuEntity),
          polyline(entity.TypeCode() == kEntPolyline ? static_cast<KxDbPolyline*>(&entity) : nullptr),
          mline(entity.TypeCode() == kEntMline ? static_cast<KxDbMline*>(&entity) : nullptr),
          plan(entity.TypeCode() == kEntRPlan ? static_cast<KxDbRPlan*>(&entity) : nullptr),
          vertex(menuVertex),
          planVertex(menuPlanVertex)
    {
    }

    // False when an edit since the menu opened took the vertex out of the entity's list.
    bool VertexStillThere() const
    {
        // Only the list of the entity's own kind is searched, with planVertex for a road plan and
        // vertex for the other two. An entity of another kind passes, as there is no list to
        // check.
        return !((polyline && !InList(polyline->FirstVertex(), vertex)) ||
                 (mline && !InList(mline->FirstVertex(), vertex)) ||
                 (plan && !InList(plan->FirstVertex(), planVertex)));
    }

    int VertexCount() const
    {
        // Zero for another kind of entity, which DeleteMenuVertex then refuses along with the
        // short ones.
        return polyline ? polyline->VertexCount() : mline ? mline->VertexCount() : plan ? plan->VertexCount() : 0;
    }

    KxDbEntity& entity;
    KxDbPolyline* polyline;
    KxDbMline* mline;
    KxDbRPlan* plan;
    // Set for a polyline or a multiline; a road plan's vertex is in planVertex, and the one not in
    // use is null.
    KxVertex* vertex;
    KxRPlanRec* planVertex;
};

// Insertions and deletions are undo steps as a command's edits are.
template <class Edit>
void Recorded(KxDbBlock& block, Edit edit)
{
    // The switch is on just while the edit runs, so the undo record calls have to be made inside
    // the edit passed in, not before or after Recorded.
    block.undoStepSwitch = 1;
    edit();
    block.undoStepSwitch = 0;
}

// A new vertex after the menu's one, by the entry of the entity's own menu.
void InsertMenuVertex(KxDbBlock& block, const MenuTarget& target, int id, double pixelSize)
{
    // The id and the kind must agree: a polyline's insert id on a multiline matches no branch and
    // changes nothing.
    if (id == kPlineInsert && target.polyline)
        Recorded(block, [&] {
            // The insertion is the argument, so it runs first and the undo record is given the
            // vertex it returned, already in the list.
            UndoRecordVerIns(*target.polyline, target.polyline->InsertVertexAfter(*target.vertex, pixelSize));
        });
    else if (id == kMlineInsert && target.mline)
        Recorded(block,
                 [&] { UndoRecordVerIns(*target.mline, target.mline->InsertVertexNear(*target.vertex, pixelSize)); });
    else if (id == kPlanInsert && target.plan)
        Recorded(block, [&] {
            // A road plan's insertion is given the vertex after the menu's one, where the other
            // two kinds are given the menu's vertex itself. The pixel size plays no part here.
            UndoRecordRPVerIns(*target.plan, target.plan->InsertVertex(target.planVertex->NextVertex(), 0, 0, 0));
        });
}

// False, changing nothing, when the entity is down to two vertices.
bool DeleteMenuVertex(KxDbBlock& block, const MenuTarget& target)
{
    // With three vertices one can still go, leaving two; the next deletion is refused.
    if (target.VertexCount() <= 2)
        return false;
    if (target.polyline || target.mline)
        Recorded(block, [&] {
            // Recorded before the deletion, the reverse of an insertion, because the record needs
            // the vertex while it still exists and has its place in the list.
            UndoRecordVerDel(target.entity, target.vertex);
            if (target.polyline)
                target.polyline->DeleteVertex(target.vertex);
            else
                target.mline->DeleteVertex(target.vertex);
        });
    else if (target.plan)
        Recorded(block, [&] {
            // The same order as above: the record first, while planVertex is still in the plan.
            UndoRecordRPVerDel(*target.plan, target.planVertex);
            target.plan->DeleteVertex(target.planVertex);
        });
    return true;
}

// Fixed marks matter on open ends only when the curve passes through them anyway.
bool OffersFixMark(const KxDbPolyline& polyline, const KxVertex& vertex)
{
    // On an open polyline of four vertices this holds for the second and third; on a closed one it
    // holds for all four.
    return polyline.IsClosed() || (vertex.PrevVertex() && vertex.NextVertex());
}

} // namespace window_vertex_menu_detail

// Finds what lies under the cursor, remembers it in the menu members and appends the entries that
// fit it. The choice comes later, in OnVertexCommand, which works from those members. When the
// result is false nothing has been appended.
bool KxWindow::AddVertexMenu(platform::Menu* menu, KxDbEntity& entity)
{
    using namespace window_vertex_menu_detail;
    auto item = [menu](std::u16string_view key, int id) { platform::AppendMenuItem(menu, id, GetLangText(key)); };
    auto separator = [menu] { platform::AppendMenuSeparator(menu); };
    const double tolerance = GetPickTolerance();
    // Both vertex pointers are cleared first, so a vertex from an earlier menu is never paired
    // with this entity. If no vertex is found they stay null, and VertexStillThere then turns the
    // command down.
    menuEntity_ = &entity;
    menuVertex_ = nullptr;
    menuPlanVertex_ = nullptr;
    switch (entity.TypeCode()) {
    case kEntPolyline: {
        auto& polyline = static_cast<KxDbPolyline&>(entity);
        KxVertex* vertex = polyline.FindVertexAt(cursor_, tolerance);
        if (!vertex)
            return false;
        menuVertex_ = vertex;
        if (vertexEditing) {
            item(u"LMI_CURVER", kPlineCurrent);
            separator();
        }
        // The last vertex in the list has no segment after it to insert into, so it offers to
        // continue the polyline instead.
        item(vertex->NextVertex() ? u"LMI_INSVER" : u"LMI_CONTINUE",
             vertex->NextVertex() ? kPlineInsert : kPlineContinue);
        item(u"LMI_DELVER", kPlineDelete);
        if (polyline.fitType == kPlineFitLinQuad) {
            if (!OffersFixMark(polyline, *vertex))
                return true;
            separator();
            // With this fit a zero bulge is read as the mark of a fixed vertex, and the entry
            // offered is the one that switches to the opposite state.
            const bool fixed = vertex->bulge == 0;
            item(fixed ? u"LMI_UNFIXVER" : u"LMI_FIXVER", fixed ? kPlineUnfix : kPlineFix);
        } else if (polyline.fitType == kPlineFitBulge && polyline.CanFilletCorner(*vertex)) {
            separator();
            item(u"LMI_FILLET", kPlineFillet);
        }
        if (vertexEditing) {
            separator();
            item(u"LMI_REVERS", kPlineReverse);
        }
        return true;
    }
    case kEntMline: {
        KxVertex* vertex = static_cast<KxDbMline&>(entity).FindVertexAt(cursor_, tolerance);
        if (!vertex)
            return false;
        menuVertex_ = vertex;
        if (vertexEditing) {
            item(u"LMI_CURVER", kMlineCurrent);
            separator();
        }
        item(vertex->NextVertex() ? u"LMI_INSVER" : u"LMI_CONTINUE",
             vertex->NextVertex() ? kMlineInsert : kMlineContinue);
        item(u"LMI_DELVER", kMlineDelete);
        if (vertexEditing) {
            separator();
            item(u"LMI_REVERS", kMlineReverse);
        }
        return true;
    }
    case kEntRPlan: {
        auto& plan = static_cast<KxDbRPlan&>(entity);
        // Vertices are tried before segments, so near a vertex its own menu wins over that of the
        // segments meeting there.
        if (KxRPlanRec* vertex = plan.FindVertexNear(cursor_, tolerance)) {
            menuPlanVertex_ = vertex;
            item(u"LMI_RPVERPRM", kPlanParameters);
            if (vertexEditing)
                item(u"LMI_CURVER", kPlanCurrent);
            separator();
            // No insertion is offered on a vertex of a road plan; that entry belongs to the
            // segments, handled below.
            if (!vertex->NextVertex())
                item(u"LMI_CONTINUE", kPlanContinue);
            item(u"LMI_DELVER", kPlanDelete);
            return true;
        }
        KxRPlanRec* start = nullptr;
        CGePoint foot;
        if (!plan.FindSegmentNear(cursor_, tolerance, start, foot))
            return false;
        // The segment's start stands in as the menu's vertex, and the insertion goes between it
        // and its next vertex.
        menuPlanVertex_ = start;
        // The point found on the segment is handed over now, because InsertMenuVertex later passes
        // only the neighbouring vertex and zeros.
        SetRoadPlanInsertPoint(start, foot);
        item(u"LMI_INSVER", kPlanInsert);
        return true;
    }
    default:
        return false;
    }
}

bool KxWindow::AskFilletRadius()
{
    // The text goes in as the suggested radius and comes back as the user's answer.
    std::u16string text = FormatReal(filletRadius, kFieldDecimals);
    const bool confirmed = KxDialogSlot<KxInputValueDialog>::Ask(
        lastPx_, lastPy_, hwnd_, std::u16string(GetLangText(u"FILLET_VAL_TITLE")),
        std::u16string(GetLangText(u"FILLET_VAL_RADIUS")), text, window_vertex_menu_detail::kRadiusTextSize);
    // Done before the answer is looked at, so the window is also repainted after a cancelled
    // dialog.
    Redraw();
    if (!confirmed)
        return false;
    const std::optional<double> radius = ParseBoxNumber(text);
    // Zero is accepted; a negative number or text that isn't a number is reported and leaves
    // filletRadius as it was.
    if (!radius || *radius < 0) {
        KxCommand::WarnInvalidValue();
        return false;
    }
    filletRadius = *radius;
    return true;
}

// Carries out the entry chosen from AddVertexMenu's menu. Cases that return early skip the
// regeneration at the end; those that break reach it unless they clear changed.
void KxWindow::OnVertexCommand(int id)
{
    using namespace window_vertex_menu_detail;
    KxDbBlock* block = GetBlock();
    // The menu's entity must still be the one selected, and its vertex still in its list.
    if (!block || block->Selection().Count() != 1 || block->Selection().First()->entity != menuEntity_)
        return;
    KxDbEntity& entity = *menuEntity_;
    const MenuTarget target{entity, menuVertex_, menuPlanVertex_};
    if (!target.VertexStillThere())
        return;
    auto* const polyline = target.polyline;
    auto* const mline = target.mline;
    auto* const plan = target.plan;
    KxVertex* vertex = menuVertex_;
    KxRPlanRec* planVertex = menuPlanVertex_;
    bool changed = true;
    switch (id) {
    case kPlineCurrent:
    case kMlineCurrent:
        // Both ids share this case, and the entity's kind decides which list gets the new current
        // vertex.
        if (polyline)
            polyline->SetCurrentVertex(vertex);
        else if (mline)
            mline->SetCurrentVertex(vertex);
        changed = false;
        break;
    case kPlanCurrent:
        if (plan)
            plan->SetCurrentByIndex(plan->IndexOf(planVertex));
        changed = false;
        break;
    case kPlanParameters:
        if (!plan)
            return;
        // The dialog is passed only the plan, so the menu's vertex has to be made the current one
        // before it opens.
        plan->SetCurrentByIndex(plan->IndexOf(planVertex));
        // Refreshed whatever the answer: a move may stand when the curve after it was refused.
        KxDialogSlot<KxVertexParamsDialog>::Ask(hwnd_, *plan);
        plan->UpdateGeometry();
        break;
    case kPlineInsert:
    case kMlineInsert:
    case kPlanInsert:
        // Without a view there is no scale, and one drawing unit per pixel is used.
        InsertMenuVertex(*block, target, id, view_ ? view_->State().unitsPerPixel : 1);
        break;
    case kPlineDelete:
    case kMlineDelete:
    case kPlanDelete:
        if (!DeleteMenuVertex(*block, target))
            return;
        break;
    case kPlineContinue:
    case kMlineContinue:
    case kPlanContinue:
        if (KxDbDrawing* drawing = GetDrawing()) {
            // The command is started with just its number and 1, so the entity is named through
            // the drawing's current id for its kind. That must be stored before ExecCommand.
            uint64_t& current = polyline ? drawing->currentPolylineId
                : mline                  ? drawing->currentMlineId
                                         : drawing->currentRoadPlanId;
            current = entity.id;
        }
        ExecCommand(id == kPlineContinue ? kPlineCommand : id == kMlineContinue ? kMlineCommand : kRoadPlanCommand, 1);
        // The started command takes over from here, so neither the regeneration nor the focus
        // change below is run.
        return;
    case kPlineFillet:
        // The order matters: the radius is asked only for a polyline, and AskFilletRadius stores
        // it in filletRadius before FilletCorner reads it. If the corner is refused, the radius is
        // still kept as the next suggestion.
        if (!polyline || !AskFilletRadius() || !polyline->FilletCorner(*vertex, filletRadius))
            return;
        break;
    case kPlineReverse:
        if (polyline)
            polyline->Reverse();
        else
            return;
        break;
    case kMlineReverse:
        if (mline)
            mline->Reverse();
        else
            return;
        break;
    case kPlineFix:
    case kPlineUnfix:
        if (!polyline)
            return;
        vertex->SetFixed(id == kPlineFix);
        // The mark is set on the vertex alone, so the polyline is flagged separately for a
        // refresh.
        polyline->SetFlagBits(kEntFlagRefresh, true);
        break;
    default:
        return;
    }
    if (changed) {
        if (KxDbDrawing* drawing = GetDrawing())
            drawing->RegenViews(&entity);
        // The grips are rebuilt after the edit because vertices may have been added, removed or
        // put in another order.
        block->Selection().BuildGrips();
        UpdatePropWindow(true);
        Redraw();
    }
    // Reached also when only the current vertex was changed, so the keyboard goes back to the
    // drawing either way.
    platform::SetFocus(hwnd_);
}

} // namespace kx
