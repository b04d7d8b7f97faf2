#pragma once
// The functions of the ECW decoding library that the engine binds by name, and the file-information
// record the library hands out. Every function answers the library's error code, 0 for success.
#include <cstdint>

namespace kx {

// The library's description of an open file.
struct EcwLibraryFileInfo {
    uint32_t columns; // x size in cells
    uint32_t rows;    // y size in cells
    uint16_t bands;
    uint16_t compressionRate;
    int32_t cellSizeUnits;
    double cellIncrementX;
    double cellIncrementY;
    double originX;
    double originY;
    const char* datum;      // ANSI
    const char* projection; // ANSI
};

// path (ANSI), the view handle to fill, a refresh callback (always none).
using EcwOpenFileView = int (*)(const char* path, void** view, void* refreshCallback);
// view, and 0.
using EcwCloseFileViewEx = int (*)(void* view, int freeCachedFile);
using EcwGetViewFileInfo = int (*)(void* view, EcwLibraryFileInfo** info);
// view, band count and list, top-left and bottom-right cells (inclusive), output size in pixels: the
// region is delivered resampled to that size by the line reads that follow.
using EcwSetFileView = int (*)(void* view, uint32_t bandCount, uint32_t* bands, uint32_t topLeftX, uint32_t topLeftY,
                               uint32_t bottomRightX, uint32_t bottomRightY, uint32_t width, uint32_t height);
// The next output line, 3 bytes per pixel in blue, green, red order.
using EcwReadViewLineBGR = int (*)(void* view, uint8_t* line);

inline constexpr const char* kEcwOpenFileViewName = "NCScbmOpenFileView";
inline constexpr const char* kEcwCloseFileViewExName = "NCScbmCloseFileViewEx";
inline constexpr const char* kEcwGetViewFileInfoName = "NCScbmGetViewFileInfo";
inline constexpr const char* kEcwSetFileViewName = "NCScbmSetFileView";
inline constexpr const char* kEcwReadViewLineBGRName = "NCScbmReadViewLineBGR";

} // namespace kx
