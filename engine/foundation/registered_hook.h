#pragma once
// A function a higher floor registers for a lower one to call (the lower floor cannot name it). Code
// registers it at load, so it is kept outside the engine context, whose resets must not forget it.
namespace kx {

// The hook of that function type; none until registered.
template <class Fn>
Fn& RegisteredHook()
{
    static Fn hook = nullptr;
    return hook;
}

} // namespace kx
