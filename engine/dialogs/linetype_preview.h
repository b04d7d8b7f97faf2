#pragma once
// The preview strip of the linetype dialogs: a line in a drawing of its own, drawn with the chosen
// linetype over ten repeats of its pattern, painted as a view paints.
#include "database/drawing.h"
#include "database/view_state.h"

namespace platform {
class Window;
struct DrawItemInfo;
} // namespace platform

namespace kx {

class KxDbLine;
class KxDbLinetype;

class LinetypePreview {
public:
    // The view takes its colours from the drawing; its grid is off.
    explicit LinetypePreview(KxDbDrawing& drawing);
    LinetypePreview(const LinetypePreview&) = delete;
    LinetypePreview& operator=(const LinetypePreview&) = delete;

    // Shows the linetype (none: a plain line) in the control and repaints it.
    void Show(const KxDbLinetype* linetype, platform::Window* control);
    void Paint(const platform::DrawItemInfo& item);

private:
    KxDbDrawing scratch_;
    KxDbLine* line_ = nullptr;
    KxViewState view_;
    CGeRect window_;
};

} // namespace kx
