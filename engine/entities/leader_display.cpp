// The leader on the display: its text in the style's text colour (a character's own colour where it
// has one), the frame when the style draws one, the leader line and the arrowhead in the dimension
// line's colour.
#include "database/dim_style.h"
#include "display/display_list.h"
#include "entities/glyph_output.h"
#include "entities/leader.h"
#include "foundation/color_value.h"
#include "foundation/engine_options.h"
#include "foundation/ge_insert_chain.h"

namespace kx {

void KxDbLeader::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const int quality = CurrentOptions().charQuality;
    const double glyphSize = text.ShownHeight() * ChainScale(chain);
    for (const KxLayoutItem& item : text.Items()) {
        list->colorSelector = item.colour != 0 ? kLeaderItemColour + item.colour : kDimPartText;
        AddLayoutItem(*list, *this, item, LayoutItemPlacement(text, item, textOrigin_, cosine, sine), chain, quality,
                      glyphSize);
    }
    if (StyleValues().textGap < 0 && !text.Text().empty())
        EmitDimLines(*this, *list, chain, {TextFrame()}, 0);
    EmitDimLines(*this, *list, chain, {LeaderLine()}, 0);
    EmitDimArrowhead(*this, *list, chain, KxDimArrow::leader, origin, arrowDirection_);
    list->colorSelector = 0;
}

bool KxDbLeader::PartColor(int part, uint32_t& color) const
{
    if (part > int(kLeaderItemColour)) {
        color = IndexColor(part - int(kLeaderItemColour));
        return true;
    }
    return KxDbDim::PartColor(part, color);
}

bool KxDbLeader::PartLineweight(int part, int& lineweight) const
{
    return part < int(kLeaderItemColour) && KxDbDim::PartLineweight(part, lineweight);
}

} // namespace kx
