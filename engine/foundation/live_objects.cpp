#include "foundation/live_objects.h"

#include <unordered_map>

namespace kx {

namespace live_objects_detail {

// Not an engine-context area: the set mirrors memory that exists, so a reset of the engine's state
// must not forget it. Never freed, so that objects destroyed during exit still find it.
std::unordered_map<const void*, LiveObjectKind>& Addresses()
{
    static auto* addresses = new std::unordered_map<const void*, LiveObjectKind>;
    return *addresses;
}

} // namespace live_objects_detail

void AddLiveObject(const void* object, LiveObjectKind kind)
{
    live_objects_detail::Addresses()[object] = kind;
}

void RemoveLiveObject(const void* object)
{
    live_objects_detail::Addresses().erase(object);
}

bool IsLiveObject(const void* object, LiveObjectKind kind)
{
    const auto& addresses = live_objects_detail::Addresses();
    const auto found = addresses.find(object);
    return found != addresses.end() && found->second == kind;
}

} // namespace kx
