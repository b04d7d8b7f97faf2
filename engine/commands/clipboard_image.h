#pragma once
// The drawing data that travels on the clipboard in the "CF_KADRIX2" format: the memory form of the
// whole drawing, in which the copied entities carry the clipboard mark and the block they came from
// the source mark. Being a whole drawing, it brings the layers, linetypes and blocks they use.
#include "platform/ui/clipboard.h"

#include <cstddef>
#include <cstdint>

namespace kx {

class KxDbBlock;

inline constexpr char16_t kClipboardFormatName[] = u"CF_KADRIX2";
// The room the writer leaves after the image.
inline constexpr std::size_t kClipboardImageMargin = 32;

uint32_t ClipboardFormat();

// The image of the block's drawing with the block's selection marked, in a new zero-filled block of
// the writer's size plus the margin; none when the writing pass differs from the counting pass. The
// marks are taken off the live drawing again.
platform::MemoryBlock* WriteClipboardImage(KxDbBlock& block);

struct KxClipboardPaste {
    bool readable = false;      // the bytes held a drawing
    bool refusedBlocks = false; // block references were not to be pasted and nothing was
    int count = 0;              // entities copied into the target
};

// Reads an image and copies the marked entities of its first source-marked block to the end of the
// target, where they join the selection; blocks of the same name are handled as reloadMode says
// (asked over the window with 2). Without blocks allowed, marked block references refuse the whole
// paste: a block being edited must not come to insert itself.
KxClipboardPaste PasteClipboardImage(const void* bytes, std::size_t size, KxDbBlock& target, int reloadMode,
                                     void* window, bool allowBlocks = true);

} // namespace kx
