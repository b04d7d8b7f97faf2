#pragma once
// What shapes, circles and arcs share: an outline that may be dashed, wide or filled, and a pick
// that may take the interior.
#include "display/display_object.h"

namespace kx {

class CDispList;
struct KxLinetypePattern;

class CDispOutlined : public CDispObj {
public:
    using CDispObj::CDispObj;

    bool IsFilled() const override { return interiorPick; }
    bool NeedsPen() const override { return filled ? outline : true; }
    bool NeedsBrush() const override { return filled || width > 0; }

    const KxLinetypePattern* pattern = nullptr; // owned by the linetype; null draws solid
    double linetypeScale = 1;
    bool filled = false;
    bool outline = false;      // a filled figure strokes its border too
    bool interiorPick = false; // a pick inside the figure hits it
    double width = 0;          // world units
};

// A builder's fill and border switches, then the entity's colours for them (its border colour as
// the pen of a filled figure), lineweight and alpha.
void TakeOutlineStyle(CDispOutlined& object, const CDispList& list, bool filled, bool outline);

} // namespace kx
