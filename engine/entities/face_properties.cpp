// The 3D face's property table: its rows, their texts and its typed property values.
#include "entities/face.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/lang_tables.h"
#include "foundation/property_ids.h"

#include <iterator>

namespace kx {

namespace face_properties_detail {

using Face = KxDbFace;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// Vertex and axis are template arguments so that each row gets its own plain function, which a
// constant table can name without any captured state.
template <int Vertex, int Axis>
double Coordinate(const Face& face)
{
    const CGePoint3& point = face.vertices[size_t(Vertex)];
    return Axis == 0 ? point.x : Axis == 1 ? point.y : point.z;
}

// Going through the face's setter brings its index check, the copy onto a triangle's fourth vertex
// and the change event.
template <int Vertex, int Axis>
void SetCoordinate(Face& face, double value)
{
    face.SetCoordinate(Vertex, Axis, value);
}

// A typed coordinate follows the setters' rules, so that a triangle stays one when it is saved and
// read back, and a triangle has no fourth vertex to type.
template <int Vertex, int Axis>
constexpr KxPropSpec<Face> CoordinateRow(const char16_t* key)
{
    // The identifiers run on without gaps, three to a vertex: vertex 2, axis 1 is the first
    // identifier + 7, that is 3928. A change of this formula must keep to the order of the
    // identifiers in the property header.
    return DistanceRow<Face, Coordinate<Vertex, Axis>, SetCoordinate<Vertex, Axis>>(
        kPropFaceFirstCoordinate + 3 * Vertex + Axis, key);
}

// The switch shows the edge visible; the text and a typed 1 say it is hidden.
template <int Edge>
constexpr KxPropSpec<Face> EdgeRow(const char16_t* key)
{
    // The switch and the text have opposite senses, hence the negation in the first two functions
    // only. With edge bit 0 set, the switch reads false and the text is that of a set flag; typing
    // 0 clears the bit, as does putting true into the switch.
    return {
        {kxPropFaceEdge1 + Edge, kPropKindSwitch, 0, key},
        KxPropValue::Bool,
        [](const Face& o, Cells& cells) { return (cells.boolValue = !o.EdgeHidden(Edge), true); },
        [](Face& o, const Cells& cells, Cell) { return (o.SetEdgeHidden(Edge, !cells.boolValue), true); },
        [](const Face& o, Text& text) { return (text = FlagText(o.EdgeHidden(Edge)), true); },
        [](Face& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetEdgeHidden(Edge, v != 0); }); }};
}

// The order is part of the contract: the triangle's row list picks rows by position. Position 0 is
// the header, 1 to 12 are the coordinates by vertex and 13 to 16 the edges. The last entry has no
// key and is not among the 17 listed rows; it serves the whole flag byte by its identifier. A new
// listed row must go in together with a matching change to the triangle's positions.
constexpr KxPropSpec<Face> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_FACE"}},
    CoordinateRow<0, 0>(u"PROP_FACE_X0"),
    CoordinateRow<0, 1>(u"PROP_FACE_Y0"),
    CoordinateRow<0, 2>(u"PROP_FACE_Z0"),
    CoordinateRow<1, 0>(u"PROP_FACE_X1"),
    CoordinateRow<1, 1>(u"PROP_FACE_Y1"),
    CoordinateRow<1, 2>(u"PROP_FACE_Z1"),
    CoordinateRow<2, 0>(u"PROP_FACE_X2"),
    CoordinateRow<2, 1>(u"PROP_FACE_Y2"),
    CoordinateRow<2, 2>(u"PROP_FACE_Z2"),
    CoordinateRow<3, 0>(u"PROP_FACE_X3"),
    CoordinateRow<3, 1>(u"PROP_FACE_Y3"),
    CoordinateRow<3, 2>(u"PROP_FACE_Z3"),
    EdgeRow<0>(u"PROP_FACE_EDGE1"),
    EdgeRow<1>(u"PROP_FACE_EDGE2"),
    EdgeRow<2>(u"PROP_FACE_EDGE3"),
    EdgeRow<3>(u"PROP_FACE_EDGE4"),
    {{kxPropFaceEdgeFlags, 0, 0, nullptr},
     KxPropValue::Int,
     ReadAs<Face, int32_t, &Face::edgeFlags>,
     PutAs<Face, int32_t, &Face::SetEdgeFlags>},
};

// A triangle lists neither vertex 4 nor edge 4: the positions of its rows among the listed ones.
constexpr int kTriangleRows[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15};

} // namespace face_properties_detail

std::span<const KxPropSpec<KxDbFace>> KxDbFace::PropTable()
{
    return face_properties_detail::kProps;
}

int KxDbFace::GetSubCount() const
{
    using namespace face_properties_detail;
    // 13 rows for a triangle, otherwise the listed rows of the table, 17.
    return IsTriangle() ? int(std::size(kTriangleRows)) : ListedRowCount<Face>(kProps);
}

bool KxDbFace::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace face_properties_detail;
    // This check must come before the lookup below, which indexes the triangle's positions with
    // the row unchecked.
    if (row < 0 || row >= GetSubCount())
        return false;
    // A triangle's row 10 is position 13, its first edge, since positions 10 to 12 belong to the
    // fourth vertex.
    const KxPropRow& entry = *ListedRow<Face>(kProps, IsTriangle() ? kTriangleRows[row] : row);
    // Edge rows are filled here because they offer two choices of their own, visible and hidden;
    // the other rows take the common path.
    if (entry.kind == kPropKindSwitch) {
        descriptor.Set(entry.propertyId, kPropKindSwitch, GetLangText(entry.key), 0);
        descriptor.SetChoices(GetLangText(u"PROP_FACE_VISIBLE"), GetLangText(u"PROP_FACE_HIDDEN"), {});
        return true;
    }
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbFace::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbFace>(face_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbFace::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbFace>(face_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbFace::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbFace>(face_properties_detail::kProps, *this, propertyId);
}

bool KxDbFace::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbFace>(face_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
