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
#include "platform/core/number_text.h"

#include <iterator>

namespace kx {

namespace entity_common_rows_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_GENERAL"},
    {kPropEntId, kPropKindText, kPropReadOnly, u"PROP_ENT_ID"},
    {kPropEntUserData, kPropKindText, 0, u"PROP_ENT_KEY"},
    {kPropEntColor, kPropKindChoice, 0, u"PROP_ENT_COLOR"},
    {kPropEntLayer, kPropKindChoice, 0, u"PROP_ENT_LAYER"},
    {kPropEntLinetype, kPropKindChoice, 0, u"PROP_ENT_LINETYPE"},
    {kPropEntLinetypeScale, kPropKindText, 0, u"PROP_ENT_LTSCALE"},
    {kPropEntLineweight, kPropKindChoice, 0, u"PROP_ENT_LWEIGHT"},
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

void AddTableChoices(KxPropDesc& row, const KxDbSymbolTable& table)
{
    for (const KxDbTableRecord* record = table.First(); record; record = record->NextRecord())
        row.AddChoice(record->Serial());
}

std::u16string SerialText(const KxDbTableRecord* record)
{
    return record ? record->FormatSerial() : std::u16string();
}

} // namespace entity_common_rows_detail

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
    case kPropEntColor:
        descriptor.AddColorListChoices(drawing, kChoicePickColor);
        break;
    case kPropEntLayer:
        if (drawing)
            AddLayerChoices(descriptor, *drawing, layer_);
        break;
    case kPropEntLinetype:
        if (drawing)
            AddTableChoices(descriptor, drawing->Linetypes());
        break;
    case kPropEntLineweight:
        descriptor.AddLineweightChoices();
        break;
    default:
        break;
    }
    if (drawing)
        descriptor.SortChoices(*drawing);
    return true;
}

bool KxDbEntity::GetCommonPropText(int propertyId, std::u16string& text) const
{
    using namespace entity_common_rows_detail;
    switch (propertyId) {
    case kPropEntId:
        text = platform::FormatInteger(int64_t(id)) + u" (" + HandleToHex(id) + u")";
        return true;
    case kPropEntUserData:
        text = platform::FormatInteger(UserData());
        return true;
    case kPropEntColor:
        text = platform::FormatInteger(ColorListPosition(GetDrawing(), color_));
        return true;
    case kPropEntLayer:
        text = SerialText(layer_);
        return true;
    case kPropEntLinetype:
        text = SerialText(linetype_);
        return true;
    case kPropEntLinetypeScale:
        text = FormatReal(LinetypeScale(), kLinetypeScalePrecision);
        return true;
    case kPropEntLineweight:
        text = platform::FormatInteger(lineweight_);
        return true;
    default:
        return false;
    }
}

bool KxDbEntity::SetCommonPropText(int propertyId, std::u16string_view text)
{
    if (propertyId == kPropEntLinetypeScale) {
        const std::optional<double> scale = ParsePlainNumber(text);
        if (scale)
            SetLinetypeScale(*scale);
        return scale.has_value();
    }
    // The other rows take whole numbers; a text that is none changes nothing and answers false.
    const std::optional<int32_t> number = ParsePlainInteger(text);
    switch (propertyId) {
    case kPropEntUserData:
        if (number)
            SetUserData(*number);
        break;
    case kPropEntColor: {
        // A position outside the colour list changes nothing.
        uint32_t color = 0;
        if (number && ColorAtListPosition(GetDrawing(), *number, color))
            SetColor(color);
        break;
    }
    case kPropEntLayer:
        if (number)
            SetLayerBySerial(*number);
        break;
    case kPropEntLinetype:
        if (number)
            SetLinetypeBySerial(*number);
        break;
    case kPropEntLineweight:
        if (number)
            SetLineweight(int16_t(*number));
        break;
    default:
        return false;
    }
    return number.has_value();
}

} // namespace kx
