#pragma once
// The engine's thin layer over the ECW decoding library: binding it at start-up, opening views on
// image files, describing them, reading resampled regions and painting them. Without the library
// every operation fails quietly and ECW images neither open nor show.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class Canvas;
struct Rect;
} // namespace platform

namespace kx {

struct EcwLibraryFileInfo;

// The library's handle of an open view; null for none.
using EcwView = void*;

// The library's file name, looked for in the engine's folder.
inline constexpr std::u16string_view kEcwLibraryFileName = u"libNCSEcw4_RO.so";

// An image file's description as the engine keeps it.
struct EcwImageInfo {
    static constexpr size_t kMaxNameLength = 14;

    uint32_t rows = 0;
    uint32_t columns = 0;
    double originX = 0;
    double originY = 0;
    double cellSizeX = 0;
    double cellSizeY = 0;
    uint32_t cellSizeUnits = 0;
    std::u16string datum; // at most kMaxNameLength characters
    std::u16string projection;
    uint32_t compressionRate = 0;
    uint32_t bands = 0;
};

// Loads the library from the engine's folder and binds its five functions. False, silently, when
// the library is not there; false after a message naming the first function it lacks.
bool BindEcwReader();
// The same from the given folder.
bool BindEcwReaderFrom(std::u16string_view folder);
// True while the library is bound with all its functions.
bool EcwReaderReady();

// A view of the file, or null when the reader is not ready or cannot open it.
EcwView OpenEcwView(std::u16string_view path);
// Closes a view opened by OpenEcwView; nothing without a view or a reader.
void CloseEcwView(EcwView view);
bool GetEcwViewInfo(EcwView view, EcwImageInfo& info);
// The engine's description from the library's record (names cut to kMaxNameLength).
EcwImageInfo EcwInfoFromLibrary(const EcwLibraryFileInfo& record);

// Reads the cells (x0, y0) to (x1, y1), inclusive, resampled to columns by lines, into a bottom-up
// buffer of lines rows of lineBytes each (3 bytes a pixel, blue first): the first line read lands in
// the last row. A request larger than the region is cut to the region's size, given back through the
// out arguments.
bool ReadEcwRegion(int lines, int columns, EcwView view, int x0, int y0, int x1, int y1, int lineBytes,
                   uint8_t* destination, int& outColumns, int& outLines);

// Paints the view's image into the destination (left and bottom pixel, width and height), reading
// only the part inside the clip rectangle (none: the whole destination). The image measures
// imageWidth by imageHeight cells. False for a destination under 2 pixels either way, one outside
// the clip rectangle, or a failed read.
bool DrawEcwView(const platform::Rect* clip, int destinationHeight, EcwView view, platform::Canvas& dc,
                 int destinationLeft, int destinationBottom, int destinationWidth, int imageWidth, int imageHeight);

} // namespace kx
