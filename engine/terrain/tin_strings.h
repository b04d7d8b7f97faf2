#pragma once
// The built-in English texts of the TIN entity's property rows.
#include "foundation/lang_tables.h"

namespace kx {

// Every tag with its English text; the engine's start-up registers them in its own order.
std::span<const LangText> TinStrings();

// Registers the tags above in the table's order.
void RegisterTinStrings();

} // namespace kx
