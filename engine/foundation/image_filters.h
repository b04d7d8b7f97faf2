#pragma once
// The file-dialog filters of raster files: every format the image library reads, or BMP alone when
// it is not loaded; and the formats raster output is saved in.
#include <string>

namespace kx {

// "All image files" with every pattern first, then one entry per format.
std::u16string GetImageOpenFilter();
// BMP, PNG, GIF, JPEG and TIFF.
std::u16string GetImageSaveFilter();

} // namespace kx
