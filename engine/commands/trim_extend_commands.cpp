/*
 * Runs trimming and extending as two steps on one block. In the edge step a left click on a
 * suitable entity adds it to the block's selection; a right click then moves on to the pick step,
 * where a left click cuts or lengthens the entity under it. The selection carries the edges from
 * one step to the next, so the trimming and extending functions are handed the block rather than a
 * list of edges. A right click in the pick step, or before an edge is selected, ends the command.
 */
#include "commands/trim_extend_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/view.h"
#include "entities/trim_extend_break.h"
#include "foundation/engine_options.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"

namespace kx {

namespace trim_extend_commands_detail {

constexpr int kEdgeStep = 1;
constexpr int kPickStep = 2;
constexpr int kShift = 1; // of the command's key flags

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_TRIM::kId, &MakeBuiltIn<KxCmd_TRIM>);
    RegisterBuiltInCommand(KxCmd_EXTEND::kId, &MakeBuiltIn<KxCmd_EXTEND>);
    return true;
}();

// Lines, polylines, circles, arcs, construction lines and rays, ellipses and rectangles.
bool IsEdgeKind(int type)
{
    return (type >= 101 && type <= 104) || type == 108 || type == 109 || type == 118;
}

} // namespace trim_extend_commands_detail

KxCmdTrimExtend::KxCmdTrimExtend(std::u16string_view name, int commandId, KxWindow& window, bool trims)
    : KxCmdPickEdit(name, commandId, &window),
      trims_(trims)
{
}

bool KxCmdTrimExtend::Start(int)
{
    BeginPickEdit();
    step = trim_extend_commands_detail::kEdgeStep;
    PromptLine(StepKey());
    return true;
}

const char16_t* KxCmdTrimExtend::StepKey() const
{
    if (step == trim_extend_commands_detail::kEdgeStep)
        return trims_ ? u"TRIM_SEL_EDGES" : u"EXTEND_SEL_EDGES";
    return trims_ ? u"TRIM_SEL_ENT" : u"EXTEND_SEL_ENT";
}

void KxCmdTrimExtend::OnLButtonDown(const CGePoint& point)
{
    if (step == trim_extend_commands_detail::kEdgeStep)
        PickEdge(point);
    else
        ChangeEntity(point);
}

void KxCmdTrimExtend::PickEdge(const CGePoint& point)
{
    KxDbBlock* block = GetBlock();
    KxDbEntity* edge = PickAt(point);
    if (!block || !edge || !trim_extend_commands_detail::IsEdgeKind(edge->GetType()))
        return;
    // The edge is marked through the block's selection, so the count shown below covers whatever
    // else is selected there too.
    block->SelectEnt(*edge, true);
    if (KxWindow* window = Window())
        window->Redraw();
    PromptLine(FormatPrintf(GetLangText(u"SELECTED"), {1, block->Selection().Count()}));
}

void KxCmdTrimExtend::ChangeEntity(const CGePoint& point)
{
    KxDbBlock* block = GetBlock();
    KxDbView* view = GetView();
    // The piece is picked on its own curve: an edge's inside (a circle around the pick) is no pick.
    KxDbEntity* entity = PickOnCurveAt(point);
    // A selected entity is an edge of this run and is left as it is, so an edge cannot be trimmed
    // or extended itself.
    if (!block || !view || !entity || entity->IsSelected())
        return;
    // Shift inverts the command's own action: TRIM with Shift gives true != true, so it extends,
    // and EXTEND with Shift gives false != true, so it trims.
    const bool trim = trims_ != ((keys & trim_extend_commands_detail::kShift) != 0);
    const bool changed = trim ? TrimEntity(*entity, point, *block)
                              : ExtendEntity(*block, view->State().GetPickTolerance(), *entity, point);
    if (!changed)
        return;
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(nullptr);
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmdTrimExtend::OnRButtonDown(const CGePoint&)
{
    KxDbBlock* block = GetBlock();
    // Without a selected edge there is nothing to cut back or lengthen to, so the pick step is not
    // entered.
    if (step != trim_extend_commands_detail::kEdgeStep || !block || block->Selection().Count() == 0) {
        Cancel();
        return;
    }
    step = trim_extend_commands_detail::kPickStep;
    PromptLine(StepKey());
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmdTrimExtend::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    DrawPickBox(dc, point);
    Prompt(StepKey());
}

} // namespace kx
