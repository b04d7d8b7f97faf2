#pragma once
// Storage in blocks for the points and triangles of a terrain model: a million-point file would
// otherwise pay one heap allocation per point and triangle. The members still belong to the model's lists, which
// destroy them one by one; a member made here only runs its destructor then (see ArenaAwareDelete), and
// its storage comes back when the arena is released, after the lists are emptied.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kx {

template <class Member>
class TinArena {
    struct alignas(Member) Slot {
        std::byte bytes[sizeof(Member)];
    };
    // Blocks start on a cache line, so that a member of a line's size fills one line.
    static constexpr std::align_val_t kBlockAlignment{64};
    struct FreeBlock {
        void operator()(Slot* block) const { ::operator delete(block, kBlockAlignment); }
    };
    using Block = std::unique_ptr<Slot[], FreeBlock>;

public:
    // Members a block holds: enough to amortise the allocation, while a block stays under the size the
    // heap serves by mapping fresh pages (a million members would otherwise fault in every page anew).
    // A power of two, so that finding a member by position costs a shift and a mask.
    static constexpr size_t kBlockMembers = std::bit_floor(64 * 1024 / sizeof(Member));

    TinArena() = default;
    TinArena(const TinArena&) = delete;
    TinArena& operator=(const TinArena&) = delete;

    // A member built in the arena, marked so that deleting it leaves the storage here.
    template <class... Args>
    Member* Make(Args&&... args)
    {
        Member* member = nullptr;
        MakeRun(1, [&](void* slot, size_t) { return member = new (slot) Member(std::forward<Args>(args)...); });
        return member;
    }

    // Makes up to `wanted` members one after another, in the room left in the current block (a new
    // block when none is left): make(slot, i) builds the i-th in the slot, or answers null to stop the
    // run there. Answers how many were made. A loader's run keeps the arena's state in registers.
    template <class MakeOne>
    size_t MakeRun(size_t wanted, MakeOne make)
    {
        if (free_ == blockEnd_)
            AddBlock();
        Slot* const first = free_;
        const size_t room = std::min(wanted, size_t(blockEnd_ - first));
        size_t made = 0;
        while (made < room) {
            Member* member = make(static_cast<void*>(first + made), made);
            if (!member)
                break;
            member->inArena_ = true;
            ++made;
        }
        free_ = first + made;
        return made;
    }

    // How many members were made since the last release, destroyed ones included.
    size_t MadeCount() const
    {
        return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlockMembers + size_t(free_ - blocks_.back().get());
    }
    // Finds the member made at a position of the making order (below MadeCount): members made one
    // after another are found again by position, with no list of them kept aside. It reads the block
    // table once, so a loop that makes other members keeps it in a register; it is valid until this
    // arena next makes a member.
    class Finder {
    public:
        explicit Finder(const TinArena& arena) : blocks_(arena.blocks_.data()) {}
        Member* At(size_t position) const
        {
            return reinterpret_cast<Member*>(&blocks_[position / kBlockMembers][position % kBlockMembers]);
        }

    private:
        const Block* blocks_;
    };

    // Frees every block; every member made here must have been destroyed.
    void Release()
    {
        blocks_.clear();
        free_ = blockEnd_ = nullptr;
    }

private:
    void AddBlock()
    {
        blocks_.emplace_back(static_cast<Slot*>(::operator new(sizeof(Slot) * kBlockMembers, kBlockAlignment)));
        free_ = blocks_.back().get();
        blockEnd_ = free_ + kBlockMembers;
    }

    std::vector<Block> blocks_;
    // The free part of the last block.
    Slot* free_ = nullptr;
    Slot* blockEnd_ = nullptr;
};

// The body of a member's destroying delete: every member is destroyed, only those from the heap are
// freed.
template <class Member>
void ArenaAwareDelete(Member* member)
{
    const bool inArena = member->inArena_;
    member->~Member();
    if (!inArena)
        ::operator delete(member);
}

} // namespace kx
