// The typed property values every entity shares (3001 to 3035); the other identifiers go to the
// entity kind's own value slots.
#include "database/block.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "foundation/color_value.h"
#include "foundation/handle_text.h"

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
        {{kPropEntId, 0, 0, nullptr},
         "kxPropEntId",
         KxPropValue::Identifier,
         [](const KxDbEntity& o, Cells&) { return (FillIdentifierCells(o.id), true); },
         [](KxDbEntity& o, const Cells&, Cell cell) { return ReadIdentifierCell(cell, o.id); }},
        {{kPropEntUserData, 0, 0, nullptr},
         "kxPropEntUserData",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.UserData(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell) { return (o.SetUserData(cells.intValue), true); }},
        {{kPropEntColor, 0, 0, nullptr},
         "kxPropEntColor",
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) { return (ColorToTextCell(o.color_), true); },
         [](KxDbEntity& o, const Cells&, Cell) { return o.SetColorFromText(TextCell()); }},
        {{kPropEntBorderColor, 0, 0, nullptr},
         "kxPropEntBorderColor",
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) { return (ColorToTextCell(o.borderColor_), true); },
         [](KxDbEntity& o, const Cells&, Cell) { return o.SetBorderColorFromText(TextCell()); }},
        {{kPropEntColorByLayer, 0, 0, nullptr},
         "kxPropEntColorByLayer",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.color_ == kColorByLayer, true); },
         [](KxDbEntity& o, const Cells&, Cell) { return (o.SetColor(kColorByLayer), true); }},
        {{kPropEntColorByBlock, 0, 0, nullptr},
         "kxPropEntColorByBlock",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.color_ == kColorByBlock, true); },
         [](KxDbEntity& o, const Cells&, Cell) { return (o.SetColor(kColorByBlock), true); }},
        {{kPropEntBorderColorByLayer, 0, 0, nullptr},
         "kxPropEntBorderColorByLayer",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.borderColor_ == kColorByLayer, true); },
         [](KxDbEntity& o, const Cells&, Cell) { return (o.SetBorderColor(kColorByLayer), true); }},
        {{kPropEntBorderColorByBlock, 0, 0, nullptr},
         "kxPropEntBorderColorByBlock",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.borderColor_ == kColorByBlock, true); },
         [](KxDbEntity& o, const Cells&, Cell) { return (o.SetBorderColor(kColorByBlock), true); }},
        {{kPropEntColorIndex, 0, 0, nullptr},
         "kxPropEntColorIndex",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells&) { return (ColorToIndexCells(o.color_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetColorIndexed(cells.intValue, true);
             return true;
         }},
        {{kPropEntColorRgb, 0, 0, nullptr},
         "kxPropEntColorRgb",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells&) { return (ColorToRgbCells(o.color_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetColorIndexed(cells.intValue, false);
             return true;
         }},
        {{kPropEntBorderColorIndex, 0, 0, nullptr},
         "kxPropEntBorderColorIndex",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells&) { return (ColorToIndexCells(o.borderColor_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetBorderColorIndexed(cells.intValue, true);
             return true;
         }},
        {{kPropEntBorderColorRgb, 0, 0, nullptr},
         "kxPropEntBorderColorRgb",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells&) { return (ColorToRgbCells(o.borderColor_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetBorderColorIndexed(cells.intValue, false);
             return true;
         }},
        {{kPropEntLayer, 0, 0, nullptr},
         "kxPropEntLayer",
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells&) { return (RecordToCells(o.layer_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell == Cell::Handle)
                 return o.SetLayer(RecordOfKind(cells.handle, KxObjectType::Layer));
             return cell == Cell::Text && o.SetLayerByName(TextCell());
         }},
        {{kPropEntLinetype, 0, 0, nullptr},
         "kxPropEntLinetype",
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells&) { return (RecordToCells(o.linetype_), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell == Cell::Handle)
                 return o.SetLinetype(RecordOfKind(cells.handle, KxObjectType::Linetype));
             return cell == Cell::Text && o.SetLinetypeByName(TextCell());
         }},
        {{kPropEntLinetypeScale, 0, 0, nullptr},
         "kxPropEntLinetypeScale",
         KxPropValue::Float,
         [](const KxDbEntity& o, Cells& cells) { return (cells.floatValue = o.LinetypeScale(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             return cell == Cell::Float && o.SetLinetypeScale(cells.floatValue);
         }},
        {{kPropEntLineweight, 0, 0, nullptr},
         "kxPropEntLineweight",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.lineweight_, true); },
         [](KxDbEntity& o, const Cells& cells, Cell) { return (o.SetLineweight(int16_t(cells.intValue)), true); }},
        {{kPropEntOwnerBlock, 0, 0, nullptr},
         "kxPropEntOwnerBlock",
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells&) { return (RecordToCells(o.block_), true); }},
        {{kPropEntOwnerDrawing, 0, 0, nullptr},
         "kxPropEntOwnerDrawing",
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells& cells) { return (cells.handle = o.GetDrawing(), true); }},
        {{kPropEntBorder, 0, 0, nullptr},
         "kxPropEntBorder",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagBorder), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.SetBorder(cells.boolValue);
             return true;
         }},
        {{kPropEntLayerLocked, 0, 0, nullptr},
         "kxPropEntLayerLocked",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) {
             return (cells.boolValue = o.layer_ && (o.layer_->Flags() & kLayerLocked) != 0, true);
         }},
        {{kPropEntFilled, 0, 0, nullptr},
         "kxPropEntFilled",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagFilled), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.SetFilled(cells.boolValue);
             return true;
         }},
        {{kPropEntFillAlpha, 0, 0, nullptr},
         "kxPropEntFillAlpha",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.GetAlpha(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Int)
                 return false;
             o.SetAlpha(cells.intValue);
             return true;
         }},
        {{kPropEntShown, 0, 0, nullptr},
         "kxPropEntShown",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.IsShownByLayer(), true); }},
        {{kPropEntHidden, 0, 0, nullptr},
         "kxPropEntHidden",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagHidden), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.SetHidden(cells.boolValue);
             return true;
         }},
        {{kPropEntKind, 0, 0, nullptr},
         "kxPropEntKind",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.kind, true); }},
        {{kPropEntErased, 0, 0, nullptr},
         "kxPropEntErased",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.IsErased(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.Erase(cells.boolValue);
             return true;
         }},
        {{kPropEntProtected, 0, 0, nullptr},
         "kxPropEntProtected",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagProtected), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             if (cell != Cell::Bool)
                 return false;
             o.SetProtected(cells.boolValue);
             return true;
         }},
        {{kPropEntSelected, 0, 0, nullptr},
         "kxPropEntSelected",
         KxPropValue::Bool,
         [](const KxDbEntity& o, Cells& cells) { return (cells.boolValue = o.IsSelected(), true); }},
        {{kPropEntSortKey, 0, 0, nullptr},
         "kxPropEntSortKey",
         KxPropValue::Identifier,
         [](const KxDbEntity& o, Cells&) { return (FillIdentifierCells(o.ExternalHandle()), true); },
         [](KxDbEntity& o, const Cells&, Cell cell) {
             uint64_t key = o.ExternalHandle();
             const bool read = ReadIdentifierCell(cell, key);
             o.SetExternalHandle(key);
             return read;
         }},
        {{kPropEntXDataSize, 0, 0, nullptr},
         "kxPropEntXDataSize",
         KxPropValue::Int,
         [](const KxDbEntity& o, Cells& cells) { return (cells.intValue = o.XDataSize(), true); },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             return cell == Cell::Int && o.SetXDataSize(cells.intValue);
         }},
        {{kPropEntXDataBytes, 0, 0, nullptr},
         "kxPropEntXDataBytes",
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells& cells) {
             return (cells.handle = const_cast<uint8_t*>(o.XDataPayload()), true);
         },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             return cell == Cell::Handle && cells.handle && o.SetXDataBytes(cells.handle);
         }},
        {{kPropEntXDataText, 0, 0, nullptr},
         "kxPropEntXDataText",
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
        {{kPropEntGuid, 0, 0, nullptr},
         "kxPropEntGuid",
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) {
             std::u16string text;
             if (o.GetGuidText(text))
                 SetTextCell(text);
             return true;
         },
         [](KxDbEntity& o, const Cells&, Cell cell) { return cell == Cell::Text && o.SetGuidFromText(TextCell()); }},
        {{kPropEntZ, 0, 0, nullptr},
         "kxPropEntZ",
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
        return propertyId > kPropEntZ && propertyId <= kPropEntLast && GetPropValue(propertyId);
    });
}

bool KxDbEntity::PutProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell, [&] {
        return propertyId > kPropEntZ && propertyId <= kPropEntLast && PutPropValue(propertyId, cell);
    });
}

} // namespace kx
