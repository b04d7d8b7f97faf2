#pragma once
// ARC draws one arc in one of eleven constructions from its start, end, centre, angle, chord,
// tangent or radius, or tangent to the last segment drawn.
#include "commands/point_sequence_command.h"

#include <optional>
#include <string>

namespace kx {

class CGeArc;
class KxDbArc;

class KxCmd_ARC : public KxCmdPointSequence {
public:
    enum Mode : int {
        kThreePoints = 0,
        kStartCentreEnd = 1,
        kStartCentreAngle = 2,
        kStartCentreLength = 3,
        kStartEndAngle = 4,
        kStartEndDirection = 5,
        kStartEndRadius = 6,
        kCentreStartEnd = 7,
        kCentreStartAngle = 8,
        kCentreStartLength = 9,
        kContinue = 10,
    };
    // The input steps. Start-centre and start-end modes take the start, then the centre or the end,
    // then their last input; centre-start modes take the centre, the start, then theirs.
    enum Step : int {
        kThreePointsFirst = 1,
        kThreePointsSecond = 2,
        kThreePointsThird = 3,
        kStartFirst = 101,
        kCentreAfterStart = 102,
        kEndAfterStartCentre = 103,
        kAngleAfterStartCentre = 104,
        kChordAfterStartCentre = 105,
        kEndAfterStart = 110,
        kAngleAfterStartEnd = 111,
        kDirectionAfterStartEnd = 112,
        kRadiusAfterStartEnd = 113,
        kCentreFirst = 121,
        kStartAfterCentre = 122,
        kEndAfterCentreStart = 131,
        kAngleAfterCentreStart = 132,
        kChordAfterCentreStart = 133,
        kContinuedEnd = 150,
    };
    static constexpr int kId = 209;

    KxCmd_ARC(std::u16string_view name, KxWindow& window);

    // param 1 to 11 chooses the mode; any other keeps the last run's.
    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    int mode = kThreePoints;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;
    // The end of the arc made is where the next arc or polyline may continue.
    void Kept(KxDbEntity& entity) override;

    KxDbArc* Arc() const;
    bool AngleStep() const;
    bool LengthStep() const;
    // The arc of the construction step from the cursor or click; false when its rule refuses it.
    bool ArcFromPoint(const CGePoint& point, CGeArc& arc) const;
    // The arc of the construction step from a typed or dialog angle or length.
    bool ArcFromValue(double value, CGeArc& arc) const;
    void TakeArc(const CGeArc& arc);
    std::optional<double> ReadAngle(std::u16string_view text) const;
    void AskStepValue();

    CGePoint p1_;
    CGePoint p2_;
    bool beforeFirstPoint_ = true;
    std::u16string angleText_;
    std::u16string lengthText_;
};

} // namespace kx
