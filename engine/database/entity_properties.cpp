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
    // The cells are shared by all property reads and puts, so the value holds only until the next
    // one fills them.
    PropertyCells& cells = ValueCells();
    cells.identifier = value;
    // A host that reads only the int cell gets the low half: 0x100000005 arrives there as 5, while
    // the identifier and text cells keep the whole value.
    cells.intValue = int32_t(uint32_t(value));
    // Written straight into the cell: every read of an identifier fills it.
    char16_t room[16];
    // Sixteen characters hold the longest 64-bit value. The digits are placed against the end of
    // the room, so the text starts at the returned pointer and its length is the distance to the
    // end: two digits start at room + 14. No terminator is written, which is why the view carries
    // its length.
    const char16_t* digits = HandleToHexAtEnd(value, room);
    SetTextCell(std::u16string_view(digits, static_cast<size_t>(std::end(room) - digits)));
}

// A 64-bit identifier from an int cell (sign-extended), the identifier cell or a hexadecimal text.
bool ReadIdentifierCell(PropCellKind cell, uint64_t& value)
{
    // The caller names the cell the host filled, and only that one is read. Any other kind of cell
    // answers false and leaves the value as it was, which the sort key's put below relies on.
    switch (cell) {
    case PropCellKind::Int:
        // Widening through int64_t keeps the sign: -1 in the int cell becomes an identifier with
        // all 64 bits set, not 0xFFFFFFFF.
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

// One table serves both directions: GetProp and PutProp look up the same rows, so a property's
// read and put are kept side by side. A read fills the shared cells and answers whether it could;
// a put takes its value from the cell it is told. A row given no put, such as the owner block, can
// only be read. The table is static, so the returned span stays valid after the call.
std::span<const KxPropSpec<KxDbEntity>> KxDbEntity::PropTable()
{
    using namespace entity_properties_detail;
    using enum KxPropValue;
    using enum KxColorNumber;
    using E = KxDbEntity;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    constexpr KxPutTakes own = KxPutTakes::OwnCell;
    // The read-only common identifiers refuse a put; most puts take only their own cell.
    static constexpr KxPropSpec<KxDbEntity> kProps[] = {
        {{kxPropEntId, 0, 0, nullptr},
         KxPropValue::Identifier,
         [](const KxDbEntity& o, Cells&) { return (FillIdentifierCells(o.id), true); },
         [](KxDbEntity& o, const Cells&, Cell cell) { return ReadIdentifierCell(cell, o.id); }},
        ValueRow<E, &E::UserData, &E::SetUserData>(kxPropEntUserData),
        ColorTextRow<E, &E::color_, &E::SetColorFromText>(kxPropEntColor),
        ColorTextRow<E, &E::borderColor_, &E::SetBorderColorFromText>(kxPropEntBorderColor),
        ColorIsRow<E, &E::color_, &E::SetColor, kColorByLayer>(kxPropEntColorByLayer),
        ColorIsRow<E, &E::color_, &E::SetColor, kColorByBlock>(kxPropEntColorByBlock),
        ColorIsRow<E, &E::borderColor_, &E::SetBorderColor, kColorByLayer>(kxPropEntBorderColorByLayer),
        ColorIsRow<E, &E::borderColor_, &E::SetBorderColor, kColorByBlock>(kxPropEntBorderColorByBlock),
        ColorNumberRow<E, &E::color_, &E::SetColorIndexed, PaletteIndex, own>(kxPropEntColorIndex),
        ColorNumberRow<E, &E::color_, &E::SetColorIndexed, Rgb, own>(kxPropEntColorRgb),
        ColorNumberRow<E, &E::borderColor_, &E::SetBorderColorIndexed, PaletteIndex, own>(kxPropEntBorderColorIndex),
        ColorNumberRow<E, &E::borderColor_, &E::SetBorderColorIndexed, Rgb, own>(kxPropEntBorderColorRgb),
        RecordRow<E, &E::layer_, &E::SetLayer, &E::SetLayerByName, KxObjectType::Layer>(kxPropEntLayer),
        RecordRow<E, &E::linetype_, &E::SetLinetype, &E::SetLinetypeByName, KxObjectType::Linetype>(kxPropEntLinetype),
        // The scale is kept as a float; the put hands the setter the double the host gave.
        ValueRow<E, [](const E& o) { return double(o.LinetypeScale()); }, &E::SetLinetypeScale, own>(
            kxPropEntLinetypeScale),
        ValueRow<E, &E::lineweight_, &E::SetLineweight>(kxPropEntLineweight),
        {{kxPropEntOwnerBlock, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells&) { return (RecordToCells(o.block_), true); }},
        ValueRow<E, &E::GetDrawing>(kxPropEntOwnerDrawing),
        ValueRow<E, FlagIsOn<kEntFlagBorder>{}, &E::SetBorder, own>(kxPropEntBorder),
        ValueRow<E, [](const E& o) { return o.layer_ && (o.layer_->Flags() & kLayerLocked) != 0; }>(
            kxPropEntLayerLocked),
        ValueRow<E, FlagIsOn<kEntFlagFilled>{}, &E::SetFilled, own>(kxPropEntFilled),
        ValueRow<E, &E::GetAlpha, &E::SetAlpha, own>(kxPropEntFillAlpha),
        ValueRow<E, &E::IsShownByLayer>(kxPropEntShown),
        ValueRow<E, FlagIsOn<kEntFlagHidden>{}, &E::SetHidden, own>(kxPropEntHidden),
        ValueRow<E, &E::kind>(kxPropEntKind),
        ValueRow<E, &E::IsErased, &E::Erase, own>(kxPropEntErased),
        ValueRow<E, FlagIsOn<kEntFlagProtected>{}, &E::SetProtected, own>(kxPropEntProtected),
        ValueRow<E, &E::IsSelected>(kxPropEntSelected),
        {{kxPropEntSortKey, 0, 0, nullptr},
         KxPropValue::Identifier,
         [](const KxDbEntity& o, Cells&) { return (FillIdentifierCells(o.ExternalHandle()), true); },
         [](KxDbEntity& o, const Cells&, Cell cell) {
             // The key starts as the current one because the setter below runs even when the cell
             // could not be read; the entity is then handed its own key again and the put answers
             // false.
             uint64_t key = o.ExternalHandle();
             const bool read = ReadIdentifierCell(cell, key);
             o.SetExternalHandle(key);
             return read;
         }},
        ValueRow<E, &E::XDataSize, &E::SetXDataSize, own>(kxPropEntXDataSize),
        {{kxPropEntXDataBytes, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbEntity& o, Cells& cells) {
             // The cell receives the payload's address, not a copy of the bytes. The cast is
             // needed because the handle cell holds a pointer to non-const data.
             return (cells.handle = const_cast<uint8_t*>(o.XDataPayload()), true);
         },
         [](KxDbEntity& o, const Cells& cells, Cell cell) {
             // The tests run in this order so that the setter is reached only with a handle cell
             // that is not null. Only the pointer is passed on, without a byte count; the size has
             // its own property in the row above.
             return cell == Cell::Handle && cells.handle && o.SetXDataBytes(cells.handle);
         }},
        {{kxPropEntXDataText, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) {
             // Extra data of another kind, or none at all, still answers true, but no text is
             // written here.
             if (o.XDataKind() == kXDataText && o.XDataSize() > 0) {
                 // The size counts bytes and the view counts characters of two bytes each, so 10
                 // bytes make 5 characters.
                 std::u16string_view text(reinterpret_cast<const char16_t*>(o.XDataPayload()),
                                          size_t(o.XDataSize()) / sizeof(char16_t));
                 // The text ends at the first null character: A, B and three nulls give "AB".
                 // Without a null, find returns npos and substr keeps the whole view.
                 SetTextCell(text.substr(0, text.find(u'\0')));
             }
             return true;
         },
         [](KxDbEntity& o, const Cells&, Cell cell) {
             // The cell kind is checked first, so a put from a number cell leaves the existing
             // extra data alone.
             if (cell != Cell::Text)
                 return false;
             o.SetXDataText(TextCell());
             return true;
         }},
        {{kxPropEntGuid, 0, 0, nullptr},
         KxPropValue::Text,
         [](const KxDbEntity& o, Cells&) {
             std::u16string text;
             // An entity without a GUID text answers true as well, with no text set here.
             if (o.GetGuidText(text))
                 SetTextCell(text);
             return true;
         },
         [](KxDbEntity& o, const Cells&, Cell cell) { return cell == Cell::Text && o.SetGuidFromText(TextCell()); }},
        ValueRow<E, &E::Z, &E::SetZ, own>(kxPropEntZ),
    };
    return kProps;
}

// The lambda covers identifiers without a row in the table: those after kxPropEntZ, up to and
// including kPropEntLast, go to the entity kind's GetPropValue. An identifier outside that range
// is refused without asking the kind.
bool KxDbEntity::GetProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId, [&] {
        return propertyId > kxPropEntZ && propertyId <= kPropEntLast && GetPropValue(propertyId);
    });
}

bool KxDbEntity::PutProp(int propertyId, PropCellKind cell)
{
    // The bounds match those in GetProp, so the kind is offered puts for the same identifiers it
    // is asked to read. The cell kind goes along, since the kind has to know which shared cell
    // holds the value.
    return WriteByTable(PropTable(), *this, propertyId, cell, [&] {
        return propertyId > kxPropEntZ && propertyId <= kPropEntLast && PutPropValue(propertyId, cell);
    });
}

} // namespace kx
