#pragma once
// The built-in English texts of the TIN entity's property rows.
namespace kx {

// Registers every tag with its English text (the engine's start-up calls it with the other built-in
// strings).
void RegisterTinStrings();

} // namespace kx
