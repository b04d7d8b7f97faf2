#pragma once
// The built-in English texts of the general entity rows and of the line, circle, arc and point rows.
#include "foundation/lang_tables.h"

namespace kx {

// Every tag with its English text; the engine's start-up registers them in its own order.
std::span<const LangText> EntityStrings();

// Registers the tags above in the table's order.
void RegisterEntityStrings();

} // namespace kx
