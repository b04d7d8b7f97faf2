// The polyline's typed property values (3301 to 3320), its property rows by fit type and their
// texts, and the width and elevation setters the rows share with the commands. Every put answers
// whether the value was taken.
#include "entities/polyline.h"

#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "entities/vertex_rows.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <span>

namespace kx {

namespace polyline_properties_detail {

// A row identifier that only the property window uses.
constexpr int kRowHasConstRadius = 2;

constexpr int kAreaPrecision = 5;
constexpr KxFillRowIds kFillRows{kPropPlineFilled, kPropPlineBorder};

constexpr KxPropRow kCommonRows[] = {
    {0, kPropKindHeader, 0, u"PROP_PLINE"},
    {kPropPlineFit, kPropKindChoice, kPropRelist, u"PROP_PLINE_FIT"},
    {kPropPlineClosed, kPropKindSwitch, 0, u"PROP_PLINE_CLOSED"},
    {kPropPlineFilled, kPropKindSwitch, 0, u"PROP_PLINE_FILLED"},
    {kPropPlineBorder, kPropKindSwitch, 0, u"PROP_PLINE_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, 0, u"PROP_ENT_BCOLOR"},
    {kPropEntFillAlpha, kPropKindText, 0, u"PROP_ENT_FILLALPHA"},
    {kPropPlineElevation, kPropKindText, 0, u"PROP_PLINE_Z"},
    {kPropPlineConstWidth, kPropKindText, 0, u"PROP_PLINE_W"},
    {kPropPlineLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_LEN"},
    {kPropPlineArea, kPropKindText, kPropReadOnly, u"PROP_PLINE_AREA"},
};

constexpr KxPropRow kVertexCount{kPropPlineVertexCount, kPropKindText, kPropReadOnly, u"PROP_PLINE_NVERS"};
constexpr KxPropRow kVertexHeader{0, kPropKindHeader, 0, u"PROP_PLINE_VER"};
constexpr KxPropRow kVertexIndex{kRowVertexIndex, kPropKindText, 0, u"PROP_PLINE_IVER"};
constexpr KxPropRow kVertexX{kPropVertexX, kPropKindText, 0, u"PROP_PLINE_VERX"};
constexpr KxPropRow kVertexY{kPropVertexY, kPropKindText, 0, u"PROP_PLINE_VERY"};
constexpr KxPropRow kVertexZ{kPropVertexZ, kPropKindText, 0, u"PROP_PLINE_VERZ"};
constexpr KxPropRow kPathEnd{kPropVertexPathEnd, kPropKindSwitch, 0, u"PROP_PLINE_ENDPATH"};

constexpr KxPropRow kBulgeRows[] = {
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
    {kPropVertexBulge, kPropKindText, 0, u"PROP_PLINE_BULGE"},
    kPathEnd,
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
    {kPropVertexStartWidth, kPropKindText, 0, u"PROP_PLINE_WSTA"},
    {kPropVertexEndWidth, kPropKindText, 0, u"PROP_PLINE_WEND"},
};

constexpr KxPropRow kBSplineRows[] = {kVertexCount, kVertexHeader, kVertexIndex, kVertexX,
                                      kVertexY,     kVertexZ,      kPathEnd};

constexpr KxPropRow kFitSplineRows[] = {
    {kPropPlineHasStartAngle, kPropKindSwitch, 0, u"PROP_PLINE_HASANGSTA"},
    {kPropPlineStartAngle, kPropKindText, 0, u"PROP_PLINE_ANGSTA"},
    {kPropPlineHasEndAngle, kPropKindSwitch, 0, u"PROP_PLINE_HASANGEND"},
    {kPropPlineEndAngle, kPropKindText, 0, u"PROP_PLINE_ANGEND"},
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
};

constexpr KxPropRow kRoundRows[] = {
    {kRowHasConstRadius, kPropKindSwitch, 0, u"PROP_PLINE_HASCRAD"},
    {kPropPlineConstRadius, kPropKindText, 0, u"PROP_PLINE_CRAD"},
    {kPropPlineChamfer, kPropKindSwitch, 0, u"PROP_PLINE_CHAMFER"},
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
    {kPropVertexRadius, kPropKindText, 0, u"PROP_PLINE_RADIUS"},
    {kRowCornerTangent, kPropKindText, 0, u"PROP_PLINE_RADTANG"},
    {kRowCornerBisector, kPropKindText, 0, u"PROP_PLINE_RADBISS"},
};

constexpr KxPropRow kLinQuadRows[] = {
    kVertexCount,
    kVertexHeader,
    kVertexIndex,
    kVertexX,
    kVertexY,
    kVertexZ,
    {kPropVertexFixed, kPropKindSwitch, 0, u"PROP_PLINE_FIX"},
    kPathEnd,
};

std::span<const KxPropRow> FitRows(int fitType)
{
    switch (fitType) {
    case kPlineFitBulge:
        return kBulgeRows;
    case kPlineFitQuad:
    case kPlineFitCubic:
        return kBSplineRows;
    case kPlineFitSpline:
        return kFitSplineRows;
    case kPlineFitRound:
        return kRoundRows;
    case kPlineFitLinQuad:
        return kLinQuadRows;
    default:
        return {};
    }
}

// The vertex before the current one: its predecessor, or the last vertex of a closed polyline.
const KxVertex* Previous(const KxDbPolyline& polyline, const KxVertex& vertex)
{
    if (vertex.PrevVertex())
        return vertex.PrevVertex();
    return polyline.IsClosed() && polyline.LastVertex() != &vertex ? polyline.LastVertex() : nullptr;
}

bool IsOpenEnd(const KxDbPolyline& polyline, const KxVertex* vertex)
{
    return vertex && !polyline.IsClosed() && (vertex == polyline.FirstVertex() || vertex == polyline.LastVertex());
}

// The switches that follow the polyline's state.
int RowSwitches(const KxDbPolyline& polyline, const KxPropRow& row)
{
    const bool closed = polyline.IsClosed();
    const bool widths = (polyline.plineFlags & kPlineWidths) != 0;
    const bool bordered = closed && !widths && polyline.HasFlag(kEntFlagFilled);
    const auto lockedUnless = [&](bool editable) { return row.switches | (editable ? 0 : kPropLocked); };
    switch (row.propertyId) {
    case kPropPlineFilled:
        return lockedUnless(closed && !widths);
    case kPropPlineBorder:
    case kPropEntBorderColor:
        return lockedUnless(bordered);
    case kPropPlineConstRadius:
        return lockedUnless((polyline.plineFlags & kPlineConstRadius) != 0);
    case kPropPlineStartAngle:
        return lockedUnless((polyline.plineFlags & kPlineStartVector) != 0);
    case kPropPlineHasEndAngle:
        return lockedUnless(!closed);
    case kPropPlineEndAngle:
        return lockedUnless((polyline.plineFlags & kPlineEndVector) != 0 && !closed);
    case kPropVertexFixed:
        return lockedUnless(!IsOpenEnd(polyline, polyline.CurrentVertex()));
    case kPropVertexRadius:
    case kRowCornerTangent:
    case kRowCornerBisector:
        if ((polyline.plineFlags & kPlineConstRadius) != 0 || IsOpenEnd(polyline, polyline.CurrentVertex()))
            return row.switches | kPropReadOnly;
        return row.switches;
    default:
        return row.switches;
    }
}

std::u16string Flag(uint32_t flags, uint32_t bit)
{
    return FlagText((flags & bit) != 0);
}

bool IsAngleRow(int propertyId)
{
    return propertyId == kPropPlineStartAngle || propertyId == kPropPlineEndAngle;
}

} // namespace polyline_properties_detail

int KxDbPolyline::GetSubCount() const
{
    using namespace polyline_properties_detail;
    const std::span<const KxPropRow> rows = FitRows(fitType);
    return rows.empty() ? 0 : int(std::size(kCommonRows) + rows.size());
}

bool KxDbPolyline::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace polyline_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const int common = int(std::size(kCommonRows));
    const KxPropRow& entry = row < common ? kCommonRows[row] : FitRows(fitType)[size_t(row - common)];
    FillEntityRow(*this, entry, RowSwitches(*this, entry), descriptor);
    if (entry.propertyId == kPropPlineFit)
        for (int type :
             {kPlineFitBulge, kPlineFitQuad, kPlineFitCubic, kPlineFitSpline, kPlineFitRound, kPlineFitLinQuad})
            descriptor.AddChoice(type);
    return true;
}

bool KxDbPolyline::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace polyline_properties_detail;
    const KxDbDrawing* drawing = GetDrawing();
    if (GetFillRowText(*this, kFillRows, propertyId, text))
        return true;
    const KxVertex* previous = current_ ? Previous(*this, *current_) : nullptr;
    if (std::optional<std::u16string> vertexText = VertexRowText(drawing, current_, previous, propertyId)) {
        text = std::move(*vertexText);
        return true;
    }
    switch (propertyId) {
    case kRowVertexIndex:
        text = platform::FormatInteger(current_ ? current_->GetIndex() : -1);
        return true;
    case kRowHasConstRadius:
        text = Flag(plineFlags, kPlineConstRadius);
        return true;
    case kPropEntFillAlpha:
        text = platform::FormatInteger(Alpha());
        return true;
    case kPropPlineFit:
        text = platform::FormatInteger(fitType);
        return true;
    case kPropPlineVertexCount:
        text = platform::FormatInteger(vertexCount_);
        return true;
    case kPropPlineConstWidth:
        text = (plineFlags & kPlineConstWidth) != 0 ? FormatDistance(constWidth, drawing) : u"*";
        return true;
    case kPropPlineConstRadius:
        text = FormatDistance(constRadius, drawing);
        return true;
    case kPropPlineChamfer:
        text = Flag(plineFlags, kPlineChamfer);
        return true;
    case kPropPlineLength:
        text = FormatDistance(cachedLength, drawing);
        return true;
    case kPropPlineArea:
        text = FormatReal(cachedArea, kAreaPrecision);
        return true;
    case kPropPlineClosed:
        text = Flag(plineFlags, kPlineClosed);
        return true;
    case kPropPlineHasStartAngle:
        text = Flag(plineFlags, kPlineStartVector);
        return true;
    case kPropPlineHasEndAngle:
        text = Flag(plineFlags, kPlineEndVector);
        return true;
    case kPropPlineStartAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, startAngle);
        return true;
    case kPropPlineEndAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, endAngle);
        return true;
    case kPropPlineElevation:
        text = IsElevationUniform() ? FormatDistance(Z(), drawing) : u"*";
        return true;
    default:
        return false;
    }
}

bool KxDbPolyline::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropPlineFit:
        cells.intValue = fitType;
        return true;
    case kPropPlineVertexCount:
        cells.intValue = simplifiedCount_ >= 2 ? simplifiedCount_ : vertexCount_;
        return true;
    case kPropPlinePathCount:
        cells.intValue = pathCount;
        return true;
    case kPropPlineConstWidth:
        cells.floatValue = constWidth;
        cells.boolValue = (plineFlags & kPlineConstWidth) != 0;
        return true;
    case kPropPlineConstRadius:
        cells.floatValue = constRadius;
        cells.boolValue = (plineFlags & kPlineConstRadius) != 0;
        return true;
    case kPropPlineChamfer:
        cells.boolValue = (plineFlags & kPlineChamfer) != 0;
        return true;
    case kPropPlineLength:
        cells.floatValue = cachedLength;
        return true;
    case kPropPlineArea:
        cells.floatValue = cachedArea;
        return true;
    case kPropPlineClosed:
        cells.boolValue = IsClosed();
        return true;
    case kPropPlineFilled:
        cells.boolValue = HasFlag(kEntFlagFilled);
        return true;
    case kPropPlineBorder:
        cells.boolValue = HasFlag(kEntFlagBorder);
        return true;
    case kPropPlineHasStartAngle:
        cells.boolValue = (plineFlags & kPlineStartVector) != 0;
        return true;
    case kPropPlineStartAngle:
        cells.floatValue = startAngle;
        return true;
    case kPropPlineHasEndAngle:
        cells.boolValue = (plineFlags & kPlineEndVector) != 0;
        return true;
    case kPropPlineEndAngle:
        cells.floatValue = endAngle;
        return true;
    case kPropPlineCounterClockwise:
    case kPropPlineClockwise:
        cells.boolValue = (orientation != 0) == (propertyId == kPropPlineCounterClockwise);
        return true;
    case kPropPlineUniformZ:
        cells.boolValue = IsElevationUniform();
        return true;
    default:
        return false;
    }
}

bool KxDbPolyline::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    const bool on = cells.boolValue;
    switch (propertyId) {
    case kPropPlineFit:
        return SetFitType(cells.intValue);
    case kPropPlineConstWidth:
        // A switch puts the width already held back onto every vertex.
        SetConstWidth(cell == PropCellKind::Bool ? constWidth : cells.floatValue);
        return true;
    case kPropPlineConstRadius:
        if (cell == PropCellKind::Bool) {
            SetHasConstRadius(on);
            return true;
        }
        return SetConstRadius(cells.floatValue);
    case kPropPlineChamfer:
        SetChamfer(on);
        return true;
    case kPropPlineClosed:
        SetClosed(on);
        return true;
    case kPropPlineFilled:
        SetFilled(on);
        return true;
    case kPropPlineBorder:
        SetBorder(on);
        return true;
    case kPropPlineHasStartAngle:
        SetHasStartAngle(on);
        return true;
    case kPropPlineStartAngle:
        SetStartAngle(cells.floatValue);
        return true;
    case kPropPlineHasEndAngle:
        SetHasEndAngle(on);
        return true;
    case kPropPlineEndAngle:
        SetEndAngle(cells.floatValue);
        return true;
    default:
        return false;
    }
}

bool KxDbPolyline::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace polyline_properties_detail;
    const std::optional<double> number = ParsePlainNumber(text);
    const std::optional<int32_t> whole = ParsePlainInteger(text);
    const KxVertex* previous = current_ ? Previous(*this, *current_) : nullptr;
    if (const std::optional<bool> taken = PutVertexRowText(GetDrawing(), current_, previous, propertyId, text)) {
        if (*taken)
            SetFlagBits(kEntFlagRefresh, true);
        return *taken;
    }
    const std::optional<double> typedAngle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false);
    if (IsAngleRow(propertyId) && !typedAngle)
        return false;
    const double angle = typedAngle.value_or(0);
    bool taken = true;
    switch (propertyId) {
    case kPropVertexPathEnd:
    case kPropVertexFixed:
        if (!whole)
            return false;
        ValueCells().boolValue = *whole != 0;
        if (current_)
            current_->PutProp(propertyId);
        break;
    case kPropVertexStartWidth:
    case kPropVertexEndWidth:
        if (!number)
            return false;
        if (current_ && (propertyId == kPropVertexStartWidth || current_->Successor())) {
            if (propertyId == kPropVertexStartWidth)
                SetVertexStartWidth(*current_, *number);
            else
                SetVertexEndWidth(*current_, *number);
        }
        break;
    case kPropVertexArcLength:
    case kPropVertexArcRadius:
        break;
    case kRowVertexIndex: {
        KxVertex* vertex = FirstVertex();
        for (int i = 0; whole && vertex && i < *whole; ++i)
            vertex = vertex->NextVertex();
        if (!whole || *whole < 0 || !vertex)
            return false;
        current_ = vertex;
        break;
    }
    case kPropEntBorderColor: {
        uint32_t color = 0;
        if (!whole || !ColorAtListPosition(GetDrawing(), *whole, color))
            return false;
        SetBorderColor(color);
        break;
    }
    case kPropPlineFilled:
        if (!whole)
            return false;
        if (IsClosed())
            SetFilled(*whole != 0);
        break;
    case kPropPlineBorder:
        if (!whole)
            return false;
        if (IsClosed() && HasFlag(kEntFlagFilled))
            SetBorder(*whole != 0);
        break;
    case kPropPlineStartAngle:
        SetStartAngle(angle);
        break;
    case kPropPlineEndAngle:
        SetEndAngle(angle);
        break;
    default: {
        // The rest take plain numbers: whole ones for counts, choices and switches.
        const bool wantsWhole = propertyId != kPropPlineConstWidth && propertyId != kPropPlineConstRadius &&
            propertyId != kPropPlineElevation;
        if (wantsWhole ? !whole : !number)
            return false;
        switch (propertyId) {
        case kRowHasConstRadius:
            SetHasConstRadius(*whole != 0);
            break;
        case kPropEntFillAlpha:
            SetAlpha(*whole);
            break;
        case kPropPlineFit:
            taken = SetFitType(*whole);
            break;
        case kPropPlineConstWidth:
            SetConstWidth(*number);
            break;
        case kPropPlineConstRadius:
            SetConstRadius(*number);
            break;
        case kPropPlineChamfer:
            SetChamfer(*whole != 0);
            break;
        case kPropPlineClosed:
            SetClosed(*whole != 0);
            break;
        case kPropPlineHasStartAngle:
            SetHasStartAngle(*whole != 0);
            break;
        case kPropPlineHasEndAngle:
            SetHasEndAngle(*whole != 0);
            break;
        case kPropPlineElevation:
            SetElevation(*number);
            break;
        default:
            return false;
        }
    }
    }
    if (taken)
        SetFlagBits(kEntFlagRefresh, true);
    return taken;
}

void KxDbPolyline::SetVertexStartWidth(KxVertex& vertex, double width)
{
    vertex.startWidth = width > 0 ? width : 0;
    vertex.NotifyChanged(kPropVertexStartWidth);
    VertexWidthChanged(vertex.startWidth);
}

void KxDbPolyline::SetVertexEndWidth(KxVertex& vertex, double width)
{
    vertex.endWidth = width > 0 ? width : 0;
    vertex.NotifyChanged(kPropVertexEndWidth);
    VertexWidthChanged(vertex.endWidth);
}

void KxDbPolyline::VertexWidthChanged(double width)
{
    if (width > 0) {
        plineFlags |= kPlineWidths;
        SetFilled(false);
    }
    if ((plineFlags & kPlineConstWidth) != 0 && width != constWidth)
        SetFlag(kPlineConstWidth, false, kPropPlineConstWidth);
    SetFlagBits(kEntFlagRefresh, true);
}

void KxDbPolyline::SetElevation(double z)
{
    for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        vertex->z = z;
    SetZ(z);
}

} // namespace kx
