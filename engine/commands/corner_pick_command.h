#pragma once
// The two-corner pick shared by the commands that take a rectangle on the screen (ZOOM, VPORT, and
// the region picks of PRINT and RASTERIZE): a first corner, then the opposite one with the rectangle
// drawn from the first to the cursor. A second corner on the first is ignored.
#include "commands/command.h"
#include "foundation/ge_rect.h"

namespace kx {

class KxCmdCornerPick : public KxCommand {
public:
    enum Step : int { kFirstCorner = 1, kSecondCorner = 2 };
    using KxCommand::KxCommand;

    // The first corner's step with its prompt; true.
    bool Start(int param) override;
    // The cross-hair back when the pick hid it.
    void Finish() override { RestoreCrossCursor(); }
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override {}
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

protected:
    // Back to the first corner, with its prompt.
    void RestartPick();
    // The normalised rectangle of the two corners, with the cross-hair back. The command stays at
    // the second corner unless this ends it or starts the pick again.
    virtual void TakeRect(const CGeRect& rect) = 0;
    // Whether the cross-hair is hidden from the first corner on.
    virtual bool HidesCrossHair() const { return true; }

    CGePoint first_;
};

} // namespace kx
