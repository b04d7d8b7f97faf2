#include "commands/point_sequence_command.h"

#include "commands/window.h"
#include "database/block.h"
#include "database/entity.h"
#include "database/measure_text.h"
#include "database/view.h"
#include "display/selection_previews.h"
#include "display/view_drawing.h"
#include "display/view_paint.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace kx {

KxCmdPointSequence::KxCmdPointSequence(std::u16string_view name, int id, KxWindow& window)
    : KxCommand(name, id, &window)
{
    usesObjectSnap = true;
}

bool KxCmdPointSequence::StartShape()
{
    completed_ = false;
    if (shape_)
        return true;
    KxDbBlock* block = GetBlock();
    if (!block)
        return false;
    // Not yet part of the drawing: making it changes nothing the user would save.
    TrialChange trial(GetDrawing());
    shape_ = NewShape(*block);
    return shape_ != nullptr;
}

void KxCmdPointSequence::Complete()
{
    completed_ = true;
    done = true;
}

void KxCmdPointSequence::KeepShape()
{
    if (shape_) {
        CommitEntity(*shape_);
        Kept(*shape_);
    }
    shape_ = nullptr;
    completed_ = false;
}

void KxCmdPointSequence::Finish()
{
    if (completed_) {
        KeepShape();
    } else if (shape_) {
        TrialChange trial(GetDrawing());
        if (KxDbBlock* block = shape_->Block())
            block->DeleteEntity(*shape_);
        shape_ = nullptr;
    }
    FinishRedraw();
}

void KxCmdPointSequence::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    Prompt(StepPrompt());
    PreviewStep(dc, point);
}

void KxCmdPointSequence::DrawShape(platform::Canvas& dc)
{
    KxDbView* view = GetView();
    if (!view || !shape_)
        return;
    KxViewState work(view->State());
    {
        TrialChange trial(GetDrawing());
        BuildInto(*shape_, work);
    }
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    PaintPreview(work, dc);
}

void KxCmdPointSequence::SetStep(int newStep, std::u16string_view commandLine)
{
    step = newStep;
    PromptLine(commandLine);
}

void KxCmdPointSequence::SetRubberBase(const CGePoint* point)
{
    if (KxWindow* window = Window())
        window->SetRubberBase(point);
}

void KxCmdPointSequence::RefuseValue()
{
    WarnInvalidValue();
    if (KxDbView* view = GetView())
        PromptLine(std::u16string(view->lastPrompt));
}

std::optional<double> KxCmdPointSequence::ReadDirection(std::u16string_view text) const
{
    // The angle reader takes a text without a number as 0, and a point's first coordinate as an
    // angle; here neither is an angle.
    if (std::none_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }) ||
        text.find_first_of(u",<@") != std::u16string_view::npos)
        return std::nullopt;
    const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
    if (!angle || std::fabs(*angle) >= 2 * M_PI)
        return std::nullopt;
    return angle;
}

void KxCmdPointSequence::DrawMarker(platform::Canvas& dc, const CGePoint& point)
{
    if (KxDbView* view = GetView())
        DrawViewMarker(view->State(), &dc, point.x, point.y);
}

} // namespace kx
