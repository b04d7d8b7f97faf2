#pragma once
// PRINT prints the current view through the print dialog, shows the print preview or lets the user
// pick the printed window; RASTERIZE exports a region of the view to an image file through the raster
// export dialog, or lets the user pick the region. Each runs its dialog again after a pick.
#include "commands/corner_pick_command.h"
#include "display/view_raster.h"

namespace kx {

class KxCmd_PRINT : public KxCmdCornerPick {
public:
    static constexpr int kId = 7;
    KxCmd_PRINT(std::u16string_view name, KxWindow& window) : KxCmdCornerPick(name, kId, &window) {}

    // Argument 1 prints at once with the settings in force, without the dialog.
    bool Start(int param) override;
    // After a preview answer the window shows the page at 80% of its size until Escape or PRINT.
    void Finish() override;

    int answer = 0; // the last answer of the print dialog

private:
    // The picked window is printed: the dialog comes again.
    void TakeRect(const CGeRect& rect) override;
};

class KxCmd_RASTERIZE : public KxCmdCornerPick {
public:
    static constexpr int kId = 8;
    KxCmd_RASTERIZE(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void Finish() override;

    // Kept from one run to the next, so that a failed export can be corrected; the first run fills
    // them (Image001 beside the drawing, or in the documents folder).
    KxRasterSettings settings;

private:
    void TakeRect(const CGeRect& rect) override;
};

} // namespace kx
