#pragma once
// File-type filters: the engine writes them as one text, "description|patterns|description|patterns",
// while list-taking dialogs want the parts as a list of texts closed by an empty one.
#include <string>
#include <string_view>

namespace kx {

// Filters longer than this are cut.
inline constexpr size_t kMaxFilterLength = 2040;

// The filter's parts each ended by a NUL, then one more NUL to close the list.
std::u16string FilterToMultiString(std::u16string_view filter);

} // namespace kx
