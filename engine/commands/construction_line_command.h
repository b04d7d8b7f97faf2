#pragma once
// The base of XLINE and RAY: lines made as soon as their input arrives, typed angles, the dotted
// line through the cursor and the cross-hair their modes hide.
#include "commands/point_input_command.h"

#include <optional>

namespace kx {

class KxCmdConstructionLine : public KxCmdPointInput {
public:
    using KxCmdPointInput::KxCmdPointInput;

    // The cross-hair comes back when the run hid it.
    void Finish() override { RestoreCrossCursor(); }

protected:
    static constexpr int kExitEntry = 1;
    static constexpr int kInputEntry = 3;
    static constexpr int kPointStep = 1; // the base or start point
    static constexpr int kThroughStep = 2;

    // Text that holds no point: the angle it gives in the drawing's angle units (an empty text the
    // base angle); nothing for a text that is no angle and for a full turn or more.
    std::optional<double> TypedAngle(std::u16string_view text) const;
    static bool IsPointText(std::u16string_view text);
    void MakeXline(const CGePoint& through, double angle, bool ray);
    // The dotted line from the point through the cursor, with a marker at the point.
    void DrawThroughCursor(platform::Canvas& dc, const CGePoint& from, const CGePoint& cursor, bool ray);
};

} // namespace kx
