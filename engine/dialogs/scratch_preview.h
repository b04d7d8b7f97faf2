#pragma once
// A preview picture of style dialogs: entities in a drawing of their own, painted into an
// owner-drawn control as a view paints, fitted to the control with a small margin.
#include "database/drawing.h"
#include "database/view_state.h"

namespace platform {
struct DrawItemInfo;
}

namespace kx {

class KxDbEntity;

class ScratchPreview {
public:
    // The view takes its colours from the drawing (none: the scratch drawing's); its grid is off.
    // fill is the part of the control the extents take (0.97: 97 percent).
    ScratchPreview(KxDbDrawing* colours, double fill);
    ScratchPreview(const ScratchPreview&) = delete;
    ScratchPreview& operator=(const ScratchPreview&) = delete;

    KxDbDrawing& Scratch() { return scratch_; }
    KxViewState& View() { return view_; }

    // The view shows the entity alone.
    void Show(KxDbEntity& entity);
    void Paint(const platform::DrawItemInfo& item);

private:
    KxDbDrawing scratch_;
    KxViewState view_;
    double fill_;
};

} // namespace kx
