// The attribute's property rows, their texts and its typed property values. Where a row or value is
// the single-line text's, the text's own answers serve under the text's identifier.
#include "entities/attrib.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "entities/text_shared.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <iterator>
#include <optional>
#include <string>

namespace kx {

namespace attrib_properties_detail {

constexpr int kRowCount = 27; // rows 24 to 26 answer nothing
constexpr int kAlignmentCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_ATT"},
    {kPropAttRowTag, kPropKindText, 0, u"PROP_ATT_TAG"},
    {kPropAttRowPrompt, kPropKindText, 0, u"PROP_ATT_PROMPT"},
    {kPropAttRowValue, kPropKindText, 0, u"PROP_ATT_VALUE"},
    {kPropAttRowStyle, kPropKindChoice, 0, u"PROP_TEXT_STYLE"},
    {kPropAttRowAlignment, kPropKindChoice, 0, u"PROP_TEXT_ALIGN"},
    {kPropAttRowHeight, kPropKindText, 0, u"PROP_TEXT_H"},
    {kPropAttRowAngle, kPropKindText, 0, u"PROP_TEXT_ANGLE"},
    {kPropAttRowWidth, kPropKindText, 0, u"PROP_TEXT_W"},
    {kPropAttRowOblique, kPropKindText, 0, u"PROP_TEXT_OBL"},
    {kPropAttRowX, kPropKindText, 0, u"PROP_TEXT_X"},
    {kPropAttRowY, kPropKindText, 0, u"PROP_TEXT_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropAttRowAlignX, kPropKindText, 0, u"PROP_TEXT_ADX"},
    {kPropAttRowAlignY, kPropKindText, 0, u"PROP_TEXT_ADY"},
    {0, kPropKindHeader, 0, u"PROP_ATTMISC"},
    {kPropAttRowUpsideDown, kPropKindSwitch, 0, u"PROP_TEXT_UPDOWN"},
    {kPropAttRowBackward, kPropKindSwitch, 0, u"PROP_TEXT_BACKWARD"},
    {kPropAttRowInvisible, kPropKindSwitch, 0, u"PROP_ATT_INVIS"},
    {kPropAttRowConstant, kPropKindSwitch, 0, u"PROP_ATT_CONST"},
    {kPropAttRowVerify, kPropKindSwitch, 0, u"PROP_ATT_VERIFY"},
    {kPropAttRowPreset, kPropKindSwitch, 0, u"PROP_ATT_PRESET"},
    {kPropAttRowMultiline, kPropKindSwitch, 0, u"PROP_ATT_MTEXT"},
    {kPropAttRowLock, kPropKindSwitch, 0, u"PROP_ATT_LOCK"},
};

// The rows an alignment makes read-only or inactive: the values Aligned and Fit compute.
int RowSwitches(int propertyId, int alignment)
{
    const bool aligned = alignment == kTextAligned, fit = alignment == kTextFit;
    switch (propertyId) {
    case kPropAttRowAlignX:
    case kPropAttRowAlignY:
        return aligned || fit ? 0 : kPropLocked;
    case kPropAttRowHeight:
        return aligned ? kPropReadOnly : 0;
    case kPropAttRowWidth:
        return fit ? kPropReadOnly : 0;
    case kPropAttRowAngle:
        return aligned || fit ? kPropReadOnly : 0;
    case kPropAttRowBackward:
        return aligned || fit ? kPropLocked : 0;
    default:
        return 0;
    }
}

// The mode bit a switch row sets, 0 for any other row.
uint32_t ModeBitOfRow(int propertyId)
{
    switch (propertyId) {
    case kPropAttRowInvisible:
        return kAttInvisible;
    case kPropAttRowConstant:
        return kAttConstant;
    case kPropAttRowVerify:
        return kAttVerify;
    case kPropAttRowPreset:
        return kAttPreset;
    case kPropAttRowLock:
        return kAttLockPosition;
    case kPropAttRowMultiline:
        return kAttMultiline;
    default:
        return 0;
    }
}

// The single-line text's identifier for a row or typed value the attribute shares with it; 0 when
// it has none.
int TextIdOf(int propertyId)
{
    struct Pair {
        int attribute, text;
    };
    constexpr Pair kPairs[] = {
        {kPropAttRowStyle, kPropTextStyle},
        {kPropAttRowAlignment, kPropTextAlignment},
        {kPropAttRowHeight, kPropTextHeight},
        {kPropAttRowAngle, kPropTextAngle},
        {kPropAttRowWidth, kPropTextWidthFactor},
        {kPropAttRowX, kPropTextX},
        {kPropAttRowY, kPropTextY},
        {kPropAttRowAlignX, kPropTextAlignX},
        {kPropAttRowAlignY, kPropTextAlignY},
        {kPropAttRowUpsideDown, kPropTextUpsideDown},
        {kPropAttRowBackward, kPropTextBackward},
        {kPropEntZ, kPropEntZ},
        {kPropAttStyle, kPropTextStyle},
        {kPropAttAlignment, kPropTextAlignment},
        {kPropAttX, kPropTextX},
        {kPropAttY, kPropTextY},
        {kPropAttHeight, kPropTextHeight},
        {kPropAttWidthFactor, kPropTextWidthFactor},
        {kPropAttAngle, kPropTextAngle},
        {kPropAttOblique, kPropTextOblique},
        {kPropAttBaseX, kPropTextBaseX},
        {kPropAttBaseY, kPropTextBaseY},
        {kPropAttFitX, kPropTextAlignX},
        {kPropAttFitY, kPropTextAlignY},
        {kPropAttUpsideDown, kPropTextUpsideDown},
        {kPropAttBackward, kPropTextBackward},
    };
    for (const Pair& pair : kPairs)
        if (pair.attribute == propertyId)
            return pair.text;
    return 0;
}

} // namespace attrib_properties_detail

int KxDbAttrib::GetSubCount() const
{
    return attrib_properties_detail::kRowCount;
}

bool KxDbAttrib::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace attrib_properties_detail;
    if (row < 0 || row >= int(std::size(kRows)))
        return false;
    const KxPropRow& entry = kRows[row];
    FillEntityRow(*this, entry, RowSwitches(entry.propertyId, alignment), descriptor);
    if (entry.propertyId == kPropAttRowAlignment)
        for (int code : kAlignmentCodes)
            descriptor.AddChoice(code);
    else if (entry.propertyId == kPropAttRowStyle)
        AddTextStyleChoices(*this, descriptor);
    return true;
}

bool KxDbAttrib::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace attrib_properties_detail;
    switch (propertyId) {
    case kPropAttRowTag:
        text = tag_;
        return true;
    case kPropAttRowPrompt:
        text = prompt_;
        return true;
    case kPropAttRowValue:
        text = value_;
        return true;
    case kPropAttRowOblique:
        text = oblique != 0 ? FormatAngle(kAngleUnitOfDrawing, GetDrawing(), true, oblique)
                            : std::u16string(GetLangText(u"PROP_TEXT_BYSTYLE"));
        return true;
    default:
        break;
    }
    if (const uint32_t bit = ModeBitOfRow(propertyId)) {
        text = FlagText((mode & bit) != 0);
        return true;
    }
    const int textId = TextIdOf(propertyId);
    return textId && (propertyId >= kPropAttRowTag || propertyId == kPropEntZ) && KxDbText::GetPropText(textId, text);
}

bool KxDbAttrib::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace attrib_properties_detail;
    bool taken = false;
    if (propertyId == kPropAttRowTag) {
        taken = SetTag(text);
    } else if (propertyId == kPropAttRowPrompt) {
        taken = SetPrompt(text);
    } else if (propertyId == kPropAttRowValue) {
        taken = SetValue(text);
    } else if (propertyId == kPropAttRowOblique) {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, true);
        taken = angle && SetOblique(*angle);
    } else if (const uint32_t bit = ModeBitOfRow(propertyId)) {
        const std::optional<int32_t> on = ParsePlainInteger(text);
        if (on)
            mode = *on ? mode | bit : mode & ~bit;
        taken = on.has_value();
    } else if (const int textId = TextIdOf(propertyId);
               textId && (propertyId >= kPropAttRowTag || propertyId == kPropEntZ)) {
        taken = KxDbText::SetPropText(textId, text);
    } else {
        return false;
    }
    if (taken)
        SetFlagBits(kEntFlagRefresh, true);
    return taken;
}

bool KxDbAttrib::GetPropValue(int propertyId) const
{
    using namespace attrib_properties_detail;
    switch (propertyId) {
    case kPropAttMode:
        ValueCells().intValue = int32_t(mode);
        return true;
    case kPropAttTag:
        SetTextCell(tag_);
        return true;
    case kPropAttPrompt:
        SetTextCell(prompt_);
        return true;
    case kPropAttValue:
        SetTextCell(value_);
        return true;
    default:
        break;
    }
    const int textId = TextIdOf(propertyId);
    return textId && propertyId < kPropAttRowTag && KxDbText::GetPropValue(textId);
}

bool KxDbAttrib::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace attrib_properties_detail;
    switch (propertyId) {
    case kPropAttMode:
        SetMode(uint32_t(ValueCells().intValue));
        return true;
    case kPropAttValue:
        return cell == PropCellKind::Text && SetValue(TextCell());
    case kPropAttTag:
    case kPropAttPrompt:
    case kPropAttBaseX:
    case kPropAttBaseY:
        return false;
    default:
        break;
    }
    const int textId = TextIdOf(propertyId);
    return textId && propertyId < kPropAttRowTag && KxDbText::PutPropValue(textId, cell);
}

} // namespace kx
