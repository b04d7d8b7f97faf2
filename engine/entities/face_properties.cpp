// The 3D face's property rows, their texts and its typed property values.
#include "entities/face.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "entities/entity_rows.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"

#include <iterator>
#include <optional>

namespace kx {

namespace face_properties_detail {

constexpr KxPropRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_FACE"},          {3921, kPropKindText, 0, u"PROP_FACE_X0"},
    {3922, kPropKindText, 0, u"PROP_FACE_Y0"},      {3923, kPropKindText, 0, u"PROP_FACE_Z0"},
    {3924, kPropKindText, 0, u"PROP_FACE_X1"},      {3925, kPropKindText, 0, u"PROP_FACE_Y1"},
    {3926, kPropKindText, 0, u"PROP_FACE_Z1"},      {3927, kPropKindText, 0, u"PROP_FACE_X2"},
    {3928, kPropKindText, 0, u"PROP_FACE_Y2"},      {3929, kPropKindText, 0, u"PROP_FACE_Z2"},
    {3930, kPropKindText, 0, u"PROP_FACE_X3"},      {3931, kPropKindText, 0, u"PROP_FACE_Y3"},
    {3932, kPropKindText, 0, u"PROP_FACE_Z3"},      {3933, kPropKindSwitch, 0, u"PROP_FACE_EDGE1"},
    {3934, kPropKindSwitch, 0, u"PROP_FACE_EDGE2"}, {3935, kPropKindSwitch, 0, u"PROP_FACE_EDGE3"},
    {3936, kPropKindSwitch, 0, u"PROP_FACE_EDGE4"},
};
// A triangle lists neither vertex 4 nor edge 4.
constexpr int kTriangleRows[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15};

bool IsCoordinate(int propertyId)
{
    return propertyId >= kPropFaceFirstCoordinate && propertyId <= kPropFaceLastCoordinate;
}

bool IsEdge(int propertyId)
{
    return propertyId >= kPropFaceEdge1 && propertyId <= kPropFaceEdge4;
}

double CoordinateOf(const KxDbFace& face, int propertyId)
{
    const int offset = propertyId - kPropFaceFirstCoordinate;
    const CGePoint3& vertex = face.vertices[size_t(offset / 3)];
    const int axis = offset % 3;
    return axis == 0 ? vertex.x : axis == 1 ? vertex.y : vertex.z;
}

} // namespace face_properties_detail

int KxDbFace::GetSubCount() const
{
    using namespace face_properties_detail;
    return int(IsTriangle() ? std::size(kTriangleRows) : std::size(kRows));
}

bool KxDbFace::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace face_properties_detail;
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxPropRow& entry = kRows[IsTriangle() ? kTriangleRows[row] : row];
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
    using namespace face_properties_detail;
    if (IsCoordinate(propertyId)) {
        text = FormatDistance(CoordinateOf(*this, propertyId), GetDrawing());
        return true;
    }
    if (IsEdge(propertyId)) {
        text = FlagText(EdgeHidden(propertyId - kPropFaceEdge1));
        return true;
    }
    return false;
}

// A typed coordinate follows the setters' rules, so that a triangle stays one when it is saved and
// read back, and a triangle has no fourth vertex to type.
bool KxDbFace::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace face_properties_detail;
    if (IsCoordinate(propertyId)) {
        const std::optional<double> number = ParsePlainNumber(text);
        if (!number)
            return false;
        const int offset = propertyId - kPropFaceFirstCoordinate;
        SetCoordinate(offset / 3, offset % 3, *number);
        return true;
    }
    if (IsEdge(propertyId)) {
        const std::optional<int32_t> hidden = ParsePlainInteger(text);
        if (!hidden)
            return false;
        SetEdgeHidden(propertyId - kPropFaceEdge1, *hidden != 0);
        return true;
    }
    return false;
}

bool KxDbFace::GetPropValue(int propertyId) const
{
    using namespace face_properties_detail;
    PropertyCells& cells = ValueCells();
    if (IsCoordinate(propertyId)) {
        cells.floatValue = CoordinateOf(*this, propertyId);
        return true;
    }
    if (IsEdge(propertyId)) {
        cells.boolValue = !EdgeHidden(propertyId - kPropFaceEdge1);
        return true;
    }
    if (propertyId == kPropFaceEdgeFlags) {
        cells.intValue = edgeFlags;
        return true;
    }
    return false;
}

bool KxDbFace::PutPropValue(int propertyId, PropCellKind /*cell*/)
{
    using namespace face_properties_detail;
    const PropertyCells& cells = ValueCells();
    if (IsCoordinate(propertyId)) {
        const int offset = propertyId - kPropFaceFirstCoordinate;
        SetCoordinate(offset / 3, offset % 3, cells.floatValue);
        return true;
    }
    if (IsEdge(propertyId)) {
        SetEdgeHidden(propertyId - kPropFaceEdge1, !cells.boolValue);
        return true;
    }
    if (propertyId == kPropFaceEdgeFlags) {
        SetEdgeFlags(cells.intValue);
        return true;
    }
    return false;
}

} // namespace kx
