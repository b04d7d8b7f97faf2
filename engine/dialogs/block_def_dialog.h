#pragma once
// The "Block Definition" dialog: the name, base point, objects mode and description of a block to be
// made from a block's selection, with a preview of the selection. The name is checked against the
// block table and the selection before OK closes it.
#include "commands/block_def_dialog_hook.h"

namespace kx {

inline constexpr char16_t kBlockDefTemplate[] = u"1911";
namespace block_def_dialog_id {
inline constexpr int Name = 101, PickPoint = 102, X = 103, Y = 104, Z = 105, SelectObjects = 106, Retain = 107,
                     Convert = 108, Delete = 109, Count = 110, Description = 112, Preview = 211, NameLabel = 151,
                     BaseGroup = 152, ObjectsGroup = 153, PreviewGroup = 154, DescriptionLabel = 155, XLabel = 156,
                     YLabel = 157, ZLabel = 158, Help = 9;
}

// The request keeps what was typed whatever the answer but Cancelled; its block is the existing
// block of the typed name (any case), or null.
KxBlockDefAnswer CreateBlockDialog(KxDbBlock& source, KxDbDrawing* drawing, platform::Window* parent,
                                   KxBlockDefRequest& request);

} // namespace kx
