/*
 * Draws a circle or an arc from a sequence of clicks, typed values or dialog values. In both
 * commands Start settles the mode and the first step, accepted points move the step number on, and
 * the last input reshapes the entity and calls Complete. The step number is the state the rest
 * depends on: it selects the prompt, the right-click entries, the preview and what the next click
 * means. The preview reshapes the entity through the same routines as the final click, so both
 * follow the same rules. A kept arc also leaves its end and direction in the view, where the
 * continue mode picks them up.
 */
#include "commands/circle_arc_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/view.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/printf_text.h"
#include "platform/ui/menu.h"

namespace kx {

namespace circle_arc_commands_detail {

// Passed to TrackMenu by both commands. It must differ from the ids the menus test for, so that a
// result of 2 matches no branch and nothing more is done.
constexpr int kSnapHandled = 2;
constexpr int kInput = 3;
constexpr int kModeEntry = 4; // 4 to 7: the four modes
constexpr int kInputRadius = 8;
constexpr int kInputDiameter = 9;

// Indexed by KxCmd_CIRCLE::Mode, so the order here must follow that enum.
constexpr const char16_t* kModeKeys[] = {u"CIRCLE_MENU_CR", u"CIRCLE_MENU_CD", u"CIRCLE_MENU_2P", u"CIRCLE_MENU_3P"};

// Below this the circle keeps the radius it had.
constexpr double kMinRadius = 1e-6;

std::u16string Formatted(std::u16string_view key, std::u16string_view argument)
{
    return FormatPrintf(GetLangText(key), {argument});
}

// ARC's own ids. 4 and 5 are also mode entries in CIRCLE's menu, which does no harm because the
// two sets never stand in one menu; within ARC's menu they must stay clear of kInput and of 101 to
// 111.
constexpr int kArcAngleEntry = 4;
constexpr int kArcLengthEntry = 5;
constexpr int kArcModeEntry = 101; // 101 to 111: the eleven modes

// Indexed by KxCmd_ARC::Mode; a new mode needs its key at the same position.
constexpr const char16_t* kArcModeKeys[] = {u"ARC_MENU_3P",  u"ARC_MENU_SCE", u"ARC_MENU_SCA", u"ARC_MENU_SCL",
                                            u"ARC_MENU_SEA", u"ARC_MENU_SED", u"ARC_MENU_SER", u"ARC_MENU_CSE",
                                            u"ARC_MENU_CSA", u"ARC_MENU_CSL", u"ARC_MENU_CONT"};

struct ArcStepPrompt {
    int step;
    const char16_t* key;
};
// Has an entry for each step that KxCmd_ARC sets. A new step needs one too, or ArcStepKey falls
// back to the prompt for the start point.
constexpr ArcStepPrompt kArcStepPrompts[] = {
    {1, u"ARC_START"},    {2, u"ARC_MIDDLE"},     {3, u"ARC_END"},        {101, u"ARC_START"}, {102, u"ARC_CENTER"},
    {103, u"ARC_END"},    {104, u"ARC_INCANG"},   {105, u"ARC_CHORDLEN"}, {110, u"ARC_END"},   {111, u"ARC_INCANG"},
    {112, u"ARC_DIRANG"}, {113, u"ARC_RADIUS"},   {121, u"ARC_CENTER"},   {122, u"ARC_START"}, {131, u"ARC_END"},
    {132, u"ARC_INCANG"}, {133, u"ARC_CHORDLEN"}, {150, u"ARC_END"},
};

const char16_t* ArcStepKey(int step)
{
    for (const ArcStepPrompt& entry : kArcStepPrompts)
        if (entry.step == step)
            return entry.key;
    return u"ARC_START";
}

// "Current mode:", two blanks and the mode's name.
std::u16string ModeLine(std::u16string_view modeKey, std::u16string_view nameKey)
{
    return std::u16string(GetLangText(modeKey)) + u"  " + std::u16string(GetLangText(nameKey));
}

// The initializer runs for its side effect: both commands are registered under their ids during
// static initialization, before a command can be asked for by id. The value itself carries
// nothing.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_CIRCLE::kId, &MakeBuiltIn<KxCmd_CIRCLE>);
    RegisterBuiltInCommand(KxCmd_ARC::kId, &MakeBuiltIn<KxCmd_ARC>);
    return true;
}();

} // namespace circle_arc_commands_detail

KxCmd_CIRCLE::KxCmd_CIRCLE(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window) {}

KxDbEntity* KxCmd_CIRCLE::NewShape(KxDbBlock& block)
{
    return AddCircleAt(block, CGePoint(), false, 1);
}

KxDbCircle* KxCmd_CIRCLE::Circle() const
{
    return static_cast<KxDbCircle*>(Shape());
}

bool KxCmd_CIRCLE::Start(int param)
{
    using namespace circle_arc_commands_detail;
    // The parameter counts from 1 and the enum from 0, so 3 gives kTwoPoints. Any other value
    // leaves mode as it was, which is how a plain start repeats the last mode.
    if (param >= 1 && param <= 4)
        mode = param - 1;
    if (!StartShape())
        return false;
    PromptLine(ModeLine(u"CIRCLE_MODE", kModeKeys[mode]));
    if (CentreMode())
        SetStep(1, Formatted(u"CIRCLE_CENTER", FormatReal(centre.x, 4) + u"," + FormatReal(centre.y, 4)));
    else
        SetStep(3, u"CIRCLE_1P");
    return true;
}

// Offers the remembered radius as a default, doubled in the diameter mode: a radius of 2.5 is
// shown as 5. While no size has been typed yet radius is 0 and the prompt without a default is
// used.
std::u16string KxCmd_CIRCLE::SizePrompt() const
{
    using namespace circle_arc_commands_detail;
    const bool diameter = mode == kCentreDiameter;
    if (radius <= 0)
        return std::u16string(GetLangText(diameter ? u"CIRCLE_DIAMETER2" : u"CIRCLE_RADIUS2"));
    return Formatted(diameter ? u"CIRCLE_DIAMETER" : u"CIRCLE_RADIUS", FormatReal(diameter ? 2 * radius : radius, 4));
}

const char16_t* KxCmd_CIRCLE::StepPrompt() const
{
    switch (step) {
    case 1:
        return u"CIRCLE_CP_CENTER";
    case 2:
        return mode == kCentreDiameter ? u"CIRCLE_CP_DIAMETER" : u"CIRCLE_CP_RADIUS";
    case 3:
        return u"CIRCLE_CP_P1";
    case 4:
        return u"CIRCLE_CP_P2";
    default:
        return u"CIRCLE_CP_P3";
    }
}

// Writes the size straight into the circle, for the preview as well as for a click. In the
// diameter mode a distance of 10 gives radius 5. A refused distance leaves the circle as the last
// accepted one made it. The remembered radius is not touched here, so sizes given by a click do
// not become the default.
bool KxCmd_CIRCLE::SizeFromDistance(double distance)
{
    const double wanted = mode == kCentreDiameter ? distance / 2 : distance;
    if (wanted <= circle_arc_commands_detail::kMinRadius)
        return false;
    Reshape([&] { Circle()->SetRadius(wanted); });
    return true;
}

// In the two-point mode the points are the ends of a diameter: (0,0) and (6,8) give centre (3,4)
// and radius 5. Otherwise both stored points are used with the last one, so points_[1] must
// already be set. Nothing is reshaped unless a fit is found and its radius is above the minimum.
bool KxCmd_CIRCLE::FitPoints(const CGePoint& last)
{
    CGePoint fitCentre;
    double fitRadius = 0;
    if (mode == kTwoPoints) {
        fitCentre = CGePoint((points_[0].x + last.x) / 2, (points_[0].y + last.y) / 2);
        fitRadius = points_[0].DistanceTo(last) / 2;
    } else if (!CircleFrom3Points(points_[0], points_[1], last, fitCentre, fitRadius)) {
        return false;
    }
    if (fitRadius <= circle_arc_commands_detail::kMinRadius)
        return false;
    Reshape([&] {
        Circle()->SetCenter(fitCentre);
        Circle()->SetRadius(fitRadius);
    });
    return true;
}

void KxCmd_CIRCLE::CompleteWithSize(double size)
{
    // The size is tried first, so a refused one neither completes the circle nor replaces the
    // remembered radius.
    if (!SizeFromDistance(size)) {
        RefuseValue();
        return;
    }
    radius = mode == kCentreDiameter ? size / 2 : size;
    Complete();
}

void KxCmd_CIRCLE::OnText(std::u16string_view text)
{
    // Only the size step reads a bare number as a radius or diameter; other text goes on to be
    // read as a point. Empty text accepts the remembered size, doubled for the diameter mode
    // because CompleteWithSize halves it again: radius 5 is passed as 10 and kept as 5.
    if (CentreMode() && step == 2) {
        if (text.empty()) {
            if (radius > 0)
                CompleteWithSize(mode == kCentreDiameter ? 2 * radius : radius);
            else
                RefuseValue();
            return;
        }
        if (const std::optional<double> size = ParsePlainNumber(text)) {
            // A refused number is not taken as a distance along the rubber line either.
            if (*size > 0)
                CompleteWithSize(*size);
            else
                RefuseValue();
            return;
        }
    }
    OnTextAsPoint(text);
}

void KxCmd_CIRCLE::OnLButtonDown(const CGePoint& point)
{
    // The centre modes go from step 1 to 2, the point modes from 3 to 4 and, for three points, to
    // 5. Cases that break fall through to the redraw below; those that return have completed the
    // circle or ignored the click.
    switch (step) {
    case 1:
        centre = point;
        Reshape([&] { Circle()->SetCenter(point); });
        SetRubberBase(&point);
        SetStep(2, SizePrompt());
        break;
    case 2:
        if (SizeFromDistance(centre.DistanceTo(point)))
            Complete();
        return;
    case 3:
        points_[0] = point;
        SetRubberBase(&point);
        step = 4;
        break;
    case 4:
        // A repeated point fixes no circle, so the click is dropped and the step keeps waiting.
        if (SamePoint(point, points_[0]))
            return;
        points_[1] = point;
        SetRubberBase(&point);
        if (mode == kTwoPoints && FitPoints(point)) {
            Complete();
            return;
        }
        step = 5;
        break;
    case 5:
        if (SamePoint(point, points_[0]) || SamePoint(point, points_[1]))
            return;
        SetRubberBase(&point);
        // When no circle fits the three points, the step stays at 5 and the next click is tried as
        // the third point instead.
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
    using namespace circle_arc_commands_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    if (step == 2) {
        const bool diameter = mode == kCentreDiameter;
        platform::AppendMenuItem(menu, diameter ? kInputDiameter : kInputRadius,
                                 GetLangText(diameter ? u"CIRCLE_MENU_DIAM" : u"CIRCLE_MENU_RAD"));
        AppendInputEntries(menu, kInput);
    } else {
        platform::AppendMenuItem(menu, kInput, GetLangText(u"ENT_MENU_INPUT"));
        AppendSnapSubmenu(menu);
        // Modes are offered only at the two first steps, before a point of this run has been
        // taken, because choosing one starts the run again.
        if (step == 1 || step == 3) {
            platform::AppendMenuSeparator(menu);
            for (int m = kCentreRadius; m <= kThreePoints; ++m)
                platform::AppendMenuItem(menu, kModeEntry + m, GetLangText(kModeKeys[m]),
                                         m == mode ? platform::menu_flag::Checked : 0);
        }
    }
    const int id = TrackMenu(menu, kSnapHandled);
    if (id == kInput) {
        InputCoordinateAsClick();
    } else if (id >= kModeEntry && id <= kModeEntry + kThreePoints) {
        // Start counts modes from 1: id 6 is mode 2 and is passed as 3. Choosing the mode already
        // checked does nothing, so the run is not restarted for it.
        if (id - kModeEntry != mode)
            Start(id - kModeEntry + 1);
    } else if (id == kInputRadius || id == kInputDiameter) {
        const bool diameter = id == kInputDiameter;
        // The dialog's limit matches SizeFromDistance: a diameter must exceed twice the smallest
        // radius, as it is halved before it is compared.
        const std::optional<double> size =
            AskValue(u"CIRCLE_VAL_TITLE", diameter ? u"CIRCLE_VAL_DIAM" : u"CIRCLE_VAL_RADIUS", valueText_,
                     NumberAbove(diameter ? 2 * kMinRadius : kMinRadius));
        if (size)
            CompleteWithSize(*size);
    }
}

// Reshapes the real circle for the cursor position before drawing it. With a refused size step 2
// still shows the rubber line, while step 5 shows nothing until three points fit.
void KxCmd_CIRCLE::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    switch (step) {
    case 2:
        DrawRubberLine(dc, centre, cursor);
        if (SizeFromDistance(centre.DistanceTo(cursor)))
            DrawShape(dc);
        break;
    case 4:
        DrawRubberLine(dc, points_[0], cursor);
        if (mode == kTwoPoints && FitPoints(cursor))
            DrawShape(dc);
        break;
    case 5:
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

// ---- ARC ----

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
    using namespace circle_arc_commands_detail;
    beforeFirstPoint_ = true;
    if (param >= 1 && param <= 11)
        mode = param - 1;
    if (!StartShape())
        return false;
    PromptLine(ModeLine(u"ARC_MODE", kArcModeKeys[mode]));
    // The tests rely on the order of the enum: mode 0 begins at step 1, modes 1 to 6 with the
    // start point, 7 to 9 with the centre, and 10 at its end point. Inserting a mode in the middle
    // shifts these ranges.
    if (mode == kThreePoints) {
        SetStep(1, u"ARC_START");
    } else if (mode <= kStartEndRadius) {
        SetStep(101, u"ARC_START");
    } else if (mode <= kCentreStartLength) {
        SetStep(121, u"ARC_CENTER");
    } else {
        // The continue mode takes its start from the view instead of a click. Without a view p1_
        // keeps its old value, but ArcFromPoint then refuses step 150 as well, so no arc is made
        // from it.
        if (KxDbView* view = GetView())
            p1_ = view->State().lastSegmentEnd;
        SetStep(150, u"ARC_END");
    }
    return true;
}

const char16_t* KxCmd_ARC::StepPrompt() const
{
    return circle_arc_commands_detail::ArcStepKey(step);
}

// Steps whose last input is an angle: the included angle for 104, 111 and 132, the tangent
// direction at the start for 112. This and LengthStep decide whether a bare number is a value and
// which dialog is offered.
bool KxCmd_ARC::AngleStep() const
{
    return step == 104 || step == 111 || step == 112 || step == 132;
}

bool KxCmd_ARC::LengthStep() const
{
    return step == 105 || step == 113 || step == 133;
}

// What p1_ and p2_ hold depends on the mode, as they are stored in click order: start then centre
// for 103 to 105, start then end for 111 to 113, centre then start for 131 to 133. The calls here
// and in ArcFromValue swap them to suit.
bool KxCmd_ARC::ArcFromPoint(const CGePoint& point, CGeArc& arc) const
{
    switch (step) {
    case 3:
        return ArcFrom3Points(p1_, p2_, point, arc);
    case 103:
        return ArcFromCenterStartEnd(p2_, p1_, point, false, arc);
    case 131:
        return ArcFromCenterStartEnd(p1_, p2_, point, false, arc);
    case 104:
        // The cursor's direction from the centre is itself the included angle; it is not measured
        // from the start point. Moving the start therefore leaves the sweep for a given cursor
        // direction unchanged.
        return ArcFromValue(AngleFromPoints(point, p2_), arc);
    case 132:
        return ArcFromValue(AngleFromPoints(point, p1_), arc);
    case 105:
    case 111:
    case 112:
        // The chord is measured from the start point p1_. For 111 and 112 the angle is the
        // direction from the start to the cursor, taken as the sweep in one and as the tangent in
        // the other.
        return ArcFromValue(step == 105 ? p1_.DistanceTo(point) : AngleFromPoints(point, p1_), arc);
    case 113:
    case 133:
        return ArcFromValue(p2_.DistanceTo(point), arc);
    case 150: {
        const KxDbView* view = GetView();
        return view && ArcFromTangent(p1_, point, view->State().lastSegmentDirection, arc);
    }
    default:
        return false;
    }
}

bool KxCmd_ARC::ArcFromValue(double value, CGeArc& arc) const
{
    switch (step) {
    case 104:
        return ArcFromCenterStartSweep(p1_, p2_, value, arc);
    case 132:
        return ArcFromCenterStartSweep(p2_, p1_, value, arc);
    case 105:
        return ArcFromCenterStartChord(p1_, p2_, value, arc);
    case 133:
        return ArcFromCenterStartChord(p2_, p1_, value, arc);
    case 111:
        return ArcFromStartEndSweep(p1_, p2_, value, arc);
    case 112:
        return ArcFromTangent(p1_, p2_, value, arc);
    case 113:
        return ArcFromRadius(p1_, p2_, value, true, arc);
    default:
        return false;
    }
}

void KxCmd_ARC::TakeArc(const CGeArc& arc)
{
    // Assigns through the geometry base, so only the arc's shape is replaced and what the entity
    // holds beyond it stays.
    Reshape([&] { static_cast<CGeArc&>(*Arc()) = arc; });
}

void KxCmd_ARC::Kept(KxDbEntity& entity)
{
    const auto& arc = static_cast<const KxDbArc&>(entity);
    SetLastSegment(arc.GetEndPoint(), arc.GetEndDirection());
}

void KxCmd_ARC::OnText(std::u16string_view text)
{
    // Text that is not a plain number is left to be read as a point even at a value step. Once it
    // is a number it is either used or refused here; zero is refused, negative values are left to
    // the construction's rule.
    if ((AngleStep() || LengthStep()) && ParsePlainNumber(text)) {
        const std::optional<double> value = AngleStep() ? ReadDirection(text) : ParsePlainNumber(text);
        CGeArc arc;
        // A refused number is not taken as a distance along the rubber line either.
        if (value && *value != 0 && ArcFromValue(*value, arc)) {
            TakeArc(arc);
            Complete();
        } else {
            RefuseValue();
        }
        return;
    }
    OnTextAsPoint(text);
}

void KxCmd_ARC::OnLButtonDown(const CGePoint& point)
{
    switch (step) {
    case 1:
    case 101:
    case 121:
        p1_ = point;
        beforeFirstPoint_ = false;
        SetRubberBase(&point);
        // step still holds the step just answered. From 101, modes 1 to 3 ask for the centre next
        // and modes 4 to 6 for the end.
        if (step == 1)
            SetStep(2, u"ARC_MIDDLE");
        else if (step == 121)
            SetStep(122, u"ARC_START");
        else if (mode <= kStartCentreLength)
            SetStep(102, u"ARC_CENTER");
        else
            SetStep(110, u"ARC_END");
        break;
    case 2:
    case 102:
    case 110:
    case 122: {
        if (SamePoint(point, p1_))
            return;
        p2_ = point;
        SetRubberBase(&point);
        // The third input by mode: three points, then the start-centre, start-end and centre-start families.
        constexpr int kNext[] = {3, 103, 104, 105, 111, 112, 113, 131, 132, 133};
        // Indexed by mode: mode 5, start, end and direction, goes to step 112. The table stops at
        // mode 9, which suffices because Start sends the continue mode directly to 150 and it
        // never comes through here.
        const int next = kNext[mode];
        SetStep(next, circle_arc_commands_detail::ArcStepKey(next));
        break;
    }
    default: {
        // Step 150 has no second point: p2_ may still hold one from an earlier run, so it must not
        // be compared there.
        if (SamePoint(point, p1_) || (step != 150 && SamePoint(point, p2_)))
            return;
        CGeArc arc;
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
    const char16_t* prompt = angle ? (step == 112 ? u"ARC_TANG_PROMPT" : u"ARC_IANG_PROMPT")
                                   : (step == 113 ? u"ARC_RAD_PROMPT" : u"ARC_LEN_PROMPT");
    const std::optional<double> value = angle
        ? AskValue(u"ARC_VAL_TITLE", prompt, angleText_,
                   [this](std::u16string_view text) { return ReadDirection(text); })
        : AskValue(u"ARC_VAL_TITLE", prompt, lengthText_, [](std::u16string_view text) {
              const std::optional<double> read = ParsePlainNumber(text);
              return read && *read != 0 ? read : std::nullopt;
          });
    // A value the step's rule refuses leaves the step waiting.
    CGeArc arc;
    // ArcFromValue depends on the step, so the value is turned into an arc before Complete is
    // called.
    if (value && ArcFromValue(*value, arc)) {
        TakeArc(arc);
        Complete();
    }
}

void KxCmd_ARC::OnRButtonDown(const CGePoint&)
{
    using namespace circle_arc_commands_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    if (!beforeFirstPoint_) {
        if (AngleStep()) {
            platform::AppendMenuItem(menu, kArcAngleEntry,
                                     GetLangText(step == 112 ? u"ARC_MENU_IN_TANG" : u"ARC_MENU_IN_IANG"));
            platform::AppendMenuSeparator(menu);
        } else if (LengthStep()) {
            platform::AppendMenuItem(menu, kArcLengthEntry,
                                     GetLangText(step == 113 ? u"ARC_MENU_IN_RAD" : u"ARC_MENU_IN_LEN"));
            platform::AppendMenuSeparator(menu);
        }
    }
    platform::AppendMenuItem(menu, kInput, GetLangText(u"ENT_MENU_INPUT"));
    AppendSnapSubmenu(menu);
    // The flag stays true through the continue mode's only step, so modes can still be changed
    // there although p1_ is already set.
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
    const int id = TrackMenu(menu, kSnapHandled);
    if (id == kInput) {
        InputCoordinateAsClick();
    } else if (id == kArcAngleEntry || id == kArcLengthEntry) {
        AskStepValue();
    } else if (id >= kArcModeEntry && id <= kArcModeEntry + kContinue && id - kArcModeEntry != mode) {
        // Mode is set directly and Start gets 0, which is outside 1 to 11 and so keeps it. Id 108
        // gives mode 7.
        mode = id - kArcModeEntry;
        Start(0);
    }
}

void KxCmd_ARC::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    switch (step) {
    case 1:
    case 101:
    case 121:
        return;
    case 2:
    case 102:
    case 110:
    case 122:
        DrawRubberLine(dc, p1_, cursor);
        return;
    default:
        break;
    }
    CGeArc arc;
    // Past the first two points nothing is drawn, not even a rubber line, while the cursor
    // position gives no arc.
    if (!ArcFromPoint(cursor, arc))
        return;
    switch (step) {
    case 3:
        DrawRubberLine(dc, p1_, p2_);
        DrawRubberLine(dc, p2_, cursor);
        break;
    // The line to the cursor shows the chord being measured, so it leaves the start point and the
    // centre gets a marker. Step 133 does the same with p1_ and p2_ exchanged, as there the centre
    // was clicked first.
    case 105:
        DrawRubberLine(dc, p1_, cursor);
        DrawMarker(dc, p2_);
        break;
    case 133:
        DrawRubberLine(dc, p2_, cursor);
        DrawMarker(dc, p1_);
        break;
    case 103:
    case 104:
    case 113:
        DrawRubberLine(dc, p2_, cursor);
        break;
    default: // 111, 112, 131, 132, 150
        DrawRubberLine(dc, p1_, cursor);
        break;
    }
    TakeArc(arc);
    DrawShape(dc);
}

} // namespace kx
