#pragma once
// Geometry snapshots of a vertex list for undo and drag previews: one fixed-size record per vertex
// (point, Z, value, widths, flags), in order. A list too long for the caller's buffer is kept in a
// buffer of the owner's, which the restore then takes and frees.
#include <cstdint>
#include <memory>

namespace kx {

class KxVertex;

struct KxVertexSnapshot {
    std::unique_ptr<uint8_t[]> own;
    int records = 0;
};

// The caller's buffer holds KxDbEntity::kGeomSnapshotBytes.
void TakeVertexSnapshot(const KxVertex* first, int count, void* buffer, KxVertexSnapshot& kept);
// Writes at most as many records as were taken (or as the caller's buffer holds) into the vertices
// from `first` on.
void RestoreVertexSnapshot(KxVertex* first, const void* buffer, KxVertexSnapshot& kept);

} // namespace kx
