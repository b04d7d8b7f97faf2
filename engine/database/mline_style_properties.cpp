// The multiline style's property table through the engine's value cells: its caps and joints, and
// the element line that the current index addresses.
#include "database/linetype.h"
#include "database/mline_style.h"
#include "database/prop_table.h"
#include "foundation/color_text.h"
#include "foundation/property_ids.h"

#include <string>

namespace kx {

std::span<const KxPropSpec<KxDbMlineStyle>> KxDbMlineStyle::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // The standard switch is read-only.
    static constexpr KxPropSpec<KxDbMlineStyle> kProps[] = {
        {{kxPropMlineStyleStandard, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbMlineStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kRecordStandardMline) != 0, true);
         }},
        {{kxPropMlineStyleJoints, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbMlineStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kMlineJoints) != 0, true);
         },
         [](KxDbMlineStyle& o, const Cells& cells, Cell) {
             return (o.SetFlagBits(kMlineJoints, cells.boolValue), true);
         }},
        {{kxPropMlineStyleStartLine, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbMlineStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kMlineStartLine) != 0, true);
         },
         [](KxDbMlineStyle& o, const Cells& cells, Cell) {
             return (o.SetFlagBits(kMlineStartLine, cells.boolValue), true);
         }},
        {{kxPropMlineStyleStartArc, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbMlineStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kMlineStartArc) != 0, true);
         },
         [](KxDbMlineStyle& o, const Cells& cells, Cell) {
             return (o.SetFlagBits(kMlineStartArc, cells.boolValue), true);
         }},
        {{kxPropMlineStyleEndLine, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbMlineStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kMlineEndLine) != 0, true);
         },
         [](KxDbMlineStyle& o, const Cells& cells, Cell) {
             return (o.SetFlagBits(kMlineEndLine, cells.boolValue), true);
         }},
        {{kxPropMlineStyleEndArc, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbMlineStyle& o, Cells& cells) {
             return (cells.boolValue = (o.Flags() & kMlineEndArc) != 0, true);
         },
         [](KxDbMlineStyle& o, const Cells& cells, Cell) {
             return (o.SetFlagBits(kMlineEndArc, cells.boolValue), true);
         }},
        {{kxPropMlineStyleLineCount, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbMlineStyle& o, Cells& cells) { return (cells.intValue = int32_t(o.count_), true); }},
        {{kxPropMlineStyleCurrentIndex, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbMlineStyle& o, Cells& cells) { return (cells.intValue = int32_t(o.current_), true); },
         [](KxDbMlineStyle& o, const Cells& cells, Cell) { return o.SetCurrentIndex(uint32_t(cells.intValue)); }},
        {{kxPropMlineStyleOffset, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbMlineStyle& o, Cells& cells) {
             return (cells.floatValue = o.GetLineOffset(kCurrentIndex), true);
         },
         [](KxDbMlineStyle& o, const Cells& cells, Cell) {
             if (!o.SetLineOffset(kCurrentIndex, cells.floatValue))
                 return false;
             o.MarkDrawingModified();
             return true;
         }},
        {{kxPropMlineStyleLinetype, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbMlineStyle& o, Cells&) { return (SetObjectHandleCell(o.GetLineLinetype(kCurrentIndex)), true); },
         [](KxDbMlineStyle& o, const Cells& cells, Cell) {
             KxDbTableRecord* linetype = RecordOfKind(cells.handle, KxObjectType::Linetype);
             return linetype && linetype->Drawing() == o.Drawing() &&
                 o.SetLineLinetype(kCurrentIndex, static_cast<KxDbLinetype*>(linetype));
         }},
        {{kxPropMlineStyleColor, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbMlineStyle& o, Cells&) {
             std::u16string text;
             ColorToText(o.GetLineColor(kCurrentIndex), text);
             SetTextCell(text);
             return true;
         },
         [](KxDbMlineStyle& o, const Cells&, Cell) { return o.SetCurrentLineColorText(TextCell()); }},
    };
    return kProps;
}

bool KxDbMlineStyle::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbMlineStyle::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
