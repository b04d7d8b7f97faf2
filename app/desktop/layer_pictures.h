#pragma once
// The layer manager's pictures, one list for its tree and its grid, known by index.
#include "platform/gfx/bitmap.h"

#include <memory>
#include <vector>

// Tree and visibility column: hidden layer, shown layer (and the root), current layer.
inline constexpr int kLayerHiddenImage = 0, kLayerShownImage = 1, kCurrentLayerImage = 25;
// Grid columns: printable or not, lock, attribute-table window, the current layer's mark.
inline constexpr int kNotPrintableImage = 4, kPrintableImage = 5, kLayerUnlockedImage = 7, kLayerLockedImage = 8,
                     kTableShownImage = 9, kCurrentRowImage = 14, kTableHiddenImage = 15;
// Entity nodes by geometry: surface, line, block reference, other point-like entity, text.
inline constexpr int kSurfaceImage = 27, kLinearImage = 28, kBlockReferenceImage = 29, kPointImage = 30,
                     kTextImage = 31;

// 16 by 16 pixels each; the indexes above hold a picture, the others none.
const std::vector<std::shared_ptr<platform::Bitmap>>& LayerPictures();
