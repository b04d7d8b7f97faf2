#include "foundation/live_objects.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kx {

namespace live_objects_detail {

// The live addresses of one kind, as one bit per 8-byte word of each 4 KiB page that holds any
// (engine objects are at least 8-byte aligned), the pages in an open-addressed table with linear
// probing. Every entity of a million-entity drawing passes through here, so an insert must cost
// neither a heap block, as a node-based map would, nor a cache miss: the objects made or walked one
// after the other (a polyline's vertices) mostly share a page, hence one bit word already in cache.
class AddressSet {
public:
    void Insert(uintptr_t address)
    {
        if ((count_ + 1) * 2 > keys_.size())
            Grow();
        const uintptr_t key = PageKey(address);
        size_t slot = Home(key);
        while (keys_[slot] != 0 && keys_[slot] != key)
            slot = (slot + 1) & Mask();
        if (keys_[slot] == 0) {
            keys_[slot] = key;
            pages_[slot] = PageBits{};
            ++count_;
        }
        pages_[slot].words[WordOf(address)] |= BitOf(address);
    }

    void Erase(uintptr_t address)
    {
        const size_t slot = Find(PageKey(address));
        if (slot == kMissing)
            return;
        PageBits& page = pages_[slot];
        page.words[WordOf(address)] &= ~BitOf(address);
        for (const uint64_t word : page.words) {
            if (word != 0)
                return;
        }
        ErasePage(slot);
    }

    bool Contains(uintptr_t address) const
    {
        // A word holds one object: an address inside it is not that object.
        if (address & ((1u << kWordShift) - 1))
            return false;
        const size_t slot = Find(PageKey(address));
        return slot != kMissing && (pages_[slot].words[WordOf(address)] & BitOf(address)) != 0;
    }

private:
    static constexpr size_t kMissing = SIZE_MAX;
    static constexpr unsigned kPageShift = 12;
    static constexpr unsigned kWordShift = 3;

    struct alignas(64) PageBits {
        uint64_t words[(1u << (kPageShift - kWordShift)) / 64] = {};
    };

    // The page number plus one: 0 marks an empty slot.
    static uintptr_t PageKey(uintptr_t address) { return (address >> kPageShift) + 1; }
    static size_t WordOf(uintptr_t address) { return (address & ((1u << kPageShift) - 1)) >> (kWordShift + 6); }
    static uint64_t BitOf(uintptr_t address) { return uint64_t{1} << ((address >> kWordShift) & 63); }

    size_t Mask() const { return keys_.size() - 1; }
    size_t Home(uintptr_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> shift_; }

    size_t Find(uintptr_t key) const
    {
        if (keys_.empty())
            return kMissing;
        for (size_t slot = Home(key); keys_[slot] != 0; slot = (slot + 1) & Mask()) {
            if (keys_[slot] == key)
                return slot;
        }
        return kMissing;
    }

    // Backward shift: later members of the probe run move into the hole unless their home lies
    // cyclically after it, so that no lookup ever stops early at an emptied slot.
    void ErasePage(size_t hole)
    {
        for (size_t next = (hole + 1) & Mask(); keys_[next] != 0; next = (next + 1) & Mask()) {
            const size_t home = Home(keys_[next]);
            const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!homeAfterHole) {
                keys_[hole] = keys_[next];
                pages_[hole] = pages_[next];
                hole = next;
            }
        }
        keys_[hole] = 0;
        --count_;
    }

    void Grow()
    {
        std::vector<uintptr_t> oldKeys = std::move(keys_);
        std::vector<PageBits> oldPages = std::move(pages_);
        const size_t size = oldKeys.empty() ? 64 : oldKeys.size() * 2;
        keys_.assign(size, 0);
        pages_.resize(size);
        shift_ = 64;
        for (size_t s = size; s > 1; s >>= 1)
            --shift_;
        for (size_t old = 0; old < oldKeys.size(); ++old) {
            if (oldKeys[old] == 0)
                continue;
            size_t slot = Home(oldKeys[old]);
            while (keys_[slot] != 0)
                slot = (slot + 1) & Mask();
            keys_[slot] = oldKeys[old];
            pages_[slot] = oldPages[old];
        }
    }

    std::vector<uintptr_t> keys_;
    std::vector<PageBits> pages_;
    size_t count_ = 0; // pages held
    int shift_ = 64;
};

constexpr size_t kKindCount = static_cast<size_t>(LiveObjectKind::PropertyWindow) + 1;

// One set per kind, so that a handle of one family is never taken for another.
struct LiveSets {
    AddressSet byKind[kKindCount];
};

// Not an engine-context area: the set mirrors memory that exists, so a reset of the engine's state
// must not forget it. It outlives every static destructor, so that objects destroyed during exit still
// find it, and goes when the library itself is unloaded (a host may load the engine more than once).
LiveSets* g_addresses = nullptr;

LiveSets& Addresses()
{
    if (!g_addresses)
        g_addresses = new LiveSets;
    return *g_addresses;
}

// Runs on exit or unload. When the library is unloaded, its static destructors may run afterwards
// (the fonts it handed out, for one): their removal then finds no set and does nothing.
__attribute__((destructor)) void FreeAddresses()
{
    delete g_addresses;
    g_addresses = nullptr;
}

} // namespace live_objects_detail

void AddLiveObject(const void* object, LiveObjectKind kind)
{
    const auto address = reinterpret_cast<uintptr_t>(object);
    live_objects_detail::LiveSets& sets = live_objects_detail::Addresses();
    // An address answers for the kind it was last added as.
    for (size_t k = 0; k < live_objects_detail::kKindCount; ++k) {
        if (k == static_cast<size_t>(kind))
            sets.byKind[k].Insert(address);
        else
            sets.byKind[k].Erase(address);
    }
}

void RemoveLiveObject(const void* object)
{
    if (!live_objects_detail::g_addresses)
        return;
    for (live_objects_detail::AddressSet& set : live_objects_detail::g_addresses->byKind)
        set.Erase(reinterpret_cast<uintptr_t>(object));
}

bool IsLiveObject(const void* object, LiveObjectKind kind)
{
    return live_objects_detail::Addresses().byKind[static_cast<size_t>(kind)].Contains(
        reinterpret_cast<uintptr_t>(object));
}

} // namespace kx
