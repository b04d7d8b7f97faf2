/*
 * Builds a KML document as a list of text lines and saves it as UTF-8. The caller begins the
 * document, adds styles, folders and placemarks, ends it and saves it. Each entity converter sets
 * the current row, its number and the altitude switch, which the methods for coordinates, geometry
 * and style ids then read, so these must be set before any of them runs. When a point does not
 * convert, false travels up to the converter, and Finish cuts off the lines of the unfinished
 * placemark.
 */
#include "app/kml/kml_writer.h"

#include "app/gis/coordinate_converter.h"
#include "app/gis/region_rings.h"
#include "app/kml/kml_colouring.h"
#include "app/kml/kml_number.h"
#include "app/kml/xml_text.h"
#include "app/model/curve_outline.h"
#include "app/model/line_entities.h"
#include "app/model/plane_segment.h"
#include "app/model/shared_functions.h"
#include "app/model/table_cursor.h"
#include "app/model/text_entities.h"
#include "platform/core/native_path.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kml_writer_detail {

constexpr char16_t kOuterBoundary[] = u"outerBoundaryIs";
constexpr char16_t kInnerBoundary[] = u"innerBoundaryIs";

// Only the text is escaped; the name goes into both tags as given and has to be a valid element
// name.
std::u16string Element(const std::u16string& name, const std::u16string& text)
{
    return u"<" + name + u">" + XmlEscaped(text) + u"</" + name + u">";
}

// Half the trapezoid sum over consecutive points without a closing term: negative counter-clockwise.
template <typename Path>
double RingArea(const Path& path)
{
    gPolyline nodes;
    for (const auto& vertex : path)
        nodes.AddPoint(vertex.x, vertex.y, vertex.z);
    return nodes.SignedArea();
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush brings buffered bytes out while the result can still be reported; an error met in
    // the stream's destructor would go unnoticed.
    return out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
}

} // namespace kml_writer_detail

using namespace kml_writer_detail;

void cGKML::BeginDocument(const std::u16string& title, const std::u16string& description)
{
    lines_.clear();
    lines_.push_back(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    lines_.push_back(u"<kml xmlns=\"http://www.opengis.net/kml/2.2\">");
    lines_.push_back(u"  <Document>");
    lines_.push_back(Element(u"name", title));
    lines_.push_back(u"  <description>");
    lines_.push_back(u"     " + CDataSection(description));
    lines_.push_back(u"  </description>");
}

void cGKML::EndDocument()
{
    // Each open folder needs its end tag before the document's, or the XML would not be well
    // formed. The count is back at 0 afterwards.
    for (; openFolders_ > 0; --openFolders_)
        lines_.push_back(u"</Folder>");
    lines_.push_back(u"  </Document>");
    lines_.push_back(u"</kml>");
}

bool cGKML::SaveToFile(const std::u16string& fileName)
{
    std::string bytes;
    for (const std::u16string& line : lines_)
        bytes += platform::Utf16ToUtf8(line) + "\r\n";
    // Written beside the file first, so that a failed write leaves an earlier file whole.
    const std::filesystem::path path = platform::NativePath(fileName);
    std::filesystem::path partial = path;
    partial += ".part";
    std::error_code error;
    // The rename is tried only after a complete write. It returns nothing itself, so the comma
    // passes on `error`, which counts as true when the rename failed.
    if (!WriteBytes(partial, bytes) || (std::filesystem::rename(partial, path, error), error)) {
        // Something other than a regular file may bear the partial name and be why the write
        // failed; remove would delete even an empty directory, hence the test.
        if (std::filesystem::is_regular_file(partial, error))
            std::filesystem::remove(partial, error);
        return false;
    }
    // Reached only after success, so after a failure the caller can still save the same lines
    // again or elsewhere.
    lines_.clear();
    lines_.shrink_to_fit();
    return true;
}

void cGKML::BeginFolder(const std::u16string& name, const std::u16string& description)
{
    ++openFolders_;
    lines_.push_back(u"<Folder>");
    lines_.push_back(Element(u"name", name));
    lines_.push_back(u"  <visibility>1</visibility>");
    lines_.push_back(Element(u"description", description));
}

void cGKML::EndFolder()
{
    // A call without an open folder is ignored, which keeps a stray end tag out of the document
    // and the count from going below 0.
    if (openFolders_ == 0)
        return;
    --openFolders_;
    lines_.push_back(u"</Folder>");
}

// The id must be the text StyleId gives for the entities meant to use the style: AddPolyline
// refers to "#L" followed by that text. The line colour goes to LineStyle and the fill colour to
// PolyStyle, which KML applies to polygons.
void cGKML::AddLineStyle(const std::u16string& id, int lineColour, int lineOpacity, int width, int fillColour,
                         int fillOpacity)
{
    lines_.push_back(u"  <Style id=\"L" + XmlEscaped(id) + u"\">");
    lines_.push_back(u"    <LineStyle>");
    lines_.push_back(u"      <color>" + KmlColorText(lineColour, lineOpacity) + u"</color>");
    lines_.push_back(u"\t\t <width>" + platform::FormatInteger(width) + u"</width>");
    lines_.push_back(u"\t   </LineStyle>");
    lines_.push_back(u"\t   <PolyStyle>");
    lines_.push_back(u"\t\t <color>" + KmlColorText(fillColour, fillOpacity) + u"</color>");
    lines_.push_back(u"\t   </PolyStyle>");
    lines_.push_back(u"  </Style>");
}

void cGKML::AddIconStyle(const std::u16string& id, const std::u16string& iconReference)
{
    lines_.push_back(u"  <Style id=\"I" + XmlEscaped(id) + u"\">");
    lines_.push_back(u"\t <IconStyle>");
    // Without a reference the viewer shows its own mark; an empty one would show none.
    if (!iconReference.empty()) {
        lines_.push_back(u"\t\t<Icon>");
        lines_.push_back(u"\t\t" + Element(u"href", iconReference));
        lines_.push_back(u"\t\t</Icon>");
    }
    lines_.push_back(u"\t </IconStyle>");
    lines_.push_back(u"  </Style>");
}

void cGKML::AddLabelStyle(const std::u16string& id, int colour, double scale)
{
    lines_.push_back(u"  <Style id=\"T" + XmlEscaped(id) + u"\">");
    // An icon without an image: a text shows as its label alone.
    lines_.push_back(u"\t<IconStyle><Icon><href></href></Icon></IconStyle>");
    lines_.push_back(u"\t<LabelStyle>");
    lines_.push_back(u"\t \t<color>" + KmlColorText(colour, 100) + u"</color>");
    lines_.push_back(u"\t\t<scale>" + platform::FormatDoubleW(scale, 'f', 3) + u"</scale>");
    lines_.push_back(u"\t  </LabelStyle>");
    lines_.push_back(u"  </Style>");
}

// The name arrives as a finished element and is not escaped again: AddPolyline wraps it in a CDATA
// section, AddPointLike escapes it. Description and style reference are escaped here. The
// Placemark stays open, and the caller adds the geometry and the end tag.
void cGKML::BeginPlacemark(const std::u16string& nameElement, const std::u16string& description,
                           const std::u16string& styleUrl, int visibility)
{
    lines_.push_back(u"\t<Placemark>");
    lines_.push_back(u" " + nameElement);
    lines_.push_back(u" <visibility>" + platform::FormatInteger(visibility) + u"</visibility>");
    lines_.push_back(u" " + Element(u"description", description));
    lines_.push_back(u" " + Element(u"styleUrl", styleUrl));
}

// Without this element KML clamps the geometry to the ground and ignores altitudes, so it is left
// out just when CoordinateText writes none. A relative height other than 0 measures from the
// ground, otherwise heights are absolute.
void cGKML::WriteAltitudeMode()
{
    if (!altitudeOn_)
        return;
    lines_.push_back(row_ && row_->relativeHeight != 0 ? u"<altitudeMode>relativeToGround</altitudeMode>"
                                                       : u"<altitudeMode>absolute</altitudeMode>");
}

// The KML schema fixes this order: extrude, tessellate, altitude mode, and only then the
// coordinates or boundaries.
void cGKML::WriteGeometryOptions()
{
    if (row_ && row_->extendToGround)
        lines_.push_back(u"<extrude>1</extrude>");
    lines_.push_back(u"<tessellate>1</tessellate>");
    WriteAltitudeMode();
}

bool cGKML::CoordinateText(const Vertex& vertex, bool point, std::u16string& text) const
{
    double longitude = 0, latitude = 0;
    // A missing converter counts as a failed conversion, so no drawing coordinates can end up in
    // the file as degrees.
    if (!converter_ || converter_->ConvertPoint(vertex.x, vertex.y, longitude, latitude) == 0)
        return false;
    text = DegreesText(longitude) + u"," + DegreesText(latitude);
    if (!altitudeOn_)
        return true;
    const double relative = row_ ? row_->relativeHeight : 0;
    if (relative == 0) {
        // A height of 0 is left out, since KML takes a missing altitude as 0.
        if (vertex.z != 0)
            text += u"," + GeneralFloatText(vertex.z);
    } else {
        // With z 12 and a relative height of 3, a path's vertex gets 15 when addPointZ is set and
        // 3 when it is not; a point gets 3 in either case. A relative height other than 0 can only
        // come from a row, so row_ is not null here.
        text += u"," + GeneralFloatText(!point && row_->addPointZ ? vertex.z + relative : relative);
    }
    return true;
}

// Stops at the first point that does not convert and leaves the element open; the callers pass the
// false on until Finish removes those lines.
bool cGKML::WriteCoordinates(const Path& path, const std::u16string& indent)
{
    lines_.push_back(indent + u"<coordinates>");
    for (const Vertex& vertex : path) {
        std::u16string text;
        if (!CoordinateText(vertex, false, text))
            return false;
        lines_.push_back(text);
    }
    lines_.push_back(indent + u"</coordinates>");
    return true;
}

// Takes the ring by value, since it may be reversed and given a closing point while the caller's
// rings stay as they are. Only x and y decide whether it is already closed, so ends that differ
// just in height get no further point.
bool cGKML::WriteRing(const char16_t* boundary, Path ring, bool reverse)
{
    if (reverse)
        std::reverse(ring.begin(), ring.end());
    // A KML ring ends on its first point; the drawing need not repeat it.
    if (ring.size() > 1 && (ring.front().x != ring.back().x || ring.front().y != ring.back().y))
        ring.push_back(ring.front());
    lines_.push_back(u"   <" + std::u16string(boundary) + u"> ");
    lines_.push_back(u" \t <LinearRing>");
    if (!WriteCoordinates(ring, u"    \t\t"))
        return false;
    lines_.push_back(u" \t </LinearRing>");
    lines_.push_back(u"   </" + std::u16string(boundary) + u"> ");
    return true;
}

bool cGKML::WritePolygon(const std::vector<Path>& rings, const std::vector<size_t>& polygon)
{
    lines_.push_back(u"\t<Polygon>");
    WriteGeometryOptions();
    // With holes, outer boundaries are written clockwise and holes counter-clockwise.
    for (size_t k = 0; k < polygon.size(); ++k) {
        // `polygon` holds indexes into `rings`, the outer ring first and its holes after it.
        const Path& ring = rings[polygon[k]];
        // A lone ring gets 0, which passes neither test below, and so keeps its drawn direction.
        // The count is that of the whole region, so several outer rings without holes are turned
        // as well.
        const double area = rings.size() > 1 ? RingArea(ring) : 0;
        // A negative area means counter-clockwise: an outer ring is then reversed to run
        // clockwise, while a hole is reversed when its area is positive.
        if (!WriteRing(k == 0 ? kOuterBoundary : kInnerBoundary, ring, k == 0 ? area < 0 : area > 0))
            return false;
    }
    lines_.push_back(u"\t</Polygon>");
    return true;
}

bool cGKML::WriteRegion(const std::vector<Path>& rings)
{
    // Rings nest: each outer ring is a polygon of its own with the holes it holds.
    const std::vector<std::vector<size_t>> polygons = region_rings::PolygonsOfRings(rings);
    // A single polygon stands directly in the placemark; otherwise the polygons are wrapped
    // together, as a placemark takes only one geometry.
    if (polygons.size() == 1)
        return WritePolygon(rings, polygons[0]);
    lines_.push_back(u"  <MultiGeometry>");
    for (const std::vector<size_t>& polygon : polygons)
        if (!WritePolygon(rings, polygon))
            return false;
    lines_.push_back(u"  </MultiGeometry>");
    return true;
}

bool cGKML::WriteLineString(const Path& path)
{
    lines_.push_back(u"  <LineString>");
    WriteGeometryOptions();
    if (!WriteCoordinates(path, u"    "))
        return false;
    lines_.push_back(u"  </LineString>");
    return true;
}

// Row number 3 and layer "Roads" give "3Roads" and then the entity's suffix; without a row the id
// is the layer name alone. Reads row_ and rowIndex_, so the converters set both before they call
// it.
std::u16string cGKML::StyleId(KxHandle entity) const
{
    const std::u16string layer = cTable::AttachLayer(cEnt(entity).GetLayer()).GetName();
    return row_ ? platform::FormatInteger(rowIndex_) + layer + GetEntityStyleSuffix(row_, entity) : layer;
}

// Clears the row in either case, so that no pointer to the caller's row is kept after the
// conversion. With mark 40 and 52 lines written, a failure leaves the first 40.
int cGKML::Finish(size_t mark, bool ok)
{
    row_ = nullptr;
    if (ok)
        return kWritten;
    lines_.resize(mark);
    return kConversionFailed;
}

int cGKML::AddPolyline(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                       const KmlRowStyle* row, int rowNumber)
{
    // One point list per path: a path ends at a vertex flagged so, the last one at the last vertex.
    // Lines, arcs, circles, ellipses and rectangles go as the polylines drawn over them would.
    CurveOutline outline;
    const bool polyline = EntityTypeOf(entity) == kxEntPolyline;
    // Polylines have their own outline function, and the other kinds go through OutlineOf. On
    // failure the method leaves before it has changed any member or line.
    if (!(polyline ? PolylineOutline(entity, cPline(entity).GetProp3303() >= 2, outline) : OutlineOf(entity, outline)))
        return kNotWritten;
    std::vector<Path> paths;
    for (const OutlinePath& points : outline.paths) {
        Path& path = paths.emplace_back();
        for (const auto& [x, y, z] : points)
            path.push_back({x, y, z});
    }
    // The code below reads paths[0], so an outline without paths gets one empty path.
    if (paths.empty())
        paths.emplace_back();
    const bool closed = outline.closed;
    // A z of exactly 0 counts as no height. For the other kinds only the first path is looked at.
    const bool everyZ = polyline
        ? cPline(entity).AllVerticesHaveZ() != 0
        : std::all_of(paths[0].begin(), paths[0].end(), [](const Vertex& v) { return v.z != 0; });
    // Once true it stays true here, so one curved outline among many is enough for
    // WroteArcsAsChords.
    arcsAsChords_ = arcsAsChords_ || outline.curved;
    row_ = row;
    rowIndex_ = rowNumber;
    // Without a relative height, altitudes are written only if every vertex has its own; otherwise
    // those at 0 would be drawn at sea level while the rest stand at their heights.
    altitudeOn_ = row && row->mode3D && (row->relativeHeight != 0 || everyZ);
    // Taken before the placemark's head is written, so that a failure removes the head along with
    // the geometry.
    const size_t mark = lines_.size();
    BeginPlacemark(u"<name>" + CDataSection(name) + u"</name>", description, u"#L" + StyleId(entity), visibility);
    bool ok = true;
    if (closed) {
        ok = WriteRegion(paths);
    } else if (paths.size() == 1) {
        ok = WriteLineString(paths[0]);
    } else {
        lines_.push_back(u"  <MultiGeometry>");
        for (size_t k = 0; ok && k < paths.size(); ++k)
            ok = WriteLineString(paths[k]);
        lines_.push_back(u"  </MultiGeometry>");
    }
    // After a failure the end tags are still added, but they lie beyond `mark` and Finish drops
    // them too.
    lines_.push_back(u"</Placemark>");
    return Finish(mark, ok);
}

// The shared body of the point, block reference and text converters; the style letter chooses
// between icon and label styles.
int cGKML::AddPointLike(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                        const KmlRowStyle* row, int rowNumber, const std::u16string& styleLetter)
{
    double x = 0, y = 0, z = 0;
    if (!cEnt(entity).GetInsertion(x, y, z))
        return kNotWritten;
    row_ = row;
    rowIndex_ = rowNumber;
    altitudeOn_ = row && row->mode3D;
    // A point carries an altitude only through the row's relative height.
    std::u16string coordinates;
    // The point is converted before any line is written, so there is nothing to cut off, and
    // Finish is called only to clear the row and give the result.
    if (!CoordinateText({x, y, 0}, true, coordinates))
        return Finish(lines_.size(), false);
    BeginPlacemark(Element(u"name", name), description, u"#" + styleLetter + StyleId(entity), visibility);
    lines_.push_back(u" <Point>");
    // Only the altitude mode is written for a point: the row's extrude option is not applied, and
    // tessellate has no place in a KML Point.
    WriteAltitudeMode();
    lines_.push_back(u"\t<coordinates>" + coordinates + u"</coordinates>");
    lines_.push_back(u" </Point>");
    lines_.push_back(u"</Placemark>");
    return Finish(lines_.size(), true);
}

int cGKML::AddPoint(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                    const KmlRowStyle* row, int rowNumber)
{
    return AddPointLike(entity, name, description, visibility, row, rowNumber, u"I");
}

int cGKML::AddBlockRef(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                       const KmlRowStyle* row, int rowNumber)
{
    return AddPointLike(entity, name, description, visibility, row, rowNumber, u"I");
}

int cGKML::AddText(KxHandle entity, const std::u16string& /*name*/, const std::u16string& description, int visibility,
                   const KmlRowStyle* row, int rowNumber)
{
    // The letter T leads to the styles of AddLabelStyle, whose empty icon leaves the text's
    // content, passed here as the name, to show as the label.
    return AddPointLike(entity, cText(entity).GetText(), description, visibility, row, rowNumber, u"T");
}
