#pragma once
// The built-in English texts of the engine dialogs' captions, labels, buttons and lists.
namespace kx {

// Registers every tag with its English text (the engine's start-up calls it with the other built-in
// strings).
void RegisterDialogStrings();

} // namespace kx
