// The general rows of the property window that every entity shows before its own rows, and their
// texts.
#include "database/drawing.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/prop_desc.h"
#include "foundation/handle_text.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <iterator>

namespace kx {

namespace entity_common_rows_detail {

// ListCommonProps uses the row number it is asked for as an index here, so the order of the
// entries is the order of the rows. Row 0 is the header and has no property of its own; rows 1 to
// 7 carry the identifiers that both text methods switch on. A new entry needs a case in those
// switches too, or its text is refused.
constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_GENERAL"},
    {kxPropEntId, kPropKindText, kPropReadOnly, u"PROP_ENT_ID"},
    {kxPropEntUserData, kPropKindText, 0, u"PROP_ENT_KEY"},
    {kxPropEntColor, kPropKindChoice, 0, u"PROP_ENT_COLOR"},
    {kxPropEntLayer, kPropKindChoice, 0, u"PROP_ENT_LAYER"},
    {kxPropEntLinetype, kPropKindChoice, 0, u"PROP_ENT_LINETYPE"},
    {kxPropEntLinetypeScale, kPropKindText, 0, u"PROP_ENT_LTSCALE"},
    {kxPropEntLineweight, kPropKindChoice, 0, u"PROP_ENT_LWEIGHT"},
};

constexpr int kLinetypeScalePrecision = 5;

// With the filter applied to the layer lists, the layers it shows (and the active and own layers);
// otherwise every layer.
void AddLayerChoices(KxPropDesc& row, const KxDbDrawing& drawing, const KxDbTableRecord* own)
{
    const KxDbLayerTable& layers = drawing.Layers();
    if (layers.applyToLayersToolbar) {
        row.AddFilteredLayerChoices(drawing, own);
        return;
    }
    for (const KxDbTableRecord* layer = layers.First(); layer; layer = layer->NextRecord())
        row.AddChoice(layer->Serial());
}

// The choices are serial numbers, not names: the same numbers GetCommonPropText shows for the
// current record and SetCommonPropText hands to the by-serial setters. All three have to keep to
// serials for a picked choice to reach its record.
void AddTableChoices(KxPropDesc& row, const KxDbSymbolTable& table)
{
    for (const KxDbTableRecord* record = table.First(); record; record = record->NextRecord())
        row.AddChoice(record->Serial());
}

// An entity without a layer or linetype gives an empty text, and its row is still answered with
// true.
std::u16string SerialText(const KxDbTableRecord* record)
{
    return record ? record->FormatSerial() : std::u16string();
}

} // namespace entity_common_rows_detail

// Answers rows 0 to 7; a negative row or row 8 gives false before the descriptor is touched, so a
// caller can count up until it is refused.
bool KxDbEntity::ListCommonProps(int row, KxPropDesc& descriptor) const
{
    using namespace entity_common_rows_detail;
    if (row < 0 || row >= int(std::size(kRows)))
        return false;
    const KxPropRow& entry = kRows[row];
    FillPropRow(entry, entry.switches, descriptor);
    if (entry.kind == kPropKindHeader)
        return true;
    const KxDbDrawing* drawing = GetDrawing();
    switch (entry.propertyId) {
    case kxPropEntColor:
        descriptor.AddColorListChoices(drawing, kChoicePickColor);
        break;
    case kxPropEntLayer:
        // The choices come from the drawing's tables, so an entity outside a drawing still lists
        // this row, only without layers to pick from.
        if (drawing)
            AddLayerChoices(descriptor, *drawing, layer_);
        break;
    case kxPropEntLinetype:
        if (drawing)
            AddTableChoices(descriptor, drawing->Linetypes());
        break;
    case kxPropEntLineweight:
        descriptor.AddLineweightChoices();
        break;
    default:
        break;
    }
    // Sorting waits until the switch has added its choices, and it needs the drawing, so without
    // one they stay in the order they were added.
    if (drawing)
        descriptor.SortChoices(*drawing);
    return true;
}

// The choice rows answer with a number as text: the colour as its position in the drawing's colour
// list, layer and linetype as serials, the lineweight as its stored value. SetCommonPropText reads
// the same numbers back.
bool KxDbEntity::GetCommonPropText(int propertyId, std::u16string& text) const
{
    using namespace entity_common_rows_detail;
    switch (propertyId) {
    case kxPropEntId:
        text = platform::FormatInteger(int64_t(id)) + u" (" + HandleToHex(id) + u")";
        return true;
    case kxPropEntUserData:
        text = platform::FormatInteger(UserData());
        return true;
    case kxPropEntColor:
        text = platform::FormatInteger(ColorListPosition(GetDrawing(), color_));
        return true;
    case kxPropEntLayer:
        text = SerialText(layer_);
        return true;
    case kxPropEntLinetype:
        text = SerialText(linetype_);
        return true;
    case kxPropEntLinetypeScale:
        text = FormatReal(LinetypeScale(), kLinetypeScalePrecision);
        return true;
    case kxPropEntLineweight:
        text = platform::FormatInteger(lineweight_);
        return true;
    default:
        return false;
    }
}

// The result tells whether the text was read as a number for a row that can be set, not whether
// the entity changed: a colour position outside the list still answers true.
bool KxDbEntity::SetCommonPropText(int propertyId, std::u16string_view text)
{
    // The scale is the one real number among these rows, so it is parsed before the whole-number
    // reading below, which would refuse a text such as 0.5.
    if (propertyId == kxPropEntLinetypeScale) {
        const std::optional<double> scale = ParseBoxNumber(text);
        if (scale)
            SetLinetypeScale(*scale);
        return scale.has_value();
    }
    // The other rows take whole numbers; a text that is none changes nothing and answers false.
    const std::optional<int32_t> number = ParsePlainInteger(text);
    switch (propertyId) {
    case kxPropEntUserData:
        if (number)
            SetUserData(*number);
        break;
    case kxPropEntColor: {
        // A position outside the colour list changes nothing.
        uint32_t color = 0;
        if (number && ColorAtListPosition(GetDrawing(), *number, color))
            SetColor(color);
        break;
    }
    case kxPropEntLayer:
        if (number)
            SetLayerBySerial(*number);
        break;
    case kxPropEntLinetype:
        if (number)
            SetLinetypeBySerial(*number);
        break;
    case kxPropEntLineweight:
        if (number)
            SetLineweight(int16_t(*number));
        break;
    // The read-only identifier row ends here with the unknown properties: false, even when the
    // text is a number.
    default:
        return false;
    }
    return number.has_value();
}

} // namespace kx
