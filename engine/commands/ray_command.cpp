/*
 * Draws rays that share one start point until the run is cancelled. The first point sets the start
 * and moves the run to the through step; there each further point or entered angle makes one ray.
 * Angles from typed text and from the two menu dialogs go through MakeRay, which remembers them
 * for the relative entry.
 */
#include "commands/ray_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "platform/ui/menu.h"

#include <cmath>

namespace kx {

namespace ray_command_detail {

// One TrackMenu result tells all the entries apart, so these ids must differ from the inherited
// kExitEntry and kInputEntry.
constexpr int kAngleEntry = 4;
constexpr int kRelativeEntry = 5;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_RAY::kId, &MakeBuiltIn<KxCmd_RAY>);
    return true;
}();

} // namespace ray_command_detail

KxCmd_RAY::KxCmd_RAY(std::u16string_view name, KxWindow& window) : KxCmdConstructionLine(name, kId, window) {}

bool KxCmd_RAY::Start(int)
{
    lastAngle_.reset();
    SetStep(kPointStep, u"RAY_POINT_1");
    return true;
}

// Rays through a clicked point do not come this way, so a relative turn counts from the last angle
// entered, not from the last ray drawn.
void KxCmd_RAY::MakeRay(double angle)
{
    lastAngle_ = angle;
    MakeXline(start_, angle, true);
}

void KxCmd_RAY::OnText(std::u16string_view text)
{
    if (step == kThroughStep && !IsPointText(text)) {
        if (const std::optional<double> angle = TypedAngle(text))
            MakeRay(*angle);
        PromptLine(u"RAY_POINT_2");
        return;
    }
    OnTextAsPoint(text);
}

void KxCmd_RAY::OnLButtonDown(const CGePoint& point)
{
    if (step == kPointStep) {
        start_ = point;
        SetRubberBase(&point);
        if (KxWindow* window = Window())
            window->ShowBackBuffer();
        SetStep(kThroughStep, u"RAY_POINT_2");
    } else if (step == kThroughStep) {
        // Equal points give no direction, and atan2(0, 0) would yield a level ray. From (1, 1)
        // through (1, 4) it is atan2(3, 0), a quarter turn.
        if (SamePoint(point, start_))
            PromptLine(u"RAY_POINT_2");
        else
            MakeXline(start_, std::atan2(point.y - start_.y, point.x - start_.x), true);
    }
}

void KxCmd_RAY::OnRButtonDown(const CGePoint&)
{
    using namespace ray_command_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    platform::AppendMenuItem(menu, kExitEntry, GetLangText(u"RAY_MENU_FINISH"));
    if (step == kThroughStep) {
        platform::AppendMenuSeparator(menu);
        platform::AppendMenuItem(menu, kAngleEntry, GetLangText(u"RAY_MENU_ANG"));
        // Without an earlier angle in this run there is nothing to turn from, so the entry is left
        // out.
        if (lastAngle_)
            platform::AppendMenuItem(menu, kRelativeEntry, GetLangText(u"RAY_MENU_ANG2"));
    }
    AppendInputEntries(menu, kInputEntry);
    const int choice = TrackMenu(menu);
    if (choice == kExitEntry) {
        Cancel();
    } else if (choice == kInputEntry) {
        InputCoordinateAsClick();
    } else if (choice == kAngleEntry) {
        if (const std::optional<double> angle =
                AskValue(u"RAY_VAL_TITLE", AnglePrompt(u"RAY_ANG_PROMPT"), angleText_, DirectionReader())) {
            MakeRay(*angle);
            PromptLine(u"RAY_POINT_2");
        }
    } else if (choice == kRelativeEntry && lastAngle_) {
        // A turn from the last ray: the base angle does not apply, only the drawing's sense.
        const std::optional<double> turn =
            AskValue(u"RAY_VAL_TITLE", AnglePrompt(u"RAY_ANG2_PROMPT"), angleText_, DirectionReader(true));
        if (turn) {
            // After an angle of 30 degrees a turn of 15 gives 45; MakeRay stores that, so the same
            // turn again gives 60.
            MakeRay(NormalizeAngle(*lastAngle_ + *turn));
            PromptLine(u"RAY_POINT_2");
        }
    }
}

void KxCmd_RAY::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (step == kPointStep) {
        Prompt(u"RAY_POINT_1");
    } else if (step == kThroughStep) {
        Prompt(u"RAY_POINT_2");
        DrawThroughCursor(dc, start_, point, true);
    }
}

} // namespace kx
