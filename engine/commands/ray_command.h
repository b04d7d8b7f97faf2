#pragma once
// RAY draws rays from one start point through points or at typed, absolute or relative angles.
#include "commands/construction_line_command.h"

#include <optional>
#include <string>

namespace kx {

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
