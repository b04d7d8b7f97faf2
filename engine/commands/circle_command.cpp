/*
 * Draws one circle from a centre and size, from two points or from three. Start picks the mode and
 * the first step; clicks, typed text and the popup menu then move step along until the circle is
 * complete. Preview and click go through the same SizeFromDistance and FitPoints, which reshape
 * the one entity the command made, so the user sees the shape the click will keep. The mode, the
 * centre and a typed radius stay in the object as defaults for its next run.
 */
#include "commands/circle_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/printf_text.h"
#include "platform/ui/menu.h"

namespace kx {

namespace circle_command_detail {

constexpr int kInput = 3;
// A mode's entry is kModeEntry plus its Mode value, and the size entries follow directly at 8, so
// a fifth mode would collide with kInputRadius.
constexpr int kModeEntry = 4; // 4 to 7: the four modes
constexpr int kInputRadius = 8;
constexpr int kInputDiameter = 9;

// Indexed by Mode, so the order must follow that enum. Start uses the same texts for the mode line
// as the popup does for its entries.
constexpr const char16_t* kModeKeys[] = {u"CIRCLE_MENU_CR", u"CIRCLE_MENU_CD", u"CIRCLE_MENU_2P", u"CIRCLE_MENU_3P"};

std::u16string Formatted(std::u16string_view key, std::u16string_view argument)
{
    return FormatPrintf(GetLangText(key), {argument});
}

// The initializer does the work: the command is registered while static objects are being
// initialized, and the bool only gives the lambda something to initialize.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_CIRCLE::kId, &MakeBuiltIn<KxCmd_CIRCLE>);
    return true;
}();

} // namespace circle_command_detail

KxCmd_CIRCLE::KxCmd_CIRCLE(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window) {}

KxDbEntity* KxCmd_CIRCLE::NewShape(KxDbBlock& block)
{
    return AddCircleAt(block, CGePoint(), false, 1);
}

KxDbCircle* KxCmd_CIRCLE::Circle() const
{
    // The cast is unchecked and relies on NewShape making nothing but circles.
    return static_cast<KxDbCircle*>(Shape());
}

bool KxCmd_CIRCLE::Start(int param)
{
    using namespace circle_command_detail;
    // The parameter is one above the Mode value: 3 gives mode 2, kTwoPoints. With 0, the value
    // menus and keys send, the mode of the last run stays.
    if (param >= 1 && param <= 4)
        mode = param - 1;
    if (!StartShape())
        return false;
    PromptLine(ModeLine(u"CIRCLE_MODE", kModeKeys[mode]));
    if (CentreMode())
        SetStep(kCentreStep, Formatted(u"CIRCLE_CENTER", FormatReal(centre.x, 4) + u"," + FormatReal(centre.y, 4)));
    else
        SetStep(kFirstPoint, u"CIRCLE_1P");
    return true;
}

std::u16string KxCmd_CIRCLE::SizePrompt() const
{
    using namespace circle_command_detail;
    const bool diameter = mode == kCentreDiameter;
    // A radius of 0 means that no size has been typed yet, so the prompt offers no default. Only
    // the radius is stored: a remembered 2.5 is offered as 5 in the diameter mode.
    if (radius <= 0)
        return std::u16string(GetLangText(diameter ? u"CIRCLE_DIAMETER2" : u"CIRCLE_RADIUS2"));
    return Formatted(diameter ? u"CIRCLE_DIAMETER" : u"CIRCLE_RADIUS", FormatReal(diameter ? 2 * radius : radius, 4));
}

const char16_t* KxCmd_CIRCLE::StepPrompt() const
{
    switch (step) {
    case kCentreStep:
        return u"CIRCLE_CP_CENTER";
    case kSizeStep:
        return mode == kCentreDiameter ? u"CIRCLE_CP_DIAMETER" : u"CIRCLE_CP_RADIUS";
    case kFirstPoint:
        return u"CIRCLE_CP_P1";
    case kSecondPoint:
        return u"CIRCLE_CP_P2";
    default:
        return u"CIRCLE_CP_P3";
    }
}

bool KxCmd_CIRCLE::SizeFromDistance(double distance)
{
    // A distance of 10 gives radius 5 in the diameter mode and 10 in the radius mode. A refused
    // distance leaves the entity in its previous shape, and the member radius is not touched here,
    // so previews and clicks do not change the remembered default.
    const double wanted = mode == kCentreDiameter ? distance / 2 : distance;
    if (wanted <= kMinRadius)
        return false;
    Reshape([&] { Circle()->SetRadius(wanted); });
    return true;
}

bool KxCmd_CIRCLE::FitPoints(const CGePoint& last)
{
    CGePoint fitCentre;
    double fitRadius = 0;
    // With two points the first and the last are ends of a diameter: (0,0) and (6,8) give centre
    // (3,4) and radius 10 / 2 = 5. points_[1] is read in the three-point mode alone and must be
    // set by then.
    if (mode == kTwoPoints) {
        fitCentre = CGePoint((points_[0].x + last.x) / 2, (points_[0].y + last.y) / 2);
        fitRadius = points_[0].DistanceTo(last) / 2;
    } else if (!CircleFrom3Points(points_[0], points_[1], last, fitCentre, fitRadius)) {
        return false;
    }
    if (fitRadius <= kMinRadius)
        return false;
    // Reached only with a usable radius, so a failed fit never leaves a new centre with an old
    // radius.
    Reshape([&] {
        Circle()->SetCenter(fitCentre);
        Circle()->SetRadius(fitRadius);
    });
    return true;
}

void KxCmd_CIRCLE::CompleteWithSize(double size)
{
    // The entity is tried first: a refused size must not replace the remembered radius.
    if (!SizeFromDistance(size)) {
        RefuseTypedText();
        return;
    }
    radius = mode == kCentreDiameter ? size / 2 : size;
    Complete();
}

void KxCmd_CIRCLE::OnText(std::u16string_view text)
{
    if (CentreMode() && step == kSizeStep) {
        // Empty text accepts the offered default. It is doubled for the diameter mode because
        // CompleteWithSize halves it again: a remembered 5 goes in as 10 and is stored as 5.
        if (text.empty()) {
            if (radius > 0)
                CompleteWithSize(mode == kCentreDiameter ? 2 * radius : radius);
            else
                RefuseTypedText();
            return;
        }
        if (const std::optional<double> size = ParsePlainNumber(text)) {
            // A refused number is not taken as a distance along the rubber line either.
            if (*size > 0)
                CompleteWithSize(*size);
            else
                RefuseTypedText();
            return;
        }
    }
    // At the size step this is reached by text that is no plain number, such as a coordinate: the
    // point then counts as a click, and its distance from the centre gives the size.
    OnTextAsPoint(text);
}

void KxCmd_CIRCLE::OnLButtonDown(const CGePoint& point)
{
    switch (step) {
    case kCentreStep:
        centre = point;
        Reshape([&] { Circle()->SetCenter(point); });
        SetRubberBase(&point);
        SetStep(kSizeStep, SizePrompt());
        break;
    case kSizeStep:
        // A click too close to the centre is ignored and the step keeps waiting for another.
        if (SizeFromDistance(centre.DistanceTo(point)))
            Complete();
        return;
    case kFirstPoint:
        points_[0] = point;
        SetRubberBase(&point);
        step = kSecondPoint;
        break;
    case kSecondPoint:
        // A repeated point fixes no circle, so it is dropped and the step stays.
        if (SamePoint(point, points_[0]))
            return;
        points_[1] = point;
        SetRubberBase(&point);
        if (mode == kTwoPoints && FitPoints(point)) {
            Complete();
            return;
        }
        step = kThirdPoint;
        break;
    case kThirdPoint:
        if (SamePoint(point, points_[0]) || SamePoint(point, points_[1]))
            return;
        SetRubberBase(&point);
        // Three different points can still lie on one line. Without a circle the step stays at the
        // third point, and the next click tries again with the same first two.
        if (FitPoints(point)) {
            Complete();
            return;
        }
        break;
    default:
        return;
    }
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_CIRCLE::OnRButtonDown(const CGePoint&)
{
    using namespace circle_command_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    if (step == kSizeStep) {
        const bool diameter = mode == kCentreDiameter;
        platform::AppendMenuItem(menu, diameter ? kInputDiameter : kInputRadius,
                                 GetLangText(diameter ? u"CIRCLE_MENU_DIAM" : u"CIRCLE_MENU_RAD"));
        AppendInputEntries(menu, kInput);
    } else {
        platform::AppendMenuItem(menu, kInput, GetLangText(u"ENT_MENU_INPUT"));
        AppendSnapSubmenu(menu);
        // The modes are offered only before the first point is taken, because choosing another one
        // begins the command again through Start.
        if (step == kCentreStep || step == kFirstPoint) {
            platform::AppendMenuSeparator(menu);
            for (int m = kCentreRadius; m <= kThreePoints; ++m)
                platform::AppendMenuItem(menu, kModeEntry + m, GetLangText(kModeKeys[m]),
                                         m == mode ? platform::menu_flag::Checked : 0);
        }
    }
    // Snap entries are already carried out inside TrackMenu; their negative answer and the 0 of a
    // dismissed menu match no branch below.
    const int choice = TrackMenu(menu);
    if (choice == kInput) {
        InputCoordinateAsClick();
    } else if (choice >= kModeEntry && choice <= kModeEntry + kThreePoints) {
        // Entry 6 is mode 2 and goes to Start as 3. Choosing the checked mode changes nothing.
        if (choice - kModeEntry != mode)
            Start(choice - kModeEntry + 1);
    } else if (choice == kInputRadius || choice == kInputDiameter) {
        const bool diameter = choice == kInputDiameter;
        const std::optional<double> size =
            AskValue(u"CIRCLE_VAL_TITLE", diameter ? u"CIRCLE_VAL_DIAM" : u"CIRCLE_VAL_RADIUS", valueText_,
                     NumberAbove(diameter ? 2 * kMinRadius : kMinRadius));
        if (size)
            CompleteWithSize(*size);
    }
}

void KxCmd_CIRCLE::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    switch (step) {
    case kSizeStep:
        DrawRubberLine(dc, centre, cursor);
        // The preview changes the command's real entity, not a copy. When the size is refused,
        // only the rubber line is drawn.
        if (SizeFromDistance(centre.DistanceTo(cursor)))
            DrawShape(dc);
        break;
    case kSecondPoint:
        DrawRubberLine(dc, points_[0], cursor);
        if (mode == kTwoPoints && FitPoints(cursor))
            DrawShape(dc);
        break;
    case kThirdPoint:
        // The lines between the points appear together with the circle, so three points in a row
        // show neither.
        if (FitPoints(cursor)) {
            DrawRubberLine(dc, points_[0], points_[1]);
            DrawRubberLine(dc, points_[1], cursor);
            DrawShape(dc);
        }
        break;
    default:
        break;
    }
}

} // namespace kx
