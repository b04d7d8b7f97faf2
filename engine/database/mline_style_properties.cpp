// The multiline style's property table through the engine's value cells: its caps and joints, and
// the element line that the current index addresses.
#include "database/linetype.h"
#include "database/mline_style.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "foundation/property_ids.h"

namespace kx {

// The table is a constexpr static, so the span handed out stays valid and each call gives the same
// rows. ValueRow takes the cell type from what its getter returns, and a row without a setter
// keeps a null write, which makes WriteByTable answer false. The offset, linetype and colour rows
// work on the current line, so a caller puts the current index first and the line's value after
// it.
std::span<const KxPropSpec<KxDbMlineStyle>> KxDbMlineStyle::PropTable()
{
    using enum KxPropValue;
    using S = KxDbMlineStyle;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // The standard switch is read-only.
    static constexpr KxPropSpec<KxDbMlineStyle> kProps[] = {
        ValueRow<S, FlagIsOn<kRecordStandardMline>{}>(kxPropMlineStyleStandard),
        ValueRow<S, FlagIsOn<kMlineJoints>{}, &S::SetJoints>(kxPropMlineStyleJoints),
        ValueRow<S, FlagIsOn<kMlineStartLine>{}, &S::SetStartLine>(kxPropMlineStyleStartLine),
        ValueRow<S, FlagIsOn<kMlineStartArc>{}, &S::SetStartArc>(kxPropMlineStyleStartArc),
        ValueRow<S, FlagIsOn<kMlineEndLine>{}, &S::SetEndLine>(kxPropMlineStyleEndLine),
        ValueRow<S, FlagIsOn<kMlineEndArc>{}, &S::SetEndArc>(kxPropMlineStyleEndArc),
        ValueRow<S, &S::LineCount>(kxPropMlineStyleLineCount),
        ValueRow<S, &S::current_, &S::SetCurrentIndex>(kxPropMlineStyleCurrentIndex),
        {{kxPropMlineStyleOffset, 0, 0, nullptr},
         Float,
         [](const S& o, Cells& cells) { return (cells.floatValue = o.GetLineOffset(kCurrentIndex), true); },
         [](S& o, const Cells& cells, Cell) {
             // A refused offset returns before the drawing is marked modified.
             if (!o.SetLineOffset(kCurrentIndex, cells.floatValue))
                 return false;
             o.MarkDrawingModified();
             return true;
         }},
        {{kxPropMlineStyleLinetype, 0, 0, nullptr},
         Handle,
         [](const S& o, Cells&) { return (SetObjectHandleCell(o.GetLineLinetype(kCurrentIndex)), true); },
         [](S& o, const Cells& cells, Cell) {
             // The static_cast below relies on this check of the kind. A null stops the chain
             // before Drawing() is called on it, and a linetype of another drawing is refused
             // because the line keeps a pointer to the record.
             KxDbTableRecord* linetype = RecordOfKind(cells.handle, KxObjectType::Linetype);
             return linetype && linetype->Drawing() == o.Drawing() &&
                 o.SetLineLinetype(kCurrentIndex, static_cast<KxDbLinetype*>(linetype));
         }},
        ColorTextRow<S, [](const S& o) { return o.GetLineColor(kCurrentIndex); }, &S::SetCurrentLineColorText>(
            kxPropMlineStyleColor),
    };
    return kProps;
}

bool KxDbMlineStyle::GetKindProp(int propertyId) const
{
    // No fallback is passed, so an identifier missing from the table answers false.
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbMlineStyle::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
