#pragma once
// The "Image Manager": the drawing's images in a grid with their status, sizes, reference counts and
// saved paths, and a preview of the chosen one. Images are added from files, renamed in the grid,
// reloaded, unloaded and deleted here, and one is chosen for insertion.
#include "dialogs/grid_control.h"

#include <string>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbImage;

inline constexpr char16_t kImagesTemplate[] = u"1942";
namespace images_dialog_id {
inline constexpr int Grid = 101, Preview = 102, Add = 104, Scan = 105, Delete = 106, Reload = 107, Unload = 108,
                     Insert = 109, Path = 110, Close = 8, Help = 9;
}
enum : int { kImagesClosed = 2, kImagesExit = 16, kImagesInsert = 17 };

// One image of the grid; it points at its record and owns nothing.
class CImgRow : public CVyTRow {
public:
    explicit CImgRow(KxDbImage& record) : image(&record) {}

    std::u16string GetCellText(CVyCtrlGrid& grid, int32_t column) override;
    // The name column only: an empty name is ignored, one another image has is refused.
    bool EditCell(CVyCtrlGrid& grid, int32_t column, std::u16string_view text) override;
    // By name (any case), reference count or saved path; the other columns compare equal.
    int Compare(const CVyTRow& other, int32_t column, bool ascending) const override;

    KxDbImage* image;
};

// kImagesInsert to insert the image table's active image, kImagesClosed by "Close" or Escape,
// kImagesExit by the close box.
int ImagesDialog(platform::Window* parent, KxDbDrawing& drawing);

} // namespace kx
