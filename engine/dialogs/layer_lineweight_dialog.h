#pragma once
// The "Select Lineweight" picker of the layer dialogs: Default and the standard lineweights, with
// the value the caller had ("Original") beside the one chosen ("New").
#include <cstdint>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kLayerLineweightTemplate[] = u"1932";
namespace layer_lineweight_id {
inline constexpr int ListLabel = 101, List = 102, OriginalLabel = 103, NewLabel = 104, Original = 105, New = 106,
                     Help = 9;
}

// True after OK with the chosen value written to lineweight; false otherwise (unchanged). A value
// that is not in the list (ByLayer, ByBlock, an odd width) opens on Default. The position is kept
// while the engine is loaded.
bool LayerLineweightDialog(KxDbDrawing& drawing, platform::Window* parent, int32_t& lineweight);

} // namespace kx
