#pragma once
// The built-in printer: a PDF printer with a paper size, orientation, resolution and unprintable
// margins. Stands in for a Windows printer's device mode (paper, orientation, resolution) and the
// capabilities its driver reports; printing dialogs change these settings.
#include <string>

#include "platform/gfx/device_caps.h"

namespace platform {

struct PrinterSettings {
    std::u16string name = u"Veldra PDF";
    double paperWidthMm = 210; // the paper held in portrait
    double paperHeightMm = 297;
    bool landscape = false;
    int dotsPerInch = 300;
    double marginLeftMm = 5; // unprintable edges of the page as it is printed
    double marginTopMm = 5;
    double marginRightMm = 5;
    double marginBottomMm = 5;
    // Where a document goes when its job names no output file (empty: the current folder).
    std::u16string outputFolder;
};

// The device capabilities of a printer context with these settings: the printable area in pixels and
// millimetres, the whole page in pixels and the printable area's offset on it. Resolutions outside
// 1..2400 dots per inch are taken as 300, lengths are taken within 0..10 m and margins within the
// page.
DeviceCaps PrinterCaps(const PrinterSettings& settings);

} // namespace platform
