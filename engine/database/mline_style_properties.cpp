// The multiline style's properties through the engine's value cells: its caps and joints, and the
// element line that the current index addresses.
#include "database/linetype.h"
#include "database/mline_style.h"
#include "foundation/color_text.h"
#include "foundation/property_cells.h"

#include <string>

namespace kx {

namespace mline_style_properties_detail {

uint32_t FlagOf(int propertyId)
{
    switch (propertyId) {
    case kPropMlineStandard:
        return kRecordStandardMline;
    case kPropMlineJoints:
        return kMlineJoints;
    case kPropMlineStartLine:
        return kMlineStartLine;
    case kPropMlineStartArc:
        return kMlineStartArc;
    case kPropMlineEndLine:
        return kMlineEndLine;
    case kPropMlineEndArc:
        return kMlineEndArc;
    default:
        return 0;
    }
}

} // namespace mline_style_properties_detail

bool KxDbMlineStyle::GetProp(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    if (const uint32_t flag = mline_style_properties_detail::FlagOf(propertyId)) {
        cells.boolValue = (Flags() & flag) != 0;
        return true;
    }
    switch (propertyId) {
    case kPropMlineLineCount:
        cells.intValue = int32_t(count_);
        return true;
    case kPropMlineCurrentIndex:
        cells.intValue = int32_t(current_);
        return true;
    case kPropMlineOffset:
        cells.floatValue = GetLineOffset(kCurrentIndex);
        return true;
    case kPropMlineLinetype:
        SetObjectHandleCell(GetLineLinetype(kCurrentIndex));
        return true;
    case kPropMlineColorText: {
        std::u16string text;
        ColorToText(GetLineColor(kCurrentIndex), text);
        SetTextCell(text);
        return true;
    }
    default:
        return false;
    }
}

bool KxDbMlineStyle::PutProp(int propertyId)
{
    const PropertyCells& cells = ValueCells();
    const uint32_t flag = mline_style_properties_detail::FlagOf(propertyId);
    if (flag && flag != kRecordStandardMline) {
        SetFlagBits(flag, cells.boolValue);
        return true;
    }
    switch (propertyId) {
    case kPropMlineCurrentIndex:
        return SetCurrentIndex(uint32_t(cells.intValue));
    case kPropMlineOffset:
        if (!SetLineOffset(kCurrentIndex, cells.floatValue))
            return false;
        MarkDrawingModified();
        return true;
    case kPropMlineLinetype: {
        KxDbTableRecord* linetype = RecordOfKind(cells.handle, KxObjectType::Linetype);
        return linetype && linetype->Drawing() == Drawing() &&
            SetLineLinetype(kCurrentIndex, static_cast<KxDbLinetype*>(linetype));
    }
    case kPropMlineColorText:
        return SetCurrentLineColorText(TextCell());
    default:
        return false;
    }
}

} // namespace kx
