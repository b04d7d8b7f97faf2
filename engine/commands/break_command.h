#pragma once
// BREAK removes the part of a picked line, polyline, circle, arc or ellipse between two clicked points,
// or splits it at one point clicked twice. One break a run, one undo step.
#include "commands/pick_edit_command.h"

namespace kx {

class KxCmd_BREAK : public KxCmdPickEdit {
public:
    static constexpr int kId = 321;

    KxCmd_BREAK(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    // Forgets the entity.
    void Finish() override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint firstPoint;

private:
    const char16_t* StepPrompt() const;
    void PickEntity(const CGePoint& point);

    KxDbEntity* entity_ = nullptr;
};

} // namespace kx
