/*
 * Carries selected entities between drawings by way of a memory image of the whole source drawing.
 * The writer marks the selection and its block just long enough to save them, and the reader loads
 * the image into a temporary drawing and finds the entities by those marks. Both sides therefore
 * depend on the same two flag bits surviving the save.
 */
#include "commands/clipboard_image.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/entity.h"

#include <limits>

namespace kx {

namespace clipboard_image_detail {

constexpr uint32_t kBlockFlagClipSource = kBlockFlag8;

void SetMarks(KxDbBlock& block, bool on)
{
    // Clearing walks the selection again, so it must be the same one that was marked.
    for (KxEntPtr* entry = block.Selection().First(); entry; entry = entry->NextPtr())
        entry->entity->SetFlagBits(kEntFlagClipboard, on);
    block.SetFlags(on ? block.Flags() | kBlockFlagClipSource : block.Flags() & ~kBlockFlagClipSource);
}

bool HoldsMarkedReference(const KxDbBlock& source)
{
    for (KxDbEntity* entity = source.FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->HasFlag(kEntFlagClipboard) && !entity->IsErased() && entity->TypeCode() == kEntBlockRef)
            return true;
    return false;
}

} // namespace clipboard_image_detail

uint32_t ClipboardFormat()
{
    return platform::RegisterClipboardFormat(kClipboardFormatName);
}

platform::MemoryBlock* WriteClipboardImage(KxDbBlock& block)
{
    using namespace clipboard_image_detail;
    KxDbDrawing* drawing = block.Drawing();
    if (!drawing)
        return nullptr;
    // The first pass has no buffer and only counts. It runs before the marks are set, so the marks
    // must not change the saved size.
    const uint32_t size = drawing->SaveMem(nullptr, 0);
    platform::MemoryBlock* data = platform::AllocMemoryBlock(size + kClipboardImageMargin);
    SetMarks(block, true);
    const uint32_t written = drawing->SaveMem(data->Lock(), size);
    data->Unlock();
    // The marks come off before the sizes are compared, so the failure path leaves the live
    // drawing unmarked too.
    SetMarks(block, false);
    if (written != size) {
        platform::FreeMemoryBlock(data);
        return nullptr;
    }
    return data;
}

KxClipboardPaste PasteClipboardImage(const void* bytes, std::size_t size, KxDbBlock& target, int reloadMode,
                                     void* window, bool allowBlocks)
{
    KxClipboardPaste result;
    // LoadMem takes a 32-bit size; a longer input is turned away here instead of being cut by the
    // cast.
    if (size > std::numeric_limits<uint32_t>::max())
        return result;
    KxDbDrawing image;
    result.readable = image.LoadMem(bytes, uint32_t(size));
    if (!result.readable)
        return result;
    for (KxDbBlock* source = image.Blocks().FirstBlock(); source; source = source->NextBlock())
        if (source->Flags() & clipboard_image_detail::kBlockFlagClipSource) {
            // The check comes before any copying, so a refusal leaves the target unchanged.
            if (!allowBlocks && clipboard_image_detail::HoldsMarkedReference(*source)) {
                result.refusedBlocks = true;
                break;
            }
            result.count = target.CopyEntsFrom(*source, false, true, reloadMode, window);
            break;
        }
    return result;
}

} // namespace kx
