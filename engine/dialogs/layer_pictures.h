#pragma once
// The small pictures of the layer and linetype dialogs, by their numbers: the layer grid's status,
// on, lock and print pictures, the linetype grid's status pictures, the tree's filter images and the
// tool buttons. Drawn anew here; only their roles and sizes are fixed.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/geometry.h"

#include <map>
#include <memory>

namespace kx {

namespace layer_picture {
// Layer grid cells.
inline constexpr int HoldsObjects = 130, Current = 131, Deleted = 132, On = 133, Off = 134, Locked = 135,
                     Unlocked = 136, Printable = 137, NotPrintable = 138, Empty = 139;
// Filter tree images.
inline constexpr int FilterAll = 121, FilterUsed = 122, FilterGroup = 123;
// Tool buttons of the layer dialogs.
inline constexpr int NewGroupButton = 125, StatesButton = 126, NewLayerButton = 127, DeleteButton = 128,
                     CurrentButton = 129;
// Linetype grid cells and tool buttons.
inline constexpr int LinetypeReferenced = 174, LinetypeCurrent = 175, LinetypeDeleted = 176, LinetypeUnreferenced = 177,
                     LoadLinetypeButton = 171, DeleteLinetypeButton = 172, CurrentLinetypeButton = 173;
} // namespace layer_picture

// The picture of that number, or null for a number that is none of the above.
std::shared_ptr<platform::Bitmap> LayerPicture(int number);

// The pictures a dialog paints into its grid's cells, each made once for the dialog.
class LayerPictureCache {
public:
    // The picture's top-left corner `left` pixels into the cell and 1 below its top.
    void Draw(platform::Canvas& canvas, const platform::Rect& cell, int number, int left);

private:
    std::map<int, std::shared_ptr<platform::Bitmap>> pictures_;
};

} // namespace kx
