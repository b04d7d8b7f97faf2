#pragma once
// The question whether an incoming block definition replaces the drawing's block of the same name,
// asked when blocks are copied in with the asking mode. The engine's dialogs answer it; until a
// question is installed the existing block is kept, as when the question is closed.
#include <string_view>

namespace kx {

// True: replace the existing block by the incoming definition.
using BlockReloadQuestion = bool (*)(void* window, std::u16string_view blockName);

// Installs the question (null: none) and returns the one it replaces.
BlockReloadQuestion InstallBlockReloadQuestion(BlockReloadQuestion question);
bool AskBlockReload(void* window, std::u16string_view blockName);

} // namespace kx
