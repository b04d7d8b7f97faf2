#pragma once
// The layout tabs of a drawing window: one tab per layout view of the drawing; choosing a tab shows
// its view, an empty layout can be deleted from the strip, and the strip's menu adds a layout.
#include "commands/tab_strip.h"

#include <cstdint>

namespace kx {

class KxDbDrawing;
class KxDbView;
class KxWindow;

class KxViewTabs : public CVyCtrlTabs {
public:
    // Menu commands of the strip.
    enum MenuId : int { kNewLayout = 2, kLayoutsManager = 3, kDeleteLayout = 5, kAddViewport = 7, kPrint = 10 };

    explicit KxViewTabs(KxWindow& window);

    // The strip with the button tips in the engine's language.
    platform::Window* Create(int x, int y, int width, platform::Window* parent);

    // Rebuilds the tabs from the drawing's live, non-model views; the table's current view is
    // current and shown.
    void SetDrawing(KxDbDrawing* drawing);
    KxDbView* Shown() const { return shown_; }
    // The shown view's tab takes the view's display name.
    void RenameCurrent();
    // A new A4 portrait layout, shown, with the tabs rebuilt; none without a drawing.
    KxDbView* NewLayout();
    void RunMenuCommand(int id) { OnCommand(id); }

protected:
    bool OnTabRemove(CVyBaseTab& tab) override;
    bool OnTabSelect(CVyBaseTab& tab) override;
    // The layout menu at the point; its choice comes back to the strip as a command.
    void OnContextMenu(CVyBaseTab& tab, platform::Point screen) override;
    void OnCommand(int id) override;

private:
    KxWindow& window_;
    KxDbDrawing* drawing_ = nullptr;
    KxDbView* shown_ = nullptr;
};

} // namespace kx
