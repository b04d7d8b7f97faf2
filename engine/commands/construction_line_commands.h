#pragma once
// XLINE draws construction lines (infinite both ways) through a base point and through points, or
// horizontal, vertical or at a fixed angle one per click, or each from its own base point. RAY draws
// rays from one start point through points or at typed angles.
#include "commands/point_input_command.h"

#include <optional>
#include <string>

namespace kx {

// What XLINE and RAY share: lines made at once, typed angles and the cross-hair their modes hide.
class KxCmdConstructionLine : public KxCmdPointInput {
public:
    using KxCmdPointInput::KxCmdPointInput;

    // The cross-hair comes back when the run hid it.
    void Finish() override { RestoreCrossCursor(); }

protected:
    // Text that holds no point: the angle it gives in the drawing's angle units (an empty text the
    // base angle); nothing for a text that is no angle and for a full turn or more.
    std::optional<double> TypedAngle(std::u16string_view text) const;
    static bool IsPointText(std::u16string_view text);
    void MakeXline(const CGePoint& through, double angle, bool ray);
    // The dotted line from the point through the cursor, with a marker at the point.
    void DrawThroughCursor(platform::Canvas& dc, const CGePoint& from, const CGePoint& cursor, bool ray);
};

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

class KxCmd_RAY : public KxCmdConstructionLine {
public:
    static constexpr int kId = 204;

    KxCmd_RAY(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

private:
    void MakeRay(double angle);

    CGePoint start_;
    // Radians; none until an angle is typed or given in the dialog during the run.
    std::optional<double> lastAngle_;
    std::u16string angleText_;
};

} // namespace kx
