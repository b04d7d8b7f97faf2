// The drawing family's block copiers: blocks taken from a drawing file or from another drawing, and
// a block made of a whole drawing file. Existing blocks of the same name are handled by the block
// mode, as an insert does.
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "engine/api/export_frame.h"

#include <string_view>

using namespace kx;

extern "C" {

KxHandle kxDrwAddBlockFromFile(KxHandle drawing, const KxChar* blockName, const KxChar* fileName, int blockMode,
                               KxHandle parentWindow)
{
    KxDbDrawing* owner = AsDrawing(drawing);
    return owner ? ToHandle(owner->Blocks().AddFromFile(TextArg(fileName), TextArg(blockName), blockMode,
                                                        AsWindow(parentWindow)))
                 : nullptr;
}

KxHandle kxDrwAddBlockFromDrw(KxHandle drawing, const KxChar* blockName, KxHandle sourceDrawing, int blockMode,
                              KxHandle parentWindow)
{
    KxDbDrawing* owner = AsDrawing(drawing);
    KxDbDrawing* source = AsDrawing(sourceDrawing);
    // A drawing's blocks are its own already.
    if (!owner || !source || owner == source)
        return nullptr;
    return ToHandle(owner->Blocks().AddFromDrw(*source, TextArg(blockName), blockMode, AsWindow(parentWindow)));
}

KxHandle kxDrwAddBlockFile(KxHandle drawing, const KxChar* blockName, const KxChar* fileName, int blockMode,
                           KxHandle parentWindow)
{
    KxDbDrawing* owner = AsDrawing(drawing);
    return owner
        ? ToHandle(owner->Blocks().AddFile(TextArg(blockName), AsWindow(parentWindow), TextArg(fileName), blockMode))
        : nullptr;
}

} // extern "C"
