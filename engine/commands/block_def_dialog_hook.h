#pragma once
// The BLOCK command fills its request in the "Block Definition" dialog, which may also close to let
// the user pick the base point or the objects on screen.
#include "commands/dialog_slot.h"

namespace platform {
class Window;
}

namespace kx {

class KxDbBlock;
class KxDbDrawing;
struct KxBlockDefRequest;

// How the dialog closed.
enum class KxBlockDefAnswer : int { Cancelled = 0, Confirmed = 1, PickPoint = 2, SelectObjects = 3 };

// The source block's selection is the set of objects; true unless cancelled, with the answer.
struct KxBlockDefDialog {
    using Fn = bool (*)(KxDbBlock& source, KxDbDrawing* drawing, platform::Window* parent, KxBlockDefRequest& request,
                        KxBlockDefAnswer& answer);
};

} // namespace kx
