#pragma once
#include "foundation/lang_tables.h"

namespace kx {

// The English texts of the command line's prompts and messages; the engine's start-up registers them
// in its own order.
std::span<const LangText> CommandStrings();

// The commands' texts added after the dialogs' own: the start-up registers them last, so that every
// tag before them keeps its place.
std::span<const LangText> LaterCommandStrings();

// Registers the tags of both tables above in their order.
void RegisterCommandStrings();

} // namespace kx
