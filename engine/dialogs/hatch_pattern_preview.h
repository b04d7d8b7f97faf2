#pragma once
// The preview of the hatch dialogs: a hatch in a drawing of its own, filling the preview control
// with the chosen pattern at a scale that puts a few repeats across it, painted as a view paints.
#include "database/drawing.h"
#include "database/view_state.h"
#include "foundation/ge_rect.h"

#include <string_view>

namespace platform {
class Window;
struct DrawItemInfo;
} // namespace platform

namespace kx {

class KxDbHatch;

class HatchPatternPreview {
public:
    // The view takes its colours from the drawing (none: the engine's); its grid is off.
    explicit HatchPatternPreview(KxDbDrawing* drawing);
    HatchPatternPreview(const HatchPatternPreview&) = delete;
    HatchPatternPreview& operator=(const HatchPatternPreview&) = delete;

    // The hatch's boundary becomes the control's client rectangle, in pixels as drawing units.
    void SetUp(platform::Window* control);
    // Loads the pattern from the engine's pattern file (solid when it is not found or for the solid
    // item), rebuilds the view's display and redraws the control. The user's angle and scale are
    // not shown.
    void Show(std::u16string_view item);
    void Paint(const platform::DrawItemInfo& item);
    // The shown pattern's size; 0 when it is solid.
    double PatternSize() const;

private:
    KxDbDrawing scratch_;
    KxDbHatch* hatch_ = nullptr;
    KxViewState view_;
    CGeRect extents_;
    platform::Window* control_ = nullptr;
};

} // namespace kx
