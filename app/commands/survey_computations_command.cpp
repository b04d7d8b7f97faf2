/*
 * Runs eight survey constructions as one state machine driven by clicks and typed text. kind
 * selects three main steps from kPrograms, state names the step the next click runs, and RunStep
 * finds its method in a table. A step typically stores a point, then sets the next state through
 * Ask or moves on with NextTitledStep. pointCount and circleStage record how far lines and circles
 * have got; Compute and DrawPreview read them to tell placed parts from those following the
 * cursor. Offsets, radii and results live in engine slots. Start must run first, as it creates the
 * points the steps index.
 */
#include "app/commands/survey_computations_command.h"

#include "app/model/engine_properties.h"
#include "app/model/highlight_canvas.h"
#include "app/model/highlight_painter.h"
#include "app/model/plane_geometry.h"
#include "app/model/straight_line.h"

#include "platform/core/number_text.h"

#include <cmath>
#include <numbers>

namespace survey_computations_command_detail {

// Host-driven command values the engine keeps for the run.
constexpr int kResultCount = kxPropCmdUserInt1 + 9;
// The first line's offset, also the second circle's radius; the second line's offset, also the
// first circle's radius.
constexpr int kOffset1 = kxPropCmdUserReal1 + 1;
constexpr int kOffset2 = kxPropCmdUserReal1 + 2;
// Results lie from here on in x, y pairs: the second one's x is two slots further and its y three.
constexpr int kFirstResultX = kxPropCmdUserReal1 + 3;
constexpr int kNodeAndEnd = 1 + 2;

constexpr int kGreen = 128 << 8;
constexpr int kBlue = 255 << 16;
constexpr int kMarkRadius = 10;

// A typed bearing places the line's second point this far along it.
constexpr double kBearingReach = 1000;

// One kind of construction. titleIndex walks steps and titles together, and titles[0] followed by
// suffix makes the first prompt.
struct KindProgram {
    std::array<int, 3> steps;
    std::array<const char16_t*, 3> titles;
    const char16_t* suffix;
};

// Kinds 1 to 8 in order.
const std::array<KindProgram, 8> kPrograms = {{
    {{ccSegment::kBearingStart, ccSegment::kSecondLine, ccSegment::kFirstPoint},
     {u"GISEMENT DISTANCE", u"", u""},
     u" Premier point (A)bandon"},
    {{ccSegment::kFirstPoint, ccSegment::kSecondLine, ccSegment::kTwoLinesResult},
     {u"INTER DROITES Droite 1", u"INTER DROITES Droite 2", u"INTER DROITES Résultats"},
     u" - Premier point (A)bandon"},
    {{ccSegment::kFirstPoint, ccSegment::kFirstCircle, ccSegment::kLineCircleResult},
     {u"INTER D/CERCLE Droite ", u"INTER D/CERCLE Cercle", u"INTER D/CERCLE Résultats"},
     u"- Premier point (A)bandon"},
    {{ccSegment::kFirstCentre, ccSegment::kAskFirstPoint, ccSegment::kLineCircleResult},
     {u"INTER CERCLE/DROITE Cercle", u"INTER CERCLE/DROITE Droite", u""},
     u"  - Centre du Cercle (A)bandon"},
    {{ccSegment::kFirstPoint, ccSegment::kAlignedPlace, ccSegment::kAlignedResult},
     {u"ALIGNE Droite ", u"ALIGNE Distance depuis le premier point", u""},
     u"  - premier point de la droite"},
    {{ccSegment::kFirstPoint, ccSegment::kPerpendicular, ccSegment::kPerpendicularResult},
     {u"PERPENDICULAIRE Droite ", u"PERPENDICULAIRE Point à rabattre", u""},
     u"  - premier point de la droite"},
    {{ccSegment::kFirstCentre, ccSegment::kSecondCircle, ccSegment::kTwoCirclesResult},
     {u"INTER CERCLES Cercle 1", u"INTER CERCLES Cercle 2", u""},
     u"  - Centre du Cercle"},
    {{ccSegment::kPlacePoint, ccSegment::kFirstPoint, ccSegment::kFirstPoint},
     {u"PLACE placez le point", u"", u""},
     u""},
}};

// A ring is drawn only when it lies within this many pixels of the window: a crossing of nearly
// parallel lines can fall arbitrarily far away, beyond what the canvas can hold.
constexpr int kDrawableReach = 1 << 20;

void DrawRing(HighlightCanvas& canvas, platform::Point centre, int radius)
{
    // The radius is tested too, because the box given to Ellipse reaches from centre minus radius
    // to centre plus radius.
    if (std::abs(centre.x) > kDrawableReach || std::abs(centre.y) > kDrawableReach || radius > kDrawableReach)
        return;
    canvas.Ellipse({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

// The text of a prompt's letter that jumps to a step, as String reads it back.
std::u16string Link(char16_t letter, int step)
{
    // Link(u'G', 12) gives ":G12". Several links are simply joined, since the colon of the next
    // one ends the number.
    return u":" + std::u16string(1, letter) + platform::FormatInteger(step);
}

double Distance(const gPoint& a, double x, double y)
{
    return std::sqrt((x - a.x) * (x - a.x) + (y - a.y) * (y - a.y));
}

} // namespace survey_computations_command_detail

using namespace survey_computations_command_detail;

// The steps, back steps and texts of the two lines; they differ where the second line's prompts
// always have.
struct ccSegment::LineProgram {
    int from; // the line's points
    int to;
    int offsetSlot;
    // Takes the line's first point; a cancelled bearing dialog also returns here, so that the
    // point is taken again.
    Step start;
    Step bearing;
    Step end;
    // Shows the offset prompt without taking a point, which is how a line placed by its bearing
    // goes on.
    Step offsetChoice;
    Step passage;
    Step passagePoint;
    Step offsetTyped;
    // The state during the offset prompt; running it accepts the value already in offsetSlot.
    Step offsetKept;
    Step endBack; // where "U" goes back to from each prompt
    Step offsetBack;
    Step passageBack;
    Step offsetCancel; // where a cancelled offset dialog goes
    const char16_t* endLetters;
    const char16_t* endPrompt;
    const char16_t* bearingTitle;
    const char16_t* offsetText;
    const char16_t* passagePrompt;
    const char16_t* offsetTitle; // null: the step's title
    const char16_t* endText;     // shown with the offset once the line is done; null: nothing
};

// CurrentLine takes row 0 for the first line and row 1 for the second. The values are positional,
// so a field added to LineProgram needs its value at the same place in both rows.
const ccSegment::LineProgram ccSegment::kLinePrograms[2] = {
    {0,
     1,
     kOffset1,
     kFirstPoint,
     kFirstBearing,
     kFirstSecondPoint,
     kFirstOffsetChoice,
     kFirstPassage,
     kFirstPassagePoint,
     kFirstOffsetTyped,
     kFirstOffsetKept,
     kFirstPoint,
     kFirstPoint,
     kFirstOffsetChoice,
     kFirstOffsetChoice,
     u"nAU",
     u" - point 2 (G)isement",
     u"GISEMENT DROITE 1",
     u" (P)oint de passage ou (E)cart1 <",
     u" Point de passage",
     nullptr,
     u"Droite 1 : Ecart1:   "},
    {2,
     3,
     kOffset2,
     kSecondFirstPoint,
     kSecondBearing,
     kSecondSecondPoint,
     kSecondOffsetChoice,
     kSecondPassage,
     kSecondPassagePoint,
     kSecondOffsetTyped,
     kSecondOffsetKept,
     kSecondFirstPoint,
     kSecondBearing,
     kSecondBearing,
     kSecondSecondPoint,
     u"nAUG",
     u"  Droite 2 - point 2 (G)isement",
     u"GISEMENT DROITE 2",
     u"  Droite 2 : (P)oint de passage ou (E)cart2 <",
     u"  Point de passage",
     u"ECART DROITE 2",
     nullptr},
};

int ccSegment::Start(int param)
{
    state = kFirstPoint;
    // A zero param repeats the kind of the run before.
    if (param != 0)
        kind = param;
    ForceSnap(kNodeAndEnd);
    PutBool(nullptr, kxPropGlobalCursorPrompt, true);
    FocusView();
    paint->Clear();
    // P dereferences paint's points without a test, so P0 to P3, which the steps and the preview
    // use, must exist before the first click or move.
    for (int i = 0; i < 5; ++i)
        paint->AddPoint(0, 0, 0, 0, colour, penWidth);
    pointCount = 0;
    circleStage = 0;
    steps.fill(0);
    titles.fill(u"");
    titleIndex = 0;
    letters = u"nA";
    // A kind outside the table fills nothing and shows the previous run's first prompt again.
    if (kind >= BearingDistance && kind <= Place) {
        // Kinds count from 1: kind 2 takes row 1, INTER DROITES.
        const KindProgram& program = kPrograms[static_cast<size_t>(kind - 1)];
        for (size_t i = 0; i < program.steps.size(); ++i) {
            steps[i] = program.steps[i];
            titles[i] = program.titles[i];
        }
        prompt = titles[0] + program.suffix;
    }
    state = steps[0];
    Prompt(prompt);
    return 0;
}

void ccSegment::Finish()
{
    // Start forced the snap modes for the run, so the user's own go back here, however the run
    // ended.
    RestoreUserSnap();
    RedrawView();
}

void ccSegment::MouseDown(int button, int, int, int, double x, double y)
{
    if (button == kRightButton)
        EngineApi::kxCmdExit();
    else
        RunStep(x, y);
}

void ccSegment::SyntheticClick()
{
    // Runs the step in state without a real click. The coordinates are zeros, so such a step must
    // ignore them or, like the two steps for a point on a circle, learn from circleStage that the
    // radius is already known.
    MouseDown(1, -1, 0, 0, 0, 0);
}

void ccSegment::Ask(int next, int back, std::u16string acceptedLetters, const std::u16string& shown,
                    std::u16string stepLinks)
{
    // Letters and links are replaced together, so a choice offered by an earlier prompt no longer
    // answers at this one.
    letters = std::move(acceptedLetters);
    links = std::move(stepLinks);
    Prompt(shown);
    state = next;
    backState = back;
}

bool ccSegment::Accepts(char16_t letter) const
{
    return letters.find(letter) != std::u16string::npos;
}

int ccSegment::StepAt(int index) const
{
    return index >= 0 && index < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(index)] : 0;
}

std::u16string ccSegment::TitleAt(int index) const
{
    return index >= 0 && index < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(index)] : u"";
}

void ccSegment::NextTitledStep()
{
    // Ends one main step and starts the next at once, for instance going from the first line's
    // offset to the prompt for the second line. Past the third entry StepAt gives 0.
    ++titleIndex;
    state = StepAt(titleIndex);
    SyntheticClick();
}

void ccSegment::FocusView()
{
    EngineApi::kxWndSetFocus(ViewWindow());
}

std::u16string ccSegment::Number(double value, int decimals) const
{
    return view ? view->DecimalText(value, decimals) : platform::FormatDoubleW(value, 'f', decimals);
}

gPoint& ccSegment::P(int i) const
{
    return *paint->Get(i);
}

void ccSegment::SetP(int i, double x, double y)
{
    P(i).x = x;
    P(i).y = y;
}

double ccSegment::Slot(int slot) const
{
    return PropFloat(handle, slot);
}

void ccSegment::SetSlot(int slot, double value)
{
    PutFloat(handle, slot, value);
}

ccSegment::BearingAnswer ccSegment::PlaceByBearing(const std::u16string& title, int from, int to)
{
    double bearing = 0;
    // A missing view counts as a cancel, as does any answer but 1.
    if (!view || view->AskNumber(title, u" Gisement entre 0 et 400 grades", 4, bearing, 0.0) != 1)
        return BearingCancelled;
    if (bearing < 0 || bearing > 400) {
        view->ShowMessage(u"Le gisement est compris entre 0 et 400 grades");
        return BearingOutOfRange;
    }
    // Bearings run clockwise from north: east of the point is the sine, north the cosine.
    const double radians = bearing * std::numbers::pi * 0.005;
    // A bearing of 100 is pi / 2 radians, with sine 1 and cosine 0, so the point lands 1000 units
    // due east of the first.
    SetP(to, P(from).x + kBearingReach * std::sin(radians), P(from).y + kBearingReach * std::cos(radians));
    return BearingPlaced;
}

void ccSegment::StepBearing(const std::u16string& title, int from, int to, int placedState, int cancelState)
{
    // Only state changes here and no further step runs: after a placed bearing it is the next
    // click that shows the offset prompt. An answer out of range keeps state, so the next click
    // opens the dialog again.
    switch (PlaceByBearing(title, from, to)) {
    case BearingPlaced:
        // Both points of the line are known.
        pointCount = to + 1;
        state = placedState;
        break;
    case BearingCancelled:
        state = cancelState;
        break;
    case BearingOutOfRange:
        break;
    }
}

bool ccSegment::AskOffset(const std::u16string& title, int slot, int cancelState)
{
    double offset = 0;
    // A cancel leaves the slot's earlier value in place.
    if (!view || view->AskNumber(title, u" Ecart +/-", 3, offset, 0.0) != 1) {
        state = cancelState;
        return false;
    }
    SetSlot(slot, offset);
    return true;
}

void ccSegment::SetPassageOffset(int from, int to, int slot, double x, double y)
{
    SetSlot(slot, DistanceToLine(P(from).x, P(from).y, P(to).x, P(to).y, x, y));
}

void ccSegment::AskLineOffset(const LineProgram& line)
{
    // The letters v and d let empty text and any unmatched text accept the offset shown, as a
    // click does, while P and E jump to the passage point and to the typed offset.
    Ask(line.offsetKept, line.offsetBack, u"nAUdv", Title() + line.offsetText + Number(Slot(line.offsetSlot), 3) + u">",
        Link(u'P', line.passage) + Link(u'E', line.offsetTyped));
}

void ccSegment::EndLine(const LineProgram& line)
{
    if (line.endText)
        Prompt(line.endText + Number(Slot(line.offsetSlot), 3));
    NextTitledStep();
}

bool ccSegment::AskRadius(int slot)
{
    double radius = 0;
    // The radius already in the slot is offered as the default, and a cancel keeps it.
    if (!view || view->AskNumber(Title(), u" Rayon du cercle", 3, radius, Slot(slot)) != 1)
        return false;
    SetSlot(slot, radius);
    return true;
}

void ccSegment::RunStep(double x, double y)
{
    struct StepAction {
        int step;
        void (ccSegment::*run)(double x, double y);
    };
    // Both lines share their methods, and so do the centre and radius steps of both circles; these
    // methods tell by state which of the two they serve.
    static constexpr StepAction kStepActions[] = {
        {kAskFirstPoint, &ccSegment::AskFirstPoint},
        {kFirstPoint, &ccSegment::TakeLineStart},
        {kFirstBearing, &ccSegment::TakeLineBearing},
        {kFirstSecondPoint, &ccSegment::TakeLineEnd},
        {kFirstOffsetChoice, &ccSegment::AskLineOffsetAgain},
        {kFirstPassage, &ccSegment::AskLinePassage},
        {kFirstPassagePoint, &ccSegment::TakeLinePassage},
        {kFirstOffsetTyped, &ccSegment::TypeLineOffset},
        {kFirstOffsetKept, &ccSegment::KeepLineOffset},
        {kSecondLine, &ccSegment::AskSecondLine},
        {kSecondFirstPoint, &ccSegment::TakeLineStart},
        {kSecondBearing, &ccSegment::TakeLineBearing},
        {kSecondSecondPoint, &ccSegment::TakeLineEnd},
        {kSecondOffsetChoice, &ccSegment::AskLineOffsetAgain},
        {kSecondPassage, &ccSegment::AskLinePassage},
        {kSecondPassagePoint, &ccSegment::TakeLinePassage},
        {kSecondOffsetTyped, &ccSegment::TypeLineOffset},
        {kSecondOffsetKept, &ccSegment::KeepLineOffset},
        {kFirstCircle, &ccSegment::AskCentre},
        {kSecondCircle, &ccSegment::AskCentre},
        {kFirstCentre, &ccSegment::TakeCentre},
        {kSecondCentre, &ccSegment::TakeCentre},
        {kFirstRadius, &ccSegment::TypeRadius},
        {kSecondRadius, &ccSegment::TypeRadius},
        {kFirstCirclePoint, &ccSegment::TakeFirstCirclePoint},
        {kSecondCirclePoint, &ccSegment::TakeSecondCirclePoint},
        {kAlignedPlace, &ccSegment::AskAlignedPlace},
        {kAlignedValidation, &ccSegment::AskAlignedValidation},
        {kPerpendicular, &ccSegment::AskFoldedPoint},
        {kFoldedPoint, &ccSegment::TakeFoldedPoint},
        {kBearingAgain, &ccSegment::AskBearingStart},
        {kBearingStart, &ccSegment::TakeBearingStart},
        {kBearingEnd, &ccSegment::TakeBearingEnd},
        {kPlacePoint, &ccSegment::TakePlacedPoint},
        {kTwoLinesResult, &ccSegment::ShowTwoLines},
        {kLineCircleResult, &ccSegment::ShowLineAndCircle},
        {kAlignedResult, &ccSegment::ShowAligned},
        {kPerpendicularResult, &ccSegment::ShowPerpendicular},
        {kTwoCirclesResult, &ccSegment::ShowTwoCircles},
    };
    for (const StepAction& action : kStepActions)
        if (action.step == state) {
            (this->*action.run)(x, y);
            // The action may have changed state by now, so going on through the table could run a
            // second step for the same click.
            return;
        }
}

void ccSegment::AskFirstPoint(double, double)
{
    Ask(kFirstPoint, kFirstPoint, u"nAU", Title() + u" Premier Point", u"");
}

const ccSegment::LineProgram& ccSegment::CurrentLine() const
{
    // This needs the first line's steps to be numbered below kSecondLine. Callers fetch the row
    // before anything changes state and then keep the reference, which stays valid because the
    // table is static.
    return kLinePrograms[state < kSecondLine ? 0 : 1];
}

void ccSegment::TakeLineStart(double x, double y)
{
    const LineProgram& line = CurrentLine();
    SetP(line.from, x, y);
    // 1 for the first line and 3 for the second: its start is placed and its end still follows the
    // cursor.
    pointCount = line.from + 1;
    Ask(line.end, line.endBack, line.endLetters, Title() + line.endPrompt, Link(u'G', line.bearing));
}

void ccSegment::TakeLineBearing(double, double)
{
    // A line placed by its bearing goes on to its offset: a click at its end's step would replace
    // its second point.
    const LineProgram& line = CurrentLine();
    StepBearing(line.bearingTitle, line.from, line.to, line.offsetChoice, line.start);
}

void ccSegment::TakeLineEnd(double x, double y)
{
    const LineProgram& line = CurrentLine();
    SetP(line.to, x, y);
    // 2 for the first line and 4 for the second: both ends are placed, and the preview can draw
    // the line itself.
    pointCount = line.to + 1;
    AskLineOffset(line);
}

void ccSegment::AskLineOffsetAgain(double, double)
{
    AskLineOffset(CurrentLine());
}

void ccSegment::AskLinePassage(double, double)
{
    const LineProgram& line = CurrentLine();
    Ask(line.passagePoint, line.passageBack, u"nAU", Title() + line.passagePrompt, u"");
}

void ccSegment::TakeLinePassage(double x, double y)
{
    const LineProgram& line = CurrentLine();
    SetPassageOffset(line.from, line.to, line.offsetSlot, x, y);
    pointCount = line.to + 2;
    EndLine(line);
}

void ccSegment::TypeLineOffset(double, double)
{
    const LineProgram& line = CurrentLine();
    // After a cancel AskOffset has already set state to offsetCancel, so nothing more is done
    // here.
    if (AskOffset(line.offsetTitle ? std::u16string(line.offsetTitle) : Title(), line.offsetSlot, line.offsetCancel)) {
        pointCount = line.to + 2;
        EndLine(line);
    }
}

void ccSegment::KeepLineOffset(double, double)
{
    // The slot is left as it is, and pointCount stays at 2 or 4; a typed offset or a passage point
    // raises it by one.
    EndLine(CurrentLine());
}

void ccSegment::AskSecondLine(double, double)
{
    Ask(kSecondFirstPoint, kFirstOffsetChoice, u"nAU", Title() + u"  Droite 2 - Premier point", u"");
}

void ccSegment::AskCentre(double, double)
{
    // The centre step must be numbered directly after the circle step, for both circles.
    Ask(state + 1, kFirstPoint, u"nAU", Title() + u" - Centre du cercle", u"");
}

void ccSegment::TakeCentre(double x, double y)
{
    // The first circle is centred on P2 with its radius in the second offset's slot, the second on
    // P0 with the first's.
    const bool first = state == kFirstCentre;
    SetP(first ? 2 : 0, x, y);
    // At stage 1 or 3 the centre is set and the radius is still to be chosen; at 2 or 4 that
    // circle is complete.
    circleStage = first ? 1 : 3;
    // Two steps on is the point on the circle. The radius step lies between them and is reached by
    // the letter R.
    Ask(state + 2, first ? kFirstCentre : kSecondCircle, u"nAU", Title() + u" Point sur cercle ou (R)ayon",
        first ? Link(u'R', kFirstRadius) : Link(u'R', kSecondRadius));
}

void ccSegment::TypeRadius(double, double)
{
    // A typed radius completes the circle; a cancel waits for a point on it again.
    const bool first = state == kFirstRadius;
    state += 1;
    if (AskRadius(first ? kOffset2 : kOffset1)) {
        // Here 3 and 5 are passing values: they tell the step run next to leave the typed radius
        // alone, and that step then sets 2 or 4.
        circleStage = first ? 3 : 5;
        SyntheticClick();
    }
}

void ccSegment::TakeFirstCirclePoint(double x, double y)
{
    // After a typed radius of 25 the stage is 3 and the slot keeps 25; measuring would use the (0,
    // 0) of the synthetic click and overwrite it.
    if (circleStage != 3)
        SetSlot(kOffset2, Distance(P(2), x, y));
    circleStage = 2;
    NextTitledStep();
}

void ccSegment::TakeSecondCirclePoint(double x, double y)
{
    if (circleStage != 5)
        SetSlot(kOffset1, Distance(P(0), x, y));
    circleStage = 4;
    const std::u16string shown = Title() + u" - Resultats";
    ++titleIndex;
    Ask(StepAt(titleIndex), kFirstPoint, u"nAU", shown, u"");
    SyntheticClick();
}

void ccSegment::AskAlignedPlace(double, double)
{
    if (view &&
        view->AskAbscissaOrdinate(u"POINT ALIGNE", u"Abscisse et ordonnéedepuis le 1er point", abscissa, ordinate) ==
            1) {
        state = kAlignedValidation;
        // 5 marks the abscissa and ordinate as known, the value at which Compute works out the
        // aligned point.
        pointCount = 5;
        SyntheticClick();
    } else {
        state = kFirstPoint;
        EngineApi::kxCmdExit();
    }
}

void ccSegment::AskAlignedValidation(double, double)
{
    // titleIndex stands on the step that asked for the place, so the entry before it is the line's
    // title.
    const std::u16string shown = TitleAt(titleIndex - 1) + u" Validation ou (A)nnule";
    ++titleIndex;
    Ask(StepAt(titleIndex), kFirstPoint, u"AU", shown, u"");
}

void ccSegment::AskFoldedPoint(double, double)
{
    Ask(kFoldedPoint, kFirstPoint, u"nAU", Title() + u" - point à rabattre", u"");
}

void ccSegment::TakeFoldedPoint(double x, double y)
{
    SetP(2, x, y);
    // 5 makes Compute drop the perpendicular from P2 instead of from the cursor.
    pointCount = 5;
    NextTitledStep();
}

void ccSegment::AskBearingStart(double, double)
{
    Ask(kBearingStart, kFirstPoint, u"nAU", Title() + u" Premier Point", u"");
}

void ccSegment::TakeBearingStart(double x, double y)
{
    SetP(0, x, y);
    pointCount = 1;
    Ask(kBearingEnd, kBearingAgain, u"nAU", Title() + u" Extrémité", u"");
}

void ccSegment::TakeBearingEnd(double x, double y)
{
    lastBearing = GradBearing(y - P(0).y, x - P(0).x);
    // A click or an empty text now runs kBearingAgain, which asks for a new first point, so
    // measurements can follow one another until the user ends the run.
    Ask(kBearingAgain, kFirstPoint, u"nAUv",
        u"GIS-DIST Gisement : " + Number(lastBearing, 4) + u"    Distance : " + Number(Distance(P(0), x, y), 3) +
            u"        Cliquez pour continuer",
        u"");
}

void ccSegment::TakePlacedPoint(double x, double y)
{
    const double placed[2] = {x, y};
    // With a count of 1 the second array is not read, so the same one can fill both arguments.
    KeepResults(1, placed, placed);
    EngineApi::kxCmdExit();
}

void ccSegment::ShowTwoLines(double, double)
{
    FocusView();
    letters = u"";
    state = kFirstPoint;
    titleIndex = 1;
    pointCount = 2;
}

void ccSegment::ShowResults()
{
    FocusView();
    // The zeros take the cursor's place. They do not reach the result as long as the earlier steps
    // have completed the figure, so that no point or radius is still read from the cursor.
    Compute(0, 0);
    titleIndex = 1;
}

void ccSegment::ShowLineAndCircle(double, double)
{
    ShowResults();
    state = kFirstSecondPoint;
    circleStage = 0;
}

void ccSegment::ShowAligned(double, double)
{
    ShowResults();
    pointCount = 0;
}

void ccSegment::ShowPerpendicular(double, double)
{
    // Set before ShowResults so that P2 is used and not the zeros passed there. With 2 afterwards,
    // later moves drop the perpendicular from the cursor again.
    pointCount = 5;
    ShowResults();
    pointCount = 2;
}

void ccSegment::ShowTwoCircles(double, double)
{
    ShowResults();
}

void ccSegment::String(const std::u16string& typed)
{
    if (typed == u"A" && Accepts(u'A')) {
        state = kFirstPoint;
        EngineApi::kxCmdExit();
        return;
    }
    if (typed == u"U" && Accepts(u'U')) {
        // Only the state goes back: the step itself runs at the next click, and the points already
        // placed keep their values.
        state = backState;
        EngineApi::kxCmdRedraw(handle);
        return;
    }
    // Tested before the links, because an empty text would match the colon of the first link and
    // jump to its step.
    if (typed.empty() && Accepts(u'v')) {
        SyntheticClick();
        return;
    }
    const size_t link = links.find(u":" + typed);
    if (link != std::u16string::npos) {
        const size_t from = std::min(link + 2, links.size());
        // The number runs to the next colon or to the end. In ":P15:E17", typing P finds position
        // 0, from is 2 and the next colon is at 4, which leaves "15"; for E there is no further
        // colon, and the limit of 100 takes the rest.
        const std::u16string code = links.substr(from, std::min<size_t>(links.find(u':', from) - from, 100));
        size_t used = 0;
        const long long step = platform::ParseInteger(code, &used);
        // A link without a number means the step after the current one.
        state = used > 0 ? static_cast<int>(step) : state + 1;
        SyntheticClick();
        return;
    }
    // At an offset prompt any other text validates the offset shown (a number the engine reads as
    // a point arrives as a click, which validates too).
    if (Accepts(u'd'))
        SyntheticClick();
}

gDroite ccSegment::Line(int from, int to, int offsetSlot) const
{
    return LineThrough(from, offsetSlot, P(to).x, P(to).y);
}

gDroite ccSegment::LineThrough(int from, int offsetSlot, double x, double y) const
{
    gDroite line(P(from).x, P(from).y, 0, x, y, 0);
    // Only this copy is moved by the offset; the points in paint stay as clicked.
    line.Offset(Slot(offsetSlot));
    return line;
}

gCircle ccSegment::Circle(int centre, int radiusSlot) const
{
    return {P(centre).x, P(centre).y, 0, Slot(radiusSlot)};
}

void ccSegment::KeepResults(int count, const double first[2], const double second[2])
{
    // Slots past the count keep their older values, so a reader must go by the count. The two
    // arrays allow two results at most.
    PutInt(handle, kResultCount, count);
    for (int i = 0; i < count; ++i) {
        const double* point = i == 0 ? first : second;
        results[static_cast<size_t>(i)] = gPoint(point[0], point[1], 0);
        SetSlot(kFirstResultX + 2 * i, point[0]);
        SetSlot(kFirstResultX + 2 * i + 1, point[1]);
    }
}

// Works out the kind's result from what is placed so far, taking x, y for a point or radius still
// being chosen. The count is 0 until enough is known, and also for kinds that have no case here.
int ccSegment::Compute(double x, double y)
{
    PutInt(handle, kResultCount, 0);
    double first[2] = {0, 0}, second[2] = {0, 0};
    int count = 0;
    switch (kind) {
    case TwoLines:
        if (pointCount >= 3) {
            // At 3 only P2 of the second line is placed and the cursor ends it; from 4 on P3 does.
            const gDroite second_line = pointCount == 3 ? LineThrough(2, kOffset2, x, y) : Line(2, 3, kOffset2);
            // Two parallel vertical or horizontal lines have no crossing to show.
            if (Line(0, 1, kOffset1).Intersect(second_line, first[0], first[1]) != 6)
                count = 1;
        }
        break;
    case LineCircle:
        if (circleStage >= 1) {
            // The slot follows the cursor until the radius is settled, so the crossings move along
            // with the circle.
            if (circleStage == 1)
                SetSlot(kOffset2, Distance(P(2), x, y));
            count = CircleLineIntersection(Circle(2, kOffset2), Line(0, 1, kOffset1), first, second);
        }
        break;
    case CircleLine:
        if (pointCount >= 1 && circleStage >= 1) {
            // The circle comes first in this kind, so it is the line's end that may still move:
            // with one point placed, the line runs from P0 through the cursor.
            const gDroite line = pointCount == 1 ? LineThrough(0, kOffset1, x, y) : Line(0, 1, kOffset1);
            count = CircleLineIntersection(Circle(2, kOffset2), line, first, second);
        }
        break;
    case Aligned:
        if (pointCount == 5)
            count = Line(0, 1, kOffset1).PointAt(first[0], first[1], abscissa, ordinate);
        break;
    case Perpendicular:
        if (pointCount >= 2) {
            // 5 means that the point to fold has been clicked into P2; before that the cursor is
            // folded as a preview.
            const double fromX = pointCount == 5 ? P(2).x : x, fromY = pointCount == 5 ? P(2).y : y;
            count = Line(0, 1, kOffset1).Foot(first[0], first[1], fromX, fromY) != 6 ? 1 : 0;
        }
        break;
    case TwoCircles:
        if (circleStage >= 3) {
            // At stage 3 the second circle's radius is the cursor's distance from P0; at 4 the
            // slot already holds the settled radius.
            if (circleStage == 3)
                SetSlot(kOffset1, Distance(P(0), x, y));
            count = CircleCircleIntersection(Circle(2, kOffset2), Circle(0, kOffset1), first[0], first[1], second[0],
                                             second[1]);
        }
        break;
    default:
        break;
    }
    KeepResults(count, first, second);
    return count;
}

void ccSegment::MouseMove(KxHandle dc, int, int px, int py, double x, double y)
{
    std::u16string livePrompt = u" ";
    // At these stages a radius is being chosen: from P2 for the first circle, from P0 for the
    // second.
    if (circleStage == 1 || circleStage == 3)
        livePrompt = u"CERCLE Rayon : " + Number(Distance(P(circleStage == 1 ? 2 : 0), x, y), 3);
    if (pointCount == 1 || pointCount == 3) {
        const gPoint& last = P(pointCount == 1 ? 0 : 2);
        lastBearing = GradBearing(y - last.y, x - last.x);
        livePrompt = u"DROITE Gis: " + Number(lastBearing, 4) + u"   Dist : " + Number(Distance(last, x, y), 3);
    }
    Prompt(livePrompt);
    // Compute fills results, so it has to run before the rings are drawn from them.
    const int count = Compute(x, y);

    HighlightCanvas canvas(dc, kGreen, 4, true);
    const KxHandle window = ViewWindow();
    for (int i = 0; i < count; ++i) {
        const gPoint& result = results[static_cast<size_t>(i)];
        DrawRing(canvas, HighlightCanvas::ToPixels(window, result.x, result.y), kMarkRadius);
    }
    DrawPreview(dc, px, py);
}

void ccSegment::DrawPreview(KxHandle dc, int px, int py)
{
    HighlightCanvas canvas(dc, kBlue, 3, true);
    if (!canvas)
        return;
    const KxHandle window = ViewWindow();
    const auto pixel = [&](const gPoint& p) { return HighlightCanvas::ToPixels(window, p.x, p.y); };
    const auto band = [&](int from) {
        canvas.SetPen(kBlue, 3);
        canvas.MoveTo(pixel(P(from)));
        canvas.LineTo({px, py});
    };
    // Draws the line as clicked with a solid pen and then, when its offset is not zero, the moved
    // line that Compute works with, dashed.
    const auto line = [&](int from, int to, int offsetSlot) {
        canvas.SetPen(kBlue, 3);
        canvas.MoveTo(pixel(P(from)));
        canvas.LineTo(pixel(P(to)));
        if (Slot(offsetSlot) == 0)
            return;
        const gDroite moved = Line(from, to, offsetSlot);
        canvas.SetPen(kBlue, 1, platform::PenStyle::Dash);
        canvas.MoveTo(HighlightCanvas::ToPixels(window, moved.ox, moved.oy));
        canvas.LineTo(HighlightCanvas::ToPixels(window, moved.ox + moved.dx, moved.oy + moved.dy));
    };
    const auto circle = [&](int centre, int radiusSlot, bool followsCursor) {
        const platform::Point c = pixel(P(centre));
        const double unitsPerPixel = PropFloat(window, kxPropWindowUnitsPerPixel);
        // In pixels: the distance to the cursor while that sets the radius, otherwise the slot's
        // value converted, so that 5 units at 0.1 units a pixel make 50. Without a positive scale
        // the radius is 0.
        const double radius = followsCursor ? std::hypot(px - c.x, py - c.y)
            : unitsPerPixel > 0             ? Slot(radiusSlot) / unitsPerPixel
                                            : 0;
        canvas.SetPen(kBlue, 3);
        // A larger radius is cut to one pixel over the limit, which keeps the conversion to int in
        // range and still makes DrawRing skip the ring.
        DrawRing(canvas, c, static_cast<int>(std::min<double>(radius, kDrawableReach + 1)));
    };
    switch (kind) {
    case BearingDistance:
        if (pointCount == 1)
            band(0);
        break;
    case TwoLines:
        if (pointCount > 1)
            line(0, 1, kOffset1);
        if (pointCount > 3)
            line(2, 3, kOffset2);
        // One of the lines has its start but not its end, so a band runs from that start, P0 or
        // P2, to the cursor.
        if (pointCount == 1 || pointCount == 3)
            band(pointCount == 1 ? 0 : 2);
        break;
    case LineCircle:
        if (pointCount == 2)
            line(0, 1, kOffset1);
        if (circleStage == 1)
            circle(2, kOffset2, true);
        if (pointCount == 1)
            band(0);
        break;
    case CircleLine:
        // At stage 1 the cursor still sizes the circle; from 2 on its radius comes from the slot.
        if (circleStage != 0)
            circle(2, kOffset2, circleStage == 1);
        if (pointCount > 1)
            line(0, 1, kOffset1);
        if (pointCount == 1)
            band(0);
        break;
    case Aligned:
    case Perpendicular:
        if (pointCount > 1)
            line(0, 1, kOffset1);
        if (pointCount == 1)
            band(0);
        break;
    case TwoCircles:
        if (circleStage != 0) {
            circle(2, kOffset2, circleStage == 1);
            circle(0, kOffset1, circleStage == 3);
        }
        break;
    default:
        break;
    }
}
