/*
 * Finds the live references to one image in all blocks of a drawing and either erases them or
 * regenerates the views for each. Both functions hand a visitor to one shared walk and mark the
 * drawing modified afterwards. Erasing first moves the table's active record off the image, but
 * leaves the image itself in the table for the caller to remove.
 */
#include "entities/image_ref_users.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/image_table.h"
#include "entities/image_ref.h"

namespace kx {

namespace image_ref_users_detail {

// Visits every reference to the image in the drawing's blocks, erased ones left out.
template <class Visit>
void ForEachReference(KxDbDrawing& drawing, const KxDbImage* image, Visit visit)
{
    // The next entity is read after the visit, so a visitor must not free or unlink the one it is
    // given.
    for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->TypeCode() == kEntImageRef && !entity->IsErased() &&
                static_cast<KxDbImageRef*>(entity)->Image() == image)
                visit(*static_cast<KxDbImageRef*>(entity));
}

} // namespace image_ref_users_detail

bool EraseImageRefs(KxDbDrawing& drawing, KxDbImage* image)
{
    if (!image)
        return false;
    KxDbImageTable& images = drawing.Images();
    if (images.Active() == image)
        images.SetActiveRecord(images.First());
    bool found = false;
    image_ref_users_detail::ForEachReference(drawing, image, [&](KxDbImageRef& reference) {
        found = true;
        reference.Erase(true); // a protected reference or a host veto keeps it
    });
    if (found)
        drawing.MarkModified();
    return true;
}

void RegenImageRefs(KxDbDrawing& drawing, KxDbImage* image)
{
    image_ref_users_detail::ForEachReference(drawing, image,
                                             [&](KxDbImageRef& reference) { drawing.RegenViews(&reference); });
    drawing.MarkModified();
}

} // namespace kx
