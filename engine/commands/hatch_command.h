#pragma once
// HATCH fills the selected polylines, circles, arcs, ellipses and rectangles with one hatch whose
// pattern, angle and scale the "Hatch" dialog sets. Without a selection the user picks the boundary
// first and ends the picking with a right click, Enter or space. The selection is emptied at the end.
#include "commands/command.h"
#include "entities/hatch_params.h"

namespace kx {

class KxDbBlock;

class KxCmd_HATCH : public KxCommand {
public:
    static constexpr int kId = 218;
    KxCmd_HATCH(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window) { usesObjectSnap = true; }

    // Hatches a selection at hand and ends (false); otherwise waits for picking or a right click.
    bool Start(int param) override;
    void Finish() override;
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint&) override {}
    void OnLButtonUp(const CGePoint&) override {}
    // The end of picking hatches what was picked; in every case the command ends.
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas&, int, const CGePoint&) override {}

    // The last run's choices, shown again by the next dialog.
    KxHatchParams params;

private:
    // False when the selection holds nothing on display that can bound a hatch. Boundaries none of
    // which is closed make nothing and the user is told; otherwise the dialog opens, and the hatch is
    // made when it is confirmed.
    bool HatchSelection(KxDbBlock& block);
};

} // namespace kx
