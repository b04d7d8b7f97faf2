#pragma once
// The Layer States Manager: the drawing's saved layer states, to save the present layer settings
// as a new state, restore one onto the layers, rename or delete one.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kLayerStatesTemplate[] = u"1924";
namespace layer_states_id {
inline constexpr int List = 101, New = 102, Delete = 103, Restore = 104, Rename = 105, Close = 8, Help = 9;
// The in-place name editor over the selected row.
inline constexpr int NameEditor = 110;
} // namespace layer_states_id

// True when a state was restored (the dialog ends through Restore or a double click), else false.
// The state last chosen and the position are kept while the engine is loaded.
bool LayerStatesDialog(platform::Window* parent, KxDbDrawing& drawing);

} // namespace kx
