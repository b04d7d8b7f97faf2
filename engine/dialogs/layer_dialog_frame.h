#pragma once
// What the two layer dialogs share around their layer grid: the handling of the resizable dialog's
// messages, the bottom row of buttons, the context menus and the actions on the grid's current row.
#include "dialogs/dialog_place.h"
#include "dialogs/layer_grid.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {
class Menu;
class Window;
} // namespace platform

namespace kx {

class LayerDialogFrame {
public:
    // closeResult: what the close box ends the dialog with.
    LayerDialogFrame(CVyCtrlGrid& grid, KxDbDrawing& drawing, KxViewState* view, bool honourReadOnly,
                     std::string_view placePrefix, int closeResult);
    virtual ~LayerDialogFrame() = default;
    LayerDialogFrame(const LayerDialogFrame&) = delete;
    LayerDialogFrame& operator=(const LayerDialogFrame&) = delete;

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l);

protected:
    virtual void Start() = 0;
    virtual void Layout() = 0;
    virtual void Command(int control) = 0;
    virtual void NewLayer() = 0;
    // Messages the frame does not handle itself.
    virtual std::intptr_t OtherMessage(std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

    // The menu at the pointer; the id chosen, 0 when dismissed. The menu is destroyed.
    int TrackMenu(platform::Menu* menu) const;
    KxDbLayer* CurrentRowLayer() const;
    // The tool buttons of both dialogs: New Layer (104), Delete Layer (105) and Set Current Layer
    // (106, on the grid's current row). False for any other control.
    bool LayerButton(int control);

    CVyCtrlGrid& grid_;
    KxDbDrawing& drawing_;
    LayerGrid layers_;
    DialogPlace place_;
    platform::Window* dialog_ = nullptr;

private:
    int closeResult_;
};

} // namespace kx
