#pragma once
// The clipboard with registered formats and movable memory blocks: our stand-in for the Windows
// clipboard and global memory. One clipboard serves every process of the user's session: what a
// process leaves on it when closing it is kept in the user's private runtime folder, and opening it
// (or asking for a format while it is closed) reads what is there. Data given to the clipboard
// belongs to it until replaced or emptied.
#include "platform/ui/message.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A block of memory handed between owners (the Windows global memory handle).
class MemoryBlock {
public:
    explicit MemoryBlock(std::size_t size) : bytes_(size) {}
    std::size_t Size() const { return bytes_.size(); }
    // Locks the block and answers its bytes; each Lock wants one Unlock.
    std::byte* Lock()
    {
        ++locks_;
        return bytes_.data();
    }
    void Unlock()
    {
        if (locks_ > 0)
            --locks_;
    }
    int LockCount() const { return locks_; }

private:
    std::vector<std::byte> bytes_;
    int locks_ = 0;
};

// A zero-filled block; free it with FreeMemoryBlock unless the clipboard took it.
MemoryBlock* AllocMemoryBlock(std::size_t size);
void FreeMemoryBlock(MemoryBlock* block);

namespace clipboard_format {
inline constexpr std::uint32_t UnicodeText = 13; // UTF-16 text ending in a 0 character
}

// The same name (without regard to case) always gives the same format, from 0xC000 on; 0 for an
// empty name.
std::uint32_t RegisterClipboardFormat(std::u16string_view name);

// Only one opener at a time; false while another window holds it open.
bool OpenClipboard(Window* owner);
bool CloseClipboard();
// Needs the clipboard open; frees what it held.
bool EmptyClipboard();
// Needs the clipboard open; the clipboard takes the block (also when it replaces one). False, with
// the block still the caller's, when the clipboard is not open or there is no block.
bool SetClipboardData(std::uint32_t format, MemoryBlock* block);
// Needs the clipboard open; the block stays the clipboard's. None when the format is absent.
MemoryBlock* GetClipboardData(std::uint32_t format);
bool IsClipboardFormatAvailable(std::uint32_t format);

// Text in and out through the UnicodeText format (open, empty, set, close).
bool SetClipboardText(Window* owner, std::u16string_view text);
std::u16string GetClipboardText();

// Empties and closes the clipboard, removes the kept content and forgets registered formats (tests).
void ResetClipboard();

} // namespace platform
