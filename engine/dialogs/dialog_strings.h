#pragma once
// The built-in English texts of the engine dialogs' captions, labels, buttons and lists.
#include "foundation/lang_tables.h"

namespace kx {

// Every tag with its English text; the engine's start-up registers them in its own order.
std::span<const LangText> DialogStrings();

// Registers the tags above in the table's order.
void RegisterDialogStrings();

} // namespace kx
