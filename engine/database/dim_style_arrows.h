#pragma once
// Arrowhead codes of dimension styles. Codes 0 to 19 have a shape and a name (the text the property
// interface exchanges, "_DOT", "_OPEN30" ...); code 0, the closed filled arrow, has an empty name.
// The user sees the language text of "DIMS_ARR_<code>" instead.
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

constexpr int kDimArrowCount = 20;

// The name of a code: empty for 0; false for a code without a name.
bool DimArrowName(int64_t code, std::u16string& name);

// The code of a name, compared without regard to ASCII case; an empty text is code 0. False, code
// unchanged, for a text that names no arrowhead.
bool DimArrowCode(std::u16string_view name, int64_t& code);

} // namespace kx
