/*
 * Fills a block with copies of a selection and then replaces, erases or merely deselects the
 * originals. The copies are made first, because they are taken from the selected entities that the
 * last step may erase. The name test is separate, and the making does not call it.
 */
#include "entities/block_making.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "platform/core/ascii_case.h"

namespace kx {

KxDbBlock* MakeBlockFromSelection(KxDbBlock& source, KxBlockDefRequest& request, KxDbView* view, KxDbBlockRef** made)
{
    // Cleared first, so every early return and every mode that makes no reference hands back null.
    if (made)
        *made = nullptr;
    KxDbDrawing* drawing = source.Drawing();
    if (!drawing)
        return nullptr;
    KxDbBlock* block = request.block;
    if (block)
        block->Clear(nullptr);
    else
        block =
            drawing->Blocks().Add(nullptr, std::u16string_view(request.name).substr(0, KxBlockDefRequest::kMaxName));
    if (!block)
        return nullptr;
    // The caller finds a newly added block in its request, and passing the same request again
    // would redefine that block.
    request.block = block;
    block->SetBasePoint(request.basePoint.x, request.basePoint.y, request.basePoint.z);
    block->SetDescription(std::u16string_view(request.description).substr(0, KxBlockDefRequest::kMaxDescription));
    for (KxEntPtr* entry = source.Selection().First(); entry; entry = entry->NextPtr())
        entry->entity->CloneInto(block, nullptr);

    if (request.objectsMode == KxBlockDefRequest::kConvert) {
        KxDbBlock* shown = view && view->Block() ? view->Block() : &source;
        // The reference stands at the block's own base point with scale 1 and no rotation, so the
        // shift cancels out and the objects appear where they were.
        KxDbBlockRef* reference =
            AddBlockRefAt(*shown, CGePoint(request.basePoint.x, request.basePoint.y), 1, 1, 0, block);
        if (made)
            *made = reference;
        source.SelErase();
    } else if (request.objectsMode == KxBlockDefRequest::kDelete) {
        source.SelErase();
    } else {
        source.Unselect();
    }
    drawing->RegenViews(nullptr);
    return block;
}

bool SelectionHasBlockRef(const KxDbBlock& source, std::u16string_view name)
{
    for (KxEntPtr* entry = source.Selection().First(); entry; entry = entry->NextPtr()) {
        const KxDbBlock* inserted = entry->entity->InsertedBlock();
        if (inserted && platform::EqualsIgnoringAsciiCase(inserted->Name(), name))
            return true;
    }
    return false;
}

} // namespace kx
