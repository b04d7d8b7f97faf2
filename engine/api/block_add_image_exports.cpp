// The block family's adder of image references.
#include "database/block.h"
#include "database/image.h"
#include "engine/api/export_frame.h"
#include "entities/entity_creation.h"
#include "entities/image_ref.h"
#include "foundation/ge_point.h"

using namespace kx;

extern "C" {

KxHandle kxBlockAddImageRef(KxHandle block, KxHandle imageRecord, double x, double y, double width, double height,
                            int borderFlag)
{
    KxDbBlock* owner = AsBlock(block);
    auto* image = static_cast<KxDbImage*>(AsTableRecord(imageRecord, int(KxObjectType::Image)));
    // A reference to another drawing's image would dangle once that drawing closes.
    if (!owner || !image || image->Drawing() != owner->Drawing())
        return nullptr;
    return ToHandle(AddImageRef(*owner, *image, CGePoint(x, y), borderFlag != 0, width, height));
}

} // extern "C"
