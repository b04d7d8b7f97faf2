#pragma once
// RECT draws rectangles by two opposite corners, by one side and a height, or by centre, size and
// rotation, with filleted or chamfered corners.
#include "commands/point_sequence_command.h"

#include <string>

namespace kx {

class KxDbRect;

class KxCmd_RECT : public KxCmdPointSequence {
public:
    // The input steps: two corners; two points of a side and a third on the opposite one; or the
    // centre, a corner or the size, then the angle.
    enum Step : int {
        kFirstCorner = 1,
        kOppositeCorner = 2,
        kSideEnd = 3,
        kOppositeSide = 4,
        kCentreStep = 5,
        kCornerFromCentre = 6,
        kAngleStep = 7,
    };
    enum Mode : int { kTwoPoints = 0, kThreePoints = 1, kCentre = 2 };
    static constexpr int kId = 207;

    KxCmd_RECT(std::u16string_view name, KxWindow& window);

    // param 1 to 3 chooses the mode; any other keeps the last run's.
    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    // Kept from one run to the next.
    int mode = kTwoPoints;
    double cornerValue = 0; // fillet radius or chamfer size; 0: square corners
    bool chamfer = false;
    double width = 0; // the centre mode's size
    double height = 0;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;

    KxDbRect* Rect() const;
    std::u16string ModeLine() const;
    void Place(const CGePoint& centre, double sizeX, double sizeY, double rotation);
    // The axis-parallel rectangle with corners P1 and the point; false when it has no area.
    bool PlaceByCorners(const CGePoint& corner);
    // The rectangle on the side P1-P2 reaching the given distance to its left (negative: right).
    bool PlaceBySide(double leftDistance);
    // The distance of the point to the left of the side P1-P2.
    double LeftDistance(const CGePoint& point) const;
    void PlaceRotated(double rotation);
    // Confirms the rectangle: the run ends, or in serial mode the next rectangle begins.
    void FinishRectangle();
    void ChangeMode(int newMode);
    void AskCorner(bool chamferWanted);
    void AskHeight();
    void AskAngle();
    // The "Input Size" dialog: a confirmed size makes the rectangle from the first corner, or in the
    // centre mode goes on to its rotation.
    void AskSize();

    CGePoint p1_;
    CGePoint p2_;
    double leftDistance_ = 0; // of the cursor at the last preview of the height step
    std::u16string angleText_;
    double previousWidth_ = 0; // last confirmed in the size dialog
    double previousHeight_ = 0;
};

} // namespace kx
