#pragma once
// Running commands ask for typed values and coordinates through the engine's input dialogs.
#include "commands/dialog_slot.h"
#include "foundation/ge_point.h"

#include <cstddef>
#include <string>

namespace platform {
class Window;
}

namespace kx {

class KxDbView;

// The one-line value dialog: its corner at (x, y) in the owner's client pixels (both negative:
// centred on the owner). text is shown first and, when confirmed, replaced by at most capacity - 1
// characters typed; the texts are shown as given.
struct KxInputValueDialog {
    using Fn = bool (*)(int x, int y, platform::Window* owner, const std::u16string& title,
                        const std::u16string& prompt, std::u16string& text, size_t capacity);
};

// The coordinate dialog: point is the starting result in, the confirmed result out; unchanged when
// cancelled. base is the reference of the relative modes; view gives the angle settings.
struct KxInputCoordDialog {
    using Fn = bool (*)(const CGePoint& base, KxDbView* view, CGePoint& point, platform::Window* owner);
};

} // namespace kx
