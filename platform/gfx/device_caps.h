#pragma once
// What a context's device offers. Stands in for the Windows GetDeviceCaps answers that the engine
// reads: TECHNOLOGY, HORZSIZE, VERTSIZE, HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY, BITSPIXEL,
// PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX and PHYSICALOFFSETY.
namespace platform {

// Resolutions are given per inch, sizes on paper and screen in millimetres.
inline constexpr double kMillimetresPerInch = 25.4;

enum class DeviceTechnology : int { RasterDisplay = 1, RasterPrinter = 2 };

struct DeviceCaps {
    DeviceTechnology technology = DeviceTechnology::RasterDisplay;
    int horzSizeMm = 0; // width of the drawable area in millimetres
    int vertSizeMm = 0;
    int horzRes = 0; // width of the drawable area in pixels (a printer's printable area)
    int vertRes = 0;
    int logPixelsX = 96; // pixels per inch
    int logPixelsY = 96;
    int bitsPerPixel = 32;
    int physicalWidth = 0; // the whole page in pixels (equal to horzRes for displays)
    int physicalHeight = 0;
    int physicalOffsetX = 0; // left edge of the drawable area on the page, pixels
    int physicalOffsetY = 0;
};

} // namespace platform
