#pragma once
// Numbered binary resources of a module (a shared library or the program). Stands in for the
// resources of type "BINARY" that a module carries in its file: here the module registers the data
// it holds under its own handle (ModuleHandleOf) when it is loaded, and forgets them when it goes.
#include <cstdint>
#include <span>

namespace platform {

// The data stays the module's and must live as long as the registration (static data of the
// module). A number registered again takes the new data.
void RegisterModuleResource(const void* module, int number, std::span<const std::uint8_t> data);
// Forgets every resource of the module, before it is unloaded.
void UnregisterModuleResources(const void* module);
// Empty when the module registered no resource of that number.
std::span<const std::uint8_t> FindModuleResource(const void* module, int number);

} // namespace platform
