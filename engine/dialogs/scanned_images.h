#pragma once
// Images scanned into the drawing: one session with a scanner source, each image it gives saved to a
// raster file the user names and added to the drawing's image table.
#include "platform/scan/scanner.h"

#include <cstdint>
#include <vector>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kScanSourceTemplate[] = u"ScanSource";
namespace scan_source_id {
inline constexpr int List = 101;
}

// Finds the sources (none: the user is told), lets the user choose one when there are several
// ("Select Source": each scanner, and each of its document feeders), takes an image from it, or every
// page a feeder holds, and saves each (SaveScannedImage). A scanner silent for longer than
// silenceSeconds is given up, and the user told. Answers how many images were added.
int AcquireImages(platform::Window* parent, KxDbDrawing& drawing,
                  int silenceSeconds = platform::kScannerSilenceSeconds);

// Saves a packed bitmap to the raster file the user chooses (in the folder chosen last) and adds that
// file to the image table as its active image. False when the bitmap holds no picture, the user
// cancels, or the file cannot be written or added (the last two with a message).
bool SaveScannedImage(const std::vector<std::uint8_t>& packedBitmap, platform::Window* parent, KxDbDrawing& drawing);

} // namespace kx
