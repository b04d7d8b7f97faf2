/*
 * Sorts triangles into a uniform plan grid and answers which of them may meet a rectangle or a
 * point. Build counts and then packs the triangle numbers of all cells into one array; queries map
 * coordinates to cells by the same clamping rule and gather those cells. Answers are positions in
 * the list given to Build, so they hold only while that list is unchanged.
 */
#include "terrain/surface_index.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace surface_index_detail {

// The cell of a position measured in cells; outside positions, and those that are no number, fall
// into the border cells.
int CellOf(double cells, int count)
{
    // Written as a negation so that NaN, which fails the comparison, also lands in cell 0.
    if (!(cells > 0))
        return 0;
    // The limit is tested before the conversion, as a huge double has no int value. With 4 cells,
    // the far border at 4.0 goes to cell 3.
    return cells >= count - 1 ? count - 1 : int(cells);
}

// A triangle spanning several cells is gathered once from each of them.
void SortUnique(std::vector<uint32_t>& out)
{
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace surface_index_detail

void SurfaceIndex::Build(std::span<const SurfTriangle> triangles)
{
    Clear();
    built_ = true;
    if (triangles.empty())
        return;
    double x1 = triangles[0].minX, y1 = triangles[0].minY, x2 = triangles[0].maxX, y2 = triangles[0].maxY;
    for (const SurfTriangle& t : triangles) {
        x1 = std::min(x1, t.minX);
        y1 = std::min(y1, t.minY);
        x2 = std::max(x2, t.maxX);
        y2 = std::max(y2, t.maxY);
    }
    // About one cell a triangle.
    const int side = std::max(1, int(std::sqrt(double(triangles.size()))));
    // A flat or non-finite extent gets a single cell of width 1, which keeps CellX from dividing
    // by zero.
    const bool wide = std::isfinite(x2 - x1) && x2 > x1;
    const bool tall = std::isfinite(y2 - y1) && y2 > y1;
    originX_ = wide ? x1 : 0;
    originY_ = tall ? y1 : 0;
    columns_ = wide ? side : 1;
    rows_ = tall ? side : 1;
    cellWidth_ = wide ? (x2 - x1) / columns_ : 1;
    cellHeight_ = tall ? (y2 - y1) / rows_ : 1;

    cellStart_.assign(size_t(columns_) * rows_ + 1, 0);
    auto forCells = [&](const SurfTriangle& t, auto visit) {
        for (int cy = CellY(t.minY); cy <= CellY(t.maxY); ++cy)
            for (int cx = CellX(t.minX); cx <= CellX(t.maxX); ++cx)
                visit(size_t(cy) * columns_ + cx);
    };
    for (const SurfTriangle& t : triangles)
        forCells(t, [&](size_t cell) { ++cellStart_[cell + 1]; });
    // Counts were stored one place up, so the running sum turns cell counts 2, 0, 3 into starts 0,
    // 2, 2, 5.
    for (size_t k = 1; k < cellStart_.size(); ++k)
        cellStart_[k] += cellStart_[k - 1];
    entries_.resize(cellStart_.back());
    // Write cursors are a copy, since the queries still need the starts.
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < triangles.size(); ++i)
        forCells(triangles[i], [&](size_t cell) { entries_[fill[cell]++] = i; });
}

int SurfaceIndex::CellX(double x) const
{
    return surface_index_detail::CellOf((x - originX_) / cellWidth_, columns_);
}

int SurfaceIndex::CellY(double y) const
{
    return surface_index_detail::CellOf((y - originY_) / cellHeight_, rows_);
}

void SurfaceIndex::AddCells(int cx1, int cy1, int cx2, int cy2, std::vector<uint32_t>& out) const
{
    if (cellStart_.empty())
        return;
    for (int cy = cy1; cy <= cy2; ++cy)
        for (int cx = cx1; cx <= cx2; ++cx) {
            const size_t cell = size_t(cy) * columns_ + cx;
            out.insert(out.end(), entries_.begin() + cellStart_[cell], entries_.begin() + cellStart_[cell + 1]);
        }
}

void SurfaceIndex::RectCandidates(double x1, double y1, double x2, double y2, std::vector<uint32_t>& out) const
{
    out.clear();
    AddCells(CellX(x1), CellY(y1), CellX(x2), CellY(y2), out);
    surface_index_detail::SortUnique(out);
}

void SurfaceIndex::PointCandidates(double x, double y, std::vector<uint32_t>& out) const
{
    out.clear();
    AddCells(CellX(x), CellY(y), CellX(x), CellY(y), out);
    surface_index_detail::SortUnique(out);
}

} // namespace kx
