#include "foundation/live_objects.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kx {

namespace live_objects_detail {

// Open addressing with linear probing over the addresses, the kind kept in the low bits (engine
// objects are at least 8-byte aligned). Every entity of a million-entity drawing passes through
// here, so an insert must not cost a heap block as a node-based map would.
class AddressSet {
public:
    void Insert(uintptr_t key)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        size_t slot = Home(key);
        while (slots_[slot] != 0 && Address(slots_[slot]) != Address(key))
            slot = (slot + 1) & Mask();
        if (slots_[slot] == 0)
            ++count_;
        slots_[slot] = key;
    }

    void Erase(uintptr_t address)
    {
        size_t hole = Find(address);
        if (hole == kMissing)
            return;
        // Backward shift: later members of the probe run move into the hole unless their home lies
        // cyclically after it, so that no lookup ever stops early at an emptied slot.
        for (size_t next = (hole + 1) & Mask(); slots_[next] != 0; next = (next + 1) & Mask()) {
            const size_t home = Home(slots_[next]);
            const bool homeAfterHole = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!homeAfterHole) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = 0;
        --count_;
    }

    uintptr_t Lookup(uintptr_t address) const
    {
        const size_t slot = Find(address);
        return slot == kMissing ? 0 : slots_[slot];
    }

    static uintptr_t Address(uintptr_t key) { return key & ~kKindBits; }
    static constexpr uintptr_t kKindBits = 7;

private:
    static constexpr size_t kMissing = SIZE_MAX;

    size_t Mask() const { return slots_.size() - 1; }
    size_t Home(uintptr_t key) const { return (Address(key) * 0x9E3779B97F4A7C15ull) >> shift_; }

    size_t Find(uintptr_t address) const
    {
        if (slots_.empty())
            return kMissing;
        for (size_t slot = Home(address); slots_[slot] != 0; slot = (slot + 1) & Mask()) {
            if (Address(slots_[slot]) == address)
                return slot;
        }
        return kMissing;
    }

    void Grow()
    {
        std::vector<uintptr_t> old = std::move(slots_);
        const size_t size = old.empty() ? 1024 : old.size() * 2;
        slots_.assign(size, 0);
        shift_ = 64;
        for (size_t s = size; s > 1; s >>= 1)
            --shift_;
        count_ = 0;
        for (const uintptr_t key : old) {
            if (key != 0)
                Insert(key);
        }
    }

    std::vector<uintptr_t> slots_;
    size_t count_ = 0;
    int shift_ = 64;
};

// Not an engine-context area: the set mirrors memory that exists, so a reset of the engine's state
// must not forget it. It outlives every static destructor, so that objects destroyed during exit still
// find it, and goes when the library itself is unloaded (a host may load the engine more than once).
AddressSet* g_addresses = nullptr;

AddressSet& Addresses()
{
    if (!g_addresses)
        g_addresses = new AddressSet;
    return *g_addresses;
}

// Runs on exit or unload. When the library is unloaded, its static destructors may run afterwards
// (the fonts it handed out, for one): their removal then finds no set and does nothing.
__attribute__((destructor)) void FreeAddresses()
{
    delete g_addresses;
    g_addresses = nullptr;
}

uintptr_t KindBits(LiveObjectKind kind)
{
    return static_cast<uintptr_t>(kind) + 1;
}

} // namespace live_objects_detail

void AddLiveObject(const void* object, LiveObjectKind kind)
{
    live_objects_detail::Addresses().Insert(reinterpret_cast<uintptr_t>(object) | live_objects_detail::KindBits(kind));
}

void RemoveLiveObject(const void* object)
{
    if (live_objects_detail::g_addresses)
        live_objects_detail::g_addresses->Erase(reinterpret_cast<uintptr_t>(object));
}

bool IsLiveObject(const void* object, LiveObjectKind kind)
{
    using live_objects_detail::AddressSet;
    const uintptr_t key = live_objects_detail::Addresses().Lookup(reinterpret_cast<uintptr_t>(object));
    return key != 0 && (key & AddressSet::kKindBits) == live_objects_detail::KindBits(kind);
}

} // namespace kx
