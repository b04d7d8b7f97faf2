#pragma once
// The small pictures of the property window: its three buttons (16 x 16, yellow where the button
// shows through) and the 10 x 10 mark of the colour-selection entries.
#include "platform/gfx/bitmap.h"

#include <memory>

namespace kx {

// 102 / 103 the SHIFT-selection button off / on, 104 / 105 selection options, 106 / 107 select by
// filter (each enabled / disabled), 110 the colour-selection mark; none for another number.
std::shared_ptr<platform::Bitmap> PropButtonPicture(int number);

} // namespace kx
