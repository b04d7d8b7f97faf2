#pragma once
// Commands that change the view rather than the drawing: ZOOM shows the rectangle of two corners,
// ZOOMRT zooms while the mouse is dragged up or down, PANRT moves the view with the dragging mouse,
// and VPORT frames a viewport on a layout that shows the whole model.
#include "commands/corner_pick_command.h"
#include "platform/gfx/geometry.h"

namespace kx {

class KxCmd_ZOOM : public KxCmdCornerPick {
public:
    static constexpr int kId = 421;
    KxCmd_ZOOM(std::u16string_view name, KxWindow& window) : KxCmdCornerPick(name, kId, &window) {}

private:
    void TakeRect(const CGeRect& rect) override;
};

class KxCmd_VPORT : public KxCmdCornerPick {
public:
    static constexpr int kId = 215;
    KxCmd_VPORT(std::u16string_view name, KxWindow& window) : KxCmdCornerPick(name, kId, &window) {}

private:
    // Only on a layout; elsewhere the command waits at the second corner until Escape.
    void TakeRect(const CGeRect& rect) override;
    bool HidesCrossHair() const override { return false; }
};

// ZOOMRT and PANRT: a drag with the left button held, until a right click or Escape.
class KxCmdRealTimeView : public KxCommand {
public:
    // The one step, from Start to the end of the run.
    static constexpr int kViewingStep = 1;

    KxCmdRealTimeView(std::u16string_view name, int commandId, KxWindow& window, platform::Cursor cursor)
        : KxCommand(name, commandId, &window, cursor)
    {
    }

    bool Start(int param) override;
    void Finish() override;
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint&) override { Cancel(); }
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

protected:
    // The drag moved from the last pixel to the pixel; true when the view changed, which makes the
    // pixel the last one.
    virtual bool Follow(platform::Point from, platform::Point to) = 0;
    virtual void SetDragging(bool on) { dragging_ = on; }
    // The view's window saved on its zoom history once per drag, with the token.
    void SaveWindowOnce(int token);

    bool dragging_ = false;
    platform::Point last_{};
};

class KxCmd_ZOOMRT : public KxCmdRealTimeView {
public:
    static constexpr int kId = 420;
    KxCmd_ZOOMRT(std::u16string_view name, KxWindow& window, platform::Cursor cursor)
        : KxCmdRealTimeView(name, kId, window, cursor)
    {
    }

private:
    // More than 5 pixels up or down zooms about the window's centre by 1 - d / 300.
    bool Follow(platform::Point from, platform::Point to) override;
};

class KxCmd_PANRT : public KxCmdRealTimeView {
public:
    static constexpr int kId = 419;
    KxCmd_PANRT(std::u16string_view name, KxWindow& window, platform::Cursor cursor)
        : KxCmdRealTimeView(name, kId, window, cursor)
    {
    }

private:
    // More than PANSTEP pixels on either axis moves the drawing with the mouse.
    bool Follow(platform::Point from, platform::Point to) override;
    // The window's pan flag follows the left button.
    void SetDragging(bool on) override;
};

} // namespace kx
