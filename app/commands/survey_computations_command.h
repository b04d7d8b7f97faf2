#pragma once
// CALCULS: a step-by-step construction aid for survey computations in the current view. It asks for
// points, bearings (grades, clockwise from north), offsets and circles, previews the construction
// and marks the computed points, which it leaves in the command's real slots; it creates nothing.
#include "app/model/plane_points.h"
#include "app/commands/program_command.h"

#include <array>

class gDroite;
struct gCircle;

class ccSegment : public ccCmd {
public:
    // The kinds of computation, chosen by the start parameter.
    enum Kind : int {
        BearingDistance = 1,
        TwoLines = 2,
        LineCircle = 3,
        CircleLine = 4,
        Aligned = 5,
        Perpendicular = 6,
        TwoCircles = 7,
        Place = 8,
    };

    // The steps of the construction; each kind's program runs a few of them in its order. A prompt's
    // link letters jump straight to a step.
    enum Step : int {
        kAskFirstPoint = -1,
        kFirstPoint = 0,
        kFirstBearing = 1,
        kFirstSecondPoint = 2,
        kFirstOffsetChoice = 3,
        kFirstPassage = 4,
        kFirstPassagePoint = 5,
        kFirstOffsetTyped = 6,
        kFirstOffsetKept = 7,
        kSecondLine = 10,
        kSecondFirstPoint = 11,
        kSecondBearing = 12,
        kSecondSecondPoint = 13,
        kSecondOffsetChoice = 14,
        kSecondPassage = 15,
        kSecondPassagePoint = 16,
        kSecondOffsetTyped = 17,
        kSecondOffsetKept = 18,
        kFirstCircle = 20,
        kFirstCentre = 21,
        kFirstRadius = 22,
        kFirstCirclePoint = 23,
        kSecondCircle = 30,
        kSecondCentre = 31,
        kSecondRadius = 32,
        kSecondCirclePoint = 33,
        kAlignedPlace = 50,
        kAlignedValidation = 51,
        kPerpendicular = 60,
        kFoldedPoint = 61,
        kBearingAgain = 70,
        kBearingStart = 71,
        kBearingEnd = 72,
        kPlacePoint = 81,
        kTwoLinesResult = 102,
        kLineCircleResult = 103,
        kAlignedResult = 105,
        kPerpendicularResult = 106,
        kTwoCirclesResult = 107,
    };

    ccSegment(int commandId, std::u16string commandName) : ccCmd(commandId, std::move(commandName), false) { kind = BearingDistance; }

    // A param of 0 repeats the previous run's kind.
    int Start(int param) override;
    void Finish() override;
    void MouseDown(int button, int keys, int px, int py, double x, double y) override;
    void MouseMove(KxHandle dc, int flags, int px, int py, double x, double y) override;
    // "A" abandons, "U" goes back a step, an empty entry validates where offered and a link letter
    // jumps to its step; case matters.
    void String(const std::u16string& typed) override;
    // The kind's result with the cursor standing for the element still open; the number of points.
    int Compute(double x, double y);

    int state = 0;
    int backState = 0;
    int pointCount = 0;
    // 0 none; 1 first centre set, radius following; 2 first circle done; 3 first radius typed or
    // second centre set, radius following; 4 second circle done; 5 second radius typed.
    int circleStage = 0;
    std::array<int, 10> steps{};
    int titleIndex = 0;
    std::array<std::u16string, 10> titles;
    std::u16string prompt;
    std::u16string letters;
    std::u16string links;
    std::array<gPoint, 2> results;
    double lastBearing = 0;
    // What the abscissa/ordinate panel gave for the aligned point.
    double abscissa = 0;
    double ordinate = 0;

private:
    struct LineProgram;
    static const LineProgram kLinePrograms[2];
    // The program of the line the current step belongs to.
    const LineProgram& CurrentLine() const;

    // Runs the step `state` names with the click's point.
    void RunStep(double x, double y);
    // One function a step (twin steps of the two lines or circles share one); each takes the
    // click's point, which most ignore.
    void AskFirstPoint(double x, double y);
    // The steps of a line, the first or the second by the step.
    void TakeLineStart(double x, double y);
    void TakeLineBearing(double x, double y);
    void TakeLineEnd(double x, double y);
    void AskLineOffsetAgain(double x, double y);
    void AskLinePassage(double x, double y);
    void TakeLinePassage(double x, double y);
    void TypeLineOffset(double x, double y);
    void KeepLineOffset(double x, double y);
    void AskSecondLine(double x, double y);
    void AskCentre(double x, double y);
    void TakeCentre(double x, double y);
    void TypeRadius(double x, double y);
    void TakeFirstCirclePoint(double x, double y);
    void TakeSecondCirclePoint(double x, double y);
    void AskAlignedPlace(double x, double y);
    void AskAlignedValidation(double x, double y);
    void AskFoldedPoint(double x, double y);
    void TakeFoldedPoint(double x, double y);
    void AskBearingStart(double x, double y);
    void TakeBearingStart(double x, double y);
    void TakeBearingEnd(double x, double y);
    void TakePlacedPoint(double x, double y);
    // The result steps: the computed points shown, the view focused again.
    void ShowResults();
    void ShowTwoLines(double x, double y);
    void ShowLineAndCircle(double x, double y);
    void ShowAligned(double x, double y);
    void ShowPerpendicular(double x, double y);
    void ShowTwoCircles(double x, double y);
    void Ask(int next, int back, std::u16string acceptedLetters, const std::u16string& shown, std::u16string stepLinks);
    // Runs the new step at once, as a click would.
    void SyntheticClick();
    bool Accepts(char16_t letter) const;
    // Out of the program's ten entries: step 0 and no title.
    int StepAt(int index) const;
    std::u16string TitleAt(int index) const;
    std::u16string Title() const { return TitleAt(titleIndex); }
    // On to the program's next step, run at once.
    void NextTitledStep();
    void FocusView();
    std::u16string Number(double value, int decimals) const;
    gPoint& P(int i) const;
    void SetP(int i, double x, double y);
    double Slot(int slot) const;
    void SetSlot(int slot, double value);

    // The construction steps shared by several rows of the step program.
    enum BearingAnswer { BearingPlaced, BearingCancelled, BearingOutOfRange };
    // Point `to` 1000 units from point `from` along a typed bearing.
    BearingAnswer PlaceByBearing(const std::u16string& title, int from, int to);
    // The bearing dialog's outcome: on to placedState, or back to cancelState.
    void StepBearing(const std::u16string& title, int from, int to, int placedState, int cancelState);
    // The offset dialog: the slot set when confirmed, else back to cancelState.
    bool AskOffset(const std::u16string& title, int slot, int cancelState);
    // The signed distance of (x, y) from the line from -> to, positive on its right.
    void SetPassageOffset(int from, int to, int slot, double x, double y);
    // The line's offset choice: a point of passage, a typed offset, or the one shown kept.
    void AskLineOffset(const LineProgram& line);
    // On to the program's next step once the line's offset is known.
    void EndLine(const LineProgram& line);
    bool AskRadius(int slot);
    void KeepResults(int count, const double first[2], const double second[2]);

    // The line from point `from` to point `to`, or through (x, y), moved by the offset in its slot.
    gDroite Line(int from, int to, int offsetSlot) const;
    gDroite LineThrough(int from, int offsetSlot, double x, double y) const;
    gCircle Circle(int centre, int radiusSlot) const;
    void DrawPreview(KxHandle dc, int px, int py);
};
