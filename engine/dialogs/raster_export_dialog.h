#pragma once
// The raster export dialog: the image file, the region exported (the extents, the visible window or
// a picked rectangle) and the resolution in dots per inch, with the image size it gives. It edits
// RASTERIZE's settings in place and answers whether to export or to pick a rectangle.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbView;
struct KxRasterSettings;

inline constexpr char16_t kRasterExportTemplate[] = u"1905";
namespace raster_export_id {
inline constexpr int FileLabel = 101, File = 102, AreaGroup = 104, Extents = 110, Display = 111, Rectangle = 112,
                     Pick = 115, ResolutionLabel = 124, Resolution = 125, Size = 127, ChooseFile = 130, Help = 9;
}
// The region kinds, kept in the settings' switch.
enum KxRasterRegion : int { kRasterRegionExtents = 0, kRasterRegionDisplay = 1, kRasterRegionRectangle = 2 };

// 1 export, 2 pick a rectangle (KxRasterAnswer), 0 cancelled; false when cancelled. A resolution not
// above 0 first becomes the view's pixels per unit.
bool RasterExportDialog(KxDbDrawing& drawing, KxDbView& view, KxRasterSettings& settings, platform::Window* parent,
                        int& answer);

} // namespace kx
