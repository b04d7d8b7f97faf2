#pragma once
// XLINE draws construction lines (infinite both ways) through a base point and through points, or
// horizontal, vertical or at a fixed angle one per click, or each from its own base point.
#include "commands/construction_line_command.h"

#include <string>

namespace kx {

class KxCmd_XLINE : public KxCmdConstructionLine {
public:
    enum Mode : int { kTwoPoints = 0, kHorizontal = 1, kVertical = 2, kFixedAngle = 3, kSeparate = 4 };
    static constexpr int kId = 203;

    KxCmd_XLINE(std::u16string_view name, KxWindow& window);

    // param 1 to 4 chooses the mode; any other the two-point mode. False when the angle asked for
    // the fixed-angle mode was not given.
    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    int mode = kTwoPoints;
    // Of the next line, radians; kept from one run to the next.
    double direction = 0;

private:
    // The horizontal, vertical or fixed-angle steps: one line per point with the mode's direction.
    void EnterFixedDirection(int newMode, double angle, std::u16string_view commandLine);
    bool AskAngle();
    // A line through the window's centre at the typed or dialog position.
    void LineAtPosition(bool vertical, double position);
    void MakeLine();

    CGePoint base_;
    std::u16string angleText_;
    std::u16string positionText_;
};

} // namespace kx
