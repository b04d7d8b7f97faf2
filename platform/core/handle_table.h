#pragma once
// Objects a library keeps under handles it hands out as numbers: each table numbers its handles from
// its own first value up, never reusing one, so that a stale or foreign handle finds nothing.
#include <cstdint>
#include <map>
#include <utility>

namespace platform {

template <class Object>
class HandleTable {
public:
    explicit HandleTable(std::uintptr_t first) : next_(first) {}

    std::uintptr_t Add(Object object)
    {
        const std::uintptr_t handle = next_++;
        objects_.emplace(handle, std::move(object));
        return handle;
    }
    // Null for a handle the table does not hold.
    const Object* Find(std::uintptr_t handle) const
    {
        const auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : &found->second;
    }
    bool Erase(std::uintptr_t handle) { return objects_.erase(handle) > 0; }

private:
    std::map<std::uintptr_t, Object> objects_;
    std::uintptr_t next_;
};

} // namespace platform
