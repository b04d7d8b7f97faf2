// The typed property values every entity shares (3001 to 3035); the other identifiers go to the
// entity kind's own value slots.
#include "database/block.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/prop_values.h"
#include "foundation/color_value.h"
#include "foundation/handle_text.h"
#include "foundation/property_cells.h"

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

bool KxDbEntity::GetProp(int propertyId) const
{
    using namespace entity_properties_detail;
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropEntId:
        FillIdentifierCells(id);
        return true;
    case kPropEntUserData:
        cells.intValue = userData_;
        return true;
    case kPropEntColor:
        ColorToTextCell(color_);
        return true;
    case kPropEntBorderColor:
        ColorToTextCell(borderColor_);
        return true;
    case kPropEntColorByLayer:
        cells.boolValue = color_ == kColorByLayer;
        return true;
    case kPropEntColorByBlock:
        cells.boolValue = color_ == kColorByBlock;
        return true;
    case kPropEntBorderColorByLayer:
        cells.boolValue = borderColor_ == kColorByLayer;
        return true;
    case kPropEntBorderColorByBlock:
        cells.boolValue = borderColor_ == kColorByBlock;
        return true;
    case kPropEntColorIndex:
        ColorToIndexCells(color_);
        return true;
    case kPropEntColorRgb:
        ColorToRgbCells(color_);
        return true;
    case kPropEntBorderColorIndex:
        ColorToIndexCells(borderColor_);
        return true;
    case kPropEntBorderColorRgb:
        ColorToRgbCells(borderColor_);
        return true;
    case kPropEntLayer:
        RecordToCells(layer_);
        return true;
    case kPropEntLinetype:
        RecordToCells(linetype_);
        return true;
    case kPropEntLinetypeScale:
        cells.floatValue = linetypeScale_;
        return true;
    case kPropEntLineweight:
        cells.intValue = lineweight_;
        return true;
    case kPropEntOwnerBlock:
        RecordToCells(block_);
        return true;
    case kPropEntOwnerDrawing:
        cells.handle = GetDrawing();
        return true;
    case kPropEntBorder:
        cells.boolValue = HasFlag(kEntFlagBorder);
        return true;
    case kPropEntLayerLocked:
        cells.boolValue = layer_ && (layer_->Flags() & kLayerLocked) != 0;
        return true;
    case kPropEntFilled:
        cells.boolValue = HasFlag(kEntFlagFilled);
        return true;
    case kPropEntFillAlpha:
        cells.intValue = GetAlpha();
        return true;
    case kPropEntShown:
        cells.boolValue = IsShownByLayer();
        return true;
    case kPropEntHidden:
        cells.boolValue = HasFlag(kEntFlagHidden);
        return true;
    case kPropEntKind:
        cells.intValue = kind;
        return true;
    case kPropEntErased:
        cells.boolValue = IsErased();
        return true;
    case kPropEntProtected:
        cells.boolValue = HasFlag(kEntFlagProtected);
        return true;
    case kPropEntSelected:
        cells.boolValue = IsSelected();
        return true;
    case kPropEntSortKey:
        FillIdentifierCells(externalHandle);
        return true;
    case kPropEntXDataSize:
        cells.intValue = xdataSize_;
        return true;
    case kPropEntXDataBytes:
        cells.handle = const_cast<uint8_t*>(XDataPayload());
        return true;
    case kPropEntXDataText:
        if (XDataKind() == kXDataText && xdataSize_ > 0) {
            std::u16string_view text(reinterpret_cast<const char16_t*>(XDataPayload()),
                                     size_t(xdataSize_) / sizeof(char16_t));
            SetTextCell(text.substr(0, text.find(u'\0')));
        }
        return true;
    case kPropEntGuid: {
        std::u16string text;
        if (GetGuidText(text))
            SetTextCell(text);
        return true;
    }
    case kPropEntZ:
        cells.floatValue = z_;
        return true;
    default:
        return propertyId > kPropEntZ && propertyId <= kPropEntLast && GetPropValue(propertyId);
    }
}

bool KxDbEntity::PutProp(int propertyId, PropCellKind cell)
{
    using namespace entity_properties_detail;
    const PropertyCells& cells = ValueCells();
    const bool isBool = cell == PropCellKind::Bool;
    const bool isInt = cell == PropCellKind::Int;
    const bool isFloat = cell == PropCellKind::Float;
    const bool isText = cell == PropCellKind::Text;
    const bool isHandle = cell == PropCellKind::Handle;
    switch (propertyId) {
    case kPropEntId:
    case kPropEntSortKey: {
        uint64_t value = 0;
        if (!ReadIdentifierCell(cell, value))
            return false;
        (propertyId == kPropEntId ? id : externalHandle) = value;
        return true;
    }
    case kPropEntUserData:
        SetUserData(cells.intValue);
        return true;
    case kPropEntColor:
        return SetColorFromText(TextCell());
    case kPropEntBorderColor:
        return SetBorderColorFromText(TextCell());
    case kPropEntColorByLayer:
    case kPropEntColorByBlock:
        SetColor(propertyId == kPropEntColorByLayer ? kColorByLayer : kColorByBlock);
        return true;
    case kPropEntBorderColorByLayer:
    case kPropEntBorderColorByBlock:
        SetBorderColor(propertyId == kPropEntBorderColorByLayer ? kColorByLayer : kColorByBlock);
        return true;
    case kPropEntColorIndex:
    case kPropEntColorRgb:
        if (!isInt)
            return false;
        SetColorIndexed(cells.intValue, propertyId == kPropEntColorIndex);
        return true;
    case kPropEntBorderColorIndex:
    case kPropEntBorderColorRgb:
        if (!isInt)
            return false;
        SetBorderColorIndexed(cells.intValue, propertyId == kPropEntBorderColorIndex);
        return true;
    case kPropEntLayer:
        if (isHandle)
            return SetLayer(RecordOfKind(cells.handle, KxObjectType::Layer));
        return isText && SetLayerByName(TextCell());
    case kPropEntLinetype:
        if (isHandle)
            return SetLinetype(RecordOfKind(cells.handle, KxObjectType::Linetype));
        return isText && SetLinetypeByName(TextCell());
    case kPropEntLinetypeScale:
        return isFloat && SetLinetypeScale(cells.floatValue);
    case kPropEntLineweight:
        SetLineweight(int16_t(cells.intValue));
        return true;
    case kPropEntBorder:
    case kPropEntFilled:
    case kPropEntHidden:
    case kPropEntErased:
    case kPropEntProtected:
        if (!isBool)
            return false;
        if (propertyId == kPropEntBorder)
            SetBorder(cells.boolValue);
        else if (propertyId == kPropEntFilled)
            SetFilled(cells.boolValue);
        else if (propertyId == kPropEntHidden)
            SetHidden(cells.boolValue);
        else if (propertyId == kPropEntErased)
            Erase(cells.boolValue);
        else
            SetProtected(cells.boolValue);
        return true;
    case kPropEntFillAlpha:
        if (!isInt)
            return false;
        SetAlpha(cells.intValue);
        return true;
    case kPropEntXDataSize:
        return isInt && SetXDataSize(cells.intValue);
    case kPropEntXDataBytes:
        return isHandle && cells.handle && SetXDataBytes(cells.handle);
    case kPropEntXDataText:
        if (!isText)
            return false;
        SetXDataText(TextCell());
        return true;
    case kPropEntGuid:
        return isText && SetGuidFromText(TextCell());
    case kPropEntZ:
        if (!isFloat)
            return false;
        SetZ(cells.floatValue);
        return true;
    default:
        // The read-only common identifiers answer false here too.
        return propertyId > kPropEntZ && propertyId <= kPropEntLast && PutPropValue(propertyId, cell);
    }
}

} // namespace kx
