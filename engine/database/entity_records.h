#pragma once
// Entities' whole records (as a drawing file holds them, without the session's flags) back to back in
// one block: an edit that keeps thousands of entities maps a few huge pages for them all rather than
// faulting in a fresh heap block, zeroed then written, per entity.
#include "platform/core/huge_page_memory.h"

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
    // The entity's record as it is now, after the others.
    void Append(KxDbEntity& entity);
    size_t Count() const { return ends_.size(); }
    // The record at the index, with the free byte a stream keeps after it.
    std::span<const unsigned char> Record(size_t index) const;
    // Reads the record at the index back into the entity, leaving its session's flags as they are.
    void ReadInto(size_t index, KxDbEntity& entity) const;
    // Keeps, in their order, the records whose index the test accepts.
    void KeepIf(const std::function<bool(size_t)>& keep);
    void Clear();
    // Room for as many bytes and records as the other holds: the same entities written again after a
    // change (an undo step's after-records) then grow the memory once, not by doublings.
    void ReserveLike(const KxEntityRecords& other);
    bool operator==(const KxEntityRecords& other) const = default;

private:
    // Grown bytes are left as they are: each record's writer fills them.
    struct UnfilledAllocator : platform::HugePageAllocator<unsigned char> {
        template <class U>
        struct rebind {
            using other = UnfilledAllocator;
        };
        template <class U>
        void construct(U* place) noexcept
        {
            ::new (static_cast<void*>(place)) U;
        }
    };

    std::vector<unsigned char, UnfilledAllocator> bytes_;
    std::vector<size_t> ends_;
};

} // namespace kx
