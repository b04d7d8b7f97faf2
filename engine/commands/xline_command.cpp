/*
 * Runs the command that draws construction lines, either through a base point or in a fixed
 * direction through each point given. The mode says which kind is being drawn, and the step says
 * how the next click or typed text is read; Start and EnterFixedDirection set them, for the menu
 * and typed letters as well. Clicks, typed values and dialog values are turned into base_ and
 * direction, and MakeLine draws from these two, so both must be set before it is called.
 * DrawPreview shows the line the next click would give.
 */
#include "commands/xline_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "platform/ui/menu.h"

#include <cmath>

namespace kx {

namespace xline_command_detail {

// These ids are handled in one switch with kExitEntry and kInputEntry, so their values must differ
// from both.
constexpr int kHorizontalEntry = 4;
constexpr int kVerticalEntry = 5;
constexpr int kAngleEntry = 6;
constexpr int kSeparateEntry = 7;
constexpr int kInputX = 8;
constexpr int kInputY = 9;
constexpr int kInputAngle = 10;

// Kept consecutive, because DrawPreview tests for the three fixed directions as a range.
constexpr int kHorizontalStep = 11;
constexpr int kVerticalStep = 12;
constexpr int kFixedAngleStep = 13;

// A second point one unit away, for drawing calls that take two points instead of an angle. The
// angle is in radians: from (2, 3) at angle 0 it gives (3, 3).
CGePoint Along(const CGePoint& from, double angle)
{
    return CGePoint(from.x + std::cos(angle), from.y + std::sin(angle));
}

// The constant exists only for its initialiser, which registers the command as the program's
// static objects are set up.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_XLINE::kId, &MakeBuiltIn<KxCmd_XLINE>);
    return true;
}();

} // namespace xline_command_detail

KxCmd_XLINE::KxCmd_XLINE(std::u16string_view name, KxWindow& window) : KxCmdConstructionLine(name, kId, window) {}

void KxCmd_XLINE::EnterFixedDirection(int newMode, double angle, std::u16string_view commandLine)
{
    using namespace xline_command_detail;
    mode = newMode;
    direction = angle;
    // Indexed by the mode's distance from kHorizontal, so newMode must be kHorizontal, kVertical
    // or kFixedAngle, and these must stay consecutive and in this order.
    const int steps[] = {kHorizontalStep, kVerticalStep, kFixedAngleStep};
    SetStep(steps[newMode - kHorizontal], commandLine);
    // The dotted line through the cursor takes the cross-hair's place.
    HideCrossCursor();
}

bool KxCmd_XLINE::Start(int param)
{
    // A parameter outside the range of modes falls back to two points.
    mode = param >= kHorizontal && param <= kSeparate ? param : kTwoPoints;
    switch (mode) {
    case kHorizontal:
        EnterFixedDirection(kHorizontal, 0, u"XLINE_POINT_2Y");
        break;
    case kVertical:
        EnterFixedDirection(kVertical, M_PI / 2, u"XLINE_POINT_2X");
        break;
    case kFixedAngle:
        // Without an angle the mode has nothing to draw.
        if (!AskAngle())
            return false;
        EnterFixedDirection(kFixedAngle, direction, u"XLINE_POINT_2A");
        break;
    case kSeparate:
        SetStep(kPointStep, u"XLINE_BASE");
        break;
    default:
        SetStep(kPointStep, u"XLINE_POINT_1");
        break;
    }
    return true;
}

bool KxCmd_XLINE::AskAngle()
{
    const std::optional<double> angle =
        AskValue(u"XLINE_VAL_TITLE", AnglePrompt(u"XLINE_ANG_PROMPT"), angleText_, DirectionReader());
    // Without a valid answer the direction keeps its former value and the caller gets false.
    if (angle)
        direction = *angle;
    return angle.has_value();
}

void KxCmd_XLINE::MakeLine()
{
    MakeXline(base_, direction, false);
}

// One coordinate is enough for a horizontal or vertical line; the other is taken from the middle
// of the view. A vertical line at 50 thus goes through (50, centre.y) at a right angle.
void KxCmd_XLINE::LineAtPosition(bool vertical, double position)
{
    const KxDbView* view = GetView();
    if (!view)
        return;
    const CGePoint centre = view->State().visibleWindow.GetCenter();
    base_ = vertical ? CGePoint(position, centre.y) : CGePoint(centre.x, position);
    direction = vertical ? M_PI / 2 : 0;
    MakeLine();
}

void KxCmd_XLINE::OnText(std::u16string_view text)
{
    using namespace xline_command_detail;
    // Only while a base point is awaited does a single character choose a mode. Any character but
    // the three letters, a digit included, is refused here and never read as a point.
    if (step == kPointStep && text.size() == 1) {
        switch (text[0]) {
        case u'H':
            Start(kHorizontal);
            return;
        case u'V':
            Start(kVertical);
            return;
        case u'A':
            EnterFixedDirection(kFixedAngle, direction, u"XLINE_POINT");
            return;
        default:
            PromptLine(u"INVALID_VALUE");
            PromptLine(u"XLINE_POINT_1");
            return;
        }
    }
    // With the base point set, text that isn't a point is taken as an angle, and the line is drawn
    // through the base at once. A bad angle draws nothing, and the prompt is repeated.
    if (step == kThroughStep && !IsPointText(text)) {
        if (const std::optional<double> angle = TypedAngle(text)) {
            direction = *angle;
            MakeLine();
        } else {
            PromptLine(u"INVALID_VALUE");
        }
        PromptLine(u"XLINE_POINT_2A");
        return;
    }
    // A bare number is the one coordinate that matters: x for a vertical line, y for a horizontal
    // one. Text that isn't a number falls through and is tried as a point.
    if ((step == kHorizontalStep || step == kVerticalStep) && !IsPointText(text)) {
        if (const std::optional<double> position = ParsePlainNumber(text)) {
            const bool vertical = step == kVerticalStep;
            LineAtPosition(vertical, *position);
            PromptLine(vertical ? u"XLINE_POINT_2X" : u"XLINE_POINT_2Y");
            return;
        }
    }
    OnTextAsPoint(text);
}

void KxCmd_XLINE::OnLButtonDown(const CGePoint& point)
{
    using namespace xline_command_detail;
    switch (step) {
    case kPointStep:
        base_ = point;
        SetRubberBase(&point);
        if (KxWindow* window = Window())
            window->ShowBackBuffer();
        SetStep(kThroughStep, u"XLINE_POINT_2A");
        break;
    case kThroughStep:
        // A second point on the base gives no direction, so it is refused and the step stays.
        if (SamePoint(point, base_)) {
            PromptLine(u"XLINE_POINT_2A");
            return;
        }
        // With the base at (0, 0) and a click at (0, 5) this gives a quarter turn, a vertical
        // line.
        direction = std::atan2(point.y - base_.y, point.x - base_.x);
        MakeLine();
        // Separate lines each ask for a new base. In the other mode base_ and the step stay, so
        // further clicks draw more lines through the same point.
        if (mode == kSeparate)
            SetStep(kPointStep, u"XLINE_BASE");
        break;
    case kHorizontalStep:
    case kVerticalStep:
    case kFixedAngleStep:
        base_ = point;
        MakeLine();
        break;
    default:
        break;
    }
}

void KxCmd_XLINE::OnRButtonDown(const CGePoint&)
{
    using namespace xline_command_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    // The modes are offered only before the first point of the two-point mode; later the menu
    // offers to finish instead.
    const bool choosing = step == kPointStep && mode == kTwoPoints;
    if (choosing) {
        platform::AppendMenuItem(menu, kHorizontalEntry, GetLangText(u"XLINE_MENU_HOR"));
        platform::AppendMenuItem(menu, kVerticalEntry, GetLangText(u"XLINE_MENU_VER"));
        platform::AppendMenuItem(menu, kAngleEntry, GetLangText(u"XLINE_MENU_ANG"));
        platform::AppendMenuItem(menu, kSeparateEntry, GetLangText(u"XLINE_MENU_SEP"));
    } else {
        platform::AppendMenuItem(menu, kExitEntry, GetLangText(u"XLINE_MENU_FINISH"));
    }
    if (step == kHorizontalStep || step == kVerticalStep || step == kThroughStep) {
        platform::AppendMenuSeparator(menu);
        // A horizontal line is placed by its y and a vertical one by its x, so each step offers
        // just the value it needs.
        if (step == kHorizontalStep)
            platform::AppendMenuItem(menu, kInputY, GetLangText(u"XLINE_MENU_INPY"));
        else if (step == kVerticalStep)
            platform::AppendMenuItem(menu, kInputX, GetLangText(u"XLINE_MENU_INPX"));
        else
            platform::AppendMenuItem(menu, kInputAngle, GetLangText(u"XLINE_MENU_INPANG"));
    }
    AppendInputEntries(menu, kInputEntry);
    const int choice = TrackMenu(menu);
    switch (choice) {
    case kExitEntry:
        Cancel();
        break;
    case kHorizontalEntry:
        Start(kHorizontal);
        break;
    case kVerticalEntry:
        Start(kVertical);
        break;
    case kAngleEntry:
        // The angle is asked here and not through Start, which sets the mode before asking; a
        // cancelled dialog thus leaves the mode and step as they were.
        if (AskAngle())
            EnterFixedDirection(kFixedAngle, direction, u"XLINE_POINT_2A");
        break;
    case kSeparateEntry:
        Start(kSeparate);
        break;
    case kInputX:
    case kInputY: {
        const bool vertical = choice == kInputX;
        if (const std::optional<double> position =
                AskValue(u"XLINE_VAL_TITLE", u"XLINE_VAL_PROMPT", positionText_, ParsePlainNumber)) {
            LineAtPosition(vertical, *position);
            PromptLine(vertical ? u"XLINE_POINT_2X" : u"XLINE_POINT_2Y");
        }
        break;
    }
    case kInputAngle:
        // This entry appears only once the base point is set, so the angle alone completes the
        // line.
        if (AskAngle()) {
            MakeLine();
            if (mode == kSeparate)
                SetStep(kPointStep, u"XLINE_BASE");
            else
                PromptLine(u"XLINE_POINT_2A");
        }
        break;
    case kInputEntry:
        InputCoordinateAsClick();
        break;
    default:
        break;
    }
}

void KxCmd_XLINE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    using namespace xline_command_detail;
    KxDbView* view = GetView();
    if (!view)
        return;
    if (step == kPointStep) {
        Prompt(u"XLINE_CUR_PT1");
    } else if (step == kThroughStep) {
        Prompt(u"XLINE_CUR_PT2");
        DrawThroughCursor(dc, base_, point, false);
    } else if (step >= kHorizontalStep && step <= kFixedAngleStep) {
        Prompt(u"XLINE_CUR_PT2");
        // In the fixed directions the cursor itself is the point the line goes through, and a
        // second point gives its direction.
        const CGePoint toward = Along(point, direction);
        DrawViewXline(view->State(), &dc, point.x, point.y, toward.x, toward.y, false);
    }
}

} // namespace kx
