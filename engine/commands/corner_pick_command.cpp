/*
 * Runs a two-click rectangle pick: the first click stores a corner and moves the step on, the
 * second hands the rectangle to TakeRect, and the preview draws it in between.
 */
#include "commands/corner_pick_command.h"

#include "commands/window.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "platform/gfx/canvas.h"

namespace kx {

bool KxCmdCornerPick::Start(int)
{
    RestartPick();
    return true;
}

void KxCmdCornerPick::RestartPick()
{
    step = kFirstCorner;
    PromptLine(u"CORNER_1");
}

void KxCmdCornerPick::OnLButtonDown(const CGePoint& point)
{
    if (step == kFirstCorner) {
        first_ = point;
        step = kSecondCorner;
        if (HidesCrossHair())
            HideCrossCursor();
        PromptLine(u"CORNER_2");
        return;
    }
    if (step != kSecondCorner || EqualPoints(first_, point, 2))
        return;
    // Comes before TakeRect, because the derived class may end the command or restart the pick in
    // there.
    RestoreCrossCursor();
    CGeRect rect;
    rect.SetFromPoints(first_, point);
    TakeRect(rect);
}

void KxCmdCornerPick::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    // Set ahead of the view check, so the prompt follows the step even when nothing can be drawn.
    Prompt(step == kSecondCorner ? u"CORNER_2" : u"CORNER_1");
    KxDbView* view = GetView();
    if (step != kSecondCorner || !view)
        return;
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    dc.SelectBrush(platform::Brush::None());
    CGeRect rect;
    rect.SetFromPoints(first_, point);
    DrawViewRect(view->State(), &dc, rect.x1, rect.y1, rect.x2, rect.y2);
}

} // namespace kx
