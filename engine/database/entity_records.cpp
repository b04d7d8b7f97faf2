#include "database/entity_records.h"

#include "database/entity.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

#include <cstring>

namespace kx {

namespace entity_records_detail {

// Flags that tell how the entity stands in this session (selected, an explode's source...), not
// what it is: a record leaves them out, and one read back leaves them as they are.
constexpr uint32_t kSessionFlags =
    kEntFlagHighlight | kEntFlagSelected | kEntFlagPickMark | kEntFlagExploded | kEntFlagRefresh;

} // namespace entity_records_detail

using entity_records_detail::kSessionFlags;

std::vector<unsigned char> EntityRecord(KxDbEntity& entity)
{
    KxEntityRecords records;
    records.Append(entity);
    const std::span<const unsigned char> record = records.Record(0);
    return {record.begin(), record.end()};
}

void KxEntityRecords::Append(KxDbEntity& entity)
{
    const uint32_t flags = entity.Flags();
    entity.SetFlags(flags & ~kSessionFlags);
    CVyStream counting;
    counting.Init();
    counting.OpenMemory(1, nullptr);
    entity.WriteCommon(counting);
    const uint32_t size = counting.Close() + 1; // a write keeps the block's last byte free
    const size_t start = bytes_.size();
    bytes_.resize(start + size);
    CVyStream stream;
    stream.Init();
    stream.OpenMemory(size, bytes_.data() + start);
    entity.WriteCommon(stream);
    stream.Close();
    // The free byte is written too, so that equal records compare equal.
    bytes_.back() = 0;
    ends_.push_back(bytes_.size());
    entity.SetFlags(flags);
}

std::span<const unsigned char> KxEntityRecords::Record(size_t index) const
{
    const size_t start = index == 0 ? 0 : ends_[index - 1];
    return {bytes_.data() + start, ends_[index] - start};
}

void KxEntityRecords::ReadInto(size_t index, KxDbEntity& entity) const
{
    const std::span<const unsigned char> record = Record(index);
    const uint32_t session = entity.Flags() & kSessionFlags;
    CVyStream stream;
    stream.Init();
    stream.SetFileVersion(kCurrentFileVersion);
    // Only read: the stream's block is not written through.
    stream.OpenMemory(uint32_t(record.size()), const_cast<unsigned char*>(record.data()));
    entity.ReadCommon(stream);
    stream.Close();
    entity.SetFlags((entity.Flags() & ~kSessionFlags) | session);
    entity.UpdateGeometry();
}

void KxEntityRecords::KeepIf(const std::function<bool(size_t)>& keep)
{
    size_t kept = 0, keptEnd = 0, start = 0;
    for (size_t i = 0; i < ends_.size(); start = ends_[i++]) {
        if (!keep(i))
            continue;
        const size_t size = ends_[i] - start;
        std::memmove(bytes_.data() + keptEnd, bytes_.data() + start, size);
        keptEnd += size;
        ends_[kept++] = keptEnd;
    }
    ends_.resize(kept);
    bytes_.resize(keptEnd);
}

void KxEntityRecords::Clear()
{
    bytes_.clear();
    ends_.clear();
}

void KxEntityRecords::ReserveLike(const KxEntityRecords& other)
{
    bytes_.reserve(other.bytes_.size());
    ends_.reserve(other.ends_.size());
}

} // namespace kx
