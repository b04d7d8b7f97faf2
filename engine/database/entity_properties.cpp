// The typed property values every entity shares (3001 to 3035); the other identifiers go to the
// entity kind's own value slots.
#include "database/block.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "foundation/color_value.h"
#include "foundation/handle_text.h"
#include "foundation/property_ids.h"

#include <iterator>

namespace kx {

namespace entity_properties_detail {

// A 64-bit identifier as the cells carry it: all of it, its low 32 bits and its hexadecimal text.
void FillIdentifierCells(uint64_t value)
{
    PropertyCells& cells = ValueCells();
    cells.identifier = value;
    cells.intValue = int32_t(uint32_t(value));
    // Written straight into the cell: every read of an identifier fills it.
    char16_t room[16];
    const char16_t* digits = HandleToHexAtEnd(value, room);
    SetTextCell(std::u16string_view(digits, static_cast<size_t>(std::end(room) - digits)));
}

// A 64-bit identifier from an int cell (sign-extended), the identifier cell or a hexadecimal text.
bool ReadIdentifierCell(PropCellKind cell, uint64_t& value)
{
    switch (cell) {
    case PropCellKind::Int:
        value = uint64_t(int64_t(ValueCells().intValue));
        return true;
    case PropCellKind::Identifier:
        value = ValueCells().identifier;
        return true;
    case PropCellKind::Text:
        value = HexToHandle(TextCell());
        return true;
    default:
        return false;
    }
}

} // namespace entity_properties_detail

std::span<const KxPropSpec<KxDbEntity>> KxDbEntity::PropTable()
{
    using namespace entity_properties_detail;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // The read-only common identifiers refuse a put.
    static constexpr KxPropSpec<KxDbEntity> kProps[] = {
        {{kxPropEntId, 0, 0, nullptr},
         KxPropValue::Identifier,
         [](const KxDbEntity& o, Cells&) { return (FillIdentifierCells(o.id), true); },
         [](KxDbEntity& o, const Cells&, Cell cell) { return ReadIdentifierCell(cell, o.id); }},
        {{kxPropEntUserData, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.UserData(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell) { return (o.SetUserData(cells.intValue), true); }},
        {{kxPropEntColor, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) { return (ColorToTextCell(o.color_), true); },
         [](KxDbEntity& o, const Cells&, Cell) { return o.SetColorFromText(TextCell()); }},
        {{kxPropEntBorderColor, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) { return (ColorToTextCell(o.borderColor_), true); },
         [](KxDbEntity& o, const Cells&, Cell) { return o.SetBorderColorFromText(TextCell()); }},
        {{kxPropEntColorByLayer, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.color_ == kColorByLayer, true); },
         [](KxDbEntity& o, const Cells&, Cell) { return (o.SetColor(kColorByLayer), true); }},
        {{kxPropEntColorByBlock, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.color_ == kColorByBlock, true); },
         [](KxDbEntity& o, const Cells&, Cell) { return (o.SetColor(kColorByBlock), true); }},
        {{kxPropEntBorderColorByLayer, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.borderColor_ == kColorByLayer, true); },
         [](KxDbEntity& o, const Cells&, Cell) { return (o.SetBorderColor(kColorByLayer), true); }},
        {{kxPropEntBorderColorByBlock, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.borderColor_ == kColorByBlock, true); },
         [](KxDbEntity& o, const Cells&, Cell) { return (o.SetBorderColor(kColorByBlock), true); }},
        {{kxPropEntColorIndex, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells&) { return (ColorToIndexCells(o.color_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetColorIndexed(cells.intValue, true);
             return true;
         }},
        {{kxPropEntColorRgb, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells&) { return (ColorToRgbCells(o.color_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetColorIndexed(cells.intValue, false);
             return true;
         }},
        {{kxPropEntBorderColorIndex, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells&) { return (ColorToIndexCells(o.borderColor_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetBorderColorIndexed(cells.intValue, true);
             return true;
         }},
        {{kxPropEntBorderColorRgb, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells&) { return (ColorToRgbCells(o.borderColor_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetBorderColorIndexed(cells.intValue, false);
             return true;
         }},
        {{kxPropEntLayer, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells&) { return (RecordToCells(o.layer_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell == Cell::Handle)
                 return o.SetLayer(RecordOfKind(cells.handle, KxObjectType::Layer));
             return cell == Cell::Text && o.SetLayerByName(TextCell());
         }},
        {{kxPropEntLinetype, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells&) { return (RecordToCells(o.linetype_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell == Cell::Handle)
                 return o.SetLinetype(RecordOfKind(cells.handle, KxObjectType::Linetype));
             return cell == Cell::Text && o.SetLinetypeByName(TextCell());
         }},
        {{kxPropEntLinetypeScale, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbEntity& o, Cells& cells) { return (cells.floatValue = o.LinetypeScale(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             return cell == Cell::Float && o.SetLinetypeScale(cells.floatValue);
         }},
        {{kxPropEntLineweight, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.lineweight_, true); },
         [](KxDbEntity& o, const Cells& cells, Cell) { return (o.SetLineweight(int16_t(cells.intValue)), true); }},
        {{kxPropEntOwnerBlock, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells&) { return (RecordToCells(o.block_), true); }},
        {{kxPropEntOwnerDrawing, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells& cells) { return (cells.handle = o.GetDrawing(), true); }},
        {{kxPropEntBorder, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagBorder), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.SetBorder(cells.boolValue);
             return true;
         }},
        {{kxPropEntLayerLocked, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) {
             return (cells.boolValue = o.layer_ && (o.layer_->Flags() & kLayerLocked) != 0, true);
         }},
        {{kxPropEntFilled, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagFilled), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.SetFilled(cells.boolValue);
             return true;
         }},
        {{kxPropEntFillAlpha, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.GetAlpha(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetAlpha(cells.intValue);
             return true;
         }},
        {{kxPropEntShown, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.IsShownByLayer(), true); }},
        {{kxPropEntHidden, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagHidden), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.SetHidden(cells.boolValue);
             return true;
         }},
        {{kxPropEntKind, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.kind, true); }},
        {{kxPropEntErased, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.IsErased(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.Erase(cells.boolValue);
             return true;
         }},
        {{kxPropEntProtected, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagProtected), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.SetProtected(cells.boolValue);
             return true;
         }},
        {{kxPropEntSelected, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.IsSelected(), true); }},
        {{kxPropEntSortKey, 0, 0, nullptr},
         KxPropValue::Identifier,
         [](const KxDbEntity& o, Cells&) { return (FillIdentifierCells(o.ExternalHandle()), true); },
         [](KxDbEntity& o, const Cells&, Cell cell) {
             uint64_t key = o.ExternalHandle();
             const bool read = ReadIdentifierCell(cell, key);
             o.SetExternalHandle(key);
             return read;
         }},
        {{kxPropEntXDataSize, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.XDataSize(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             return cell == Cell::Int && o.SetXDataSize(cells.intValue);
         }},
        {{kxPropEntXDataBytes, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells& cells) {
             return (cells.handle = const_cast<uint8_t*>(o.XDataPayload()), true);
         },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             return cell == Cell::Handle && cells.handle && o.SetXDataBytes(cells.handle);
         }},
        {{kxPropEntXDataText, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) {
             if (o.XDataKind() == kXDataText && o.XDataSize() > 0) {
                 std::u16string_view text(reinterpret_cast<const char16_t*>(o.XDataPayload()),
                                          size_t(o.XDataSize()) / sizeof(char16_t));
                 SetTextCell(text.substr(0, text.find(u'\0')));
             }
             return true;
         },
         [](KxDbEntity& o, const Cells&, Cell cell) {
             if (cell != Cell::Text)
                 return false;
             o.SetXDataText(TextCell());
             return true;
         }},
        {{kxPropEntGuid, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) {
             std::u16string text;
             if (o.GetGuidText(text))
                 SetTextCell(text);
             return true;
         },
         [](KxDbEntity& o, const Cells&, Cell cell) { return cell == Cell::Text && o.SetGuidFromText(TextCell()); }},
        {{kxPropEntZ, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbEntity& o, Cells& cells) { return (cells.floatValue = o.Z(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Float)
                 return false;
             o.SetZ(cells.floatValue);
             return true;
         }},
    };
    return kProps;
}

bool KxDbEntity::GetProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId, [&] {
        return propertyId > kxPropEntZ && propertyId <= kPropEntLast && GetPropValue(propertyId);
    });
}

bool KxDbEntity::PutProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell, [&] {
        return propertyId > kxPropEntZ && propertyId <= kPropEntLast && PutPropValue(propertyId, cell);
    });
}

} // namespace kx
