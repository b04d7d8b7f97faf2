#pragma once
// "Add from other file" of the blocks manager: a drawing file is chosen and loaded, the "Select
// blocks" dialog lists its model space and its blocks with check marks and a preview, and the marked
// blocks are copied into the drawing. A block of a name the drawing has already is replaced or kept
// as the user answers the reload question.
namespace platform {
class Window;
}

namespace kx {

class KxDbBlock;
class KxDbDrawing;

inline constexpr char16_t kSelectBlocksTemplate[] = u"1914";
namespace select_blocks_id {
inline constexpr int SelectedLabel = 101, Selected = 102, Counter = 103, List = 104, Preview = 105, SelectAll = 106,
                     UnselectAll = 107;
}
// A click on an item this far from the list's left edge (the check box picture) marks or unmarks it.
inline constexpr int kSelectBlocksCheckLeft = 1, kSelectBlocksCheckRight = 13;

// The last block copied, or the block made of the whole file when its model space was marked; null
// when nothing was copied (cancelled, nothing marked, or a file that could not be loaded, which is
// named in a message).
KxDbBlock* AddBlocksFromFileDialog(platform::Window* parent, KxDbDrawing& drawing);

} // namespace kx
