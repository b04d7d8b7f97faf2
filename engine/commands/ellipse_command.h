#pragma once
// ELLIPSE draws one full ellipse by the two ends of its major axis and a point at the minor radius,
// or by its centre, both radii and the rotation angle.
#include "commands/point_sequence_command.h"

#include <string>

namespace kx {

class KxDbEllipse;

class KxCmd_ELLIPSE : public KxCmdPointSequence {
public:
    enum Mode : int { kAxis = 0, kCentre = 1 };
    static constexpr int kId = 210;

    KxCmd_ELLIPSE(std::u16string_view name, KxWindow& window);

    // param 1 the axis mode, 2 the centre mode; any other keeps the last run's.
    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    int mode = kAxis;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;

    KxDbEllipse* Ellipse() const;
    // The full ellipse with the radii as given, the minor one cut to the major; false when a radius
    // is not above 0.
    bool Place(const CGePoint& centre, double rotation, double major, double minor);
    // The ellipse on the axis P1-P2 whose minor radius reaches the point.
    bool PlaceOnAxis(const CGePoint& point);
    // The major radius at step 12, the minor one at step 13, then the next step.
    void TakeRadius(double radius);
    // The centre-mode ellipse with the rotation; the run ends when it is accepted.
    void CompleteWithRotation(double rotation);
    // A refused typed or dialog value leaves the step waiting.
    bool ReadStepValue(std::u16string_view text);

    CGePoint p1_; // the first axis end, or the centre
    CGePoint p2_;
    double majorRadius_ = 1;
    double minorRadius_ = 1;
    std::u16string radiusText_;
    std::u16string angleText_;
};

} // namespace kx
