#pragma once
// FILLET rounds the corner between two picked lines, or at a picked polyline vertex, with an arc of
// the set radius (radius 0: the lines meet at their crossing). Each fillet is one undo step; the run
// goes on until Exit or Escape, and the radius is kept for the next run.
#include "commands/pick_edit_command.h"

namespace kx {

class KxCmd_FILLET : public KxCmdPickEdit {
public:
    static constexpr int kId = 323;

    KxCmd_FILLET(std::u16string_view name, KxWindow& window) : KxCmdPickEdit(name, kId, &window) {}

    bool Start(int param) override;
    // Forgets the first entity.
    void Finish() override;
    void OnLButtonDown(const CGePoint& point) override;
    // "Set Radius..." and "Exit".
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    double radius = 0;
    std::u16string radiusText;

private:
    const char16_t* StepPrompt() const;
    void PickFirst(const CGePoint& point);
    void PickSecond(const CGePoint& point);
    // The refusal on the command line and in a message box.
    void Refuse(const char16_t* key);
    void ShowChange();

    KxDbEntity* first_ = nullptr;
};

} // namespace kx
