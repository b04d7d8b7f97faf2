#pragma once
// The previews of the dialogs: a view of a small drawing painted into an owner-drawn control.
namespace platform {
struct DrawItemInfo;
}

namespace kx {

class CGeRect;
class KxViewState;

// Sizes the view to the item and paints it there, showing the window (none: the view's content).
void PaintPreview(KxViewState& view, const platform::DrawItemInfo& item, const CGeRect* window);

} // namespace kx
