/*
 * Draws an arc in one of eleven modes, each a path of up to three inputs. Start picks the first
 * step from the mode, the first two clicks go into p1_ and p2_, and the last input, clicked or
 * given as a number, yields the arc. Clicks, typed text, the value dialog and the preview all
 * build the arc through ArcFromPoint or ArcFromValue, so they follow the same rules. An input that
 * gives no arc leaves the step waiting. A finished arc leaves its end and direction behind, which
 * is where the continue mode begins.
 */
#include "commands/arc_command.h"

#include "commands/builtin_commands.h"
#include "commands/point_text.h"
#include "commands/window.h"
#include "database/view.h"
#include "entities/arc.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "platform/ui/menu.h"

namespace kx {

namespace arc_command_detail {

constexpr int kInput = 3;
constexpr int kArcAngleEntry = 4;
constexpr int kArcLengthEntry = 5;
constexpr int kArcModeEntry = 101; // 101 to 111: the eleven modes

// Indexed by mode, and also by menu id less kArcModeEntry, so the order here must match the mode
// numbers: id 104 is mode 3, ARC_MENU_SCL.
constexpr const char16_t* kArcModeKeys[] = {u"ARC_MENU_3P",  u"ARC_MENU_SCE", u"ARC_MENU_SCA", u"ARC_MENU_SCL",
                                            u"ARC_MENU_SEA", u"ARC_MENU_SED", u"ARC_MENU_SER", u"ARC_MENU_CSE",
                                            u"ARC_MENU_CSA", u"ARC_MENU_CSL", u"ARC_MENU_CONT"};

struct ArcStepPrompt {
    int step;
    const char16_t* key;
};
// Steps that ask for the same thing still have a row each, since the lookup goes by step and not
// by meaning.
constexpr ArcStepPrompt kArcStepPrompts[] = {
    {KxCmd_ARC::kThreePointsFirst, u"ARC_START"},
    {KxCmd_ARC::kThreePointsSecond, u"ARC_MIDDLE"},
    {KxCmd_ARC::kThreePointsThird, u"ARC_END"},
    {KxCmd_ARC::kStartFirst, u"ARC_START"},
    {KxCmd_ARC::kCentreAfterStart, u"ARC_CENTER"},
    {KxCmd_ARC::kEndAfterStartCentre, u"ARC_END"},
    {KxCmd_ARC::kAngleAfterStartCentre, u"ARC_INCANG"},
    {KxCmd_ARC::kChordAfterStartCentre, u"ARC_CHORDLEN"},
    {KxCmd_ARC::kEndAfterStart, u"ARC_END"},
    {KxCmd_ARC::kAngleAfterStartEnd, u"ARC_INCANG"},
    {KxCmd_ARC::kDirectionAfterStartEnd, u"ARC_DIRANG"},
    {KxCmd_ARC::kRadiusAfterStartEnd, u"ARC_RADIUS"},
    {KxCmd_ARC::kCentreFirst, u"ARC_CENTER"},
    {KxCmd_ARC::kStartAfterCentre, u"ARC_START"},
    {KxCmd_ARC::kEndAfterCentreStart, u"ARC_END"},
    {KxCmd_ARC::kAngleAfterCentreStart, u"ARC_INCANG"},
    {KxCmd_ARC::kChordAfterCentreStart, u"ARC_CHORDLEN"},
    {KxCmd_ARC::kContinuedEnd, u"ARC_END"},
};

// A step missing from the table does not fail but gets the prompt for a start point, so a new step
// needs its own row.
const char16_t* ArcStepKey(int step)
{
    for (const ArcStepPrompt& entry : kArcStepPrompts)
        if (entry.step == step)
            return entry.key;
    return u"ARC_START";
}

// Registration happens as a side effect of initialising this constant.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_ARC::kId, &MakeBuiltIn<KxCmd_ARC>);
    return true;
}();

} // namespace arc_command_detail

KxCmd_ARC::KxCmd_ARC(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window) {}

KxDbEntity* KxCmd_ARC::NewShape(KxDbBlock& block)
{
    return NewArc(block);
}

KxDbArc* KxCmd_ARC::Arc() const
{
    return static_cast<KxDbArc*>(Shape());
}

bool KxCmd_ARC::Start(int param)
{
    using namespace arc_command_detail;
    // Decides which entries the right-button menu offers: the modes while it is true, a value
    // entry once it is false.
    beforeFirstPoint_ = true;
    // The parameter counts from 1 and the mode from 0, so 4 selects mode 3. Any other parameter,
    // such as the 0 passed by the menu, keeps the current mode.
    if (param >= 1 && param <= 11)
        mode = param - 1;
    if (!StartShape())
        return false;
    PromptLine(ModeLine(u"ARC_MODE", kArcModeKeys[mode]));
    // The tests depend on the order of the modes: 0 is three points, 1 to 6 begin with the start
    // point, 7 to 9 with the centre, and 10 continues the last segment.
    if (mode == kThreePoints) {
        SetStep(kThreePointsFirst, u"ARC_START");
    } else if (mode <= kStartEndRadius) {
        SetStep(kStartFirst, u"ARC_START");
    } else if (mode <= kCentreStartLength) {
        SetStep(kCentreFirst, u"ARC_CENTER");
    } else {
        // Continuing needs no first click: the start is the end of the last segment in the view.
        // beforeFirstPoint_ therefore stays true, and the modes can still be changed from the
        // menu.
        if (KxDbView* view = GetView())
            p1_ = view->State().lastSegmentEnd;
        SetStep(kContinuedEnd, u"ARC_END");
    }
    return true;
}

const char16_t* KxCmd_ARC::StepPrompt() const
{
    return arc_command_detail::ArcStepKey(step);
}

// Tells OnText, AskStepValue and the menu that the last input is read as an angle. A new angle
// step must be added here as well as in ArcFromValue.
bool KxCmd_ARC::AngleStep() const
{
    return step == kAngleAfterStartCentre || step == kAngleAfterStartEnd || step == kDirectionAfterStartEnd ||
        step == kAngleAfterCentreStart;
}

// The steps whose number is a chord length or a radius, read as a plain number.
bool KxCmd_ARC::LengthStep() const
{
    return step == kChordAfterStartCentre || step == kRadiusAfterStartEnd || step == kChordAfterCentreStart;
}

// p1_ and p2_ hold the clicks in the order they came, not by role. In the start-centre modes p1_
// is the start and p2_ the centre; in the centre-start modes it is the other way round, hence the
// swapped arguments.
bool KxCmd_ARC::ArcFromPoint(const CGePoint& point, CGeArc& arc) const
{
    switch (step) {
    case kThreePointsThird:
        return ArcFrom3Points(p1_, p2_, point, arc);
    case kEndAfterStartCentre:
        return ArcFromCenterStartEnd(p2_, p1_, point, false, arc);
    case kEndAfterCentreStart:
        return ArcFromCenterStartEnd(p1_, p2_, point, false, arc);
    case kAngleAfterStartCentre:
        // The angle of the click about the centre is itself the sweep. The start point plays no
        // part in measuring it.
        return ArcFromValue(AngleFromPoints(point, p2_), arc);
    case kAngleAfterCentreStart:
        return ArcFromValue(AngleFromPoints(point, p1_), arc);
    case kChordAfterStartCentre:
    case kAngleAfterStartEnd:
    case kDirectionAfterStartEnd:
        // All three are measured from the start point p1_. For the chord only the distance counts:
        // with the start at 0, 0 a click at 3, 4 gives a chord of 5.
        return ArcFromValue(step == kChordAfterStartCentre ? p1_.DistanceTo(point) : AngleFromPoints(point, p1_), arc);
    case kRadiusAfterStartEnd:
    case kChordAfterCentreStart:
        // p2_ is the end point in the radius step and the start point in the chord step, so the
        // same distance serves both.
        return ArcFromValue(p2_.DistanceTo(point), arc);
    case kContinuedEnd: {
        // Without a view there is no last direction to be tangent to, and so no arc.
        const KxDbView* view = GetView();
        return view && ArcFromTangent(p1_, point, view->State().lastSegmentDirection, arc);
    }
    default:
        return false;
    }
}

// The value is a sweep, a chord, a direction or a radius, depending on the step. False means that
// the number fits no arc or that the step takes no number; callers must not use arc then.
bool KxCmd_ARC::ArcFromValue(double value, CGeArc& arc) const
{
    switch (step) {
    case kAngleAfterStartCentre:
        return ArcFromCenterStartSweep(p1_, p2_, value, arc);
    case kAngleAfterCentreStart:
        return ArcFromCenterStartSweep(p2_, p1_, value, arc);
    case kChordAfterStartCentre:
        return ArcFromCenterStartChord(p1_, p2_, value, arc);
    case kChordAfterCentreStart:
        return ArcFromCenterStartChord(p2_, p1_, value, arc);
    case kAngleAfterStartEnd:
        return ArcFromStartEndSweep(p1_, p2_, value, arc);
    case kDirectionAfterStartEnd:
        return ArcFromTangent(p1_, p2_, value, arc);
    case kRadiusAfterStartEnd:
        return ArcFromRadius(p1_, p2_, value, true, arc);
    default:
        return false;
    }
}

void KxCmd_ARC::TakeArc(const CGeArc& arc)
{
    // Only the CGeArc part of the entity is assigned, so what it holds beyond its geometry stays
    // as it was.
    Reshape([&] { static_cast<CGeArc&>(*Arc()) = arc; });
}

// Records where the arc ended and in which direction, so that a later segment can continue from
// it.
void KxCmd_ARC::Kept(KxDbEntity& entity)
{
    const auto& arc = static_cast<const KxDbArc&>(entity);
    SetLastSegment(arc.GetEndPoint(), arc.GetEndDirection());
}

void KxCmd_ARC::OnText(std::u16string_view text)
{
    // An angle may carry the degree and minute signs ("45d30'36"): any text without the marks of a
    // point is read as an angle there. A length is a plain number.
    double ignored = 0;
    // This only decides whether the text is a number for the present step; the value is read
    // afterwards. In a step that takes neither an angle nor a length it is false, and the text
    // goes on to be read as a point.
    const bool number =
        AngleStep() ? !text.empty() && ParseNumber(text, ignored) : LengthStep() && ParsePlainNumber(text);
    if (number) {
        // Angles go through ReadDirection and not through the number parsed above, which served
        // only as a test.
        const std::optional<double> value = AngleStep() ? ReadDirection(text) : ParsePlainNumber(text);
        CGeArc arc;
        // A refused number is not taken as a distance along the rubber line either.
        if (value && *value != 0 && ArcFromValue(*value, arc)) {
            TakeArc(arc);
            Complete();
        } else {
            RefuseTypedText();
        }
        return;
    }
    OnTextAsPoint(text);
}

void KxCmd_ARC::OnLButtonDown(const CGePoint& point)
{
    switch (step) {
    case kThreePointsFirst:
    case kStartFirst:
    case kCentreFirst:
        p1_ = point;
        beforeFirstPoint_ = false;
        SetRubberBase(&point);
        // The second input depends on the mode: the middle point for three points, the start after
        // a centre, the centre in modes 1 to 3 and the end in modes 4 to 6.
        if (step == kThreePointsFirst)
            SetStep(kThreePointsSecond, u"ARC_MIDDLE");
        else if (step == kCentreFirst)
            SetStep(kStartAfterCentre, u"ARC_START");
        else if (mode <= kStartCentreLength)
            SetStep(kCentreAfterStart, u"ARC_CENTER");
        else
            SetStep(kEndAfterStart, u"ARC_END");
        break;
    case kThreePointsSecond:
    case kCentreAfterStart:
    case kEndAfterStart:
    case kStartAfterCentre: {
        // A second click on the first point is ignored, since the two would fix neither a radius
        // nor a chord.
        if (SamePoint(point, p1_))
            return;
        p2_ = point;
        SetRubberBase(&point);
        // The third input by mode: three points, then the start-centre, start-end and centre-start families.
        constexpr Step kNext[] = {kThreePointsThird,      kEndAfterStartCentre, kAngleAfterStartCentre,
                                  kChordAfterStartCentre, kAngleAfterStartEnd,  kDirectionAfterStartEnd,
                                  kRadiusAfterStartEnd,   kEndAfterCentreStart, kAngleAfterCentreStart,
                                  kChordAfterCentreStart};
        // The table has ten entries, for modes 0 to 9. Mode 10 cannot get here, as it begins at
        // kContinuedEnd and is handled below. Mode 5, for example, goes to
        // kDirectionAfterStartEnd.
        const int next = kNext[mode];
        SetStep(next, arc_command_detail::ArcStepKey(next));
        break;
    }
    default: {
        // The continue mode takes no second click, so p2_ may still hold a point of an earlier run
        // and must not be compared there.
        if (SamePoint(point, p1_) || (step != kContinuedEnd && SamePoint(point, p2_)))
            return;
        CGeArc arc;
        // Points that give no arc, such as three in a line, are passed over and the user can click
        // again.
        if (!ArcFromPoint(point, arc))
            return;
        TakeArc(arc);
        Complete();
        return;
    }
    }
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_ARC::AskStepValue()
{
    const bool angle = AngleStep();
    const char16_t* prompt = angle ? (step == kDirectionAfterStartEnd ? u"ARC_TANG_PROMPT" : u"ARC_IANG_PROMPT")
                                   : (step == kRadiusAfterStartEnd ? u"ARC_RAD_PROMPT" : u"ARC_LEN_PROMPT");
    const std::optional<double> value = angle
        ? AskValue(u"ARC_VAL_TITLE", prompt, angleText_, DirectionReader())
        : AskValue(u"ARC_VAL_TITLE", prompt, lengthText_, [](std::u16string_view text) {
              const std::optional<double> read = ParsePlainNumber(text);
              // Zero is turned into no value, so the reader treats it like text that is no number.
              return read && *read != 0 ? read : std::nullopt;
          });
    // A value the step's rule refuses leaves the step waiting.
    CGeArc arc;
    if (value && ArcFromValue(*value, arc)) {
        TakeArc(arc);
        Complete();
    }
}

void KxCmd_ARC::OnRButtonDown(const CGePoint&)
{
    using namespace arc_command_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    // After the first point the mode is fixed, and the menu offers instead to type the angle or
    // length the step waits for, if it waits for one.
    if (!beforeFirstPoint_) {
        if (AngleStep()) {
            platform::AppendMenuItem(
                menu, kArcAngleEntry,
                GetLangText(step == kDirectionAfterStartEnd ? u"ARC_MENU_IN_TANG" : u"ARC_MENU_IN_IANG"));
            platform::AppendMenuSeparator(menu);
        } else if (LengthStep()) {
            platform::AppendMenuItem(
                menu, kArcLengthEntry,
                GetLangText(step == kRadiusAfterStartEnd ? u"ARC_MENU_IN_RAD" : u"ARC_MENU_IN_LEN"));
            platform::AppendMenuSeparator(menu);
        }
    }
    platform::AppendMenuItem(menu, kInput, GetLangText(u"ENT_MENU_INPUT"));
    AppendSnapSubmenu(menu);
    if (beforeFirstPoint_) {
        for (int m = kThreePoints; m <= kContinue; ++m) {
            // Groups: three points, start-centre, start-end, centre-start, continue.
            if (m == kThreePoints || m == kStartCentreEnd || m == kStartEndAngle || m == kCentreStartEnd ||
                m == kContinue)
                platform::AppendMenuSeparator(menu);
            platform::AppendMenuItem(menu, kArcModeEntry + m, GetLangText(kArcModeKeys[m]),
                                     m == mode ? platform::menu_flag::Checked : 0);
        }
    }
    // Entries not handled below, and a menu closed without a choice, leave the command as it is.
    const int choice = TrackMenu(menu);
    if (choice == kInput) {
        InputCoordinateAsClick();
    } else if (choice == kArcAngleEntry || choice == kArcLengthEntry) {
        AskStepValue();
    } else if (choice >= kArcModeEntry && choice <= kArcModeEntry + kContinue && choice - kArcModeEntry != mode) {
        // The id less 101 is the mode: 108 gives 7, the first of the centre-start modes. Picking
        // the mode already in force does not come here.
        mode = choice - kArcModeEntry;
        // Zero keeps the mode just set, while the restart brings up its own first step and prompt.
        Start(0);
    }
}

void KxCmd_ARC::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    switch (step) {
    case kThreePointsFirst:
    case kStartFirst:
    case kCentreFirst:
        return;
    case kThreePointsSecond:
    case kCentreAfterStart:
    case kEndAfterStart:
    case kStartAfterCentre:
        DrawRubberLine(dc, p1_, cursor);
        return;
    default:
        break;
    }
    CGeArc arc;
    // Built by the same call as the final click, so the preview shows the arc that a click here
    // would give. Where there is none, no rubber line is drawn either.
    if (!ArcFromPoint(cursor, arc))
        return;
    switch (step) {
    case kThreePointsThird:
        DrawRubberLine(dc, p1_, p2_);
        DrawRubberLine(dc, p2_, cursor);
        break;
    // The chord is measured from the start, so the line runs from there and the centre gets only a
    // marker.
    case kChordAfterStartCentre:
        DrawRubberLine(dc, p1_, cursor);
        DrawMarker(dc, p2_);
        break;
    case kChordAfterCentreStart:
        DrawRubberLine(dc, p2_, cursor);
        DrawMarker(dc, p1_);
        break;
    // p2_ is the centre in the first two steps and the end point in the radius step, in each case
    // the point the line belongs to.
    case kEndAfterStartCentre:
    case kAngleAfterStartCentre:
    case kRadiusAfterStartEnd:
        DrawRubberLine(dc, p2_, cursor);
        break;
    // p1_ is the centre for the end and angle steps of the centre-start modes, and the start point
    // for the others that come here.
    default: // the other angles, ends and directions
        DrawRubberLine(dc, p1_, cursor);
        break;
    }
    // The preview borrows the real shape. The accepted click or number overwrites it through
    // TakeArc before Complete, so no preview arc is kept.
    TakeArc(arc);
    DrawShape(dc);
}

} // namespace kx
