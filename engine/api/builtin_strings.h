#pragma once
// The engine's built-in user-interface strings: every subsystem's tags with their English texts.
namespace kx {

// Empties both language tables, registers every built-in tag in both (English text in the default
// table, an empty text in the current one) and then raises the AddStr event, from which the host
// adds its own tags or changes texts.
void RegisterBuiltinStrings();

} // namespace kx
