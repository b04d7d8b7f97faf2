#pragma once
// The addresses of the engine objects that exist now. The exported functions check a handle here
// before they read its tag, so that the handle of a deleted object, or an address that never was an
// engine object, is refused instead of read.
#include <vector>

namespace kx {

// What an address holds, so that a handle of one family is never read as another.
enum class LiveObjectKind {
    ListObject, // a CVyObject
    Drawing,
    Window,        // a drawing window
    CommandWindow, // the command line's window
    PropertyWindow,
};

void AddLiveObject(const void* object, LiveObjectKind kind);
void RemoveLiveObject(const void* object);
bool IsLiveObject(const void* object, LiveObjectKind kind);
// The live objects of a kind other than list objects (the few windows and drawings), in no order.
std::vector<void*> LiveObjectsOf(LiveObjectKind kind);

} // namespace kx
