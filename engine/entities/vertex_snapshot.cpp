/*
 * Copies the geometry of a vertex list into flat records and writes it back in list order. Short
 * lists use the caller's buffer and longer ones a heap buffer in KxVertexSnapshot, whose presence
 * tells the restore where to read.
 */
#include "entities/vertex_snapshot.h"

#include "database/entity.h"
#include "database/vertex.h"

#include <cstring>

namespace kx {

namespace vertex_snapshot_detail {

struct VertexRecord {
    double x, y, z, value, startWidth, endWidth;
    uint8_t flags;
};

// Rounded down, so a record that would fit only partly is not counted.
constexpr int kRecordsInCallerBuffer = int(KxDbEntity::kGeomSnapshotBytes / sizeof(VertexRecord));

} // namespace vertex_snapshot_detail

void TakeVertexSnapshot(const KxVertex* first, int count, void* buffer, KxVertexSnapshot& kept)
{
    using namespace vertex_snapshot_detail;
    uint8_t* target = static_cast<uint8_t*>(buffer);
    if (count > kRecordsInCallerBuffer) {
        kept.own = std::make_unique<uint8_t[]>(size_t(count) * sizeof(VertexRecord));
        kept.records = count;
        target = kept.own.get();
    } else {
        // An older large snapshot must not be restored in place of this one.
        kept.own.reset();
        kept.records = 0;
    }
    // The loop runs to the end of the list and not to count, so count must be no less than the
    // number of vertices from first.
    for (const KxVertex* v = first; v; v = v->NextVertex(), target += sizeof(VertexRecord)) {
        const VertexRecord record{v->point.x, v->point.y, v->z, v->bulge, v->startWidth, v->endWidth, v->flags};
        std::memcpy(target, &record, sizeof record);
    }
}

void RestoreVertexSnapshot(KxVertex* first, const void* buffer, KxVertexSnapshot& kept)
{
    using namespace vertex_snapshot_detail;
    const uint8_t* source = static_cast<const uint8_t*>(buffer);
    // The number taken into the caller's buffer is not kept, so the list must not have grown
    // since.
    int records = kRecordsInCallerBuffer;
    if (kept.own) {
        source = kept.own.get();
        records = kept.records;
    }
    KxVertex* v = first;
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
    // A large snapshot can be restored only once, as its records are gone after this.
    kept.own.reset();
    kept.records = 0;
}

} // namespace kx
