#pragma once
// The "Insert Image" dialog: the insertion point and the resolution of the image the IMAGE command
// is about to place, each either typed here or left to be picked on screen.
#include "commands/image_dialog_hooks.h"

namespace kx {

inline constexpr char16_t kInsertImageTemplate[] = u"1943";
namespace insert_image_id {
inline constexpr int NameLabel = 101, Name = 102, PathLabel = 103, Path = 104, PointGroup = 105, PointOnScreen = 106,
                     X = 107, Y = 108, ScaleGroup = 109, ScaleOnScreen = 110, Dpi = 111, PixelsPerUnit = 112,
                     DpiLabel = 113, PixelsPerUnitLabel = 114, XLabel = 115, YLabel = 116, Help = 9;
}

// True when closed with OK: the parameters hold the point and resolution read from the fields.
bool InsertImageDialog(KxDbDrawing* drawing, platform::Window* parent, KxImageInsertParams& params);

} // namespace kx
