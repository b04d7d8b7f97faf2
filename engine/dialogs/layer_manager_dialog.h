#pragma once
// The Layer Properties Manager: the tree of layer filters beside the layer grid of the layers the
// current filter shows. Besides the grid's edits it makes, renames and deletes group filters, fills
// them by dragging layers onto them, switches or locks every layer of a filter and opens the Layer
// States Manager. Every edit lands in the drawing at once; deletion waits for OK.
namespace platform {
class Window;
}

namespace kx {

class KxViewState;

inline constexpr char16_t kLayerManagerTemplate[] = u"1922";
namespace layer_manager_id {
inline constexpr int HiddenButton = 101, NewGroup = 102, States = 103, NewLayer = 104, Delete = 105, SetCurrent = 106,
                     CurrentLine = 107, Tree = 108, StatusLine = 111, Invert = 112, Toolbar = 113, Ok = 901, Help = 9,
                     Grid = 159;
// The grid's context menu.
inline constexpr int MenuShowTree = 1, MenuSetCurrent = 2, MenuNewLayer = 3, MenuDelete = 4, MenuRemove = 5;
// The tree's context menu.
inline constexpr int MenuVisibilityOn = 101, MenuVisibilityOff = 102, MenuLock = 103, MenuUnlock = 104,
                     MenuRename = 105, MenuDeleteFilter = 106, MenuAddLayers = 111, MenuReplaceLayers = 112,
                     MenuProperties = 121, MenuConvert = 122;
// Results.
inline constexpr int ResultOk = 971, ResultAddLayers = 972, ResultReplaceLayers = 973, ResultClosed = 16;
} // namespace layer_manager_id

// Works on the view's drawing. 971 after OK (the layers marked deleted are then removed and the
// views regenerated), 2 after Cancel, 16 from the close box, 972 and 973 from the tree's Add and
// Replace Layers; 0 without a drawing.
int LayerManagerDialog(platform::Window* parent, KxViewState* view);

} // namespace kx
