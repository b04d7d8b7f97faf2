#pragma once
// The run shared by the commands that pick single entities to change (TRIM, EXTEND, BREAK, FILLET):
// grips, the cross-hair and snapping are off while entities are picked, and the selection is emptied
// when the run starts and when it ends.
#include "commands/command.h"

namespace kx {

class KxCmdPickEdit : public KxCommand {
public:
    using KxCommand::KxCommand;

    // Grips, the cross-hair and snapping as before the run, the selection emptied, the window redrawn.
    void Finish() override;
    void OnText(std::u16string_view) override {}
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonUp(const CGePoint&) override {}

protected:
    // Grips, the cross-hair (unless kept) and snapping off, the selection emptied, the window redrawn.
    void BeginPickEdit(bool keepCrossHair = false);
    // The cross-hair as the user had it, before the run's end.
    void RestoreCrossHair();
    // The pick box around the cursor.
    void DrawPickBox(platform::Canvas& dc, const CGePoint& point);

private:
    bool savedGrips_ = false;
    bool savedCross_ = false;
};

} // namespace kx
