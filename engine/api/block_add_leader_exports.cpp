// The block family's adder of leaders. A text longer than the drawing files can hold back is refused
// before anything is made, as the text adders refuse theirs.
#include "database/block.h"
#include "engine/api/export_frame.h"
#include "entities/entity_creation.h"
#include "entities/leader.h"
#include "entities/text_shared.h"
#include "foundation/ge_point.h"

using namespace kx;

extern "C" {

// Bit 0 of the option bits makes the landing vertical, bit 1 attaches it to the text's corner.
KxHandle kxBlockAddLeader(KxHandle block, const KxChar* text, double textX, double textY, double landingDistance,
                          double arrowX, double arrowY, int optionBits, int alignment)
{
    KxDbBlock* owner = KeptTextString(TextArg(text)) ? AsBlock(block) : nullptr;
    KxDbLeader* leader = owner
        ? AddLeader(*owner, CGePoint(arrowX, arrowY), CGePoint(textX, textY), TextArg(text), landingDistance)
        : nullptr;
    if (!leader)
        return nullptr;
    leader->SetAlignment(alignment);
    leader->SetLandingFlags(optionBits);
    // The derived knee, landing end and text size are readable at once.
    leader->RefreshGeometry();
    return ToHandle(leader);
}

} // extern "C"
