// The multiline's property rows by fit type and their texts, and its typed property values (3351 to
// 3358). Typed vertex and segment edits measure the path again.
#include "entities/mline.h"

#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/prop_desc.h"
#include "database/prop_values.h"
#include "entities/entity_rows.h"
#include "entities/polyline.h"
#include "entities/vertex_rows.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <optional>
#include <span>

namespace kx {

namespace mline_properties_detail {

constexpr int kAreaPrecision = 5;

constexpr KxPropRow kCommonRows[] = {
    {0, kPropKindHeader, 0, u"PROP_MLINE"},
    {kPropMlineStyle, kPropKindChoice, 0, u"PROP_MLINE_STYLE"},
    {kPropMlineJustification, kPropKindSwitch, 0, u"PROP_MLINE_JUST"},
    {kPropMlineScale, kPropKindText, 0, u"PROP_MLINE_SCALE"},
    {kPropMlineClosed, kPropKindSwitch, 0, u"PROP_PLINE_CLOSED"},
    {kPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
    {kPropMlineLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_LEN"},
    {kPropMlineArea, kPropKindText, kPropReadOnly, u"PROP_PLINE_AREA"},
    {kPropMlineFit, kPropKindChoice, kPropRelist, u"PROP_PLINE_FIT"},
};

constexpr KxPropRow kVertexRows[] = {
    {kPropMlineVertexCount, kPropKindText, kPropReadOnly, u"PROP_PLINE_NVERS"},
    {0, kPropKindHeader, 0, u"PROP_PLINE_VER"},
    {kRowVertexIndex, kPropKindText, 0, u"PROP_PLINE_IVER"},
    {kPropVertexX, kPropKindText, 0, u"PROP_PLINE_VERX"},
    {kPropVertexY, kPropKindText, 0, u"PROP_PLINE_VERY"},
};

constexpr KxPropRow kBulgeRows[] = {
    kVertexRows[0],
    kVertexRows[1],
    kVertexRows[2],
    kVertexRows[3],
    kVertexRows[4],
    {kPropVertexBulge, kPropKindText, 0, u"PROP_PLINE_BULGE"},
    {0, kPropKindHeader, 0, u"PROP_PLINE_SEGMENT"},
    {kRowSegmentVertices, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGVERS"},
    {kPropVertexSegDX, kPropKindText, 0, u"PROP_PLINE_SEGDX"},
    {kPropVertexSegDY, kPropKindText, 0, u"PROP_PLINE_SEGDY"},
    {kPropVertexSegAngle, kPropKindText, 0, u"PROP_PLINE_SEGANG"},
    {kPropVertexSegLength, kPropKindText, 0, u"PROP_PLINE_SEGLEN"},
    {kPropVertexArcAngle, kPropKindText, 0, u"PROP_PLINE_SEGARCANG"},
    {kPropVertexArcHeight, kPropKindText, 0, u"PROP_PLINE_SEGARCH"},
    {kPropVertexArcLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGARCLEN"},
    {kPropVertexArcRadius, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGARCRAD"},
};

constexpr KxPropRow kRoundRows[] = {
    kVertexRows[0],
    kVertexRows[1],
    kVertexRows[2],
    kVertexRows[3],
    kVertexRows[4],
    {kPropVertexRadius, kPropKindText, 0, u"PROP_PLINE_RADIUS"},
    {kRowCornerTangent, kPropKindText, 0, u"PROP_PLINE_RADTANG"},
    {kRowCornerBisector, kPropKindText, 0, u"PROP_PLINE_RADBISS"},
};

std::span<const KxPropRow> FitRows(int fitType)
{
    switch (fitType) {
    case kPlineFitBulge:
        return kBulgeRows;
    case kPlineFitQuad:
    case kPlineFitCubic:
        return kVertexRows;
    case kPlineFitRound:
        return kRoundRows;
    default:
        return {};
    }
}

// The vertex before the current one: its predecessor, or the last vertex of a closed multiline.
const KxVertex* Previous(const KxDbMline& mline, const KxVertex* vertex)
{
    if (!vertex)
        return nullptr;
    if (vertex->PrevVertex())
        return vertex->PrevVertex();
    return mline.IsClosed() && mline.LastVertex() != vertex ? mline.LastVertex() : nullptr;
}

// The corner rows of an open end or of a constant radius cannot be typed.
int RowSwitches(const KxDbMline& mline, const KxPropRow& row)
{
    if (row.propertyId != kPropVertexRadius && row.propertyId != kRowCornerTangent &&
        row.propertyId != kRowCornerBisector)
        return row.switches;
    const KxVertex* current = mline.CurrentVertex();
    const bool openEnd =
        current && !mline.IsClosed() && (current == mline.FirstVertex() || current == mline.LastVertex());
    return (mline.mlineFlags & kMlineConstRadius) != 0 || openEnd ? row.switches | kPropReadOnly : row.switches;
}

} // namespace mline_properties_detail

int KxDbMline::GetSubCount() const
{
    return CommonThenFitRowCount(mline_properties_detail::kCommonRows, mline_properties_detail::FitRows(fitType));
}

bool KxDbMline::ListProps(int position, KxPropDesc& descriptor) const
{
    using namespace mline_properties_detail;
    const KxPropRow* row = CommonThenFitRow(kCommonRows, FitRows(fitType), position);
    if (!row)
        return false;
    const KxPropRow& entry = *row;
    FillEntityRow(*this, entry, RowSwitches(*this, entry), descriptor);
    const KxDbDrawing* drawing = GetDrawing();
    if (entry.propertyId == kPropMlineStyle && drawing) {
        for (KxDbTableRecord* style = drawing->MlineStyles().First(); style; style = style->NextRecord())
            descriptor.AddChoice(style->Serial());
        descriptor.SortChoices(*drawing);
    } else if (entry.propertyId == kPropMlineJustification) {
        descriptor.SetChoices(GetLangText(u"MLINE_TOP"), GetLangText(u"MLINE_ZERO"), GetLangText(u"MLINE_BOTTOM"));
    } else if (entry.propertyId == kPropMlineFit) {
        for (int type : {kPlineFitBulge, kPlineFitQuad, kPlineFitCubic, kPlineFitRound})
            descriptor.AddChoice(type);
    }
    return true;
}

bool KxDbMline::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace mline_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    // Both value rows show the vertex value as a distance.
    const int shownAs = propertyId == kPropVertexBulge ? kPropVertexRadius : propertyId;
    if (std::optional<std::u16string> vertexText =
            VertexRowText(drawing, current_, Previous(*this, current_), shownAs)) {
        text = std::move(*vertexText);
        return true;
    }
    switch (propertyId) {
    case kRowVertexIndex:
        text = platform::FormatInteger(current_ ? current_->GetIndex() : -1);
        return true;
    case kPropEntZ:
        text = FormatDistance(Z(), drawing);
        return true;
    case kPropMlineStyle:
        text = style_ ? platform::FormatInteger(style_->Serial()) : std::u16string();
        return true;
    case kPropMlineJustification:
        text = platform::FormatInteger(justification);
        return true;
    case kPropMlineScale:
        text = FormatDistance(scale, drawing);
        return true;
    case kPropMlineVertexCount:
        text = platform::FormatInteger(vertexCount_);
        return true;
    case kPropMlineClosed:
        text = FlagText(IsClosed());
        return true;
    case kPropMlineFit:
        text = platform::FormatInteger(fitType);
        return true;
    case kPropMlineLength:
        text = FormatDistance(length, drawing);
        return true;
    case kPropMlineArea:
        text = FormatReal(area, kAreaPrecision);
        return true;
    default:
        return false;
    }
}

bool KxDbMline::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace mline_properties_detail;
    // A multiline has no vertex Z, path-end, fixed or width rows, and its arc length and radius are
    // only shown.
    switch (propertyId) {
    case kPropVertexZ:
    case kPropVertexPathEnd:
    case kPropVertexFixed:
    case kPropVertexStartWidth:
    case kPropVertexEndWidth:
    case kPropVertexArcLength:
    case kPropVertexArcRadius:
        return false;
    default:
        break;
    }
    if (const std::optional<bool> taken =
            PutVertexRowText(GetDrawing(), current_, Previous(*this, current_), propertyId, text)) {
        // The path changed: its length and area are measured again.
        if (*taken)
            UpdateGeometry();
        return *taken;
    }
    const std::optional<double> number = ParsePlainNumber(text);
    const std::optional<int32_t> whole = ParsePlainInteger(text);
    switch (propertyId) {
    case kRowVertexIndex:
        if (whole && *whole >= 0 && *whole < vertexCount_)
            current_ = VertexAt(*whole);
        return true;
    case kPropEntZ:
        if (!number)
            return false;
        SetZ(*number);
        return true;
    case kPropMlineStyle:
        return whole && SetStyleBySerial(*whole);
    case kPropMlineJustification:
        return whole && *whole >= 0 && SetJustification(uint32_t(*whole));
    case kPropMlineScale:
        return number && SetScale(*number);
    case kPropMlineClosed:
        if (!whole)
            return false;
        SetClosed(*whole != 0);
        return true;
    case kPropMlineFit:
        return whole && SetFitType(*whole);
    default:
        return false;
    }
}

bool KxDbMline::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropMlineStyle:
        RecordToCells(style_);
        return true;
    case kPropMlineJustification:
        cells.intValue = justification;
        return true;
    case kPropMlineScale:
        cells.floatValue = scale;
        return true;
    case kPropMlineVertexCount:
        cells.intValue = vertexCount_;
        return true;
    case kPropMlineClosed:
        cells.boolValue = IsClosed();
        return true;
    case kPropMlineFit:
        cells.intValue = fitType;
        return true;
    case kPropMlineLength:
        cells.floatValue = length;
        return true;
    case kPropMlineArea:
        cells.floatValue = area;
        return true;
    default:
        return false;
    }
}

bool KxDbMline::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropMlineStyle: {
        if (cell == PropCellKind::Text)
            return SetStyleByName(TextCell());
        auto* style = cell == PropCellKind::Handle
            ? static_cast<KxDbMlineStyle*>(RecordOfKind(cells.handle, KxObjectType::MlineStyle))
            : nullptr;
        if (!style || style->Drawing() != GetDrawing())
            return false;
        SetStyle(style);
        return true;
    }
    case kPropMlineJustification:
        return cells.intValue >= 0 && SetJustification(uint32_t(cells.intValue));
    case kPropMlineScale:
        return SetScale(cells.floatValue);
    case kPropMlineClosed:
        SetClosed(cells.boolValue);
        return true;
    case kPropMlineFit:
        return SetFitType(cells.intValue);
    default:
        return false;
    }
}

} // namespace kx
