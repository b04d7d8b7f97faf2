/*
 * Runs a drag as a small state machine over three mouse messages: a press on the strip starts it,
 * moves carry the bar along, and a release ends it and may change the caller's tree width. The bar
 * is drawn straight onto the dialog by inversion, so barX_ must hold the place of the last drawing
 * until that bar is inverted away.
 */
#include "dialogs/tree_splitter.h"

#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kx {

namespace tree_splitter_detail {
constexpr int kTreeLeft = 6, kStripWidth = 3, kNarrowestTree = 30, kRoomLeft = 200;
}

bool TreeSplitter::Handle(platform::Window* dialog, platform::Window* tree, std::uint32_t kind, std::intptr_t l,
                          int32_t& treeWidth, const std::function<void()>& layout)
{
    using namespace tree_splitter_detail;
    if (kind != platform::Message::MouseMove && kind != platform::Message::LButtonDown &&
        kind != platform::Message::LButtonUp)
        return false;
    const int x = platform::ParamX(l);
    const int stripLeft = kTreeLeft + treeWidth;
    const bool over = platform::IsVisible(tree) && x >= stripLeft && x < stripLeft + kStripWidth;
    if (kind == platform::Message::LButtonDown && over) {
        dragging_ = true;
        platform::SetCapture(dialog);
        barX_ = x;
        InvertBar(dialog, tree, barX_);
    } else if (kind == platform::Message::MouseMove && dragging_ && x != barX_) {
        // The old bar is erased at its own place before barX_ moves on; in the other order it
        // would stay on the screen.
        InvertBar(dialog, tree, barX_);
        barX_ = x;
        InvertBar(dialog, tree, barX_);
    } else if (kind == platform::Message::LButtonUp && dragging_) {
        dragging_ = false;
        platform::ReleaseCapture();
        // Erased at barX_, not at x: the release may come at a point no move reported.
        InvertBar(dialog, tree, barX_);
        // The bar's middle pixel becomes the middle of the strip.
        const int width = x - kTreeLeft - 1;
        // A release at x = 107 gives width 100, so the strip covers 106 to 108. A width out of
        // range is dropped and the tree keeps its old one.
        if (width > kNarrowestTree && width < platform::GetWindowRect(dialog).Width() - kRoomLeft) {
            treeWidth = width;
            layout();
            platform::InvalidateRect(dialog, nullptr, true);
        }
    }
    if (over || dragging_)
        platform::SetCursor(platform::Cursor::SizeWE);
    return true;
}

void TreeSplitter::InvertBar(platform::Window* dialog, platform::Window* tree, int x)
{
    const auto canvas = platform::GetWindowCanvas(dialog);
    if (!canvas)
        return;
    const platform::Rect box = platform::GetWindowRect(tree);
    // The tree's rectangle is in screen coordinates, while x is already a client coordinate.
    const int top = platform::ScreenToClient(dialog, {box.left, box.top}).y;
    for (int y = top; y < top + box.Height(); ++y)
        for (int bx = x - 1; bx <= x + 1; ++bx)
            if ((bx + y) % 2 == 0) {
                const platform::Color was = canvas->GetPixel({bx, y});
                if (was != platform::kInvalidColor)
                    canvas->SetPixel({bx, y}, ~was & 0x00FFFFFFu);
            }
}

} // namespace kx
