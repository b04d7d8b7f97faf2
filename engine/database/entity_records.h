#pragma once
// Entities' whole records (as a drawing file holds them, without the session's flags) back to back in
// a few blocks: an edit that keeps thousands of entities maps a few huge pages for them all rather than
// faulting in a fresh heap block, zeroed then written, per entity.
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace kx {

class KxDbEntity;

// The entity's record as it is now, as a value of its own.
std::vector<unsigned char> EntityRecord(KxDbEntity& entity);

class KxEntityRecords {
public:
    KxEntityRecords() = default;
    KxEntityRecords(const KxEntityRecords&) = delete;
    KxEntityRecords& operator=(const KxEntityRecords&) = delete;
    ~KxEntityRecords() { Clear(); }

    // The entity's record as it is now, after the others.
    void Append(KxDbEntity& entity);
    size_t Count() const { return records_.size(); }
    // The record at the index, with the free byte a stream keeps after it.
    std::span<const unsigned char> Record(size_t index) const { return records_[index]; }
    // Whether the record at the index is the entity's as it is now.
    bool Holds(size_t index, KxDbEntity& entity) const;
    // Reads the record at the index back into the entity, leaving its session's flags as they are.
    void ReadInto(size_t index, KxDbEntity& entity) const;
    // Keeps, in their order, the records whose index the test accepts.
    void KeepIf(const std::function<bool(size_t)>& keep);
    void Clear();
    // Room for as many bytes as the other holds: the same entities written again after a change (an
    // undo step's after-records) then take one block.
    void ReserveLike(const KxEntityRecords& other);

private:
    // Records lie back to back in blocks that never move: a full block is followed by one as large as
    // all before it, so that growing copies no record and faults in each page once.
    struct Block {
        unsigned char* bytes;
        size_t capacity, used;
        size_t Room() const { return capacity - used; }
    };
    // The last block with room for as many bytes.
    Block& RoomFor(size_t bytes);
    size_t Capacity() const;

    std::vector<Block> blocks_;
    std::vector<std::span<unsigned char>> records_;
};

} // namespace kx
