/*
 * Draws entities in a model, passes them through the writer and checks the resulting KML either as
 * a list of lines or as a saved file read back by outside programs. The fixture starts with a
 * converter that copies coordinates, so most tests compare plain drawing numbers, while others
 * switch the source to Lambert 93 to exercise a real conversion. A document is begun before its
 * folders and placemarks and ended before it is saved, but a placemark can also be added on its
 * own when only its lines matter. The colouring lookups and the number texts are tested directly
 * as well.
 */
#include "app/kml/kml_writer.h"

#include "app/gis/coordinate_converter.h"
#include "app/kml/kml_colouring.h"
#include "app/kml/kml_drawing.h"
#include "app/kml/kml_number.h"
#include "app/model/line_entities.h"
#include "app/model/model_fixture.h"
#include "app/model/symbol_entities.h"
#include "app/model/table_cursor.h"
#include "app/model/text_entities.h"
#include "app/peer_converter.h"
#include "app/peer_reader.h"
#include "app/tables/attribute_table.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/utf.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kml_writer_test {

using GeoConversion::CConversion;

struct XY {
    double x = 0, y = 0;
};

// Turns a UTF-16 line into UTF-8 so that a failing check can print it.
std::string Utf8(const std::u16string& text)
{
    return platform::Utf16ToUtf8(text);
}

class KmlWriterTest : public model_test::ModelTest {
protected:
    void SetUp() override
    {
        model_test::ModelTest::SetUp();
        // The table of systems is read from the program's own folder, so the test stops here if
        // the file is not beside the executable or does not give exactly 18 systems.
        ASSERT_EQ(converter.LoadSystemsFile(platform::ProgramFolder() + u"/france.txt"), 18);
        // The same system on both sides copies the points: the documents show the drawing's numbers.
        converter.SetSourceIndex(GeoConversion::kWgs84Index);
        // Tests that need a real conversion replace only the source, which leaves WGS84 as the
        // destination throughout.
        converter.SetDestinationIndex(GeoConversion::kWgs84Index);
        // The writer works through this same converter object, so a later SetSource on it changes
        // what the writer produces without connecting it again.
        writer.SetConverter(&converter);
    }

    KxHandle Layer(const std::u16string& name)
    {
        return EngineApi::kxDrwAddLayer(drawing, name.c_str(), u"1", nullptr, 0);
    }
    KxHandle Polyline(KxHandle layer, bool closed, const std::vector<std::vector<std::array<double, 3>>>& paths)
    {
        return DrawPolyline(modelSpace, layer, closed, paths);
    }
    KxHandle Point(KxHandle layer, double x, double y) { return DrawPoint(modelSpace, layer, x, y); }
    // The lines the writer added since `from`.
    std::vector<std::u16string> LinesFrom(size_t from) const
    {
        // The lines are copied, so the result stays valid when the writer adds more. The start
        // must not exceed the current number of lines, which holds when it was taken from
        // Lines().size() and no new document was begun since.
        return {writer.Lines().begin() + static_cast<std::ptrdiff_t>(from), writer.Lines().end()};
    }
    // Compares whole lines, so the indentation, tabs and trailing blanks in an expected line must
    // match exactly.
    bool Holds(size_t from, const std::u16string& line) const
    {
        const auto lines = LinesFrom(from);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // The region alone in a document saved as `file` in the folder: what GDAL's KML driver reads of it.
    std::string WrittenRegion(KxHandle region, const std::u16string& name, const ScratchFolder& folder,
                              const std::string& file)
    {
        // Starting a new document drops the lines of the previous one, which lets a test call this
        // several times with one writer.
        writer.BeginDocument(name, u"");
        writer.BeginFolder(name, u"");
        EXPECT_EQ(writer.AddPolyline(region, u"R", u"", 1, nullptr, 0), cGKML::kWritten);
        // The folder is still open here; ending the document closes it.
        writer.EndDocument();
        EXPECT_TRUE(writer.SaveToFile(folder.WidePath(file)));
        // GDAL_SKIP names the driver to leave out, so skipping LIBKML makes the KML driver open
        // the file.
        return PeerReport(folder.Path(file), "--config GDAL_SKIP LIBKML");
    }

    // Declared before the writer, and so destroyed after it, because the writer is given this
    // object's address.
    CConversion converter;
    cGKML writer;
};

// Points, a polygon with a hole, a polygon whose drawing leaves its ring open, a road, a block
// reference and a text, drawn in Lambert 93 and named with markup characters and accents, read back
// by both of GDAL's KML drivers: the same folders, placemarks and names, and every point where cs2cs
// puts it, longitude first. The drawing itself is left as it was.
TEST_F(KmlWriterTest, ADrawingExportsToKmlThatGdalReadsAsDrawnWithCs2csCoordinates)
{
    converter.SetSource(u"LAMB93");
    const double x0 = 652000, y0 = 6862000;
    const KxHandle buildings = Layer(u"B\u00E2ti & <co>");
    const KxHandle roads = Layer(u"Routes");
    const KxHandle marks = Layer(u"Bornes");
    const KxHandle texts = Layer(u"Textes");
    // Small offsets from one Lambert 93 position let the drawing and the table of expected points
    // share the same short numbers.
    const auto at = [&](double dx, double dy) { return std::array<double, 3>{x0 + dx, y0 + dy, 0}; };
    const KxHandle park =
        Polyline(buildings, true,
                 {{at(0, 0), at(100, 0), at(100, 100), at(0, 100)}, {at(20, 20), at(40, 20), at(40, 40), at(20, 40)}});
    // The closed flag is set but the first vertex is not repeated, so the writer has to add the
    // closing point to its output only. The vertex count checked after saving must still be 3.
    const KxHandle triangle = Polyline(buildings, true, {{at(200, 0), at(250, 0), at(250, 50)}});
    const KxHandle road = Polyline(roads, false, {{at(0, 200), at(50, 250), at(120, 260)}});
    const KxHandle mark = Point(marks, x0 + 10, y0 + 300);
    // The circle gives the block some content, yet the reference is expected as a single point at
    // its insertion position, 30 and 300 from the origin.
    const KxHandle symbol = EngineApi::kxDrwAddBlock(drawing, u"BORNE", 0, 0);
    EngineApi::kxBlockAddCircle(symbol, 0, 0, 1, 0);
    cBlockRef reference;
    reference.Create(modelSpace, symbol, x0 + 30, y0 + 300, 0, 1, 0);
    reference.SetLayer(marks);
    cText text;
    text.Create(modelSpace, u"\u00C9glise & <Nord>", x0 + 60, y0 + 300);
    text.SetLayer(texts);

    const KmlRowStyle row;
    // The description contains the sequence that ends a CDATA section. Written unchanged it would
    // close the section early and leave the rest as markup, which the xmllint check would catch.
    writer.BeginDocument(u"Plan & <essai>", u"Lev\u00E9 <b>2026</b> ]]> fin");
    // A style's name is the row number followed by the layer name. Placemarks build the same text
    // from their last argument and their entity's layer, so the two must agree for a reference to
    // find its style.
    writer.AddLineStyle(u"0B\u00E2ti & <co>", 255, 100, 2, 65280, 50);
    writer.AddIconStyle(u"2Bornes", u"icons/borne&1.png");
    writer.AddLabelStyle(u"3Textes", 255, 1);
    writer.BeginFolder(u"B\u00E2ti & <co>", u"");
    EXPECT_EQ(writer.AddPolyline(park, u"Parc & <Nord> \u00E9", u"a < b", 1, &row, 0), cGKML::kWritten);
    EXPECT_EQ(writer.AddPolyline(triangle, u"Triangle", u"", 1, &row, 0), cGKML::kWritten);
    writer.EndFolder();
    writer.BeginFolder(u"Routes", u"");
    EXPECT_EQ(writer.AddPolyline(road, u"Rue <Haute>", u"", 1, &row, 1), cGKML::kWritten);
    writer.EndFolder();
    writer.BeginFolder(u"Bornes", u"");
    EXPECT_EQ(writer.AddPoint(mark, u"B&1", u"", 1, &row, 2), cGKML::kWritten);
    EXPECT_EQ(writer.AddBlockRef(reference.GetHandle(), u"Borne \u00E9", u"", 1, &row, 2), cGKML::kWritten);
    writer.EndFolder();
    writer.BeginFolder(u"Textes", u"");
    // The name passed in is not used for a text: the report must show the entity's own content as
    // the placemark's name.
    EXPECT_EQ(writer.AddText(text.GetHandle(), u"ignored", u"", 1, &row, 3), cGKML::kWritten);
    writer.EndDocument();
    ScratchFolder folder;
    ASSERT_TRUE(writer.SaveToFile(folder.WidePath("plan.kml")));
    // A successful save empties the writer, whereas a failed one keeps the lines for another try.
    EXPECT_TRUE(writer.Lines().empty());
    EXPECT_EQ(cPline(triangle).GetVertexCount(), 3);

    const std::string kml = folder.Read("plan.kml");
    EXPECT_TRUE(kml.ends_with("</kml>\r\n"));
    // Points and block references take their row's icon style, texts its label style.
    const std::string iconReference = "<styleUrl>#I2Bornes</styleUrl>";
    // Two are expected, one from the point and one from the block reference, since both lie on the
    // same layer and use row 2.
    size_t iconReferences = 0;
    for (size_t from = kml.find(iconReference); from != std::string::npos; from = kml.find(iconReference, from + 1))
        ++iconReferences;
    EXPECT_EQ(iconReferences, 2u);
    EXPECT_NE(kml.find("<styleUrl>#T3Textes</styleUrl>"), std::string::npos);
    // The exit status is 0 only when xmllint can parse the file, so this checks that names holding
    // markup characters were escaped.
    EXPECT_EQ(std::system(("xmllint --noout '" + folder.Path("plan.kml").string() + "'").c_str()), 0);

    // Expected points in the written order: the hole's ring as drawn, the outer one reversed to run
    // clockwise, every ring ending on its first point.
    const std::vector<std::vector<XY>> drawn = {
        {{0, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 100}, {20, 20}, {40, 20}, {40, 40}, {20, 40}, {20, 20}},
        {{200, 0}, {250, 0}, {250, 50}, {200, 0}},
        {{0, 200}, {50, 250}, {120, 260}},
        {{10, 300}},
        {{30, 300}},
        {{60, 300}},
    };
    // Each geometry becomes one flat list of alternating x and y. The park has five points for
    // each of its two rings, so its list holds 20 numbers.
    std::vector<std::vector<double>> expected;
    for (const auto& geometry : drawn) {
        expected.emplace_back();
        for (const XY& p : geometry)
            expected.back().insert(expected.back().end(), {x0 + p.x, y0 + p.y});
        // The list is converted in place and comes back as longitude and latitude, the order the
        // file must use.
        ASSERT_TRUE(ConvertAllWithCs2cs("LAMB93", "WGS84", expected.back()));
    }
    // Each pass names the driver to skip, so the other one does the reading.
    for (const char* skipped : {"LIBKML", "KML"}) {
        SCOPED_TRACE(skipped);
        const std::string report = PeerReport(folder.Path("plan.kml"), std::string("--config GDAL_SKIP ") + skipped);
        for (const char* name :
             {"Layer name: B\u00E2ti & <co>", "Layer name: Routes", "Layer name: Bornes", "Layer name: Textes",
              "Name (String) = Parc & <Nord> \u00E9", "Name (String) = Triangle", "Name (String) = Rue <Haute>",
              "Name (String) = B&1", "Name (String) = Borne \u00E9", "Name (String) = \u00C9glise & <Nord>"})
            EXPECT_NE(report.find(name), std::string::npos) << name << "\n" << report;
        const auto read = PeerGeometryNumbers(report);
        // The counts are asserted before the loops because both lists are indexed together.
        ASSERT_EQ(read.size(), expected.size()) << report;
        for (size_t g = 0; g < read.size(); ++g) {
            ASSERT_EQ(read[g].size(), expected[g].size()) << "geometry " << g;
            // A tolerance of 1e-7 degree is about one centimetre on the ground.
            for (size_t k = 0; k < read[g].size(); ++k)
                EXPECT_NEAR(read[g][k], expected[g][k], 1e-7) << "geometry " << g << " number " << k;
        }
    }
}

TEST_F(KmlWriterTest, StylesFoldersAndTheDocumentTakeValidKmlForms)
{
    writer.BeginDocument(u"T", u"D");
    EXPECT_EQ(writer.Lines().size(), 7u);
    EXPECT_EQ(writer.Lines()[5], u"     <![CDATA[D]]>");
    // The arguments after the name are line colour, line opacity in percent, width, fill colour
    // and fill opacity. KML writes a colour as alpha, blue, green, red, and the drawing keeps red
    // in the low byte, so the colour's hexadecimal digits follow the alpha unchanged: 255 at 100 %
    // becomes FF0000FF.
    writer.AddLineStyle(u"0Parc", 255, 100, 2, 65280, 50);
    writer.AddLabelStyle(u"1Noms", 0x123456, 1);
    EXPECT_TRUE(Holds(0, u"  <Style id=\"L0Parc\">"));
    EXPECT_TRUE(Holds(0, u"      <color>FF0000FF</color>"));
    EXPECT_TRUE(Holds(0, u"\t\t <width>2</width>"));
    // 50 % of 255 is 127.5, cut to 127, which is 7F. The fill colour 65280 is 00FF00, hence
    // 7F00FF00.
    EXPECT_TRUE(Holds(0, u"\t\t <color>7F00FF00</color>"));
    EXPECT_TRUE(Holds(0, u"\t \t<color>FF123456</color>"));
    EXPECT_TRUE(Holds(0, u"\t\t<scale>1.000</scale>"));
    // XML names are case sensitive, so a reader would not recognise these spellings as colorMode,
    // scale and IconStyle.
    for (const std::u16string& line : writer.Lines())
        for (const char16_t* unknown : {u"colormode", u"<Scale>", u"<iconstyle>"})
            EXPECT_EQ(line.find(unknown), std::u16string::npos) << Utf8(line);

    const size_t folders = writer.Lines().size();
    writer.BeginFolder(u"A", u"");
    writer.BeginFolder(u"B", u"");
    writer.EndDocument();
    // Neither folder was ended by the test, so two closing tags must come before those of the
    // document and the file.
    EXPECT_EQ(LinesFrom(writer.Lines().size() - 4),
              (std::vector<std::u16string>{u"</Folder>", u"</Folder>", u"  </Document>", u"</kml>"}));
    EXPECT_TRUE(Holds(folders, u"  <visibility>1</visibility>"));
    // A document begun afterwards closes only its own folders.
    writer.BeginDocument(u"T", u"D");
    writer.EndFolder();
    writer.EndDocument();
    // Seven lines open the document and two close it. The EndFolder call without an open folder
    // must add nothing, and the two folders of the earlier document must leave no trace.
    EXPECT_EQ(writer.Lines().size(), 9u);
}

// The geometry carries its altitude mode, extrusion and tessellation; altitudes follow the row's
// 3D options.
TEST_F(KmlWriterTest, AltitudesFollowTheRowsThreeDimensionalOptions)
{
    const KxHandle layer = Layer(u"Niveaux");
    // One vertex of this line has height 0 and the other 12, while both vertices of the next one
    // are above 0. The difference decides whether absolute altitudes are written.
    const KxHandle flat = Polyline(layer, false, {{{1, 2, 0}, {3, 4, 12}}});
    const KxHandle raised = Polyline(layer, false, {{{1, 2, 7}, {3, 4, 12}}});
    struct Case {
        const char* what;
        bool mode3D;
        double relative;
        bool addZ;
        KxHandle polyline;
        const char16_t* mode; // null: no altitude-mode line
        const char16_t* lastCoordinate;
    };
    // With no relative height, a single vertex at 0 makes the whole line two-dimensional, so even
    // the vertex at 12 is written as 3,4. With a relative height of 5, adding the point's Z gives
    // 5 + 12 = 17 for the last vertex, and leaving it out gives 5.
    const Case cases[] = {
        {"2D", false, 0, false, raised, nullptr, u"3,4"},
        {"absolute, a vertex at 0", true, 0, false, flat, nullptr, u"3,4"},
        {"absolute", true, 0, false, raised, u"<altitudeMode>absolute</altitudeMode>", u"3,4,12"},
        {"relative plus Z", true, 5, true, flat, u"<altitudeMode>relativeToGround</altitudeMode>", u"3,4,17"},
        {"relative", true, 5, false, flat, u"<altitudeMode>relativeToGround</altitudeMode>", u"3,4,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KmlRowStyle row;
        row.mode3D = c.mode3D;
        row.relativeHeight = c.relative;
        row.addPointZ = c.addZ;
        // Set in the two-dimensional cases too: the extrude line is expected there as well, so it
        // does not depend on the 3D mode.
        row.extendToGround = true;
        const size_t from = writer.Lines().size();
        ASSERT_EQ(writer.AddPolyline(c.polyline, u"L", u"", 1, &row, 4), cGKML::kWritten);
        const auto lines = LinesFrom(from);
        const auto geometry = std::find(lines.begin(), lines.end(), u"  <LineString>");
        ASSERT_NE(geometry, lines.end());
        EXPECT_EQ(geometry[1], u"<extrude>1</extrude>");
        EXPECT_EQ(geometry[2], u"<tessellate>1</tessellate>");
        // The KML schema fixes the order of these elements. Without an altitude mode, the
        // coordinates must open directly after the tessellate line.
        EXPECT_EQ(geometry[3], c.mode ? c.mode : u"    <coordinates>");
        const auto end = std::find(lines.begin(), lines.end(), u"    </coordinates>");
        ASSERT_NE(end, lines.end());
        EXPECT_EQ(end[-1], c.lastCoordinate);
        EXPECT_TRUE(Holds(from, u" <styleUrl>#L4Niveaux</styleUrl>"));
    }

    // A point has an altitude only through the relative height.
    KmlRowStyle row;
    row.mode3D = true;
    row.addPointZ = true;
    const KxHandle point = Point(layer, 6, 7);
    // Unlike the lines above, a point keeps the absolute mode line even when no altitude is
    // written. Only a relative height other than 0 adds the third number.
    for (double relative : {0.0, 5.0}) {
        row.relativeHeight = relative;
        const size_t from = writer.Lines().size();
        ASSERT_EQ(writer.AddPoint(point, u"P", u"", 0, &row, 1), cGKML::kWritten);
        EXPECT_TRUE(Holds(from,
                          relative == 0 ? u"<altitudeMode>absolute</altitudeMode>"
                                        : u"<altitudeMode>relativeToGround</altitudeMode>"));
        EXPECT_TRUE(
            Holds(from, relative == 0 ? u"\t<coordinates>6,7</coordinates>" : u"\t<coordinates>6,7,5</coordinates>"));
        EXPECT_TRUE(Holds(from, u" <styleUrl>#I1Niveaux</styleUrl>"));
    }
}

// GDAL's LIBKML driver, which reads the geometry's 3D options, finds them where the row set them.
TEST_F(KmlWriterTest, ThreeDimensionalOptionsReachAPeerReader)
{
    KmlRowStyle row;
    row.mode3D = row.extendToGround = row.addPointZ = true;
    row.relativeHeight = 5;
    writer.BeginDocument(u"3D", u"");
    writer.BeginFolder(u"Niveaux", u"");
    const KxHandle layer = Layer(u"Niveaux");
    // The relative height of 5 is added to each vertex's Z, so 12 becomes 17 and 1 becomes 6 in
    // the report.
    ASSERT_EQ(writer.AddPolyline(Polyline(layer, false, {{{2, 48, 12}, {2.5, 48.5, 1}}}), u"L", u"", 1, &row, 0),
              cGKML::kWritten);
    writer.EndDocument();
    ScratchFolder folder;
    ASSERT_TRUE(writer.SaveToFile(folder.WidePath("relief.kml")));
    const std::string report = PeerReport(folder.Path("relief.kml"), "--config GDAL_SKIP KML");
    for (const char* field : {"altitudeMode (String) = relativeToGround", "extrude (Integer) = 1",
                              "tessellate (Integer) = 1", "LINESTRING Z (2 48 17,2.5 48.5 6)"})
        EXPECT_NE(report.find(field), std::string::npos) << field << "\n" << report;
}

// Two counter-clockwise paths: the outer one is written reversed, the hole in its own order, and
// an open polyline of two paths becomes two lines.
TEST_F(KmlWriterTest, PathsBecomeOuterAndInnerRingsOrSeveralLines)
{
    const KxHandle layer = Layer(u"Parcelles");
    const std::vector<std::vector<std::array<double, 3>>> paths = {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                                                                   {{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}}};
    ASSERT_EQ(writer.AddPolyline(Polyline(layer, true, paths), u"P", u"", 1, nullptr, 0), cGKML::kWritten);
    std::vector<std::u16string> coordinates;
    // Markup lines start with a blank, a tab or an angle bracket, so a first character that is a
    // digit or a minus sign picks out the coordinate lines.
    for (const std::u16string& line : writer.Lines())
        if (!line.empty() && (line[0] == u'-' || (line[0] >= u'0' && line[0] <= u'9')))
            coordinates.push_back(line);
    // The outer ring is written from its last vertex back to its first and then closed on 0,10.
    // The hole keeps its drawn order and closes on 2,2.
    EXPECT_EQ(coordinates,
              (std::vector<std::u16string>{u"0,10", u"10,10", u"10,0", u"0,0", u"0,10", u"2,2", u"4,2", u"4,4", u"2,4",
                                           u"2,2"}));
    // Without a row the style reference has no row number, only the letter for the kind of style
    // and the layer name.
    EXPECT_TRUE(Holds(0, u" <styleUrl>#LParcelles</styleUrl>"));
    EXPECT_TRUE(Holds(0, u"   <innerBoundaryIs> "));

    const size_t from = writer.Lines().size();
    ASSERT_EQ(writer.AddPolyline(Polyline(layer, false, paths), u"O", u"", 1, nullptr, 0), cGKML::kWritten);
    const auto lines = LinesFrom(from);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"  <LineString>"), 2);
    EXPECT_TRUE(Holds(from, u"  <MultiGeometry>"));
    // An entity of the wrong kind is reported as not written, which callers can tell apart from a
    // failed conversion.
    EXPECT_EQ(writer.AddPolyline(Point(layer, 1, 1), u"X", u"", 1, nullptr, 0), cGKML::kNotWritten);

    // A ring the drawing already closes is written as drawn.
    const size_t closedFrom = writer.Lines().size();
    const KxHandle closed = Polyline(layer, true, {{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 0, 0}}});
    ASSERT_EQ(writer.AddPolyline(closed, u"C", u"", 1, nullptr, 0), cGKML::kWritten);
    const auto ring = LinesFrom(closedFrom);
    // The first and last vertices are both 0,0, so a third occurrence would mean that the writer
    // closed the ring again.
    EXPECT_EQ(std::count(ring.begin(), ring.end(), u"0,0"), 2);
    EXPECT_EQ(cPline(closed).GetVertexCount(), 4);
}

// Rings drawn all one way, an island beside an outer ring with a hole: each outer ring is a polygon
// with the holes it holds, which GDAL reads with the drawing's area; coordinates keep every digit.
// A parcel bounded on one side by a half circle is read back by GDAL with its drawn area and
// perimeter within 0.01 %; the writer says it wrote arcs as segments, and only then.
TEST_F(KmlWriterTest, ArcsAreWrittenAsSegmentsCloseToThem)
{
    const ScratchFolder folder;
    const KxHandle layer = Layer(u"PARCELLES");
    // The same rectangle without an arc comes first, to show that the flag stays false when there
    // is nothing to approximate.
    const KxHandle straight = Polyline(layer, true, {{{0, 50, 0}, {40, 50, 0}, {40, 70, 0}, {0, 70, 0}}});
    WrittenRegion(straight, u"Droit", folder, "droit.kml");
    EXPECT_FALSE(writer.WroteArcsAsChords());
    const KxHandle parcel = Polyline(layer, true, {{{0, 50, 0}, {40, 50, 0}, {40, 70, 0}, {0, 70, 0}}});
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. It applies to
    // the side from 40,50 to 40,70 and, the ring being counter-clockwise, curves outwards with a
    // radius of 10.
    cPline(parcel).SetVertexBulge(1, 1);
    cEnt(parcel).Update();
    const std::vector<std::vector<double>> read = PeerGeometryNumbers(WrittenRegion(parcel, u"D", folder, "d.kml"));
    ASSERT_EQ(read.size(), 1u);
    const PlaneMeasures measures = MeasuresOfPoints(read[0]);
    // The rectangle of 40 by 20 has area 800 and the half circle adds 50 pi. For the perimeter,
    // the straight side of 20 is replaced by an arc of 10 pi, which gives 120 - 20 + 10 pi.
    const double area = 800 + M_PI * 50, perimeter = 100 + M_PI * 10;
    EXPECT_NEAR(measures.area, area, 1e-4 * area);
    EXPECT_NEAR(measures.length, perimeter, 1e-4 * perimeter);
    EXPECT_TRUE(writer.WroteArcsAsChords());
}

TEST_F(KmlWriterTest, IslandsBecomePolygonsOfAMultiGeometryWithTheirOwnHoles)
{
    const KxHandle layer = Layer(u"Iles");
    // In double precision this sum is 0.30000000000000004, so the file shows whether coordinates
    // keep all 17 digits. GDAL's report rounds it back to 0.3.
    const double x = 0.1 + 0.2;
    // The rings all run counter-clockwise, and the third lies in the second while the fourth lies
    // in the first. Neither direction nor position in the list tells a hole from an outer ring or
    // gives its owner, only which ring contains it.
    const KxHandle region = Polyline(layer, true,
                                     {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                      {{2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}},
                                      {{2.25, 0.25, 0}, {2.75, 0.25, 0}, {2.75, 0.75, 0}, {2.25, 0.75, 0}},
                                      {{x, x, 0}, {0.5, x, 0}, {0.5, 0.5, 0}, {x, 0.5, 0}}});
    ScratchFolder folder;
    const std::string report = WrittenRegion(region, u"Iles", folder, "iles.kml");
    EXPECT_NE(folder.Read("iles.kml").find("0.30000000000000004,0.30000000000000004"), std::string::npos);
    EXPECT_NE(report.find("MULTIPOLYGON (((0 1,1 1,1 0,0 0,0 1),(0.3 0.3,0.5 0.3,0.5 0.5,0.3 0.5,0.3 0.3)),"
                          "((2 1,3 1,3 0,2 0,2 1),(2.25 0.25,2.75 0.25,2.75 0.75,2.25 0.75,2.25 0.25)))"),
              std::string::npos)
        << report;
    const std::string area =
        CommandOutput("ogrinfo -ro --config GDAL_SKIP LIBKML -sql 'SELECT OGR_GEOM_AREA FROM Iles' '" +
                      folder.Path("iles.kml").string() + "' 2>&1");
    // Two unit squares less holes of 0.5 by 0.5 and 0.2 by 0.2 leave 2 - 0.25 - 0.04 = 1.71. A
    // hole lost or taken as an island would change the sum.
    EXPECT_NE(area.find("OGR_GEOM_AREA (Real) = 1.71"), std::string::npos) << area;
}

// Two outer rings that overlap, the second's box and first vertex inside the first (a U and a bar
// across its gap): two polygons, not a polygon and its hole.
TEST_F(KmlWriterTest, OverlappingOuterRingsBecomeTwoPolygons)
{
    // The bar's first vertex, 1,5, is inside the left arm of the U, but 5,5 falls in the gap
    // between x = 3 and x = 7. Testing only the box or the first vertex would wrongly make the bar
    // a hole.
    const KxHandle region =
        Polyline(Layer(u"Chevauche"), true,
                 {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {7, 10, 0}, {7, 3, 0}, {3, 3, 0}, {3, 10, 0}, {0, 10, 0}},
                  {{1, 5, 0}, {5, 5, 0}, {5, 8, 0}, {1, 8, 0}}});
    ScratchFolder folder;
    const std::string report = WrittenRegion(region, u"Chevauche", folder, "chevauche.kml");
    EXPECT_NE(report.find("MULTIPOLYGON (((0 10,3 10,3 3,7 3,7 10,10 10,10 0,0 0,0 10)),((1 8,5 8,5 5,1 5,1 8)))"),
              std::string::npos)
        << report;
}

// A point the converter cannot take writes nothing of its placemark; a file that cannot be written
// keeps the document and leaves an earlier file whole.
TEST_F(KmlWriterTest, FailuresWriteNothingAndSayWhat)
{
    converter.SetSource(u"LAMB93");
    const KxHandle layer = Layer(u"Loin");
    // The first vertex converts and the second does not, so a writer that added lines as it went
    // would leave half a placemark behind.
    const KxHandle far = Polyline(layer, false, {{{652000, 6862000, 0}, {1e12, 1e12, 0}}});
    writer.BeginDocument(u"T", u"");
    const size_t before = writer.Lines().size();
    EXPECT_EQ(writer.AddPolyline(far, u"L", u"", 1, nullptr, 0), cGKML::kConversionFailed);
    EXPECT_EQ(writer.AddPoint(Point(layer, 1e12, 1e12), u"P", u"", 1, nullptr, 0), cGKML::kConversionFailed);
    // A writer that was never given a converter reports the same failure as one whose converter
    // rejects the point.
    cGKML unconnected;
    EXPECT_EQ(unconnected.AddPoint(Point(layer, 652000, 6862000), u"P", u"", 1, nullptr, 0), cGKML::kConversionFailed);
    EXPECT_EQ(writer.Lines().size(), before);

    ScratchFolder folder;
    folder.Write("old.kml", "old");
    writer.EndDocument();
    EXPECT_FALSE(writer.SaveToFile(folder.WidePath("absent/new.kml")));
    // The lines must survive the failure because the last save of this test reuses them without
    // building the document again.
    EXPECT_FALSE(writer.Lines().empty());
    std::filesystem::create_directory(folder.Path("old.kml.part")); // the write beside the file fails
    // The document is first written under the .part name, so the earlier file is not touched until
    // that has succeeded. The directory holding that name makes the first step fail.
    EXPECT_FALSE(writer.SaveToFile(folder.WidePath("old.kml")));
    EXPECT_EQ(folder.Read("old.kml"), "old");
    std::filesystem::remove(folder.Path("old.kml.part"));
    EXPECT_TRUE(writer.SaveToFile(folder.WidePath("old.kml")));
    EXPECT_TRUE(folder.Read("old.kml").starts_with("<?xml"));
}

// Entries "value|line colour|width|fill colour|opacity|icon\": keys, numbers, values holding the
// separators, and the entry an entity's attribute value selects, blanks around it ignored.
TEST_F(KmlWriterTest, ColouringLookupsReadTheEntriesAndTheEntitysValue)
{
    KmlRowStyle row;
    row.colouring = MakeColouringText(u"NATURE",
                                      {{u"bois", 255, u"3", 65280, u"40", u"arbre.png"},
                                       {u" pr\u00E9 ", 1, u"x", 2, u"y", u""},
                                       {u"a=b", 7, u"", 0, u"0", u""},
                                       {u"Zone|A\\\u00FF\u0001", 9, u"2", 0, u"0", u"b|c.png"},
                                       {u"fin", 11, u"", 0, u"0", u""}});
    // Entries are numbered from 1, and a key is the attribute name followed directly by the
    // entry's value. Numbers outside the list, such as 0 and 6 here, give an empty key.
    EXPECT_EQ(GetSubStyleKey(&row, 1), u"NATUREbois");
    EXPECT_EQ(GetSubStyleKey(&row, 3), u"NATUREa=b");
    // Separators inside a value or an icon name neither split nor end their entry.
    EXPECT_EQ(GetSubStyleKey(&row, 4), u"NATUREZone|A\\\u00FF\u0001");
    EXPECT_EQ(FindSubStyle(&row, u"Zone|A\\\u00FF\u0001"), 4);
    EXPECT_EQ(GetSubStyleLineColour(&row, 4), 9);
    EXPECT_EQ(GetSubStyleWidth(&row, 4), 2);
    EXPECT_EQ(GetSubStyleIcon(&row, 4), u"b|c.png");
    // Reading the entry after the awkward one shows that the separators inside it did not shift
    // the split.
    EXPECT_EQ(GetSubStyleLineColour(&row, 5), 11);
    EXPECT_EQ(GetSubStyleKey(&row, 6), u"");
    EXPECT_EQ(GetSubStyleKey(&row, 0), u"");
    EXPECT_EQ(GetSubStyleLineColour(&row, 1), 255);
    EXPECT_EQ(GetSubStyleFillColour(&row, 1), 65280);
    EXPECT_EQ(GetSubStyleOpacity(&row, 1), 40);
    EXPECT_EQ(GetSubStyleOpacity(&row, 2), 0);
    EXPECT_EQ(GetSubStyleIcon(&row, 1), u"arbre.png");
    EXPECT_EQ(GetSubStyleWidth(&row, 1), 3);
    // The fallbacks differ: an unreadable width or an entry number of 0 gives 1, while an empty
    // width or a null row gives 0.
    EXPECT_EQ(GetSubStyleWidth(&row, 2), 1);
    EXPECT_EQ(GetSubStyleWidth(&row, 3), 0);
    EXPECT_EQ(GetSubStyleWidth(&row, 0), 1);
    EXPECT_EQ(GetSubStyleWidth(nullptr, 1), 0);
    // This lookup compares the value exactly, blanks included, and returns 0 when nothing matches.
    // Ignoring blanks is left to the lookup that starts from an entity.
    EXPECT_EQ(FindSubStyle(&row, u" pr\u00E9 "), 2);
    EXPECT_EQ(FindSubStyle(&row, u"pr\u00E9"), 0);
    EXPECT_EQ(FindSubStyle(nullptr, u"bois"), 0);

    const KxHandle layer = Layer(u"Parc");
    cSIG::WriteTableDescription(layer, u"", u"000NATURE\\S\\20\\NATURE|");
    const KxHandle meadow = Point(layer, 1, 1);
    cSIG::SetValue(meadow, 0, u"pr\u00E9  ");
    const KxHandle other = Point(layer, 2, 2);
    cSIG::SetValue(other, 0, u"sable");
    // The entity holds two trailing blanks and the entry one on each side. The suffix takes the
    // entry's spelling, so it equals the key from GetSubStyleKey and the placemark's reference
    // matches a style named with that key.
    EXPECT_EQ(GetEntityStyleSuffix(&row, meadow), u"NATURE pr\u00E9 ");
    // A value without an entry gives no suffix, so the reference falls back to the row's own
    // style.
    EXPECT_EQ(GetEntityStyleSuffix(&row, other), u"");
    ASSERT_EQ(writer.AddPoint(meadow, u"M", u"", 1, &row, 5), cGKML::kWritten);
    EXPECT_TRUE(Holds(0, u" <styleUrl>#I5ParcNATURE pr\u00E9 </styleUrl>"));

    KmlRowStyle plain;
    EXPECT_EQ(GetEntityStyleSuffix(&plain, meadow), u"");
    EXPECT_EQ(GetSubStyleWidth(&plain, 1), 1);
    EXPECT_EQ(GetSubStyleKey(&plain, 1), u"");
}

TEST(KmlNumbers, TakeTheGeneralFloatForm)
{
    // Texts carry at most 15 significant digits, so 2.35123456789012345 loses its last three.
    // Plain notation is expected from 0.00001 up to 15 whole digits, and an exponent outside that
    // range: 0.000001 becomes 1E-6 and 1e15 becomes 1E15.
    const std::pair<double, const char16_t*> cases[] = {
        {0, u"0"},
        {12, u"12"},
        {-2.5, u"-2.5"},
        {0.00001, u"0.00001"},
        {0.000001, u"1E-6"},
        {1.5e-7, u"1.5E-7"},
        {2.35123456789012345, u"2.35123456789012"},
        {123456789012345, u"123456789012345"},
        {1e15, u"1E15"},
        {-1.25e20, u"-1.25E20"},
        {0.1, u"0.1"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GeneralFloatText(value), text) << value;
    double read = 0;
    // A comma is accepted as the decimal separator. An empty text, trailing characters and the
    // words for infinity and not-a-number are refused.
    EXPECT_TRUE(ReadFloatText(u"2,5", read));
    EXPECT_EQ(read, 2.5);
    for (const char16_t* bad : {u"", u"2.5x", u"inf", u"nan"})
        EXPECT_FALSE(ReadFloatText(bad, read)) << Utf8(bad);
}

} // namespace kml_writer_test
