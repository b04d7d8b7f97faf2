/*
 * Turns typed text into angles, adds finished lines to the block and draws the trial line through
 * the cursor.
 */
#include "commands/construction_line_command.h"

#include "database/block.h"
#include "database/measure_text.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "entities/entity_creation.h"
#include "entities/xline.h"

namespace kx {

std::optional<double> KxCmdConstructionLine::TypedAngle(std::u16string_view text) const
{
    // Zero goes through the same parser as typed text, so the result follows the drawing's angle
    // settings.
    if (text.empty())
        return ParseAngle(kAngleUnitOfDrawing, GetDrawing(), u"0", false);
    return ReadDirection(text);
}

bool KxCmdConstructionLine::IsPointText(std::u16string_view text)
{
    // One of these characters anywhere marks a point: "5,3" and "@2<45" are points, "45" is not.
    return text.find_first_of(u",<@") != std::u16string_view::npos;
}

void KxCmdConstructionLine::MakeXline(const CGePoint& through, double angle, bool ray)
{
    KxDbBlock* block = GetBlock();
    if (!block)
        return;
    if (KxDbEntity* made = AddXline(*block, through, angle, ray))
        CommitEntity(*made);
}

void KxCmdConstructionLine::DrawThroughCursor(platform::Canvas& dc, const CGePoint& from, const CGePoint& cursor,
                                              bool ray)
{
    KxDbView* view = GetView();
    if (!view)
        return;
    // With the cursor on the point there is no direction to draw, so just the marker appears.
    if (!SamePoint(cursor, from))
        DrawViewXline(view->State(), &dc, from.x, from.y, cursor.x, cursor.y, ray);
    DrawMarker(dc, from);
}

} // namespace kx
