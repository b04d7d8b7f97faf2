#pragma once
// The question whether an incoming block definition replaces the drawing's block of the same name,
// asked when blocks are copied in with the asking mode: "Yes", "Yes to All", "No" or "No to All".
// An answer to all holds, without asking again, until the copy operation that got it ends.
#include <string_view>

namespace kx {

// One copy operation: every copy function opens one for its run; those opened while another is
// open belong to it, and the answer to all ends with the outermost.
class BlockReloadOperation {
public:
    BlockReloadOperation();
    ~BlockReloadOperation();
    BlockReloadOperation(const BlockReloadOperation&) = delete;
    BlockReloadOperation& operator=(const BlockReloadOperation&) = delete;
};

// True: replace the existing block by the incoming definition. Asked over the window when it is
// one; a question closed without a choice keeps the block.
bool AskBlockReload(void* window, std::u16string_view blockName);

} // namespace kx
