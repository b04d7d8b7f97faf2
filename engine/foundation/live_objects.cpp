#include "foundation/live_objects.h"

#include "platform/core/huge_page_memory.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kx {

namespace live_objects_detail {

// The live addresses, as one bit per 8-byte word of each 4 KiB page that holds any (engine objects
// are at least 8-byte aligned), the pages in an open-addressed table with linear probing. Every
// entity of a million-entity drawing passes through here, so an insert must cost neither a heap
// block, as a node-based map would, nor a cache miss: the objects made or walked one after the other
// (a polyline's vertices) mostly share a page, hence bit words already in cache. A second bit per
// word marks the few objects that are not list objects; their kind is kept beside the set.
class AddressSet {
public:
    enum class Found { None, ListObject, Other };

    // Answers whether the address was held as another kind than a list object.
    bool Insert(uintptr_t address, bool other)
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
        PageBits& page = pages_[slot];
        const bool wasOther = (page.other[WordOf(address)] & BitOf(address)) != 0;
        page.live[WordOf(address)] |= BitOf(address);
        if (other)
            page.other[WordOf(address)] |= BitOf(address);
        else
            page.other[WordOf(address)] &= ~BitOf(address);
        return wasOther;
    }

    // Answers whether the address was held as another kind than a list object.
    bool Erase(uintptr_t address)
    {
        const size_t slot = Find(PageKey(address));
        if (slot == kMissing)
            return false;
        PageBits& page = pages_[slot];
        const bool wasOther = (page.other[WordOf(address)] & BitOf(address)) != 0;
        page.live[WordOf(address)] &= ~BitOf(address);
        page.other[WordOf(address)] &= ~BitOf(address);
        for (const uint64_t word : page.live) {
            if (word != 0)
                return wasOther;
        }
        ErasePage(slot);
        return wasOther;
    }

    Found Lookup(uintptr_t address) const
    {
        // A word holds one object: an address inside it is not that object.
        if (address & ((1u << kWordShift) - 1))
            return Found::None;
        const size_t slot = Find(PageKey(address));
        if (slot == kMissing || !(pages_[slot].live[WordOf(address)] & BitOf(address)))
            return Found::None;
        return pages_[slot].other[WordOf(address)] & BitOf(address) ? Found::Other : Found::ListObject;
    }

private:
    static constexpr size_t kMissing = SIZE_MAX;
    static constexpr unsigned kPageShift = 12;
    static constexpr unsigned kWordShift = 3;
    static constexpr unsigned kGroupShift = 3;
    static constexpr size_t kWordsPerPage = (1u << (kPageShift - kWordShift)) / 64;

    struct alignas(64) PageBits {
        uint64_t live[kWordsPerPage] = {};
        uint64_t other[kWordsPerPage] = {};
    };

    // The page number plus one: 0 marks an empty slot.
    static uintptr_t PageKey(uintptr_t address) { return (address >> kPageShift) + 1; }
    static size_t WordOf(uintptr_t address) { return (address & ((1u << kPageShift) - 1)) >> (kWordShift + 6); }
    static uint64_t BitOf(uintptr_t address) { return uint64_t{1} << ((address >> kWordShift) & 63); }

    size_t Mask() const { return keys_.size() - 1; }
    // Neighbouring pages of a group of eight have neighbouring home slots, so that objects made one
    // after another across pages find their page's key and bits in lines already in cache; the groups
    // themselves are spread over the table.
    size_t Home(uintptr_t key) const
    {
        return ((((key >> kGroupShift) * 0x9E3779B97F4A7C15ull) >> (shift_ + kGroupShift)) << kGroupShift) |
            (key & ((1u << kGroupShift) - 1));
    }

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
        auto oldKeys = std::move(keys_);
        auto oldPages = std::move(pages_);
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

    // A million entities' pages fill a table of megabytes, grown several times while a drawing is
    // read or walked: in huge pages its fresh memory faults in a few pages.
    std::vector<uintptr_t, platform::HugePageAllocator<uintptr_t>> keys_;
    std::vector<PageBits, platform::HugePageAllocator<PageBits>> pages_;
    size_t count_ = 0; // pages held
    int shift_ = 64;
};

// The few objects of other kinds keep their kind here, so that a handle of one family is never taken
// for another.
struct LiveSets {
    AddressSet addresses;
    std::unordered_map<uintptr_t, LiveObjectKind> otherKinds;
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
    const bool other = kind != LiveObjectKind::ListObject;
    const bool wasOther = sets.addresses.Insert(address, other);
    if (other)
        sets.otherKinds[address] = kind;
    else if (wasOther)
        sets.otherKinds.erase(address);
}

void RemoveLiveObject(const void* object)
{
    live_objects_detail::LiveSets* sets = live_objects_detail::g_addresses;
    const auto address = reinterpret_cast<uintptr_t>(object);
    if (sets && sets->addresses.Erase(address))
        sets->otherKinds.erase(address);
}

bool IsLiveObject(const void* object, LiveObjectKind kind)
{
    using Found = live_objects_detail::AddressSet::Found;
    const auto address = reinterpret_cast<uintptr_t>(object);
    const live_objects_detail::LiveSets& sets = live_objects_detail::Addresses();
    const Found found = sets.addresses.Lookup(address);
    if (kind == LiveObjectKind::ListObject)
        return found == Found::ListObject;
    if (found != Found::Other)
        return false;
    const auto entry = sets.otherKinds.find(address);
    return entry != sets.otherKinds.end() && entry->second == kind;
}

std::vector<void*> LiveObjectsOf(LiveObjectKind kind)
{
    std::vector<void*> found;
    if (const live_objects_detail::LiveSets* sets = live_objects_detail::g_addresses)
        for (const auto& [address, held] : sets->otherKinds)
            if (held == kind)
                found.push_back(reinterpret_cast<void*>(address));
    return found;
}

} // namespace kx
