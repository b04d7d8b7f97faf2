#pragma once
// Turning a block's selection into a block definition: the request the BLOCK command fills through
// its dialog, the making itself, and the dialog's test that a redefinition would not make the block
// insert itself.
#include "foundation/ge_point.h"

#include <string>
#include <string_view>

namespace kx {

class KxDbBlock;
class KxDbBlockRef;
class KxDbView;

struct KxBlockDefRequest {
    enum ObjectsMode : int { kRetain = 0, kConvert = 1, kDelete = 2 };
    static constexpr size_t kMaxName = 159;
    static constexpr size_t kMaxDescription = 1023;

    // Cleared, objects converted to a reference of the new block.
    void Init() { *this = KxBlockDefRequest{}; }

    std::u16string name;
    CGePoint3 basePoint;
    int objectsMode = kConvert;
    std::u16string description;
    KxDbBlock* block = nullptr; // the block redefined, or, once made, the block made
};

// Copies the source's selection into the request's block (emptied first) or a new block of that
// name, with the request's base point and description. Then, by the objects mode, a reference to it
// joins the block the view shows (given out through made) and the selection is erased; or the
// selection is only erased; or it is kept and emptied. The drawing's views are regenerated. Null, and
// nothing done, when no block can be made (a name taken by another block). A selected reference
// whose block refers to the block being filled is not copied into it.
KxDbBlock* MakeBlockFromSelection(KxDbBlock& source, KxBlockDefRequest& request, KxDbView* view, KxDbBlockRef** made);

// Whether a selected entity of the source is a reference to the block of that name (any case).
bool SelectionHasBlockRef(const KxDbBlock& source, std::u16string_view name);

} // namespace kx
