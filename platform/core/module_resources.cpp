#include "platform/core/module_resources.h"

#include <climits>
#include <map>
#include <utility>

namespace platform {

namespace module_resources_detail {

using Resources = std::map<std::pair<const void*, int>, std::span<const std::uint8_t>>;

// Never destroyed: a module forgets its resources from its own unload code, which may run after
// the static destructors of this library at process exit.
Resources& Registry()
{
    static Resources* const registry = new Resources;
    return *registry;
}

} // namespace module_resources_detail

void RegisterModuleResource(const void* module, int number, std::span<const std::uint8_t> data)
{
    module_resources_detail::Registry()[{module, number}] = data;
}

void UnregisterModuleResources(const void* module)
{
    auto& registry = module_resources_detail::Registry();
    registry.erase(registry.lower_bound({module, INT_MIN}), registry.upper_bound({module, INT_MAX}));
}

std::span<const std::uint8_t> FindModuleResource(const void* module, int number)
{
    const auto& registry = module_resources_detail::Registry();
    const auto found = registry.find({module, number});
    return found == registry.end() ? std::span<const std::uint8_t>() : found->second;
}

} // namespace platform
