#include "database/entity_records.h"

#include "database/entity.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

#include "platform/core/huge_page_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kx {

namespace entity_records_detail {

// Flags that tell how the entity stands in this session (selected, an explode's source...), not
// what it is: a record leaves them out, and one read back leaves them as they are.
constexpr uint32_t kSessionFlags =
    kEntFlagHighlight | kEntFlagSelected | kEntFlagPickMark | kEntFlagExploded | kEntFlagRefresh;

using Memory = platform::HugePageAllocator<unsigned char>;

// Writes the entity's record into the room, the free byte after it zeroed; its size with that byte, or
// 0 when it does not fit there.
size_t WriteRecord(KxDbEntity& entity, unsigned char* room, size_t roomBytes)
{
    const auto size = uint32_t(std::min<size_t>(roomBytes, UINT32_MAX));
    CVyStream stream;
    stream.Init();
    if (size < 2 || !stream.OpenMemory(size, room))
        return 0;
    const bool written = entity.WriteCommon(stream);
    const uint32_t count = stream.Close();
    if (!written && count + 1 >= size)
        return 0;
    room[count] = 0;
    return count + 1;
}

// The size of the entity's record with the free byte a write keeps after it.
size_t RecordSize(KxDbEntity& entity)
{
    CVyStream counting;
    counting.Init();
    counting.OpenMemory(1, nullptr);
    entity.WriteCommon(counting);
    return size_t(counting.Close()) + 1;
}

} // namespace entity_records_detail

using entity_records_detail::kSessionFlags;
using entity_records_detail::Memory;
using entity_records_detail::RecordSize;
using entity_records_detail::WriteRecord;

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
    // Written straight into the room left; counted first only when it does not fit there.
    Block* block = blocks_.empty() ? nullptr : &blocks_.back();
    size_t size = block ? WriteRecord(entity, block->bytes + block->used, block->Room()) : 0;
    if (size == 0) {
        block = &RoomFor(RecordSize(entity));
        size = WriteRecord(entity, block->bytes + block->used, block->Room());
    }
    records_.emplace_back(block->bytes + block->used, size);
    block->used += size;
    entity.SetFlags(flags);
}

KxEntityRecords::Block& KxEntityRecords::RoomFor(size_t bytes)
{
    if (!blocks_.empty() && blocks_.back().Room() >= bytes)
        return blocks_.back();
    const size_t capacity = std::max(bytes, Capacity());
    blocks_.push_back({Memory().allocate(capacity), capacity, 0});
    return blocks_.back();
}

size_t KxEntityRecords::Capacity() const
{
    size_t capacity = 0;
    for (const Block& block : blocks_)
        capacity += block.capacity;
    return capacity;
}

bool KxEntityRecords::Holds(size_t index, KxDbEntity& entity) const
{
    return std::ranges::equal(EntityRecord(entity), Record(index));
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
    // Compacted in place: a kept record moves to the first place after the one kept before it where it
    // fits, at the latest where it already is.
    size_t kept = 0, to = 0;
    for (Block& block : blocks_)
        block.used = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (!keep(i))
            continue;
        const std::span<unsigned char> record = records_[i];
        while (blocks_[to].Room() < record.size())
            ++to;
        unsigned char* place = blocks_[to].bytes + blocks_[to].used;
        std::memmove(place, record.data(), record.size());
        records_[kept++] = {place, record.size()};
        blocks_[to].used += record.size();
    }
    records_.resize(kept);
    // The blocks left empty after the last kept record go.
    while (blocks_.size() > (kept == 0 ? 0 : to + 1)) {
        Memory().deallocate(blocks_.back().bytes, blocks_.back().capacity);
        blocks_.pop_back();
    }
}

void KxEntityRecords::Clear()
{
    for (const Block& block : blocks_)
        Memory().deallocate(block.bytes, block.capacity);
    blocks_.clear();
    records_.clear();
}

void KxEntityRecords::ReserveLike(const KxEntityRecords& other)
{
    size_t bytes = 0;
    for (const Block& block : other.blocks_)
        bytes += block.used;
    if (bytes != 0)
        RoomFor(bytes);
}

} // namespace kx
