#pragma once
// The previews of the block dialogs: a view state painted into an owner-drawn item, fitted to its
// content and shrunk a little about its centre.
namespace platform {
struct DrawItemInfo;
}

namespace kx {

class KxViewState;

void PaintViewPreview(KxViewState& view, const platform::DrawItemInfo& item, bool withBasePoint, double shrink);

} // namespace kx
