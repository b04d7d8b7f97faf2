#pragma once
// The plain Layers dialog: the layer grid of the Layer Properties Manager without its filter tree,
// layer states and status line. It lists every layer not hidden from lists and edits whatever the
// drawing's read-only flag says.
namespace platform {
class Window;
}

namespace kx {

class KxViewState;

inline constexpr char16_t kLayersDialogTemplate[] = u"1923";
namespace layers_dialog_id {
inline constexpr int NewLayer = 104, Delete = 105, SetCurrent = 106, CurrentLine = 107, Hidden = 113, Ok = 901,
                     Apply = 906, Help = 9, Grid = 159;
// The grid's context menu.
inline constexpr int MenuSetCurrent = 2, MenuNewLayer = 3, MenuDelete = 4;
} // namespace layers_dialog_id

// Works on the view's drawing; OK removes the layers marked deleted. Always false.
bool LayersDialog(platform::Window* parent, KxViewState* view);

} // namespace kx
