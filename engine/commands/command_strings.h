#pragma once
#include "foundation/lang_tables.h"

namespace kx {

// The English texts of the command line's prompts and messages; the engine's start-up registers them
// in its own order.
std::span<const LangText> CommandStrings();

// Registers the tags above in the table's order.
void RegisterCommandStrings();

} // namespace kx
