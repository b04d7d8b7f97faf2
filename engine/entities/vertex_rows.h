#pragma once
// The vertex and segment rows that polylines and multilines share in the property window: their texts
// from the current vertex, its neighbours and the arc its value makes, and the typed edits.
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class KxDbDrawing;
class KxVertex;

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

} // namespace kx
