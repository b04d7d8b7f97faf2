#pragma once
// A grid over the surface's triangles, so that a section need not test every triangle for every
// plan segment. It answers candidates by their position in the triangle list, ascending, so that a
// walk over them meets the triangles in the list's order: the first match is the list's first.
#include "terrain/surface_triangle.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kx {

class SurfaceIndex {
public:
    void Build(std::span<const SurfTriangle> triangles);
    void Clear() { *this = SurfaceIndex(); }
    bool IsBuilt() const { return built_; }

    // Every triangle whose box may meet the rectangle.
    void RectCandidates(double x1, double y1, double x2, double y2, std::vector<uint32_t>& out) const;
    // Every triangle whose box may hold the point.
    void PointCandidates(double x, double y, std::vector<uint32_t>& out) const;

private:
    int CellX(double x) const;
    int CellY(double y) const;
    void AddCells(int cx1, int cy1, int cx2, int cy2, std::vector<uint32_t>& out) const;

    bool built_ = false;
    double originX_ = 0, originY_ = 0, cellWidth_ = 1, cellHeight_ = 1;
    int columns_ = 1, rows_ = 1;
    std::vector<uint32_t> cellStart_; // triangles of cell k: entries_[cellStart_[k] .. cellStart_[k + 1])
    std::vector<uint32_t> entries_;
};

} // namespace kx
