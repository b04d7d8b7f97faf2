// A small ECW decoder for the tests, bound by the engine as it binds the real library. Its "files" are
// text files describing a generated picture:
//   ECWTEST columns rows originX originY cellX cellY bands failLine datum projection
// Cell (column, row) has blue = column mod 256, green = row mod 256, red = 0x40. Regions are resampled
// by nearest cell. A failLine of 0 or more makes that output line's read fail. Built without
// TEST_ECW_WITHOUT_LINE_READ it exports all five functions; with it, the line read is missing.
#include "engine/foundation/ecw_library_interface.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct View {
    kx::EcwLibraryFileInfo info{};
    std::string datum;
    std::string projection;
    int failLine = -1;
    // The region set last and the next output line.
    uint32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0, width = 0, height = 0;
    uint32_t nextLine = 0;
    bool set = false;
};

int openViews = 0;
uint32_t lastRegion[6] = {};

} // namespace

extern "C" {

int NCScbmOpenFileView(const char* path, void** view, void* /*refresh*/)
{
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file || !view)
        return file ? (std::fclose(file), 1) : 1;
    auto* opened = new View;
    unsigned columns = 0, rows = 0, bands = 0;
    char datum[64] = {}, projection[64] = {};
    const int fields = std::fscanf(file, "ECWTEST %u %u %lf %lf %lf %lf %u %d %63s %63s", &columns, &rows,
                                   &opened->info.originX, &opened->info.originY, &opened->info.cellIncrementX,
                                   &opened->info.cellIncrementY, &bands, &opened->failLine, datum, projection);
    std::fclose(file);
    if (fields != 10 || columns == 0 || rows == 0) {
        delete opened;
        return 2;
    }
    opened->info.columns = columns;
    opened->info.rows = rows;
    opened->info.bands = uint16_t(bands);
    opened->info.compressionRate = 10;
    opened->info.cellSizeUnits = 1;
    opened->datum = datum;
    opened->projection = projection;
    opened->info.datum = opened->datum.c_str();
    opened->info.projection = opened->projection.c_str();
    *view = opened;
    ++openViews;
    return 0;
}

int NCScbmCloseFileViewEx(void* view, int /*freeCache*/)
{
    if (!view)
        return 1;
    delete static_cast<View*>(view);
    --openViews;
    return 0;
}

int NCScbmGetViewFileInfo(void* view, kx::EcwLibraryFileInfo** info)
{
    if (!view || !info)
        return 1;
    *info = &static_cast<View*>(view)->info;
    return 0;
}

int NCScbmSetFileView(void* handle, uint32_t bandCount, uint32_t* bands, uint32_t x0, uint32_t y0, uint32_t x1,
                      uint32_t y1, uint32_t width, uint32_t height)
{
    auto* view = static_cast<View*>(handle);
    if (!view || bandCount != view->info.bands || !bands || x1 < x0 || y1 < y0 || x1 >= view->info.columns ||
        y1 >= view->info.rows || width == 0 || height == 0)
        return 1;
    for (uint32_t k = 0; k < bandCount; ++k)
        if (bands[k] != k)
            return 1;
    view->x0 = x0, view->y0 = y0, view->x1 = x1, view->y1 = y1, view->width = width, view->height = height;
    view->nextLine = 0;
    view->set = true;
    const uint32_t region[6] = {x0, y0, x1, y1, width, height};
    std::copy(region, region + 6, lastRegion);
    return 0;
}

#ifndef TEST_ECW_WITHOUT_LINE_READ
int NCScbmReadViewLineBGR(void* handle, uint8_t* line)
{
    auto* view = static_cast<View*>(handle);
    if (!view || !line || !view->set || view->nextLine >= view->height || int(view->nextLine) == view->failLine)
        return 1;
    const uint32_t row = view->y0 + view->nextLine * (view->y1 - view->y0 + 1) / view->height;
    for (uint32_t i = 0; i < view->width; ++i) {
        const uint32_t column = view->x0 + i * (view->x1 - view->x0 + 1) / view->width;
        line[3 * i] = uint8_t(column);
        line[3 * i + 1] = uint8_t(row);
        line[3 * i + 2] = 0x40;
    }
    ++view->nextLine;
    return 0;
}
#endif

// For the tests' own checks: views open now, and the last region set (x0, y0, x1, y1, width, height).
int TestEcwOpenViews()
{
    return openViews;
}

const uint32_t* TestEcwLastRegion()
{
    return lastRegion;
}
}
