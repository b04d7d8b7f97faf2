#include "answer_within.h"
#include "app/gis/dbf_file.h"
#include "app/gis/export_losses.h"
#include "app/gis/mif_layer.h"
#include "app/gis/shape_records.h"
#include "app/gis/shape_writer.h"
#include "app/gis/shapefile_files.h"
#include "app/gis/shapefile_layer.h"
#include "app/gis/shapefile_projection.h"
#include "app/kml/kml_drawing.h"
#include "app/model/curve_entities.h"
#include "app/model/drawing_records.h"
#include "app/model/extra_data.h"
#include "app/model/line_entities.h"
#include "app/model/model_fixture.h"
#include "app/model/symbol_entities.h"
#include "app/peer_reader.h"
#include "folder_bytes.h"
#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <numbers>

namespace shapefile_layer_test {

using shapefile_files::Fixture;
using shapefile_files::PeerListing;

using model_test::ModelTest;
using model_test::ScratchFile;

class ShapefileLayer : public ModelTest {
protected:
    KxHandle Import(const std::filesystem::path& path) { return ImportShapefileAsLayer(drawing, path, user); }

    std::vector<KxHandle> LayerEntities(KxHandle layer)
    {
        std::vector<KxHandle> onLayer;
        for (KxHandle e : Entities(modelSpace))
            if (cEnt(e).GetLayer() == layer && !cEnt(e).IsErased())
                onLayer.push_back(e);
        return onLayer;
    }

    // The scratch copy of a fixture's files, under another name.
    std::filesystem::path CopyFixture(const std::string& name, const std::string& as,
                                      std::initializer_list<const char*> extensions)
    {
        for (const char* extension : extensions)
            std::filesystem::copy_file(Fixture(name + extension), ScratchFile(as + extension),
                                       std::filesystem::copy_options::overwrite_existing);
        return ScratchFile(as + ".shp");
    }

    // A shapefile written by GDAL from CSV rows "WKT,columns..." in the code page given.
    std::filesystem::path Made(const std::string& name, const std::string& type, const std::string& rows,
                               const std::string& encoding = "CP1252")
    {
        std::ofstream(ScratchFile(name + ".csv")) << rows;
        for (const char* extension : {".shp", ".shx", ".dbf", ".cpg", ".prj"})
            std::filesystem::remove(ScratchFile(name + extension));
        const CommandResult made =
            RunCommand("ogr2ogr -f 'ESRI Shapefile' -nlt " + type + " -lco ENCODING=" + encoding +
                       " -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO '" + ScratchFile(name + ".shp").string() +
                       "' '" + ScratchFile(name + ".csv").string() + "' 2>&1");
        EXPECT_EQ(made.status, 0) << made.output;
        return ScratchFile(name + ".shp");
    }

    // What GDAL's SQL answers of every feature's area.
    std::string PeerAreas(const std::filesystem::path& path)
    {
        return CommandOutput("ogrinfo -ro -sql 'SELECT OGR_GEOM_AREA FROM \"" + path.stem().string() + "\"' '" +
                             path.string() + "' 2>&1");
    }

    std::vector<std::u16string> notices;
    std::vector<std::u16string> questions;
    // The answers to the next questions in turn, then `replace` to any other.
    std::vector<bool> answers;
    bool replace = true;
    GisUserDialog user{[this](const std::u16string& q) {
                           questions.push_back(q);
                           if (answers.empty())
                               return replace;
                           const bool answer = answers.front();
                           answers.erase(answers.begin());
                           return answer;
                       },
                       [this](const std::u16string& text) { notices.push_back(text); }};
};

TEST_F(ShapefileLayer, APolygonWithAHoleBecomesOneClosedPolylineOfTwoPathsWithItsColumns)
{
    const KxHandle layer = Import(Fixture("polygons.shp"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(notices.empty());
    cTable cursor = cTable::AttachLayer(layer);
    EXPECT_EQ(cursor.GetName(), u"SHP_polygons");
    EXPECT_EQ(GetLayerSource(cursor), kSourceShapefile);
    EXPECT_EQ(cursor.GetXDataValue(u"COL"), u"000NOM\\S\\80\\NOM|");
    const auto entities = LayerEntities(layer);
    ASSERT_EQ(entities.size(), 1u);
    cPline polyline(entities[0]);
    EXPECT_TRUE(polyline.IsClosed());
    ASSERT_EQ(polyline.GetVertexCount(), 10);
    // The ring ends a path before the hole starts (the engine keeps the last vertex's end implied).
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(polyline.IsPathEnd(i), i == 4) << i;
    EXPECT_DOUBLE_EQ(polyline.GetVertexX(5), 2);
    EXPECT_EQ(polyline.GetNumberedValue(0), u"parcelle");
}

TEST_F(ShapefileLayer, PointsLinesAndPointZKeepTheirValuesAndElevations)
{
    const KxHandle points = Import(Fixture("points.shp"));
    const auto made = LayerEntities(points);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(cEnt(made[0]).GetType(), kxEntPoint);
    EXPECT_DOUBLE_EQ(cPoint(made[1]).GetX(), -3.25);
    EXPECT_EQ(cEnt(made[0]).GetNumberedValue(0), u"Église Saint-Étienne");
    EXPECT_EQ(cEnt(made[1]).GetNumberedValue(0), u"Dupont & Fils");
    EXPECT_EQ(cEnt(made[2]).GetNumberedValue(0), u"Le \"Moulin\"");
    EXPECT_EQ(cEnt(made[0]).GetNumberedValue(2), u"45.5");
    // A zero stored in the file is a value like any other.
    EXPECT_EQ(cEnt(made[2]).GetNumberedValue(1), u"0");
    EXPECT_EQ(cTable::AttachLayer(points).GetXDataValue(u"COL"),
              u"000NOM\\S\\80\\NOM|001CODE\\I\\9\\CODE|002SURFACE\\D\\24.15\\SURFACE|");

    const auto z = LayerEntities(Import(Fixture("pointsz.shp")));
    ASSERT_EQ(z.size(), 1u);
    EXPECT_DOUBLE_EQ(cEnt(z[0]).GetElevation(), 3);

    const auto multi = LayerEntities(Import(Fixture("multilines.shp")));
    ASSERT_EQ(multi.size(), 1u);
    cPline twoPaths(multi[0]);
    EXPECT_FALSE(twoPaths.IsClosed());
    ASSERT_EQ(twoPaths.GetVertexCount(), 5);
    EXPECT_TRUE(twoPaths.IsPathEnd(1));
    EXPECT_FALSE(twoPaths.IsPathEnd(2));
    EXPECT_EQ(twoPaths.GetNumberedValue(0), u"deux");
}

// The kinds a peer writes that the drawing holds otherwise: a MultiPointM's points with their
// measures as elevations, a multipatch's rings as closed polylines and its triangle strips and fans
// as 3D faces, each with the row of its record; nothing is told.
TEST_F(ShapefileLayer, MultiPointMAndMultipatchRecordsBecomePointsPolylinesAndFacesWithTheirRows)
{
    const auto measured = LayerEntities(Import(Fixture("multipointm.shp")));
    ASSERT_EQ(measured.size(), 3u);
    const double elevations[] = {3, 6, 9};
    const char16_t* names[] = {u"paire", u"paire", u"seul"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cEnt(measured[i]).GetType(), kxEntPoint) << i;
        EXPECT_DOUBLE_EQ(cEnt(measured[i]).GetElevation(), elevations[i]) << i;
        EXPECT_EQ(cEnt(measured[i]).GetNumberedValue(0), names[i]) << i;
    }
    EXPECT_DOUBLE_EQ(cPoint(measured[1]).GetX(), 4);

    // Rings: the TIN's two triangles, then the box's two faces, each a closed polyline in 3D.
    const auto rings = LayerEntities(Import(Fixture("multipatch.shp")));
    ASSERT_EQ(rings.size(), 4u);
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_EQ(cEnt(rings[i]).GetType(), kxEntPolyline) << i;
        EXPECT_TRUE(cPline(rings[i]).IsClosed()) << i;
        EXPECT_EQ(cEnt(rings[i]).GetNumberedValue(0), i < 2 ? u"tin" : u"boite") << i;
    }
    EXPECT_EQ(cPline(rings[3]).GetVertexCount(), 5);
    double x = 0, y = 0, z = 0;
    int pathEnd = 0;
    ASSERT_GE(cPline(rings[0]).GetVertex(2, x, y, &z, pathEnd), 0);
    EXPECT_DOUBLE_EQ(z, 3);

    // The first record made a strip and a fan of four points each: two faces each.
    const auto patches = LayerEntities(Import(Fixture("patches.shp")));
    ASSERT_EQ(patches.size(), 6u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cEnt(patches[i]).GetType(), kxEntFace) << i;
        EXPECT_EQ(cEnt(patches[i]).GetNumberedValue(0), u"tin") << i;
    }
    EXPECT_EQ(cEnt(patches[4]).GetType(), kxEntPolyline);
    EXPECT_TRUE(notices.empty()) << platform::Utf16ToUtf8(notices.front());
}

// A record whose row is marked deleted is left out, shape and row, as peers leave it; the records
// after it keep their own rows.
TEST_F(ShapefileLayer, DeletedRowsAndTheirRecordsAreLeftOut)
{
    const auto points = LayerEntities(Import(Fixture("deleted.shp")));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(cEnt(points[0]).GetNumberedValue(0), u"premier");
    EXPECT_EQ(cEnt(points[1]).GetNumberedValue(0), u"dernier");
    EXPECT_DOUBLE_EQ(cPoint(points[1]).GetX(), 3);
    EXPECT_TRUE(notices.empty());
}

// Values holding the pairs' separator, the escape or an equals sign come back whole.
TEST_F(ShapefileLayer, AwkwardValuesImportWhole)
{
    const std::filesystem::path path = ScratchFile("awkward.shp");
    const std::vector<std::u16string> values = {u"L'Ha\u00FF-les-Roses", u"https://carte.fr/?x=1&y=2",
                                                u"a\u0001b\u00011"};
    {
        cShape writer;
        ASSERT_TRUE(writer.Create(path, kShapePolyline));
        writer.attributes.AddField(u"NOM", cShpDbf::kText, 40, 0);
        for (size_t i = 0; i < values.size(); ++i) {
            ASSERT_TRUE(writer.WriteParts({{{0, double(i), 0}, {1, double(i), 0}}}));
            writer.attributes.WriteRow({values[i]});
        }
    }
    const auto made = LayerEntities(Import(path));
    ASSERT_EQ(made.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(AttributeValueOfStored(cXData(cEnt(made[i]).GetXDataText()).GetWholeValue(NumberedXDataKey(0))),
                  values[i]);
}

TEST_F(ShapefileLayer, AnExistingLayerIsReplacedOrKeptBesideANewLayerOnlyWhenTheUserSaysSo)
{
    const size_t multilines = LayerEntities(Import(Fixture("multilines.shp"))).size();
    const KxHandle first = Import(Fixture("lines.shp"));
    ASSERT_EQ(LayerEntities(first).size(), 2u);
    ASSERT_NE(multilines, 2u);
    replace = false;
    EXPECT_EQ(Import(Fixture("lines.shp")), nullptr);
    EXPECT_EQ(questions,
              (std::vector<std::u16string>{u"Le Layer 'SHP_lines' existe déjà on remplace ?",
                                           u"Importer le fichier dans le nouveau layer 'SHP_lines_2' ?"}));
    EXPECT_EQ(LayerEntities(first).size(), 2u);

    // Another file of the same name, under another layer name: both layers keep their features.
    const std::filesystem::path other = CopyFixture("multilines", "lines", {".shp", ".dbf"});
    for (const char* name : {"SHP_lines_2", "SHP_lines_3"}) {
        answers = {false, true};
        const KxHandle beside = Import(other);
        ASSERT_NE(beside, nullptr);
        EXPECT_NE(beside, first);
        EXPECT_EQ(cTable::AttachLayer(beside).GetName(), platform::Utf8ToUtf16(name));
        EXPECT_EQ(LayerEntities(beside).size(), multilines);
        EXPECT_EQ(LayerEntities(first).size(), 2u);
    }
    replace = true;
    EXPECT_EQ(Import(Fixture("lines.shp")), first);
    EXPECT_EQ(LayerEntities(first).size(), 2u);
}

TEST_F(ShapefileLayer, ADamagedFileMakesNoLayerAndAMissingAttributeFileOnlyTheDrawing)
{
    const std::filesystem::path damaged = CopyFixture("multilines", "damaged", {".shp", ".dbf"});
    std::filesystem::resize_file(damaged, 200);
    EXPECT_EQ(Import(damaged), nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(u"damaged.shp"), std::u16string::npos);
    EXPECT_NE(notices[0].find(u"dépasse la fin du fichier"), std::u16string::npos);
    EXPECT_EQ(FindNamedObject(drawing, u"SHP_damaged", cTable::kLayer), nullptr);

    // A line record whose points belong to no part makes no entity.
    const std::filesystem::path partless = CopyFixture("multilines", "partless", {".shp", ".dbf"});
    std::fstream patch(partless, std::ios::in | std::ios::out | std::ios::binary);
    patch.seekp(144);
    patch.write("\0\0\0\0", 4);
    patch.close();
    const KxHandle empty = Import(partless);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(LayerEntities(empty).empty());

    notices.clear();
    const KxHandle layer = Import(CopyFixture("lines", "alone", {".shp"}));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], u"Impossible de lire '" + ScratchFile("alone.DBF").u16string() + u"' uniquement dessin");
    EXPECT_EQ(GetLayerSource(cTable::AttachLayer(layer)), 0);
    EXPECT_EQ(LayerEntities(layer).size(), 2u);

    // An attribute file that is a pipe is never waited on: the drawing alone comes in, told why.
    notices.clear();
    const std::filesystem::path piped = CopyFixture("lines", "piped", {".shp", ".shx"});
    const std::filesystem::path pipe = std::filesystem::path(piped).replace_extension(".dbf");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int answer = AnswerWithin(30, [&] {
        const KxHandle drawn = Import(piped);
        const std::u16string told = u"« " + pipe.u16string() + u" » n'est pas un fichier ordinaire, uniquement dessin";
        return drawn && LayerEntities(drawn).size() == 2u && notices == std::vector<std::u16string>{told} ? 0 : 1;
    });
    EXPECT_EQ(answer, 0) << (answer < 0 ? "the import did not end by itself" : "not the drawing alone, told why");
}

// A shape or projection file that is a pipe (which would keep the import waiting for a writer) or a
// device, or a projection file larger than any system's text, refuses the import with its reason;
// the import never waits.
TEST_F(ShapefileLayer, AShapeOrProjectionFileThatIsNoOrdinaryFileOrTooLargeRefusesTheImport)
{
    const auto pipe = [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); };
    const auto zeros = [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); };
    const struct {
        const char* name;
        const char* extension;
        std::function<void(const std::filesystem::path&)> make;
        const char16_t* reason;
    } cases[] = {
        {"pipe", ".prj", pipe, u" n'est pas un fichier ordinaire"},
        {"zeros", ".prj", zeros, u" n'est pas un fichier ordinaire"},
        {"large", ".prj", [](const std::filesystem::path& prj) { std::ofstream(prj) << std::string(200000, ' '); },
         u" dépasse la taille admise pour un fichier de cette sorte"},
        {"shape_pipe", ".shp", pipe, u" n'est pas un fichier ordinaire"},
        {"shape_zeros", ".shp", zeros, u" n'est pas un fichier ordinaire"},
    };
    for (const auto& [name, extension, make, reason] : cases) {
        const std::filesystem::path shp = CopyFixture("lines", name, {".shp", ".shx", ".dbf"});
        const std::filesystem::path file = std::filesystem::path(shp).replace_extension(extension);
        std::filesystem::remove(file);
        make(file);
        const std::u16string expected = u"« " + file.u16string() + u" »" + reason;
        const int answer = AnswerWithin(30, [&] {
            const bool refused = Import(shp) == nullptr &&
                FindNamedObject(drawing, u"SHP_" + std::u16string(name, name + std::strlen(name)), cTable::kLayer) ==
                    nullptr;
            return refused && notices == std::vector<std::u16string>{expected} ? 0 : 1;
        });
        EXPECT_EQ(answer, 0) << name << (answer < 0 ? ": the import did not end by itself" : ": not refused as told");
    }
}

// Exports read by GDAL with the same geometry and values, and re-imported to the same layer.
TEST_F(ShapefileLayer, AnExportIsReadByAPeerAndImportsBackToTheSameLayer)
{
    const KxHandle polygons = Import(Fixture("polygons.shp"));
    const KxHandle points = Import(Fixture("points.shp"));
    const std::filesystem::path polygonCopy = ScratchFile("polygons.shp");
    const std::filesystem::path pointCopy = ScratchFile("points.shp");
    ASSERT_EQ(ExportShapefile(polygons, LayerEntities(polygons), polygonCopy, user).files.size(), 1u);
    ASSERT_EQ(ExportShapefile(points, LayerEntities(points), pointCopy, user).files.size(), 1u);

    const std::string polygonListing = PeerListing(polygonCopy);
    EXPECT_NE(polygonListing.find("NOM (String) = parcelle"), std::string::npos) << polygonListing;
    EXPECT_NE(polygonListing.find("POLYGON ((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2))"), std::string::npos)
        << polygonListing;
    const std::string pointListing = PeerListing(pointCopy);
    for (const char* expected : {"NOM: String (80.0)", "ANGLE: Real (10.2)", "NOM (String) = Le \"Moulin\"",
                                 "NOM (String) = Dupont & Fils", "POINT (-3.25 7.125)", "ANGLE (Real) = 0.00",
                                 "SURFACE: Real (24.15)", "SURFACE (Real) = 12.125", "CODE: Integer (9.0)"})
        EXPECT_NE(pointListing.find(expected), std::string::npos) << expected << "\n" << pointListing;

    // The same names: the import replaces the layers by what was exported.
    const std::u16string columns = cTable::AttachLayer(points).GetXDataValue(u"COL");
    const auto before = LayerEntities(points);
    std::vector<std::u16string> values;
    for (KxHandle e : before)
        for (int field = 0; field < 3; ++field)
            values.push_back(cEnt(e).GetNumberedValue(field));
    ASSERT_EQ(Import(pointCopy), points);
    const auto after = LayerEntities(points);
    ASSERT_EQ(after.size(), 3u);
    const double ys[] = {20, 7.125, 200};
    EXPECT_EQ(cTable::AttachLayer(points).GetXDataValue(u"COL"), columns + u"003ANGLE\\D\\10.2\\ANGLE|");
    for (size_t i = 0; i < after.size(); ++i) {
        for (int field = 0; field < 3; ++field)
            EXPECT_EQ(cEnt(after[i]).GetNumberedValue(field), values[3 * i + field]) << i << "," << field;
        EXPECT_DOUBLE_EQ(cPoint(after[i]).GetY(), ys[i]);
    }
    ASSERT_EQ(Import(polygonCopy), polygons);
    const auto ring = LayerEntities(polygons);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(cPline(ring[0]).GetVertexCount(), 10);
    EXPECT_TRUE(cPline(ring[0]).IsClosed());
}

// Two outer rings that overlap, the second's box and first vertex inside the first (a U and a bar
// across its gap), go out as two outer rings that GDAL reads as two polygons.
TEST_F(ShapefileLayer, OverlappingOuterRingsStayOuterRings)
{
    const KxHandle layer = EngineApi::kxDrwAddLayer(drawing, u"Chevauche", u"1", nullptr, 0);
    const KxHandle region =
        DrawPolyline(modelSpace, layer, true,
                     {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {7, 10, 0}, {7, 3, 0}, {3, 3, 0}, {3, 10, 0}, {0, 10, 0}},
                      {{1, 5, 0}, {5, 5, 0}, {5, 8, 0}, {1, 8, 0}}});
    const std::filesystem::path copy = ScratchFile("chevauche.shp");
    ASSERT_EQ(ExportShapefile(layer, {region}, copy, user).files.size(), 1u);
    const std::string listing = PeerListing(copy);
    EXPECT_NE(listing.find("MULTIPOLYGON (((0 0,0 10,3 10,3 3,7 3,7 10,10 10,10 0,0 0)),((1 5,1 8,5 8,5 5,1 5)))"),
              std::string::npos)
        << listing;
}

// A shapefile holds one shape type: a layer of several is written as one shapefile per type, each
// with its code page, named after the layer and the type, every feature with its own row; the message
// names them all and what had no shape.
TEST_F(ShapefileLayer, AMixedLayerBecomesOneShapefilePerTypeWithEveryFeature)
{
    const KxHandle polygons = Import(Fixture("polygons.shp"));
    const KxHandle lines = Import(Fixture("lines.shp"));
    const KxHandle points = Import(Fixture("points.shp"));
    std::vector<KxHandle> mixed = LayerEntities(polygons);
    const KxHandle line = EngineApi::kxBlockAddLine(modelSpace, 0, 0, 5, 5);
    cEnt(line).SetNumberedValue(0, u"ligne");
    const KxHandle face = EngineApi::kxBlockAddFace(modelSpace, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0);
    for (KxHandle other : {LayerEntities(lines).front(), LayerEntities(points).front(), mixed.front(), line, face})
        mixed.push_back(other);
    const ShapefileExport written = ExportShapefile(polygons, mixed, ScratchFile("melange.shp"), user);
    const std::filesystem::path files[] = {ScratchFile("melange_points.shp"), ScratchFile("melange_lignes.shp"),
                                           ScratchFile("melange_polygones.shp")};
    ASSERT_EQ(written.files, std::vector<std::filesystem::path>(std::begin(files), std::end(files)));
    EXPECT_EQ(written.leftOut, 1);
    EXPECT_FALSE(std::filesystem::exists(ScratchFile("melange.shp")));
    EXPECT_EQ(ShapefileExportMessage(written),
              u"Fichiers " + files[0].u16string() + u", " + files[1].u16string() + u", " + files[2].u16string() +
                  u" enregistrés ; 1 objet(s) sans forme de shapefile non enregistré(s)");
    const std::string pointName = platform::Utf16ToUtf8(cEnt(LayerEntities(points).front()).GetNumberedValue(0));
    const std::vector<std::string> expected[] = {{"Feature Count: 1", "POINT (", "NOM (String) = " + pointName},
                                                 {"Feature Count: 2", "LINESTRING (0 0,5 5)", "NOM (String) = ligne"},
                                                 {"Feature Count: 2", "),(2 2,", "NOM (String) = parcelle"}};
    for (size_t i = 0; i < 3; ++i) {
        const std::string listing = PeerListing(files[i]);
        for (const std::string& text : expected[i])
            EXPECT_NE(listing.find(text), std::string::npos) << text << "\n" << listing;
        std::ifstream codePage(std::filesystem::path(files[i]).replace_extension(".cpg"));
        std::string page;
        EXPECT_TRUE(std::getline(codePage, page) && page == "1252") << files[i];
    }
}

// The user cancels through the export's progress at its last object: the shapefile of the first type,
// written whole, goes with the one being written, and nothing is told.
TEST_F(ShapefileLayer, ACancelledExportLeavesNoFile)
{
    const KxHandle polygons = Import(Fixture("polygons.shp"));
    std::vector<KxHandle> mixed = LayerEntities(polygons);
    mixed.push_back(EngineApi::kxBlockAddLine(modelSpace, 0, 0, 5, 5));
    const int total = static_cast<int>(mixed.size());
    std::vector<int> heard;
    user.progress = [&](int done, int all) {
        heard.push_back(done);
        return all == total && done < total;
    };
    const ShapefileExport written = ExportShapefile(polygons, mixed, ScratchFile("annule.shp"), user);
    EXPECT_TRUE(written.cancelled);
    EXPECT_TRUE(written.files.empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(heard.size(), mixed.size()) << "one step an object";
    for (const char* type : {"lignes", "polygones"})
        for (const char* extension : {".shp", ".shx", ".dbf", ".cpg"})
            EXPECT_FALSE(std::filesystem::exists(ScratchFile(std::string("SHP_polygons_") + type + extension)))
                << type << extension;
}

// An export that cannot end, on a full disk or cancelled after its first file, leaves the files of
// an earlier export of that name byte for byte, and nothing of its own.
TEST_F(ShapefileLayer, AFailedOrCancelledExportLeavesTheEarlierFilesWhole)
{
    const KxHandle polygons = Import(Fixture("polygons.shp"));
    const KxHandle lines = Import(Fixture("lines.shp"));
    std::vector<KxHandle> mixed = LayerEntities(polygons);
    mixed.push_back(LayerEntities(lines).front());
    const std::filesystem::path folder = ScratchFile("earlier");
    std::filesystem::create_directory(folder);
    const std::filesystem::path path = folder / "plan.shp";
    ASSERT_EQ(ExportShapefile(polygons, mixed, path, user).files.size(), 2u);
    EXPECT_NE(PeerListing(folder / "plan_lignes.shp").find("Feature Count: 1"), std::string::npos);
    const auto before = FolderBytes(folder);
    ASSERT_EQ(before.size(), 8u);

    notices.clear();
    const int full = AnswerOnAFullDisk(150, [&] {
        const ShapefileExport written = ExportShapefile(polygons, mixed, path, user);
        return written.files.empty() && notices.size() == 1 ? 0 : 1;
    });
    EXPECT_EQ(full, 0) << "the full disk told";
    EXPECT_TRUE(FolderBytes(folder) == before) << "after the full disk";

    user.progress = [](int done, int) { return done < 2; };
    const ShapefileExport cancelled = ExportShapefile(polygons, mixed, path, user);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.files.empty());
    EXPECT_TRUE(FolderBytes(folder) == before) << "after the cancel";
}

// The layer's coordinate system goes beside the shapefile as the WKT peers read it.
TEST_F(ShapefileLayer, TheLayersSystemIsWrittenAsTheProjectionFile)
{
    const KxHandle lines = Import(Fixture("lines.shp"));
    const std::u16string table = u"LAMB93|Lambert 93|Earth Projection 3, 33|EPSG:2154\nX|Sans|NonEarth\n";
    EXPECT_EQ(ShapefileProjection(table, u"X"), "");
    EXPECT_EQ(ShapefileProjection(table, u"Z"), "");
    EXPECT_EQ(ShapefileProjection(table, u""), "");
    const std::string projection = ShapefileProjection(table, u"LAMB93");
    ASSERT_EQ(projection.rfind("PROJCS[\"RGF_1993_Lambert_93\"", 0), 0u) << projection;
    ASSERT_EQ(ExportShapefile(lines, LayerEntities(lines), ScratchFile("l93.shp"), user, projection).files.size(), 1u);
    const std::string listing = PeerListing(ScratchFile("l93.shp"));
    EXPECT_NE(listing.find("ID[\"EPSG\",2154]"), std::string::npos) << listing;
    ASSERT_EQ(ExportShapefile(lines, LayerEntities(lines), ScratchFile("l93.shp"), user).files.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(ScratchFile("l93.prj"))) << "a system not known leaves none";

    // A MIF clause the table does not name: the projections known on WGS84 or GRS80 are converted,
    // with every digit; any other gives none rather than a guess.
    const struct {
        const char16_t* clause;
        std::vector<const char*> expected;
    } clauses[] = {
        {u"Earth Projection 8, 104, \"m\", 3, 0, 0.9996, 500000, 0",
         {"DATUM[\"D_WGS_1984\"", "PROJECTION[\"Transverse_Mercator\"]", "\"Central_Meridian\",3.0]",
          "\"Scale_Factor\",0.9996]", "\"False_Easting\",500000.0]"}},
        {u"Earth Projection 3, 33, \"m\", 3, 46.5, 44, 49, 700000, 6600000",
         {"SPHEROID[\"GRS_1980\"", "PROJECTION[\"Lambert_Conformal_Conic\"]", "\"Standard_Parallel_1\",44.0]",
          "\"False_Northing\",6600000.0]"}},
        {u"Earth Projection 3, 33, \"m\", 3, 42.123456789012, 41.25, 42.75, 1700000, 1200000",
         {"\"Latitude_Of_Origin\",42.123456789012]"}},
        {u"Earth Projection 1, 104", {"GEOGCS[", "DATUM[\"D_WGS_1984\""}},
        {u"Earth Projection 3, 1002, \"m\", 0, 46.8, 45.89, 47.69, 600000, 2200000", {}},
        {u"Earth Projection 8, 104, \"ft\", 3, 0, 0.9996, 500000, 0", {}},
        {u"Earth Projection 8, 104, \"m\", 3, 0, 0.9996, 500000", {}},
        {u"NonEarth Units \"m\" Bounds (0, 0) (10, 10)", {}},
    };
    for (const auto& c : clauses) {
        const std::string wkt = ShapefileProjectionOfClause(c.clause);
        EXPECT_EQ(wkt.empty(), c.expected.empty()) << platform::Utf16ToUtf8(c.clause) << "\n" << wkt;
        for (const char* expected : c.expected)
            EXPECT_NE(wkt.find(expected), std::string::npos) << expected << "\n" << wkt;
    }
}

// A shapefile of 500 fields as GDAL writes it: every column and value kept through the import and the
// export, read back by GDAL.
TEST_F(ShapefileLayer, FiveHundredFieldsTravelWhole)
{
    constexpr int kFields = 500;
    std::string header = "WKT", row = "\"POINT (1 2)\"";
    for (int f = 0; f < kFields; ++f) {
        header += ",C" + std::to_string(f);
        row += ",v" + std::to_string(f);
    }
    std::ofstream(ScratchFile("large.csv")) << header << "\n" << row << "\n";
    const CommandResult made =
        RunCommand("ogr2ogr -f 'ESRI Shapefile' -oo GEOM_POSSIBLE_NAMES=WKT "
                   "-oo KEEP_GEOM_COLUMNS=NO '" +
                   ScratchFile("large.shp").string() + "' '" + ScratchFile("large.csv").string() + "' 2>&1");
    ASSERT_EQ(made.status, 0) << made.output;

    const KxHandle layer = Import(ScratchFile("large.shp"));
    ASSERT_NE(layer, nullptr);
    const auto entities = LayerEntities(layer);
    ASSERT_EQ(entities.size(), 1u);
    // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    for (int f = 0; f < kFields; ++f)
        EXPECT_EQ(cEnt(entities[0]).GetNumberedValue(f), platform::Utf8ToUtf16("v" + std::to_string(f))) << f;
#pragma GCC diagnostic pop

    ASSERT_EQ(ExportShapefile(layer, entities, ScratchFile("large_out.shp"), user).files.size(), 1u);
    const std::string listing = PeerListing(ScratchFile("large_out.shp"));
    // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    for (int f : {0, 253, 254, 255, 499})
        EXPECT_NE(listing.find("C" + std::to_string(f) + " (String) = v" + std::to_string(f)), std::string::npos) << f;
#pragma GCC diagnostic pop
    EXPECT_NE(listing.find("ANGLE (Real) = 0.00"), std::string::npos);
}

TEST_F(ShapefileLayer, BlockReferencesMakeAPointFileWithTheirAngleFromZeroTo360)
{
    const KxHandle symbol = EngineApi::kxDrwAddBlock(drawing, u"BORNE", 0, 0);
    EngineApi::kxBlockAddCircle(symbol, 0, 0, 1, 0);
    std::vector<KxHandle> references;
    for (double angle : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
        cBlockRef reference;
        references.push_back(reference.Create(modelSpace, symbol, 2, 3, 0, 1, angle));
    }
    const KxHandle layer = cEnt(references[0]).GetLayer();
    ASSERT_EQ(ExportShapefile(layer, references, ScratchFile("bornes.shp"), user).files.size(), 1u);
    cShpDbf dbf;
    ASSERT_TRUE(dbf.Open(ScratchFile("bornes.dbf")));
    ASSERT_EQ(dbf.GetFieldCount(), 1);
    EXPECT_EQ(dbf.GetFieldName(0), u"ANGLE");
    EXPECT_EQ(dbf.ReadValueText(0, 0), u"90");
    EXPECT_EQ(dbf.ReadValueText(1, 0), u"270");
    std::vector<ShapeRecord> records;
    std::u16string error;
    ASSERT_TRUE(ReadShapeFile(ScratchFile("bornes.shp"), records, error));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, kShapePoint);
    EXPECT_DOUBLE_EQ(records[0].points[0].y, 3);
}

TEST_F(ShapefileLayer, AnExportThatCannotBeSavedSaysSo)
{
    const KxHandle lines = Import(Fixture("lines.shp"));
    EXPECT_TRUE(ExportShapefile(lines, LayerEntities(lines), ScratchFile("absent/lines.shp"), user).files.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(u"Impossible d'enregistrer"), std::u16string::npos);
    EXPECT_TRUE(ExportShapefile(lines, {}, ScratchFile("empty.shp"), user).files.empty());
    EXPECT_FALSE(std::filesystem::exists(ScratchFile("empty.shp")));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1], u"Aucun objet ne peut être enregistré dans '" + ScratchFile("empty.shp").u16string() + u"'");
}

// Files as other programs write them (made here with ogr2ogr), and our exports of them.

// Rings drawn all one way, an island beside an outer ring with a hole: the file says which is which by
// its nesting, and GDAL finds two polygons and the area of the drawing.
TEST_F(ShapefileLayer, IslandsStayOuterRingsAndHolesStayHolesWhateverTheDrawingsVertexOrder)
{
    const KxHandle layer = EngineApi::kxDrwGetFirstObject(drawing, cTable::kLayer);
    cPline region;
    ASSERT_TRUE(region.AddToBlock(modelSpace, 0, 1, 0));
    region.AddPath(std::vector<ShapePoint>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    region.AddPath(std::vector<ShapePoint>{{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}});
    region.AddPath(std::vector<ShapePoint>{{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}});
    region.AddPath(std::vector<ShapePoint>{{22, 2, 0}, {23, 2, 0}, {23, 3, 0}, {22, 3, 0}});
    region.SetClosed(true);
    const std::filesystem::path out = ScratchFile("ile.shp");
    ASSERT_EQ(ExportShapefile(layer, {region.GetHandle()}, out, user).files.size(), 1u);
    const std::string listing = PeerListing(out);
    EXPECT_NE(listing.find("MULTIPOLYGON (((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2)),"
                           "((20 0,20 10,30 10,30 0,20 0),(22 2,23 2,23 3,22 3,22 2)))"),
              std::string::npos)
        << listing;
    EXPECT_NE(PeerAreas(out).find("OGR_GEOM_AREA (Real) = 195"), std::string::npos) << PeerAreas(out);
}

// Null shapes make no entity and are counted; each point of a multipoint carries its record's row.
TEST_F(ShapefileLayer, EveryRecordKeepsItsOwnRowAndTheRecordsWithoutShapeAreTold)
{
    const std::filesystem::path path = Made("semis", "MULTIPOINT",
                                            "WKT,NOM\n\"MULTIPOINT ((1 1),(2 2))\",a\n,b\n,c\n"
                                            "\"MULTIPOINT ((3 3))\",d\n,e\n");
    const KxHandle layer = Import(path);
    ASSERT_NE(layer, nullptr);
    const std::vector<KxHandle> points = LayerEntities(layer);
    ASSERT_EQ(points.size(), 3u);
    const char16_t* names[] = {u"a", u"a", u"d"};
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(cEnt(points[i]).GetNumberedValue(0), names[i]) << i;
    EXPECT_EQ(notices,
              std::vector<std::u16string>{path.u16string() + u" : 3 enregistrement(s) sans géométrie non importé(s)"});
}

// The code page comes from the ".cpg" in any of its spellings, else from the language byte.
TEST_F(ShapefileLayer, TextsAreReadInTheCodePageTheFileDeclares)
{
    const struct {
        const char* codePageFile; // none: removed
        unsigned char languageByte;
    } cases[] = {{"CP1250", 0}, {"ANSI 1250", 0}, {"1250", 0}, {nullptr, 200}};
    for (const auto& c : cases) {
        const std::filesystem::path path = Made("cz", "POINT", "WKT,NOM\n\"POINT (1 2)\",Hněvošický háj\n", "CP1250");
        const std::filesystem::path cpg = std::filesystem::path(path).replace_extension(".cpg");
        if (c.codePageFile)
            std::ofstream(cpg, std::ios::trunc) << c.codePageFile;
        else
            std::filesystem::remove(cpg);
        std::fstream dbf(std::filesystem::path(path).replace_extension(".dbf"),
                         std::ios::in | std::ios::out | std::ios::binary);
        dbf.seekp(29);
        dbf.put(static_cast<char>(c.languageByte));
        dbf.close();
        const KxHandle layer = Import(path);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(cEnt(LayerEntities(layer).at(0)).GetNumberedValue(0), u"Hněvošický háj")
            << (c.codePageFile ? c.codePageFile : "LDID");
    }
}

// Texts Windows-1252 cannot hold go in UTF-8, said in the ".cpg"; every column becomes a field, the
// names cut alike made unique and told; a text Windows-1252 holds stays in it.
TEST_F(ShapefileLayer, ForeignTextsAndLongNamesTravelWholeAndTheRenamedFieldsAreTold)
{
    cTable layer = cTable::AttachLayer(EngineApi::kxDrwGetFirstObject(drawing, cTable::kLayer));
    std::u16string definitions;
    for (int i = 0; i < 5; ++i) {
        const std::u16string name = u"Название_" + platform::Utf8ToUtf16(std::to_string(i + 1));
        definitions += u"00" + platform::Utf8ToUtf16(std::to_string(i)) + name + u"\\S\\20\\" + name + u"|";
    }
    WriteLayerTableDescription(layer, u"", definitions);
    const KxHandle line = EngineApi::kxBlockAddLine(modelSpace, 0, 0, 5, 5);
    const char16_t* values[] = {u"один", u"два", u"три", u"Hněvošický", u"தமிழ்"};
    for (int i = 0; i < 5; ++i)
        cEnt(line).SetNumberedValue(i, values[i]);
    const std::filesystem::path out = ScratchFile("ru_out.shp");
    const ShapefileExport written = ExportShapefile(layer.GetHandle(), {line}, out, user);
    ASSERT_EQ(written.files.size(), 1u);
    std::ifstream cpg(std::filesystem::path(out).replace_extension(".cpg"));
    std::string page;
    EXPECT_TRUE(std::getline(cpg, page) && page == "UTF-8") << page;
    const std::string listing = PeerListing(out);
    const char* expected[] = {"Назва (String) = один", "Назв_1 (String) = два", "Назв_2 (String) = три",
                              "Назв_3 (String) = Hněvošický", "Назв_4 (String) = தமிழ்"};
    for (const char* text : expected)
        EXPECT_NE(listing.find(text), std::string::npos) << text << "\n" << listing;
    ASSERT_EQ(written.renamed.size(), 5u);
    EXPECT_EQ(written.renamed[1], std::make_pair(std::u16string(u"Название_2"), std::u16string(u"Назв_1")));
    EXPECT_NE(ShapefileExportMessage(written).find(u"champs renommés : Название_1 → Назва, Название_2 → Назв_1"),
              std::u16string::npos);

    const KxHandle latin = Import(Made("fr", "POINT", "WKT,NOM\n\"POINT (1 2)\",Église\n"));
    const std::filesystem::path latinOut = ScratchFile("fr_out.shp");
    ASSERT_EQ(ExportShapefile(latin, LayerEntities(latin), latinOut, user).files.size(), 1u);
    std::ifstream latinCpg(std::filesystem::path(latinOut).replace_extension(".cpg"));
    EXPECT_TRUE(std::getline(latinCpg, page) && page == "1252") << page;
    EXPECT_NE(PeerListing(latinOut).find("NOM (String) = Église"), std::string::npos);
}

// Lines of a layer without columns get a numbered field, so that readers see every feature.
TEST_F(ShapefileLayer, ALayerWithoutColumnsIsWrittenWithANumberedField)
{
    const KxHandle layer = EngineApi::kxDrwGetFirstObject(drawing, cTable::kLayer);
    const KxHandle lines[] = {EngineApi::kxBlockAddLine(modelSpace, 0, 0, 5, 5),
                              EngineApi::kxBlockAddLine(modelSpace, 1, 0, 6, 5)};
    const std::filesystem::path out = ScratchFile("sans_colonne.shp");
    ASSERT_EQ(ExportShapefile(layer, {lines[0], lines[1]}, out, user).files.size(), 1u);
    const std::string listing = PeerListing(out);
    for (const char* text : {"Feature Count: 2", "ID (Integer) = 1", "ID (Integer) = 2", "LINESTRING (1 0,6 5)"})
        EXPECT_NE(listing.find(text), std::string::npos) << text << "\n" << listing;
}

// A file cut inside a record, or longer than its records, brings the whole records and says where it
// stops; one without a whole record still makes no layer.
TEST_F(ShapefileLayer, ADamagedFileBringsItsWholeRecordsAndSaysWhereItStops)
{
    std::string rows = "WKT,N\n";
    for (int i = 1; i <= 12; ++i)
        rows += "\"LINESTRING (" + std::to_string(i) + " 0," + std::to_string(i) + " 1)\"," + std::to_string(i) + "\n";
    // Each record of two points takes 8 + 4 + 32 + 8 + 4 + 32 bytes.
    const size_t recordBytes = 88;
    const struct {
        size_t size;
        int whole;
        const char16_t* damage;
    } cases[] = {{100 + 10 * recordBytes + 30, 10, u"l'enregistrement 11 dépasse la fin du fichier"},
                 {100 + 12 * recordBytes + 4, 12, u"l'enregistrement 13 est tronqué"}};
    for (const auto& c : cases) {
        const std::filesystem::path path = Made("coupe", "LINESTRING", rows);
        std::filesystem::resize_file(path, c.size);
        notices.clear();
        const KxHandle layer = Import(path);
        ASSERT_NE(layer, nullptr) << c.whole;
        const std::vector<KxHandle> lines = LayerEntities(layer);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.whole));
        EXPECT_EQ(cEnt(lines.back()).GetNumberedValue(0), platform::Utf8ToUtf16(std::to_string(c.whole)));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0],
                  u"Le fichier '" + path.u16string() + u"' est endommagé : " + c.damage + u" ; seuls les " +
                      platform::Utf8ToUtf16(std::to_string(c.whole)) +
                      u" enregistrements qui le précèdent sont importés");
    }
    std::filesystem::resize_file(Made("coupe", "LINESTRING", rows), 120);
    notices.clear();
    EXPECT_EQ(Import(ScratchFile("coupe.shp")), nullptr);
    EXPECT_EQ(notices.size(), 1u);
}

// As the program's handlers do: every entity and drawing event counted, the entity's drawing read.
int importEvents = 0;
void CountEntityEvent(KxHandle entity, int)
{
    importEvents += EngineApi::kxPropGetHandle(entity, kxPropEntOwnerDrawing) != nullptr;
}
void CountDrawingEvent(KxHandle, int, KxHandle)
{
    ++importEvents;
}

// The events of an import with the handlers on: as many for a line of a thousand vertices as for a
// line of ten, so that a handler's cost stays per entity.
TEST_F(ShapefileLayer, AnImportAnnouncesEachLineOnceWhateverItsVertices)
{
    std::vector<int> events;
    for (const int vertices : {10, 1000}) {
        const std::filesystem::path path = ScratchFile("longue" + std::to_string(vertices) + ".shp");
        {
            cShape writer;
            ASSERT_TRUE(writer.Create(path, kShapePolyline));
            writer.attributes.AddField(u"NOM", cShpDbf::kText, 10, 0);
            std::vector<ShapePoint> line;
            for (int v = 0; v < vertices; ++v)
                line.push_back({double(v), double(v % 2), 0});
            ASSERT_TRUE(writer.WriteParts({line}));
            writer.attributes.WriteRow({u"ligne"});
        }
        importEvents = 0;
        EngineApi::kxOnEventEntProp(&CountEntityEvent);
        EngineApi::kxOnEventPropChanged(&CountDrawingEvent);
        const KxHandle layer = Import(path);
        EngineApi::kxOnEventEntProp(nullptr);
        EngineApi::kxOnEventPropChanged(nullptr);
        ASSERT_EQ(LayerEntities(layer).size(), 1u);
        EXPECT_EQ(cPline(LayerEntities(layer)[0]).GetVertexCount(), vertices);
        events.push_back(importEvents);
    }
    EXPECT_EQ(events[0], events[1]);
}

} // namespace shapefile_layer_test

namespace shapefile_layer_test {

// What a file held that the exports write otherwise is told once per export: dates written as whole
// numbers, elevations dropped, the points of one record each with its row. A layer without any of it
// is told nothing more.
TEST_F(ShapefileLayer, WhatAnExportWritesOtherwiseIsToldOnce)
{
    const KxHandle surveyed = Import(Fixture("releves.shp"));
    const KxHandle multipoints = Import(Fixture("multipointz.shp"));
    const KxHandle plain = Import(Fixture("points.shp"));
    ASSERT_TRUE(surveyed && multipoints && plain);
    EXPECT_TRUE(notices.empty());
    const auto elevations = LayerEntities(multipoints);
    ASSERT_EQ(elevations.size(), 3u);
    EXPECT_EQ(cEnt(elevations[1]).GetNumberedValue(0), u"paire") << "the record's points share its row";
    EXPECT_DOUBLE_EQ(cEnt(elevations[2]).GetElevation(), 9);

    const std::u16string dates = u"dates écrites en nombres entiers AAAAMMJJ : LEVE";
    const std::u16string raised = u"altitudes (Z ou M) de 3 objet(s) non écrites";
    const std::u16string shared =
        u"multipoints écrits en points séparés, chacun avec les valeurs de son enregistrement";
    const struct {
        KxHandle layer;
        const char* name;
        std::u16string note;
    } cases[] = {
        {surveyed, "releves_out", dates},
        {multipoints, "multipoints_out", raised + u" ; " + shared},
        {plain, "plain_out", u""},
    };
    for (const auto& c : cases) {
        const std::filesystem::path shp = ScratchFile(std::string(c.name) + ".shp");
        const ShapefileExport shapefile = ExportShapefile(c.layer, LayerEntities(c.layer), shp, user);
        ASSERT_EQ(shapefile.files.size(), 1u) << c.name;
        EXPECT_EQ(ShapefileExportMessage(shapefile),
                  u"Fichier " + platform::PathText(shp) + u" enregistré" + (c.note.empty() ? u"" : u" ; " + c.note));
        const MifExport mif = ExportMifLayer(c.layer, LayerEntities(c.layer), ScratchFile(std::string(c.name) + ".mif"),
                                             GisUserDialog{}, u"");
        EXPECT_EQ(mif.message, u"") << c.name;
        EXPECT_EQ(mif.note, c.note) << c.name;
    }
    // What was said is what the peer reads.
    const std::string surveyedFile = PeerListing(ScratchFile("releves_out.shp"));
    for (const char* expected :
         {"LEVE (Integer) = 20240115", "NUMERO (Integer64) = 12345678901234", "SURF (Real) = 100.0"})
        EXPECT_NE(surveyedFile.find(expected), std::string::npos) << expected << "\n" << surveyedFile;
    const std::string pointsFile = PeerListing(ScratchFile("multipoints_out.shp"));
    for (const char* expected : {"Geometry: Point", "Feature Count: 3", "NOM (String) = paire"})
        EXPECT_NE(pointsFile.find(expected), std::string::npos) << expected << "\n" << pointsFile;
}

// The dates are told in the order the import marked them, those whose column the layer no longer has
// left out; what follows the last "|" of the column definitions is no column.
TEST_F(ShapefileLayer, TheDateNoteNamesTheMarkedDateColumnsTheLayerStillHas)
{
    cTable layer = cTable::AttachLayer(EngineApi::kxDrwAddLayer(drawing, u"RELEVES", u"1", nullptr, 0));
    WriteLayerTableDescription(layer, u"", u"000FIN\\N\\8.0\\FIN|001LEVE\\N\\8.0\\LEVE|002RESTE\\N\\8.0\\RESTE");
    const std::vector<std::u16string> marked = {u"LEVE", u"DISPARUE", u"RESTE", u"FIN"};
    SetLayerSourceForms(layer, {marked, false});
    EXPECT_EQ(GetLayerSourceForms(layer).dateColumns, marked);
    EXPECT_EQ(ExportLossNote(layer, {}), u"dates écrites en nombres entiers AAAAMMJJ : LEVE, FIN");
}

// Parcels bounded by arcs, bulging out (957.080 m²) and in (1442.920 m²), a turned rectangle and a
// road ending in a quarter circle, written to a shapefile and a MIF: GDAL reads each with the area
// and length drawn, within 0.01 %, the rectangle as its polygon; each export says once that arcs
// went as segments.
TEST_F(ShapefileLayer, ArcsAndRectanglesAreWrittenAsTheShapesDrawn)
{
    const KxHandle layer = EngineApi::kxDrwAddLayer(drawing, u"PARCELLES", u"1", nullptr, 0);
    const double half = std::numbers::pi * 100 / 2, quarterTurn = std::tan(std::numbers::pi / 8);
    const auto bulged = [&](std::vector<std::array<double, 3>> points, int arcAt, double bulge, bool closed) {
        const KxHandle polyline = DrawPolyline(modelSpace, layer, closed, {points});
        cPline(polyline).SetVertexBulge(arcAt, bulge);
        cEnt(polyline).Update();
        return polyline;
    };
    bulged({{0, 500, 0}, {40, 500, 0}, {40, 520, 0}, {0, 520, 0}}, 1, 1, true);
    bulged({{100, 500, 0}, {140, 500, 0}, {140, 510, 0}, {140, 530, 0}, {140, 540, 0}, {100, 540, 0}}, 2, -1, true);
    cRect rectangle;
    rectangle.Create(modelSpace, 0, 200, 520, 10, 8, 0.3);
    rectangle.SetLayer(layer);
    bulged({{300, 500, 0}, {320, 500, 0}, {340, 520, 0}}, 1, quarterTurn, false);
    const struct {
        double area, length;
    } drawn[] = {{800 + half, 100 + std::numbers::pi * 10},
                 {1600 - half, 140 + std::numbers::pi * 10},
                 {80, 36},
                 {0, 20 + std::numbers::pi * 10}};
    const auto expectDrawn = [&](const std::vector<std::vector<double>>& geometries, const std::string& what) {
        ASSERT_EQ(geometries.size(), std::size(drawn)) << what;
        for (size_t i = 0; i < geometries.size(); ++i) {
            const PlaneMeasures read = MeasuresOfPoints(geometries[i]);
            if (drawn[i].area > 0) {
                EXPECT_NEAR(read.area, drawn[i].area, 1e-4 * drawn[i].area) << what << " " << i;
            }
            EXPECT_NEAR(read.length, drawn[i].length, 1e-4 * drawn[i].length) << what << " " << i;
        }
    };

    const ShapefileExport shapefile = ExportShapefile(layer, LayerEntities(layer), ScratchFile("arcs.shp"), user);
    ASSERT_EQ(shapefile.files.size(), 2u) << "lines and polygons, no points";
    std::vector<std::vector<double>> read = PeerGeometryNumbers(PeerListing(shapefile.files[1]));
    for (const std::vector<double>& line : PeerGeometryNumbers(PeerListing(shapefile.files[0])))
        read.push_back(line);
    expectDrawn(read, "shapefile");
    EXPECT_NE(ShapefileExportMessage(shapefile).find(kArcsAsChordsNote), std::u16string::npos);

    const MifExport mif = ExportMifLayer(layer, LayerEntities(layer), ScratchFile("arcs.mif"), GisUserDialog{}, u"");
    ASSERT_EQ(mif.message, u"");
    EXPECT_EQ(mif.note, kArcsAsChordsNote);
    expectDrawn(PeerGeometryNumbers(PeerListing(ScratchFile("arcs.mif"))), "MIF");
}

} // namespace shapefile_layer_test
