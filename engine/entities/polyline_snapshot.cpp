// The polyline's geometry snapshot for undo and drag previews: every vertex as it stands.
#include "entities/polyline.h"

#include "entities/vertex_snapshot.h"

namespace kx {

void KxDbPolyline::GetGeomSnapshot(void* buffer) const
{
    TakeVertexSnapshot(FirstVertex(), vertexCount_, buffer, snapshot_);
}

void KxDbPolyline::SetGeomSnapshot(const void* buffer)
{
    RestoreVertexSnapshot(FirstVertex(), buffer, snapshot_);
}

} // namespace kx
