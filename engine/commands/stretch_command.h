#pragma once
// STRETCH moves what lies inside crossing windows: the user draws one or more windows around the
// points to move (Shift takes a window's entities out again), ends them with a right click, then
// gives a displacement as in MOVE. Only the parts strictly inside the windows move; the edit is one
// undo step, and the run always ends with an empty selection.
#include "commands/command.h"

namespace kx {

class KxCmd_STRETCH : public KxCommand {
public:
    static constexpr int kId = 322;

    KxCmd_STRETCH(std::u16string_view name, KxWindow& window);

    // Starts from an empty selection with snapping off for the windows.
    bool Start(int param) override;
    // Empties the selection and its windows, and puts snapping back.
    void Finish() override;
    // Points at the base and second point; Enter at the second point takes the base as the vector.
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    // Ends the windows, else opens the menu.
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint firstCorner;
    CGePoint basePoint;

private:
    void ApplyWindow(const CGePoint& corner);
    // A zero vector stretches nothing and the run goes on.
    void StretchBy(const CGePoint& vector);

    bool snapHeld_ = false;
};

} // namespace kx
