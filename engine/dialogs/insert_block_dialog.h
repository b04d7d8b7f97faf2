#pragma once
// The "Insert Block" dialog: the block, insertion point, scales and rotation of a reference about
// to be placed, and which of them the user gives on screen afterwards.
#include "commands/insert_block_dialog_hook.h"

namespace kx {

inline constexpr char16_t kInsertBlockTemplate[] = u"1912";
namespace insert_block_id {
inline constexpr int Name = 101, Browse = 102, PointOnScreen = 103, X = 104, Y = 105, Z = 106, ScaleOnScreen = 107,
                     ScaleX = 108, ScaleY = 109, Uniform = 111, AngleOnScreen = 112, Angle = 113, Explode = 114,
                     NameLabel = 136, PointGroup = 137, ScaleGroup = 138, AngleGroup = 139, AngleLabel = 140,
                     XLabel = 141, YLabel = 142, ZLabel = 143, ScaleXLabel = 144, ScaleYLabel = 145, Help = 9;
}

// True when confirmed; cancelled, the reference, the insertion options and the table's current
// block are given back what they had.
bool InsertBlockDialog(KxDbDrawing* drawing, KxDbBlockRef& reference, platform::Window* parent);

} // namespace kx
