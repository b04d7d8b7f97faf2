#pragma once
// CIRCLE draws one circle by its centre and radius or diameter, by two points on a diameter or by
// three points on it. ARC draws one arc in one of eleven constructions from its start, end, centre,
// angle, chord, tangent or radius, or tangent to the last segment drawn.
#include "commands/point_sequence_command.h"

#include <optional>
#include <string>

namespace kx {

class CGeArc;
class KxDbArc;
class KxDbCircle;

class KxCmd_CIRCLE : public KxCmdPointSequence {
public:
    enum Mode : int { kCentreRadius = 0, kCentreDiameter = 1, kTwoPoints = 2, kThreePoints = 3 };
    static constexpr int kId = 208;

    KxCmd_CIRCLE(std::u16string_view name, KxWindow& window);

    // param 1 to 4 chooses the mode; any other keeps the last run's.
    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    int mode = kCentreRadius;
    // The last centre given and the last radius typed, offered as defaults on the next run.
    CGePoint centre;
    double radius = 0;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;

    KxDbCircle* Circle() const;
    bool CentreMode() const { return mode == kCentreRadius || mode == kCentreDiameter; }
    // The circle's radius from a distance (a diameter in the centre-diameter mode); false when refused.
    bool SizeFromDistance(double distance);
    // The circle through the points given so far and the last; false when there is none.
    bool FitPoints(const CGePoint& last);
    std::u16string SizePrompt() const;
    // A typed or dialog size becomes the remembered radius and completes the circle.
    void CompleteWithSize(double size);

    CGePoint points_[2];
    std::u16string valueText_;
};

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
