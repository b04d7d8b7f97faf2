#pragma once
// CIRCLE draws one circle by its centre and radius or diameter, by two points on a diameter or by
// three points on it.
#include "commands/point_sequence_command.h"

#include <optional>
#include <string>

namespace kx {

class KxDbCircle;

class KxCmd_CIRCLE : public KxCmdPointSequence {
public:
    // The centre then the radius or diameter; or two or three points on the circle.
    enum Step : int { kCentreStep = 1, kSizeStep = 2, kFirstPoint = 3, kSecondPoint = 4, kThirdPoint = 5 };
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

} // namespace kx
