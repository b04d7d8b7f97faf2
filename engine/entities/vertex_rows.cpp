/*
 * Turns the current vertex of a polyline or multiline, its segment and its corner into property
 * window texts, and typed texts back into edits. VertexRowText sends the plain vertex and segment
 * ids to VertexText and works out the segment and corner rows itself, while PutVertexRowText
 * parses first and then changes the vertex. Both answer with an empty optional for a row they do
 * not serve, so a caller can try its own rows. Values exchanged with GetProp and PutProp travel
 * through the shared ValueCells().floatValue, which each such call overwrites.
 */
#include "entities/vertex_rows.h"

#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/vertex.h"
#include "entities/entity_rows.h"
#include "foundation/ge_fillet.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

namespace kx {

namespace vertex_rows_detail {

constexpr int kBulgePrecision = 5;

// The ids form two ranges with gaps. The four ids excluded from the first range fall through to
// the switch in VertexRowText and end there as an empty optional.
bool IsVertexRow(int propertyId)
{
    return (propertyId >= kxPropVertexX && propertyId <= kxPropVertexSegLength && propertyId != kxPropVertexIndex &&
            propertyId != kxPropVertexIsFirst && propertyId != kxPropVertexIsLast && propertyId != 5004) ||
        (propertyId >= kxPropVertexBulge && propertyId <= kxPropVertexArcRadius);
}

// An angle shown as it is, without the drawing's base angle and direction.
std::u16string PlainAngleText(const KxDbDrawing* drawing, double angle)
{
    // The base angle and direction are applied here beforehand so that those FormatAngle applies
    // cancel out. With a base of 90 degrees, an included angle of 30 is passed as 120, or as 60
    // when the drawing measures clockwise. Without a drawing the angle is passed unchanged.
    const double base = drawing ? drawing->units.angbase : 0;
    const bool clockwise = drawing && drawing->units.angdir != 0;
    return FormatAngle(kAngleUnitOfDrawing, drawing, false, clockwise ? base - angle : base + angle);
}

// The tangent length or bisector gap of the current vertex's rounded corner; false without both
// neighbours.
bool CornerDistance(const KxVertex* vertex, const KxVertex* previous, int propertyId, double& distance)
{
    // A null vertex also leaves next null, so the one test below covers the vertex as well before
    // it is dereferenced.
    const KxVertex* next = vertex ? vertex->Successor() : nullptr;
    if (!previous || !next)
        return false;
    double tangent = 0;
    double gap = 0;
    // The vertex's bulge field is passed as the corner radius here. The same field serves as arc
    // bulge or as radius depending on the row that reads it.
    FilletDistances(previous->point, vertex->point, next->point, vertex->bulge, &tangent, &gap);
    distance = propertyId == kRowCornerTangent ? tangent : gap;
    return true;
}

std::u16string VertexText(const KxDbDrawing* drawing, const KxVertex* vertex, int propertyId)
{
    const KxVertex* next = vertex ? vertex->Successor() : nullptr;
    // Segment rows describe the stretch to the next vertex, so they stay empty on a vertex without
    // a successor. The bulge id itself is outside this group and still shows its stored value
    // there.
    const bool segment =
        (propertyId >= kxPropVertexEndWidth && propertyId <= kxPropVertexSegLength) || propertyId > kxPropVertexBulge;
    if (!vertex || (segment && !next))
        return {};
    switch (propertyId) {
    case kxPropVertexPathEnd:
        return FlagText(vertex->IsPathEnd());
    case kxPropVertexFixed:
        return FlagText(vertex->bulge == 0);
    case kxPropVertexBulge:
        return FormatReal(vertex->bulge, kBulgePrecision);
    case kxPropVertexRadius:
        return FormatDistance(vertex->bulge, drawing);
    case kxPropVertexSegAngle:
        return FormatAngle(kAngleUnitOfDrawing, drawing, true, vertex->GetSegAngle());
    case kxPropVertexArcAngle:
        return PlainAngleText(drawing, vertex->GetArcAngle());
    default:
        // GetProp leaves its result in the shared cell, so the cell has to be read right after the
        // call, before another property access replaces it.
        vertex->GetProp(propertyId);
        return FormatDistance(ValueCells().floatValue, drawing);
    }
}

} // namespace vertex_rows_detail

std::u16string CurrentVertexIndexText(const KxVertex* current)
{
    return platform::FormatInteger(current ? current->GetIndex() : -1);
}

std::optional<std::u16string> VertexRowText(const KxDbDrawing* drawing, const KxVertex* current,
                                            const KxVertex* previous, int propertyId)
{
    using namespace vertex_rows_detail;
    // Tested before the switch, because VertexText gives an empty string when a vertex is lacking.
    // That string means the row is known but has nothing to show, unlike the empty optional at the
    // end.
    if (IsVertexRow(propertyId))
        return VertexText(drawing, current, propertyId);
    switch (propertyId) {
    case kRowSegmentVertices: {
        const KxVertex* next = current ? current->Successor() : nullptr;
        // Indexes 2 and 3 give "2 - 3".
        return next ? platform::FormatInteger(current->GetIndex()) + u" - " + platform::FormatInteger(next->GetIndex())
                    : std::u16string();
    }
    case kRowCornerTangent:
    case kRowCornerBisector: {
        double distance = 0;
        return CornerDistance(current, previous, propertyId, distance) ? FormatDistance(distance, drawing)
                                                                       : std::u16string();
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> PutVertexRowText(const KxDbDrawing* drawing, KxVertex* current, const KxVertex* previous,
                                     int propertyId, std::u16string_view text)
{
    // Null also when current is null, so the tests of next below guard the uses of current too.
    const KxVertex* next = current ? current->Successor() : nullptr;
    switch (propertyId) {
    case kxPropVertexSegAngle:
    case kxPropVertexArcAngle: {
        // Directions turn with the drawing's base angle; an arc's included angle is typed as it is.
        const std::optional<double> angle =
            ParseAngle(kAngleUnitOfDrawing, drawing, text, propertyId == kxPropVertexArcAngle);
        if (!angle)
            return false;
        // PutProp takes its value from the shared cell, so the cell must be filled before the
        // call.
        ValueCells().floatValue = *angle;
        if (next)
            current->PutProp(propertyId, PropCellKind::Float);
        return true;
    }
    case kxPropVertexRadius:
    case kxPropVertexX:
    case kxPropVertexY:
    case kxPropVertexZ:
    case kxPropVertexSegDX:
    case kxPropVertexSegDY:
    case kxPropVertexSegLength:
    case kxPropVertexBulge:
    case kxPropVertexArcHeight: {
        const std::optional<double> number = ParseBoxNumber(text);
        // Unreadable text is refused before the vertex is looked at. Readable text without a
        // vertex counts as accepted and changes nothing.
        if (!number)
            return false;
        if (!current)
            return true;
        if (propertyId == kxPropVertexRadius)
            current->SetRadius(*number, false);
        else if (propertyId == kxPropVertexX || propertyId == kxPropVertexY)
            (propertyId == kxPropVertexX ? current->point.x : current->point.y) = *number;
        else if (propertyId == kxPropVertexZ || next) {
            // Reached by Z, which needs only the vertex, and by the bulge and segment rows, which
            // need a next vertex. X and Y were written straight into the point above and do not
            // pass through PutProp.
            ValueCells().floatValue = *number;
            current->PutProp(propertyId, PropCellKind::Float);
        }
        return true;
    }
    case kRowCornerTangent:
    case kRowCornerBisector: {
        const std::optional<double> number = ParseBoxNumber(text);
        if (!number)
            return false;
        // Only a radius is stored: the typed tangent length or gap is converted through the three
        // corner points, and CornerDistance derives both back from that radius when the rows are
        // shown.
        if (previous && next)
            current->SetRadius(propertyId == kRowCornerTangent
                                   ? FilletRadiusForTangent(previous->point, current->point, next->point, *number)
                                   : FilletRadiusForGap(previous->point, current->point, next->point, *number),
                               false);
        return true;
    }
    default:
        return std::nullopt;
    }
}

} // namespace kx
