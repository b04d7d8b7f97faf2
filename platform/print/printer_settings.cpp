/*
 * Works out the device capabilities of a printer from its settings, in pixels at their resolution.
 * Each length is rounded by itself, and the clamps keep the page and its printable area at least
 * one pixel wide and high.
 */
#include "platform/print/printer_settings.h"

#include "platform/gfx/device_caps.h"

#include <algorithm>
#include <cmath>

namespace platform {

DeviceCaps PrinterCaps(const PrinterSettings& settings)
{
    DeviceCaps caps;
    caps.technology = DeviceTechnology::RasterPrinter;
    const int dpi = settings.dotsPerInch >= 1 && settings.dotsPerInch <= 2400 ? settings.dotsPerInch : 300;
    caps.logPixelsX = caps.logPixelsY = dpi;
    caps.bitsPerPixel = 24;
    // Lengths beyond ten metres, negative or not numbers at all come from broken settings.
    auto pixels = [dpi](double mm) {
        // The comparison is false for a NaN too, which so becomes 0.
        return mm > 0 ? static_cast<int>(std::lround(std::min(mm, 10000.0) / kMillimetresPerInch * dpi)) : 0;
    };
    // Landscape swaps the sides but not the margins, which belong to the page as printed.
    const double width = settings.landscape ? settings.paperHeightMm : settings.paperWidthMm;
    const double height = settings.landscape ? settings.paperWidthMm : settings.paperHeightMm;
    // A4 at 300 dots per inch gives 2480 by 3508 pixels; 5 mm margins of 59 pixels leave 2362 by
    // 3390, or 200 by 287 mm.
    caps.physicalWidth = std::max(1, pixels(width));
    caps.physicalHeight = std::max(1, pixels(height));
    caps.physicalOffsetX = std::min(pixels(settings.marginLeftMm), caps.physicalWidth - 1);
    caps.physicalOffsetY = std::min(pixels(settings.marginTopMm), caps.physicalHeight - 1);
    caps.horzRes = std::max(1, caps.physicalWidth - caps.physicalOffsetX - pixels(settings.marginRightMm));
    caps.vertRes = std::max(1, caps.physicalHeight - caps.physicalOffsetY - pixels(settings.marginBottomMm));
    caps.horzSizeMm = static_cast<int>(std::lround(caps.horzRes * kMillimetresPerInch / dpi));
    caps.vertSizeMm = static_cast<int>(std::lround(caps.vertRes * kMillimetresPerInch / dpi));
    return caps;
}

} // namespace platform
