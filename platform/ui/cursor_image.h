#pragma once
// Cursors made from pictures, beside the built-in shapes. Stands in for cursor resources loaded
// from a module: a caller hands over the picture and its hot spot and gets a cursor handle that
// SetCursor takes like any shape. Cursors live as long as the process, as loaded resources do.
#include "platform/gfx/geometry.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <vector>

namespace platform {

struct CursorImage {
    int width = 0;
    int height = 0;
    Point hotSpot;                     // the pixel that points
    std::vector<std::uint32_t> pixels; // width × height, rows top first, 0xAARRGGBB
};

// None when the picture is empty or its pixels do not fill it.
Cursor LoadCursorImage(CursorImage image);
// The picture of a cursor made here; null for the built-in shapes and unknown handles.
const CursorImage* FindCursorImage(Cursor cursor);

} // namespace platform
