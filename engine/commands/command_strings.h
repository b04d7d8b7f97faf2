#pragma once

namespace kx {

// The English texts of the command line's prompts and messages join the language tables.
void RegisterCommandStrings();

} // namespace kx
