#pragma once
// The 3-pixel strip right of a dialog's tree (the tree standing at x = 6) moves the tree's edge:
// pressed there, the mouse is captured and an inverted checker bar follows the pointer; on release a
// tree width above 30 that leaves the dialog 200 pixels is taken and the dialog laid out again.
#include <cstdint>
#include <functional>

namespace platform {
class Window;
}

namespace kx {

class TreeSplitter {
public:
    // Answers the dialog's MouseMove, LButtonDown and LButtonUp (client x in l); the sizing pointer
    // shows over the strip and while dragging. False for any other message.
    bool Handle(platform::Window* dialog, platform::Window* tree, std::uint32_t kind, std::intptr_t l,
                int32_t& treeWidth, const std::function<void()>& layout);
    bool Dragging() const { return dragging_; }

private:
    // Inverts every other pixel of the 3-pixel bar centred on x, down the tree's height: drawn twice
    // at the same place, the dialog is as before.
    static void InvertBar(platform::Window* dialog, platform::Window* tree, int x);

    bool dragging_ = false;
    int barX_ = 0;
};

} // namespace kx
