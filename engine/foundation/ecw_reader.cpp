/*
 * Decodes ECW images through five functions bound at run time from a shared library, and paints
 * them on a canvas. Binding has to succeed first: it stores the function pointers in an engine
 * area, and the view operations go through them only while the ready flag is set. DrawEcwView
 * turns the clip rectangle into a range of image cells, has ReadEcwRegion decode just that range
 * into a bottom-up buffer, and hands the buffer to the canvas as a 24-bit bitmap.
 */
#include "foundation/ecw_reader.h"

#include "foundation/app_name.h"
#include "foundation/ecw_library_interface.h"
#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/lang_tables.h"
#include "foundation/path_text.h"
#include "foundation/printf_text.h"
#include "platform/core/code_page.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/message_box.h"
#include "platform/core/native_path.h"
#include "platform/core/outside_file.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace kx {

namespace ecw_reader_detail {

// The longest path, in bytes, the library takes.
constexpr size_t kMaxPathBytes = 254;

// The bound functions; all set, or the reader is not ready.
struct EcwReaderState {
    // Set only once all five pointers are bound, so callers test this flag instead of each
    // pointer.
    bool ready = false;
    EcwOpenFileView open = nullptr;
    EcwCloseFileViewEx close = nullptr;
    EcwGetViewFileInfo info = nullptr;
    EcwSetFileView setView = nullptr;
    EcwReadViewLineBGR readLine = nullptr;
};

// Being an engine area, the bindings are cleared by ResetEngineContext; the reader is then not
// ready until it is bound again, though the library stays loaded.
EcwReaderState& State()
{
    return EngineArea<EcwReaderState>();
}

struct EcwLibraryTag;

// The views of entities freed at exit may still be closed through it: it is never unloaded.
platform::DynamicLibrary& ProcessLibrary()
{
    return platform::ProcessLibrary<EcwLibraryTag>();
}

void ReportMissingFunction(const char* name)
{
    platform::MessageBoxRequest request;
    request.text = FormatPrintf(GetLangText(u"ECW_NOFUNC"), {platform::AnsiToUtf16(name)});
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Error;
    platform::ShowMessageBox(request);
}

// The function, or null after the message naming it.
template <class Function>
Function BindOrReport(const char* name)
{
    auto function = ProcessLibrary().Bind<Function>(name);
    if (!function)
        ReportMissingFunction(name);
    return function;
}

// Null becomes an empty name. The cut is made after conversion, so it counts UTF-16 units and not
// the library's bytes.
std::u16string LibraryName(const char* text)
{
    std::u16string name = text ? platform::AnsiToUtf16(text) : std::u16string();
    if (name.size() > EcwImageInfo::kMaxNameLength)
        name.resize(EcwImageInfo::kMaxNameLength);
    return name;
}

// The top-left cell of a clipped edge: the pixels hidden before it, in cells.
int HiddenCells(int hiddenPixels, double pixelsPerCell)
{
    // Adding 0.5 before truncating rounds to the nearest cell: 5 hidden pixels at 2 per cell give
    // 3, while 4 pixels at 3 per cell give 1.83 and so 1.
    return int(std::trunc(hiddenPixels / pixelsPerCell + 0.5));
}

} // namespace ecw_reader_detail

bool BindEcwReader()
{
    // The engine folder is empty until InitEngineFolders has filled it in, so that has to come
    // first.
    return BindEcwReaderFrom(GetEngineFolders().engine);
}

bool BindEcwReaderFrom(std::u16string_view folder)
{
    using namespace ecw_reader_detail;
    EcwReaderState& state = State();
    // Cleared before loading, so a failed rebinding leaves the reader not ready instead of running
    // on the old pointers.
    state = {};
    if (!platform::LoadProcessLibrary<EcwLibraryTag>(JoinFolderAndName(folder, kEcwLibraryFileName)))
        return false;
    // Pointers are gathered in a local and stored only when complete. The chain of tests stops at
    // the first missing name, so at most one message appears.
    EcwReaderState bound;
    if (!(bound.open = BindOrReport<EcwOpenFileView>(kEcwOpenFileViewName)) ||
        !(bound.close = BindOrReport<EcwCloseFileViewEx>(kEcwCloseFileViewExName)) ||
        !(bound.info = BindOrReport<EcwGetViewFileInfo>(kEcwGetViewFileInfoName)) ||
        !(bound.setView = BindOrReport<EcwSetFileView>(kEcwSetFileViewName)) ||
        !(bound.readLine = BindOrReport<EcwReadViewLineBGR>(kEcwReadViewLineBGRName)))
        return false;
    bound.ready = true;
    state = bound;
    return true;
}

bool EcwReaderReady()
{
    return ecw_reader_detail::State().ready;
}

EcwView OpenEcwView(std::u16string_view path)
{
    using namespace ecw_reader_detail;
    const EcwReaderState& state = State();
    if (!state.ready || path.empty())
        return nullptr;
    // A longer path is refused rather than cut, which could open another file.
    const std::string nativePath = platform::NativePath(path).string();
    if (nativePath.size() > kMaxPathBytes)
        return nullptr;
    // A pipe would keep the library waiting for a writer, a device feed it without end: either is
    // refused as a file the library cannot read.
    if (platform::IsNoOrdinaryFile(nativePath))
        return nullptr;
    void* view = nullptr;
    if (state.open(nativePath.c_str(), &view, nullptr) != 0)
        return nullptr;
    return view;
}

void CloseEcwView(EcwView view)
{
    const ecw_reader_detail::EcwReaderState& state = ecw_reader_detail::State();
    // The flag is tested first because close is null while the reader is not ready.
    if (state.ready && view)
        state.close(view, 0);
}

bool GetEcwViewInfo(EcwView view, EcwImageInfo& info)
{
    using namespace ecw_reader_detail;
    const EcwReaderState& state = State();
    EcwLibraryFileInfo* record = nullptr;
    // A success code with a null record counts as a failure too; info is left untouched on
    // failure.
    if (!state.ready || !view || state.info(view, &record) != 0 || !record)
        return false;
    info = EcwInfoFromLibrary(*record);
    return true;
}

// Calls nothing in the library, so it needs no bound reader, and copies the names so that the
// result holds no pointer into the record.
EcwImageInfo EcwInfoFromLibrary(const EcwLibraryFileInfo& record)
{
    using namespace ecw_reader_detail;
    EcwImageInfo info;
    info.rows = record.rows;
    info.columns = record.columns;
    info.originX = record.originX;
    info.originY = record.originY;
    info.cellSizeX = record.cellIncrementX;
    info.cellSizeY = record.cellIncrementY;
    info.cellSizeUnits = uint32_t(record.cellSizeUnits);
    info.datum = LibraryName(record.datum);
    info.projection = LibraryName(record.projection);
    info.compressionRate = record.compressionRate;
    info.bands = record.bands;
    return info;
}

// The order of calls matters: the record gives the band count, setView fixes the region and output
// size, and only then do the line reads deliver rows. The out arguments are written before
// setView, so they may have changed even when the answer is false.
bool ReadEcwRegion(int lines, int columns, EcwView view, int x0, int y0, int x1, int y1, int lineBytes,
                   uint8_t* destination, int& outColumns, int& outLines)
{
    using namespace ecw_reader_detail;
    const EcwReaderState& state = State();
    EcwLibraryFileInfo* record = nullptr;
    if (!state.ready || !view || !destination || state.info(view, &record) != 0 || !record)
        return false;
    // Negative corners are turned away before the casts to unsigned, where -1 would become a huge
    // cell number.
    if (lines <= 0 || columns <= 0 || lineBytes <= 0 || x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0)
        return false;
    std::vector<uint32_t> bands(record->bands);
    // Asks for all the file's bands in order: 3 bands give the list 0, 1, 2.
    std::iota(bands.begin(), bands.end(), 0u);
    // The corners are inclusive, hence the + 1: cells 10 to 19 are 10 columns, so a request for 50
    // is cut to 10 and one for 4 stays 4.
    outColumns = std::min(columns, x1 - x0 + 1);
    outLines = std::min(lines, y1 - y0 + 1);
    if (state.setView(view, uint32_t(bands.size()), bands.data(), uint32_t(x0), uint32_t(y0), uint32_t(x1),
                      uint32_t(y1), uint32_t(outColumns), uint32_t(outLines)) != 0)
        return false;
    // The library writes a whole line, whatever the caller keeps of it.
    std::vector<uint8_t> line(size_t(std::max(lineBytes, 3 * outColumns)) + 8);
    for (int k = 0; k < outLines; ++k) {
        // A failure part way leaves the rows already copied in destination.
        if (state.readLine(view, line.data()) != 0)
            return false;
        // Copies lineBytes whatever the pixel width, so destination needs outLines * lineBytes
        // bytes. With 4 lines, k = 0 fills row 3 and k = 3 fills row 0.
        std::memcpy(destination + size_t(outLines - 1 - k) * size_t(lineBytes), line.data(), size_t(lineBytes));
    }
    return true;
}

bool DrawEcwView(const platform::Rect* clip, int destinationHeight, EcwView view, platform::Canvas& dc,
                 int destinationLeft, int destinationBottom, int destinationWidth, int imageWidth, int imageHeight)
{
    using namespace ecw_reader_detail;
    if (destinationWidth < 2 || destinationHeight < 2 || imageWidth <= 0 || imageHeight <= 0)
        return false;
    // Inclusive pixel edges, as the region arithmetic counts them.
    const int left = destinationLeft;
    const int right = left + destinationWidth - 1;
    const int bottom = destinationBottom;
    // destinationBottom is the last row painted, so top is counted up from it: bottom 199 with
    // height 100 gives top 100.
    const int top = bottom - destinationHeight + 1;
    int visibleLeft = left, visibleRight = right, visibleTop = top, visibleBottom = bottom;
    int x0 = 0, x1 = imageWidth - 1, y0 = 0, y1 = imageHeight - 1;
    if (clip) {
        // The rectangle's right and bottom are exclusive; taking 1 off makes them comparable with
        // the inclusive edges, and the + 1 in the DrawDib call puts it back.
        const int clipLeft = clip->left, clipRight = clip->right - 1;
        const int clipTop = clip->top, clipBottom = clip->bottom - 1;
        if (right < clipLeft || left > clipRight || bottom < clipTop || top > clipBottom)
            return false;
        const double sx = double(destinationWidth) / imageWidth;
        const double sy = double(destinationHeight) / imageHeight;
        // For 100 cells over pixels 100 to 299, sx is 2; a clip starting at 150 hides 50 pixels,
        // so x0 becomes 25.
        if (left < clipLeft) {
            visibleLeft = clipLeft;
            x0 = HiddenCells(clipLeft - left, sx);
        }
        if (right > clipRight) {
            visibleRight = clipRight;
            // In the same example a last clip pixel of 249 hides 50 pixels, or 25 cells, and the
            // last cell is 100 - 25 - 1 = 74.
            x1 = imageWidth - HiddenCells(right - clipRight, sx) - 1;
        }
        if (top < clipTop) {
            visibleTop = clipTop;
            y0 = HiddenCells(clipTop - top, sy);
        }
        if (bottom > clipBottom) {
            visibleBottom = clipBottom;
            y1 = imageHeight - HiddenCells(bottom - clipBottom, sy) - 1;
        }
        // A sliver narrower than a cell still shows the cell it lies on.
        x0 = std::clamp(x0, 0, imageWidth - 1);
        // The lower bound is x0 and not 0, so rounding at both edges cannot leave a reversed
        // range.
        x1 = std::clamp(x1, x0, imageWidth - 1);
        y0 = std::clamp(y0, 0, imageHeight - 1);
        y1 = std::clamp(y1, y0, imageHeight - 1);
    }
    const int visibleWidth = visibleRight - visibleLeft + 1;
    const int visibleHeight = visibleBottom - visibleTop + 1;
    // The size the library will deliver, so that the rows are laid out for it before the read.
    const int columns = std::min(visibleWidth, x1 - x0 + 1);
    const int lines = std::min(visibleHeight, y1 - y0 + 1);
    // Bitmap rows are padded to a multiple of 4 bytes: 5 columns take 15 bytes, and (15 + 3) / 4 *
    // 4 makes 16.
    const int rowBytes = (3 * columns + 3) / 4 * 4;
    std::vector<uint8_t> pixels(size_t(rowBytes) * size_t(lines));
    int deliveredColumns = 0, deliveredLines = 0;
    // The read applies the same minimum again, so the delivered size equals columns by lines and
    // the buffer fits it.
    if (!ReadEcwRegion(lines, columns, view, x0, y0, x1, y1, rowBytes, pixels.data(), deliveredColumns, deliveredLines))
        return false;
    platform::DibView dib;
    dib.width = deliveredColumns;
    dib.height = deliveredLines;
    dib.bitsPerPixel = 24;
    dib.bits = pixels.data();
    dib.bitsSize = pixels.size();
    // The visible rectangle can hold more pixels than there are decoded cells, as when 10 cells
    // cover 100 pixels; the bitmap is then stretched over it.
    return dc.DrawDib({visibleLeft, visibleTop, visibleRight + 1, visibleBottom + 1}, dib,
                      {0, 0, deliveredColumns, deliveredLines});
}

} // namespace kx
