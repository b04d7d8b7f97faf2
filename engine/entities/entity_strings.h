#pragma once
// The built-in English texts of the general entity rows and of the line, circle, arc and point rows.
namespace kx {

// Registers every tag with its English text (the engine's start-up calls it with the other built-in
// strings).
void RegisterEntityStrings();

} // namespace kx
