#pragma once
// POLYGON draws a regular polygon as a closed polyline. The "Draw Polygon" dialog gives its
// parameters; what the dialog leaves to the screen (centre, radius, rotation) is then picked with
// the mouse or typed.
#include "commands/point_sequence_command.h"
#include "commands/polygon_dialog_hook.h"

namespace kx {

class KxDbPolyline;

class KxCmd_POLYGON : public KxCmdPointSequence {
public:
    static constexpr int kId = 206;
    // The one input step: the centre or the first point of a side, then the values it asks.
    static constexpr int kPointStep = 1;

    KxCmd_POLYGON(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    // The dialog again, its on-screen boxes showing what the run still asks for.
    void OnRButtonDown(const CGePoint& point) override;

    // Kept from one run to the next; the values last taken on screen included.
    KxPolygonSettings settings;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;

    KxDbPolyline* Polyline() const;
    // The dialog, then the first on-screen step; false when the run ended there.
    bool AskParameters();
    // The polyline rebuilt from the settings.
    void Build();
    void CompletePolygon();
    // Radius and rotation as the point gives them, for those still asked.
    void TakeFromPoint(const CGePoint& point);
    // The next prompt once the centre is known; the polygon is complete when nothing is left.
    void AfterCentre();

    bool pendingCentre_ = false;
    bool pendingRadius_ = false;
    bool pendingRotation_ = false;
};

} // namespace kx
