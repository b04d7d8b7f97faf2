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
    step = 1;
    PromptLine(u"CORNER_1");
}

void KxCmdCornerPick::OnLButtonDown(const CGePoint& point)
{
    if (step == 1) {
        first_ = point;
        step = 2;
        if (HidesCrossHair())
            HideCrossCursor();
        PromptLine(u"CORNER_2");
        return;
    }
    if (step != 2 || EqualPoints(first_, point, 2))
        return;
    RestoreCrossCursor();
    CGeRect rect;
    rect.SetFromPoints(first_, point);
    TakeRect(rect);
}

void KxCmdCornerPick::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    Prompt(step == 2 ? u"CORNER_2" : u"CORNER_1");
    KxDbView* view = GetView();
    if (step != 2 || !view)
        return;
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    dc.SelectBrush(platform::Brush::None());
    CGeRect rect;
    rect.SetFromPoints(first_, point);
    DrawViewRect(view->State(), &dc, rect.x1, rect.y1, rect.x2, rect.y2);
}

} // namespace kx
