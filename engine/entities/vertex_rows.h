#pragma once
// The vertex and segment rows that polylines and multilines share in the property window: their texts
// from the current vertex, its neighbours and the arc its value makes, and the typed edits.
#include "database/prop_desc.h"
#include "database/vertex.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class KxDbDrawing;

// Row identifiers that only the property window uses.
enum : int {
    kRowVertexIndex = 1,
    kRowSegmentVertices = 11,
    kRowCornerTangent = 20,
    kRowCornerBisector = 21,
};

// The text of a vertex, segment or corner row (5001 to 5025, 11, 20 and 21) of the current vertex;
// empty without the vertex or the neighbours the row needs. Null for any other row.
std::optional<std::u16string> VertexRowText(const KxDbDrawing* drawing, const KxVertex* current,
                                            const KxVertex* previous, int propertyId);

// Takes the typed text into a vertex, segment or corner row of the current vertex: point (5001,
// 5002), Z (5003), value (5007, 5021), segment (5013 to 5016, 5022, 5023) and corner (20, 21) rows.
// A segment row without a next vertex and a corner row without both neighbours change nothing. False
// when the text does not read as the row's number; null for any other row.
std::optional<bool> PutVertexRowText(const KxDbDrawing* drawing, KxVertex* current, const KxVertex* previous,
                                     int propertyId, std::u16string_view text);

// The rows of the lists one after the other, for the row lists of a fit type.
template <size_t... Sizes>
constexpr std::array<KxPropRow, (Sizes + ...)> JoinRows(const KxPropRow (&... lists)[Sizes])
{
    std::array<KxPropRow, (Sizes + ...)> rows{};
    auto at = rows.begin();
    ((at = std::copy(std::begin(lists), std::end(lists), at)), ...);
    return rows;
}

// The window rows of the current vertex, of its segment and of its rounded corner, which polylines
// and multilines list after their own.
inline constexpr KxPropRow kCurrentVertexRows[] = {
    {0, kPropKindHeader, 0, u"PROP_PLINE_VER"},
    {kRowVertexIndex, kPropKindText, 0, u"PROP_PLINE_IVER"},
    {kxPropVertexX, kPropKindText, 0, u"PROP_PLINE_VERX"},
    {kxPropVertexY, kPropKindText, 0, u"PROP_PLINE_VERY"},
};

inline constexpr KxPropRow kBulgeRow{kxPropVertexBulge, kPropKindText, 0, u"PROP_PLINE_BULGE"};

inline constexpr KxPropRow kSegmentRows[] = {
    {0, kPropKindHeader, 0, u"PROP_PLINE_SEGMENT"},
    {kRowSegmentVertices, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGVERS"},
    {kxPropVertexSegDX, kPropKindText, 0, u"PROP_PLINE_SEGDX"},
    {kxPropVertexSegDY, kPropKindText, 0, u"PROP_PLINE_SEGDY"},
    {kxPropVertexSegAngle, kPropKindText, 0, u"PROP_PLINE_SEGANG"},
    {kxPropVertexSegLength, kPropKindText, 0, u"PROP_PLINE_SEGLEN"},
    {kxPropVertexArcAngle, kPropKindText, 0, u"PROP_PLINE_SEGARCANG"},
    {kxPropVertexArcHeight, kPropKindText, 0, u"PROP_PLINE_SEGARCH"},
    {kxPropVertexArcLength, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGARCLEN"},
    {kxPropVertexArcRadius, kPropKindText, kPropReadOnly, u"PROP_PLINE_SEGARCRAD"},
};

inline constexpr KxPropRow kCornerRows[] = {
    {kxPropVertexRadius, kPropKindText, 0, u"PROP_PLINE_RADIUS"},
    {kRowCornerTangent, kPropKindText, 0, u"PROP_PLINE_RADTANG"},
    {kRowCornerBisector, kPropKindText, 0, u"PROP_PLINE_RADBISS"},
};

// The index of the current vertex, -1 without one.
std::u16string CurrentVertexIndexText(const KxVertex* current);

template <class Path>
bool ShowCurrentVertexIndex(const Path& path, std::u16string& text)
{
    text = CurrentVertexIndexText(path.CurrentVertex());
    return true;
}

// The vertex before the given one: its predecessor, or the last vertex of a closed path; null without
// a vertex.
template <class Path>
const KxVertex* PreviousVertex(const Path& path, const KxVertex* vertex)
{
    if (!vertex)
        return nullptr;
    if (vertex->PrevVertex())
        return vertex->PrevVertex();
    return path.IsClosed() && path.LastVertex() != vertex ? path.LastVertex() : nullptr;
}

// The first or last vertex of an open path.
template <class Path>
bool IsOpenEnd(const Path& path, const KxVertex* vertex)
{
    return vertex && !path.IsClosed() && (vertex == path.FirstVertex() || vertex == path.LastVertex());
}

// The corner rows of an open end or of a constant radius cannot be typed: the row's switches.
template <class Path>
int CornerRowSwitches(const Path& path, const KxPropRow& row, bool constantRadius)
{
    return constantRadius || IsOpenEnd(path, path.CurrentVertex()) ? row.switches | kPropReadOnly : row.switches;
}

} // namespace kx
