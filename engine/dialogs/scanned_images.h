#pragma once
// Images scanned into the drawing: one session with a scanner source, each image it gives saved to a
// raster file the user names and added to the drawing's image table.
#include <cstdint>
#include <vector>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

// Finds the sources (none: the user is told), takes an image from the chosen one and saves it
// (SaveScannedImage). Answers how many images were added.
int AcquireImages(platform::Window* parent, KxDbDrawing& drawing);

// Saves a packed bitmap to the raster file the user chooses (in the folder chosen last) and adds that
// file to the image table as its active image. False when the bitmap holds no picture, the user
// cancels, or the file cannot be written or added (the last two with a message).
bool SaveScannedImage(const std::vector<std::uint8_t>& packedBitmap, platform::Window* parent, KxDbDrawing& drawing);

} // namespace kx
