#pragma once
// Where a fixed-size dialog was last left in this run: it opens there again, centred on the screen
// until it has been placed once. The position is kept while the engine is loaded, never saved.
#include <cstdint>

namespace platform {
class Window;
}

namespace kx {

struct DialogScreenPosition {
    int left = -1;
    int top = -1;
};

// One opening of a dialog over its kept position.
class KeptDialogPosition {
public:
    explicit KeptDialogPosition(DialogScreenPosition& kept) : kept_(kept) {}

    // At InitDialog: centred on the screen while a kept coordinate is negative, else at the kept
    // position with the dialog's own size; the position it takes is kept.
    void Place(platform::Window* dialog);
    // Keeps the dialog's position after a Move, once placed: the template's own place, which the
    // window has while it is made, is not kept.
    void Track(platform::Window* dialog, std::uint32_t message);

private:
    DialogScreenPosition& kept_;
    bool placed_ = false;
};

} // namespace kx
