/*
 * Runs one break in three clicks: pick an entity, give the first point, give the second.
 * PickEntity accepts or refuses the entity and moves to the point steps; the third click passes
 * entity and points to BreakEntity and ends the run. StepPrompt derives the prompt from step, so
 * step has to be set before the prompt is printed.
 */
#include "commands/break_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "entities/trim_extend_break.h"
#include "platform/gfx/canvas.h"

namespace kx {

namespace break_command_detail {

enum Step : int { kPickEntity = 1, kFirstPoint = 2, kSecondPoint = 3 };

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_BREAK::kId, &MakeBuiltIn<KxCmd_BREAK>);
    return true;
}();

// Rectangles are accepted along with lines, polylines, circles, arcs and ellipses; other types are
// refused at the pick.
bool CanBreak(int type)
{
    return type == kEntLine || type == kEntPolyline || type == kEntCircle || type == kEntArc || type == kEntEllipse ||
        type == kEntRect;
}

} // namespace break_command_detail

KxCmd_BREAK::KxCmd_BREAK(std::u16string_view name, KxWindow& window) : KxCmdPickEdit(name, kId, &window)
{
    usesObjectSnap = true;
}

bool KxCmd_BREAK::Start(int)
{
    BeginPickEdit();
    entity_ = nullptr;
    step = break_command_detail::kPickEntity;
    PromptLine(StepPrompt());
    return true;
}

void KxCmd_BREAK::Finish()
{
    KxCmdPickEdit::Finish();
    entity_ = nullptr;
}

const char16_t* KxCmd_BREAK::StepPrompt() const
{
    switch (step) {
    case break_command_detail::kFirstPoint:
        return u"BREAK_PT1";
    case break_command_detail::kSecondPoint:
        return u"BREAK_PT2";
    default:
        return u"BREAK_SELOBJ";
    }
}

void KxCmd_BREAK::PickEntity(const CGePoint& point)
{
    KxDbBlock* block = GetBlock();
    KxDbEntity* picked = PickAt(point);
    if (!block || !picked)
        return;
    // A refused entity is neither kept nor selected. The reason is printed first, then the pick
    // prompt again, and the step stays so the user can pick another.
    if (!break_command_detail::CanBreak(picked->GetType())) {
        PromptLine(u"BREAK_NOOBJ");
        PromptLine(StepPrompt());
        return;
    }
    entity_ = picked;
    block->SelectEnt(*picked, true);
    if (KxWindow* window = Window())
        window->Redraw();
    step = break_command_detail::kFirstPoint;
    PromptLine(StepPrompt());
    // The break points may be snapped.
    RestoreCrossHair();
    ResumeSnap();
}

void KxCmd_BREAK::OnLButtonDown(const CGePoint& point)
{
    using namespace break_command_detail;
    switch (step) {
    case kPickEntity:
        PickEntity(point);
        break;
    case kFirstPoint:
        firstPoint = point;
        step = kSecondPoint;
        PromptLine(StepPrompt());
        break;
    case kSecondPoint: {
        KxDbBlock* block = GetBlock();
        // Two clicks within the tolerance of 2 count as the same point, and the entity is split
        // there instead of losing a part.
        const bool single = EqualPoints(point, firstPoint, 2);
        // The second click is passed ahead of the first one. The views are regenerated only when
        // the break succeeded.
        if (block && entity_ && BreakEntity(*entity_, point, *block, firstPoint, single)) {
            if (KxDbDrawing* drawing = GetDrawing())
                drawing->RegenViews(nullptr);
            if (KxWindow* window = Window())
                window->Redraw();
        }
        // Reached after a failed break too, so a run never asks for a third point or a new entity.
        Cancel();
        break;
    }
    default:
        break;
    }
}

void KxCmd_BREAK::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    using namespace break_command_detail;
    if (step == kPickEntity)
        DrawPickBox(dc, point);
    // The first point stays marked while the second is chosen.
    if (step == kSecondPoint)
        if (KxDbView* view = GetView()) {
            dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
            DrawViewMarker(view->State(), &dc, firstPoint.x, firstPoint.y);
        }
    Prompt(StepPrompt());
}

} // namespace kx
