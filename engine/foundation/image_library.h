#pragma once
// The image library (FreeImage), loaded by name at run time and bound function by function when a
// function is needed. Without it the engine reads and writes BMP files only.
#include "platform/gfx/outside_picture.h"

#include <cstdint>
#include <string_view>

namespace kx {

// The raster files the library reads for the engine (decoded in a process of their own): as many
// pixels as a bitmap's largest pixel buffer holds at 32 bits.
inline constexpr platform::PictureLimits kRasterPictureLimits{1 << 16, 1 << 28, u"une image raster"};

// Loads the library (beside the program first, then from the system's library path) and initialises
// it; false when it is not there. A second call changes nothing.
bool LoadImageLibrary();
bool ImageLibraryLoaded();
// De-initialises the library; the engine then works with BMP files only. The library itself stays
// in the process.
void UnloadImageLibrary();

// Writes pixel rows in the BMP layout (bottom row first, each padded to 4 bytes) of 1, 4, 8 or 24 bits
// with their colour table (the entries the depth uses; none for 24 bits) to the file, the format by its
// extension (PNG, GIF, JPEG, TIFF or BMP). The library reads the rows where they are: a picture as large
// as memory allows is written without a second copy. False when the library is not loaded, the
// extension is not one of those or the file cannot be written.
bool SaveRowsWithImageLibrary(std::u16string_view path, int width, int height, int bitsPerPixel,
                              const uint8_t* palette, const uint8_t* rows);

} // namespace kx
