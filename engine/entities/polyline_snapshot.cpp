// The polyline's geometry snapshot for undo and drag previews: every vertex as it stands.
#include "entities/polyline.h"

#include <algorithm>
#include <cstring>

namespace kx {

namespace polyline_snapshot_detail {

struct VertexRecord {
    double x, y, z, value, startWidth, endWidth;
    uint8_t flags;
};

constexpr int kRecordsInCallerBuffer = int(KxDbEntity::kGeomSnapshotBytes / sizeof(VertexRecord));

} // namespace polyline_snapshot_detail

void KxDbPolyline::GetGeomSnapshot(void* buffer) const
{
    using namespace polyline_snapshot_detail;
    uint8_t* target = static_cast<uint8_t*>(buffer);
    if (vertexCount_ > kRecordsInCallerBuffer) {
        snapshot_ = std::make_unique<uint8_t[]>(size_t(vertexCount_) * sizeof(VertexRecord));
        snapshotRecords_ = vertexCount_;
        target = snapshot_.get();
    } else {
        // An older large snapshot must not be restored in place of this one.
        snapshot_.reset();
        snapshotRecords_ = 0;
    }
    for (const KxVertex* v = FirstVertex(); v; v = v->NextVertex(), target += sizeof(VertexRecord)) {
        const VertexRecord record{v->point.x, v->point.y, v->z, v->bulge, v->startWidth, v->endWidth, v->flags};
        std::memcpy(target, &record, sizeof record);
    }
}

void KxDbPolyline::SetGeomSnapshot(const void* buffer)
{
    using namespace polyline_snapshot_detail;
    const uint8_t* source = static_cast<const uint8_t*>(buffer);
    int records = kRecordsInCallerBuffer;
    if (snapshot_) {
        source = snapshot_.get();
        records = snapshotRecords_;
    }
    KxVertex* v = FirstVertex();
    for (int k = 0; v && k < records; ++k, v = v->NextVertex(), source += sizeof(VertexRecord)) {
        VertexRecord record;
        std::memcpy(&record, source, sizeof record);
        v->point.Set(record.x, record.y);
        v->z = record.z;
        v->bulge = record.value;
        v->startWidth = record.startWidth;
        v->endWidth = record.endWidth;
        v->flags = record.flags;
    }
    snapshot_.reset();
    snapshotRecords_ = 0;
}

} // namespace kx
