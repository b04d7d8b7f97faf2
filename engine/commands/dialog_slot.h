#pragma once
// Commands open dialogs that live in the folder above this one. Each dialog puts its entry point in a
// slot as the engine loads, and a command asks through the slot.
#include <utility>

namespace kx {

// Entry is a tag type whose `Fn` is the entry point's signature, returning true when confirmed.
// A later registration replaces an earlier one (and hands it back, for a stand-in to put it back when
// it goes) and null removes it; Ask answers false, leaving its arguments untouched, while nothing is
// registered.
template <class Entry>
class KxDialogSlot {
public:
    using Fn = typename Entry::Fn;

    static Fn Register(Fn fn) { return std::exchange(Registered(), fn); }

    template <class... Args>
    static bool Ask(Args&&... args)
    {
        Fn fn = Registered();
        return fn && fn(std::forward<Args>(args)...);
    }

private:
    static Fn& Registered()
    {
        static Fn fn = nullptr;
        return fn;
    }
};

} // namespace kx
