/*
 * Checks how a MIF/MID pair becomes a layer of a drawing and how a layer is written back as such a
 * pair. Import runs ImportMifLayer with a dialog that records its questions and notices, OnLayer
 * collects the entities made, and ExportMifLayer takes those handles with a dialog from Answer
 * that picks the coordinate system. The files written are judged by a peer reader, by Mif::Read or
 * by importing them again. System and column description travel in the layer's extended data text,
 * which some tests overwrite to set up a case. The test that saves and reopens the drawing finds
 * its layers again by name.
 */
#include "app/gis/mif_layer.h"

#include "answer_within.h"
#include "app/gis/layer_source_system.h"
#include "app/gis/mif_file.h"
#include "app/gis/shapefile_layer.h"
#include "app/gis/shapefile_projection.h"
#include "app/model/curve_entities.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/extra_data.h"
#include "app/model/line_entities.h"
#include "app/model/model_fixture.h"
#include "app/model/table_cursor.h"
#include "app/model/text_entities.h"
#include "app/peer_reader.h"
#include "app/tables/converted_layer_systems.h"
#include "app/tables/saved_file_fixture.h"
#include "folder_bytes.h"
#include "platform/core/utf.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mif_layer_test {

// A table of one line, in the form name|label|clause, which makes most tests independent of the
// installed table.
constexpr char16_t kSystems[] = u"LAMB93|Lambert 93|Earth Projection 3, 33, \"m\", 3, 46.5, 44, 49, 700000, 6600000\n";

// The coordinate-system question answered with a name, or cancelled; the export runs to its end
// unless a progress says otherwise.
GisUserDialog Answer(std::optional<std::u16string> name, std::function<bool(int, int)> progress = {})
{
    // The name is captured by value because the dialog outlives this call. An empty optional
    // stands for a cancelled question, while an empty name is an answer: no defined system.
    return {.progress = std::move(progress), .chooseSystem = [name](const std::u16string&) { return name; }};
}

// Climbs two folders from the test data to reach the table kept beside the sources.
std::filesystem::path InstalledSystems()
{
    return std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / ".." / ".." / "app" / "gis" / "FormatMIF.dat";
}

std::filesystem::path Fixture(const std::string& name)
{
    return std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "mif" / name;
}

// The installed coordinate-system table's text.
std::u16string Installed()
{
    // A table that cannot be read fails the test, and the empty text returned lets the caller go
    // on to its own checks.
    const std::optional<std::u16string> installed = ReadMifSystemTable(InstalledSystems());
    EXPECT_TRUE(installed);
    return installed.value_or(u"");
}

// Adds to the model fixture an import whose dialog is answered and recorded, and two ways to look
// at what the drawing then holds.
class MifLayerTest : public model_test::ModelTest {
protected:
    // Keeps the order of Entities, which the tests rely on when they index the result. Erased
    // entities are skipped, so after a replacement only the new ones are seen.
    std::vector<KxHandle> OnLayer(KxHandle layer) const
    {
        std::vector<KxHandle> found;
        for (KxHandle e : Entities(modelSpace))
            if (cEnt(e).GetLayer() == layer && !cEnt(e).IsErased())
                found.push_back(e);
        return found;
    }
    // What an import answered and told in its one notice; `replace` answers the question before a
    // layer of the same name is replaced, and each question is kept.
    struct Imported {
        // Stays null when the import was refused or declined.
        KxHandle layer = nullptr;
        std::u16string message;
    };
    // Each call starts with an empty message, but questions is a member and grows over the whole
    // test, so its size is a running total. The dialog refers to the local result and must not
    // outlive the call.
    Imported Import(const std::filesystem::path& path, const std::u16string& systems = kSystems)
    {
        Imported imported;
        const GisUserDialog user{.askYesNo =
                                     [this](const std::u16string& question) {
                                         questions.push_back(question);
                                         return replace;
                                     },
                                 .inform =
                                     [&imported](const std::u16string& text) {
                                         EXPECT_EQ(imported.message, u"") << "told once";
                                         imported.message = text;
                                     }};
        imported.layer = ImportMifLayer(drawing, path, user, systems);
        return imported;
    }
    std::vector<std::u16string> questions;
    // The answer given to each question; a test sets it to false to decline.
    bool replace = true;

    // Compared before and after an import to show that a refused file adds no layer, not even an
    // empty one.
    int LayerCount() const
    {
        int count = 0;
        cTable cursor;
        cursor.InitLayers();
        for (KxHandle l = cursor.First(drawing); l; l = cursor.Next(drawing))
            ++count;
        return count;
    }
};

TEST_F(MifLayerTest, EachFixtureBecomesALayerOfKeyedEntitiesWithTheirValuesAndTheTableDescription)
{
    const Imported points = Import(Fixture("points.mif"));
    ASSERT_EQ(points.message, u"");
    cTable layer = cTable::AttachLayer(points.layer);
    // The layer is named after the file's stem with MIF_ in front. Importing a file of the same
    // stem therefore meets the same layer.
    EXPECT_EQ(layer.GetName(), u"MIF_points");
    EXPECT_EQ(layer.GetSourceKind(), kSourceMifMid);
    const std::u16string description = layer.GetXDataText();
    // The description holds entries such as SIG and COL; the value of SIG itself begins with SYS=
    // and the name found in the table.
    EXPECT_NE(description.find(u"SIG=SYS=LAMB93"), std::u16string::npos)
        << std::string(description.begin(), description.end());
    EXPECT_EQ(layer.GetXDataValue(u"COL"), u"000NOM\\S\\254\\NOM|001NUM\\I\\\\NUM|002ALT\\R\\\\ALT|");
    const std::vector<KxHandle> shown = OnLayer(points.layer);
    ASSERT_EQ(shown.size(), 2u);
    // The user data of an entity is the number of its object in the file, counted from 1.
    EXPECT_EQ(PropInt(shown[1], kxPropEntUserData), 2);
    EXPECT_EQ(cEnt(shown[0]).GetNumberedValue(0), u"Borne \"A\" & fils");
    EXPECT_EQ(cEnt(shown[1]).GetNumberedValue(0), u"\u00C9glise");
    EXPECT_EQ(cEnt(shown[1]).GetNumberedValue(2), u"-3.25");

    const Imported lines = Import(Fixture("lines.mif"));
    ASSERT_EQ(lines.message, u"");
    const std::vector<KxHandle> plines = OnLayer(lines.layer);
    ASSERT_EQ(plines.size(), 2u);
    cPline multiple(plines[1]);
    // Sections of 2 and 3 vertices become one polyline of 5. Vertex 1, counted from 0, ends the
    // first section and vertex 2 starts the second, so only the first of them is a path end.
    ASSERT_EQ(multiple.GetVertexCount(), 5);
    EXPECT_TRUE(multiple.IsPathEnd(1));
    EXPECT_FALSE(multiple.IsPathEnd(2));
    // Vertex 3 is the middle of the second section, after the two vertices of the first.
    EXPECT_DOUBLE_EQ(multiple.GetVertexY(3), 105);
    EXPECT_EQ(cEnt(plines[1]).GetNumberedValue(0), u"Rue \"du Puits\"");

    const Imported polygons = Import(Fixture("polygons.mif"));
    ASSERT_EQ(polygons.message, u"");
    const std::vector<KxHandle> regions = OnLayer(polygons.layer);
    ASSERT_EQ(regions.size(), 1u);
    cPline region(regions[0]);
    EXPECT_TRUE(region.IsClosed());
    // Two rings of five vertices, closing vertex included; the outer one ends at vertex 4.
    EXPECT_EQ(region.GetVertexCount(), 10);
    EXPECT_TRUE(region.IsPathEnd(4));
    EXPECT_EQ(cEnt(regions[0]).GetNumberedValue(0), u"Parc & Jardin");
}

TEST_F(MifLayerTest, ImportingAgainReplacesTheLayersEntitiesOnlyWhenTheUserAgrees)
{
    ScratchFolder folder;
    folder.Write("twice.mif", "Columns 1\n A Integer\nData\nPoint 1 1\nPoint 2 2\n");
    folder.Write("twice.mid", "1\n2\n");
    const Imported first = Import(folder.Path("twice.mif"));
    EXPECT_TRUE(questions.empty()) << "a new layer is not asked for";
    // Only the .mif is rewritten, with a column of another name, so the description shows which
    // import filled the layer. The .mid still has two rows for what is now one point, and the test
    // does not look at the notice.
    folder.Write("twice.mif", "Columns 1\n B Integer\nData\nPoint 3 3\n");
    const Imported second = Import(folder.Path("twice.mif"));
    // The layer itself is kept and refilled, so handles to it stay good after a replacement.
    EXPECT_EQ(second.layer, first.layer);
    ASSERT_EQ(OnLayer(second.layer).size(), 1u);
    EXPECT_EQ(cTable::AttachLayer(second.layer).GetXDataValue(u"COL"), u"000B\\I\\\\B|");
    EXPECT_EQ(questions, std::vector<std::u16string>{u"Le Layer 'MIF_twice' existe déjà on remplace ?"});

    // From here the question is answered no. The file has another count and another column, so a
    // partial replacement would show in either check below.
    replace = false;
    folder.Write("twice.mif", "Columns 1\n C Integer\nData\nPoint 4 4\nPoint 5 5\nPoint 6 6\n");
    const Imported declined = Import(folder.Path("twice.mif"));
    EXPECT_EQ(declined.layer, nullptr);
    EXPECT_EQ(declined.message, u"");
    // The declined import did ask, which makes it the second question of this test.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(OnLayer(first.layer).size(), 1u) << "the layer is kept as it was";
    EXPECT_EQ(cTable::AttachLayer(first.layer).GetXDataValue(u"COL"), u"000B\\I\\\\B|");
}

TEST_F(MifLayerTest, AMissingOrDamagedMifMakesNoLayerAndAMissingMidOnlyTheDrawing)
{
    ScratchFolder folder;
    const int layersBefore = LayerCount();
    const Imported missing = Import(folder.Path("none.mif"));
    EXPECT_EQ(missing.layer, nullptr);
    EXPECT_EQ(missing.message, u"Fichier " + folder.WidePath("none.mif") + u" introuvable");

    // The first point is good, so the checks below show that neither it nor a layer reaches the
    // drawing when a later line is unreadable.
    folder.Write("bad.mif", "Point 1 1\nPoint x 2\n");
    const Imported damaged = Import(folder.Path("bad.mif"));
    EXPECT_EQ(damaged.layer, nullptr);
    EXPECT_EQ(damaged.message, folder.WidePath("bad.mif") + u" : coordonnées illisibles : Point x 2");
    EXPECT_EQ(LayerCount(), layersBefore);
    EXPECT_TRUE(Entities(modelSpace).empty());

    folder.Write("alone.mif", "Columns 1\n A Integer\nData\nPoint 1 1\n");
    const Imported alone = Import(folder.Path("alone.mif"));
    ASSERT_NE(alone.layer, nullptr);
    // The notice names the file with the extension .MID in capitals, the spelling given when there
    // is none.
    EXPECT_EQ(alone.message, u"Pas de fichier " + folder.WidePath("alone.MID") + u" Uniquement chargement du dessin");
    // Without rows the layer is not marked as coming from a MIF/MID pair: its source kind is 0 and
    // not kSourceMifMid.
    EXPECT_EQ(cTable::AttachLayer(alone.layer).GetSourceKind(), 0);
    EXPECT_EQ(OnLayer(alone.layer).size(), 1u);

    // Rows whose object has no geometry are not imported silently.
    folder.Write("vide.mif", "Columns 1\n A Integer\nData\nNone\nNone\nNone\n");
    folder.Write("vide.mid", "1\n2\n3\n");
    const Imported empty = Import(folder.Path("vide.mif"));
    ASSERT_NE(empty.layer, nullptr);
    EXPECT_TRUE(OnLayer(empty.layer).empty());
    // The layer is made all the same, and the three rows whose object is None are counted in the
    // notice.
    EXPECT_EQ(empty.message, folder.WidePath("vide.mif") + u" : 3 objet(s) sans géométrie lisible non importé(s)");
}

// A pipe in place of either file would keep the import waiting for a writer: it is refused, the
// drawing as it was.
TEST_F(MifLayerTest, APipeInPlaceOfTheMifOrItsMidRefusesTheImportWithoutWaiting)
{
    ScratchFolder folder;
    const char* const rows = "Columns 1\n A Integer\nData\nPoint 1 1\n";
    folder.Write("upper.mif", rows);
    folder.Write("lower.mif", rows);
    // The first two cases put the pipe in place of the .mid, once with the extension in capitals
    // and once in small letters, since the import accepts both. The third has the .mif itself as
    // the pipe. Each has its own stem, so one case's pipe is not met by another.
    const struct {
        const char* mif;
        const char* pipe;
    } cases[] = {{"upper.mif", "upper.MID"}, {"lower.mif", "lower.mid"}, {"pipe.mif", "pipe.mif"}};
    for (const auto& [mif, pipe] : cases) {
        ASSERT_EQ(mkfifo(folder.Path(pipe).c_str(), 0600), 0);
        // The checks are folded into 0 or 1, as the number is all that comes back. A negative
        // answer stands for an import that did not end within the 30 seconds, which the message
        // below tells apart from a wrong refusal.
        const int answer = AnswerWithin(30, [&] {
            const int layersBefore = LayerCount();
            const Imported refused = Import(folder.Path(mif));
            const bool told = refused.message == u"« " + folder.WidePath(pipe) + u" » n'est pas un fichier ordinaire";
            // All three must hold: no layer returned, the notice naming the pipe, and no layer
            // left behind.
            return refused.layer == nullptr && told && LayerCount() == layersBefore ? 0 : 1;
        });
        EXPECT_EQ(answer, 0) << pipe << (answer < 0 ? ": the import did not end by itself" : ": not refused as told");
    }
}

TEST_F(MifLayerTest, AnExportedLayerReadsBackThroughThePeerAndReimportsToTheSameLayer)
{
    const Imported source = Import(Fixture("lines.mif"));
    ASSERT_EQ(source.message, u"");
    // A plain line and a text (on the current layer, the import's) join the imported polylines.
    cEnt line(EngineApi::kxBlockAddLine(modelSpace, 5, 6, 7.5, 8));
    // A new entity lies on the current layer until told otherwise. The import made its own layer
    // the current one, which is why the text below needs no SetLayer.
    line.SetLayer(source.layer);
    // A comma and quotes in one value, so the row is right only if the writer quotes the field and
    // doubles the quotes in it.
    line.SetNumberedValue(0, u"ligne, \"droite\"");
    cText().Create(modelSpace, u"Nord", 1, 2);
    ScratchFolder folder;
    const std::u16string path = folder.WidePath("lines.mif");

    ASSERT_EQ(ExportMifLayer(source.layer, OnLayer(source.layer), path, Answer(u"LAMB93"), kSystems).message, u"");

    const std::string report = PeerReport(folder.Path("lines.mif"));
    for (const char* expected :
         {"ID[\"EPSG\",2154]", "NOM: String (254.0)", "NUM: Integer", "NOM (String) = All\u00E9e des Ch\u00E2taigniers",
          "LINESTRING (0 0,10 0,10 10)", "NOM (String) = Rue \"du Puits\"",
          "MULTILINESTRING ((100 100,110 100),(120 100,130 105,140 100))", "NOM (String) = ligne, \"droite\"",
          "LINESTRING (5 6,7.5 8.0)", "POINT (1 2)"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;

    // The stem is still lines, so this import falls on the layer the entities came from and
    // replaces them.
    const Imported again = Import(path);
    ASSERT_EQ(again.message, u"");
    EXPECT_EQ(again.layer, source.layer);
    const std::vector<KxHandle> entities = OnLayer(again.layer);
    ASSERT_EQ(entities.size(), 4u); // the text lay on the import layer, the current one
    EXPECT_EQ(cPline(entities[1]).GetVertexCount(), 5);
    EXPECT_TRUE(cPline(entities[1]).IsPathEnd(1));
    EXPECT_EQ(cEnt(entities[2]).GetNumberedValue(0), u"ligne, \"droite\"");
    // The columns come back unchanged, widths included, so export and import can be repeated
    // without the description drifting.
    EXPECT_EQ(cTable::AttachLayer(again.layer).GetXDataValue(u"COL"), u"000NOM\\S\\254\\NOM|001NUM\\I\\\\NUM|");
}

// An export that meets a full disk leaves the earlier pair of that name byte for byte, and nothing of
// its own.
TEST_F(MifLayerTest, AnExportOnAFullDiskLeavesTheEarlierPairWhole)
{
    const Imported source = Import(Fixture("lines.mif"));
    ASSERT_EQ(source.message, u"");
    ScratchFolder folder;
    const std::filesystem::path path = folder.Path("lines.mif");
    ASSERT_EQ(ExportMifLayer(source.layer, OnLayer(source.layer), path, Answer(u"LAMB93"), kSystems).message, u"");
    EXPECT_NE(PeerReport(path).find("ID[\"EPSG\",2154]"), std::string::npos);
    const auto before = FolderBytes(folder.Root());
    // The pair and nothing else: a temporary file left by a successful export would already show
    // here.
    ASSERT_EQ(before.size(), 2u);
    // The pair written again holds more: the earlier one on the disk, the new one cut short.
    cEnt(EngineApi::kxBlockAddLine(modelSpace, 5, 6, 7.5, 8)).SetLayer(source.layer);
    // The room allowed is the size of the earlier .mif. The line just added makes the new one
    // longer than that, so it cannot be written whole.
    const int full = AnswerOnAFullDisk(before.at("lines.mif").size(), [&] {
        const MifExport written =
            ExportMifLayer(source.layer, OnLayer(source.layer), path, Answer(u"LAMB93"), kSystems);
        return written.message == u"Cr\u00E9ation " + path.u16string() + u" impossible" ? 0 : 1;
    });
    EXPECT_EQ(full, 0) << "the full disk told";
    // Names and bytes are compared together, so a changed file and a leftover one both fail.
    EXPECT_TRUE(FolderBytes(folder.Root()) == before);
}

TEST_F(MifLayerTest, ARegionWithAHoleIsWrittenAsARegionOfTwoRings)
{
    const Imported source = Import(Fixture("polygons.mif"));
    ASSERT_EQ(source.message, u"");
    ScratchFolder folder;
    ASSERT_EQ(
        ExportMifLayer(source.layer, OnLayer(source.layer), folder.WidePath("parcs.mif"), Answer(u"LAMB93"), kSystems)
            .message,
        u"");
    // One feature shows that the hole was written as a ring of its region and not as a second
    // polygon.
    const std::string report = PeerReport(folder.Path("parcs.mif"));
    // Each ring as it was: the closing vertex of the walk is not added to the last ring.
    for (const char* expected : {"Feature Count: 1", "POLYGON ((0 0,10 0,10 10,0 10,0 0),(2 2,2 4,4 4,4 2,2 2))",
                                 "NOM (String) = Parc & Jardin"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

// As the program's own handlers do, reads a polyline's measures whenever one of its properties
// changes, while the import is still adding its vertices.
void ReadPolylineLength(KxHandle entity, int)
{
    // Only polylines have this property. Reading it makes the engine work out the length at that
    // moment, when the polyline may still lack vertices or path ends.
    if (cEnt(entity).GetType() == kxEntPolyline)
        PropFloat(entity, kxPropPlineLength);
}

TEST_F(MifLayerTest, PartsStayPartsWhenAHandlerReadsThePolylinesWhileTheyAreBuilt)
{
    // The handler belongs to the engine and not to this fixture. It is taken off right after the
    // two imports, with no fatal assertion in between, since an early return would leave it in
    // place for the tests that follow.
    EngineApi::kxOnEventEntProp(&ReadPolylineLength);
    const Imported polygons = Import(Fixture("polygons.mif"));
    const Imported lines = Import(Fixture("lines.mif"));
    EngineApi::kxOnEventEntProp(nullptr);
    ASSERT_EQ(polygons.message + lines.message, u"");
    ASSERT_EQ(OnLayer(polygons.layer).size(), 1u);
    ASSERT_EQ(OnLayer(lines.layer).size(), 2u);

    // No segment joins the parts: the hole's area is taken off, the lengths are the parts' own.
    cPline region(OnLayer(polygons.layer)[0]);
    // The outer square of side 10 less the hole of side 2: 100 - 4 = 96. The length is both
    // outlines, 40 + 8 = 48; a segment joining the rings would add to it.
    EXPECT_NEAR(region.Area(), 96, 1e-9);
    EXPECT_NEAR(region.Length(), 48, 1e-9);
    cPline multiple(OnLayer(lines.layer)[1]);
    // The first section is 10 long and the second has two segments of 10 by 5. The gap of 10
    // between the sections must not be counted.
    EXPECT_NEAR(multiple.Length(), 10 + 2 * std::hypot(10, 5), 1e-9);

    ScratchFolder folder;
    // Says yes to any question and fails the test on any notice, as these exports have nothing to
    // tell.
    const GisUserDialog user{
        .askYesNo = [](const std::u16string&) { return true; },
        .inform = [](const std::u16string& text) { ADD_FAILURE() << platform::Utf16ToUtf8(text); }};
    for (const auto& [layer, name] : {std::pair{polygons.layer, "parcs"}, std::pair{lines.layer, "rues"}}) {
        ASSERT_EQ(ExportMifLayer(layer, OnLayer(layer), folder.WidePath(std::string(name) + ".mif"), Answer(u"LAMB93"),
                                 kSystems)
                      .message,
                  u"");
        ASSERT_EQ(ExportShapefile(layer, OnLayer(layer), folder.Path(std::string(name) + ".shp"), user).files.size(),
                  1u);
    }
    for (const char* file : {"parcs.mif", "parcs.shp"}) {
        const std::string report = PeerReport(folder.Path(file));
        EXPECT_NE(report.find("Feature Count: 1"), std::string::npos) << file << "\n" << report;
        // Two rings of five vertices with two coordinates each make 20 numbers, so neither a
        // missing nor a doubled closing vertex would pass.
        EXPECT_EQ(PeerGeometryNumbers(report).at(0).size(), 20u) << "two rings of five points\n" << report;
        EXPECT_NE(report.find("),(2 2,"), std::string::npos) << file << "\n" << report;
    }
    for (const char* file : {"rues.mif", "rues.shp"})
        EXPECT_NE(PeerReport(folder.Path(file)).find("MULTILINESTRING ((100 100,110 100),(120 100,130 105,140 100))"),
                  std::string::npos)
            << file;
}

// A row of twenty 254-character texts, over 5,000 characters, and columns whose names the table
// description cannot hold: every value stays whole under its own column, the names are changed and
// the change is told.
TEST_F(MifLayerTest, LongRowsAndOddColumnNamesKeepEveryValueUnderItsColumn)
{
    ScratchFolder folder;
    std::string mif = "Version 300\nCharset \"WindowsLatin1\"\nDelimiter \",\"\nColumns 24\n";
    std::string row;
    std::vector<std::u16string> values;
    for (int c = 0; c < 20; ++c) {
        mif += "  C" + std::to_string(c) + " Char(254)\n";
        // One or two digits and 250 letters make 251 or 252 characters, within Char(254). Number
        // and letter differ by column, so a value that slipped into the wrong one is recognised.
        const std::string value = std::to_string(c) + std::string(250, static_cast<char>('a' + c));
        row += "\"" + value + "\",";
        values.push_back(platform::Utf8ToUtf16(value));
    }
    // The equal sign, the bar, the backslash and the character FF all have a role in the layer's
    // description, so each is replaced by an underscore in the column name. The values under these
    // columns are not touched.
    mif += "  a=b Char(9)\n  c|d Integer\n  e\\f Char(9)\n  g\xFFh Float\nData\nPoint 1 2\n";
    row += "\"egal\",7,\"barre\",2.5\n";
    for (const char16_t* value : {u"egal", u"7", u"barre", u"2.5"})
        values.push_back(value);
    folder.Write("longs.mif", mif);
    folder.Write("longs.mid", row);

    const Imported imported = Import(folder.Path("longs.mif"));
    EXPECT_EQ(imported.message,
              folder.WidePath("longs.mif") +
                  u" : Colonnes renommées : a=b en a_b, c|d en c_d, e\\f en e_f, g\u00FFh en g_h");
    ASSERT_EQ(OnLayer(imported.layer).size(), 1u);
    const cEnt point(OnLayer(imported.layer)[0]);
    // Runs over all 24 columns, the long ones first, so a row cut at some length would lose the
    // values at its end.
    for (size_t c = 0; c < values.size(); ++c)
        EXPECT_EQ(point.GetAttributeValue(static_cast<int>(c)), values[c]) << c;
    const std::u16string columns = cTable::AttachLayer(imported.layer).GetXDataValue(u"COL");
    // The indexes go on from 020 after the twenty long columns, and the changed name is used in
    // both places where the description gives it.
    EXPECT_NE(columns.find(u"020a_b\\S\\9\\a_b|021c_d\\I\\\\c_d|022e_f\\S\\9\\e_f|023g_h\\R\\\\g_h|"),
              std::u16string::npos)
        << platform::Utf16ToUtf8(columns);

    // The export reads the names back from the layer, so the file gets the changed ones; the peer
    // finds the values under them below.
    ASSERT_EQ(
        ExportMifLayer(imported.layer, OnLayer(imported.layer), folder.WidePath("out.mif"), Answer(u"LAMB93"), kSystems)
            .message,
        u"");
    const std::string report = PeerReport(folder.Path("out.mif"));
    // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    for (int c = 0; c < 20; ++c)
        EXPECT_NE(report.find("C" + std::to_string(c) + " (String) = " + platform::Utf16ToUtf8(values[c])),
                  std::string::npos)
            << c << "\n"
            << report;
#pragma GCC diagnostic pop
    for (const char* expected :
         {"a_b (String) = egal", "c_d (Integer) = 7", "e_f (String) = barre", "g_h (Real) = 2.5"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

TEST_F(MifLayerTest, AnArcAndAnEllipseAreWrittenAsTheirVertices)
{
    ScratchFolder folder;
    // Gives an empty layer with one column, to which the curves are added by hand.
    folder.Write("arcs.mif", "Columns 1\n N Char(9)\nData\n");
    const Imported source = Import(folder.Path("arcs.mif"));
    cArc arc(EngineApi::kxBlockAddArc(modelSpace, 100, 200, 10, 0.25, M_PI / 2));
    arc.SetLayer(source.layer);
    // Set after SetLayer, as the value belongs to the column of that layer.
    arc.SetNumberedValue(0, u"arc");
    cEnt ellipse(EngineApi::kxBlockAddEllipse(modelSpace, 0, 0, 5, 3, 0, 0, 2 * M_PI));
    ellipse.SetLayer(source.layer);
    ellipse.SetNumberedValue(0, u"ellipse");

    // A half ellipse turned by 30 degrees; a whole one.
    cEllipse half(EngineApi::kxBlockAddEllipse(modelSpace, 50, 60, 8, 3, M_PI / 6, 0.5, M_PI));
    half.SetLayer(source.layer);
    half.SetNumberedValue(0, u"demi");

    // The folder "none" does not exist, so the file cannot be created. The message names the full
    // path, and the export below shows that the layer can still be written afterwards.
    EXPECT_EQ(ExportMifLayer(source.layer, OnLayer(source.layer), folder.WidePath("none/out.mif"), Answer(u"LAMB93"),
                             kSystems)
                  .message,
              u"Cr\u00E9ation " + folder.WidePath("none/out.mif") + u" impossible");
    ASSERT_EQ(
        ExportMifLayer(source.layer, OnLayer(source.layer), folder.WidePath("out.mif"), Answer(u"LAMB93"), kSystems)
            .message,
        u"");
    const std::string mid = folder.Read("out.mid");
    const std::string_view midView = mid;
    Mif::Contents written;
    ASSERT_EQ(Mif::Read(folder.Read("out.mif"), &midView, u"out.mif", written), u"");
    ASSERT_EQ(written.objects.size(), 3u);
    EXPECT_EQ(written.objects[0].values[0], u"arc");
    EXPECT_EQ(written.objects[1].values[0], u"ellipse");
    EXPECT_EQ(written.objects[2].values[0], u"demi");
    // Every vertex of an ellipse lies on it: in its own frame (x/a)^2 + (y/b)^2 = 1.
    const auto onEllipse = [](const Mif::Vertex& v, double cx, double cy, double a, double b, double turn) {
        // Moves the point to the centre and turns it back by the ellipse's rotation; u then runs
        // along the first half axis and w along the second. For the plain ellipse, (5, 0) gives u
        // = 5 and w = 0, hence 1.
        const double dx = v.x - cx, dy = v.y - cy;
        const double u = dx * std::cos(turn) + dy * std::sin(turn), w = -dx * std::sin(turn) + dy * std::cos(turn);
        return (u / a) * (u / a) + (w / b) * (w / b);
    };
    const std::vector<Mif::Vertex>& whole = written.objects[1].paths.at(0);
    // 64 segments at least for a whole turn. The bounds further down, 33 vertices for the half and
    // 17 for the quarter, ask for the same fineness.
    ASSERT_GE(whole.size(), 65u);
    // The outline is closed by a last vertex on the first one, compared with a tolerance as it may
    // come from its own computation.
    EXPECT_NEAR(whole.front().x, whole.back().x, 1e-6);
    EXPECT_NEAR(whole.front().y, whole.back().y, 1e-6);
    for (const Mif::Vertex& v : whole)
        EXPECT_NEAR(onEllipse(v, 0, 0, 5, 3, 0), 1, 1e-6);
    const std::vector<Mif::Vertex>& halfVertices = written.objects[2].paths.at(0);
    ASSERT_GE(halfVertices.size(), 33u);
    // The ends are compared with what the entity itself answers, which also fixes the direction in
    // which the vertices are written.
    EXPECT_NEAR(halfVertices.front().x, half.GetStartX(), 1e-6);
    EXPECT_NEAR(halfVertices.front().y, half.GetStartY(), 1e-6);
    EXPECT_NEAR(halfVertices.back().x, half.GetEndX(), 1e-6);
    EXPECT_NEAR(halfVertices.back().y, half.GetEndY(), 1e-6);
    for (const Mif::Vertex& v : halfVertices)
        EXPECT_NEAR(onEllipse(v, 50, 60, 8, 3, M_PI / 6), 1, 1e-6);
    const std::vector<Mif::Vertex>& vertices = written.objects[0].paths.at(0);
    ASSERT_GE(vertices.size(), 17u);
    EXPECT_NEAR(vertices.front().x, arc.GetStartX(), 1e-6);
    EXPECT_NEAR(vertices.front().y, arc.GetStartY(), 1e-6);
    EXPECT_NEAR(vertices.back().x, arc.GetEndX(), 1e-6);
    EXPECT_NEAR(vertices.back().y, arc.GetEndY(), 1e-6);
    // Being on the circle is checked for every vertex, as correct end points alone would also pass
    // for a straight line.
    for (const Mif::Vertex& v : vertices)
        EXPECT_NEAR(std::hypot(v.x - 100, v.y - 200), 10, 1e-6);
}

TEST_F(MifLayerTest, TheCoordinateSystemQuestionDecidesTheClauseAndANameNotListedOrACancelWritesNothing)
{
    const std::optional<std::u16string> installed = ReadMifSystemTable(InstalledSystems());
    ASSERT_TRUE(installed);
    // Imported with the installed table, so the layer starts with LAMB93 as its system, the value
    // the refusals below must leave in place.
    const Imported source = Import(Fixture("points.mif"), *installed);
    ASSERT_EQ(source.message, u"");
    ASSERT_EQ(cTable::AttachLayer(source.layer).GetXDataValue(u"COL"),
              u"000NOM\\S\\254\\NOM|001NUM\\I\\\\NUM|002ALT\\R\\\\ALT|");
    ScratchFolder folder;
    const std::u16string path = folder.WidePath("out.mif");
    // Fetches the text again at each call, so it answers what the latest export left on the layer.
    const auto systemOfLayer = [&] {
        return cXData(cTable::AttachLayer(source.layer).GetXDataText()).GetWholeValue(u"SIG");
    };

    // Cancelled, or a name the table does not list: no file, the layer's system kept.
    const MifExport cancelled =
        ExportMifLayer(source.layer, OnLayer(source.layer), path, Answer(std::nullopt), *installed);
    // A cancelled question is no error: the flag is set, and the caller can stay silent.
    EXPECT_TRUE(cancelled.cancelled);
    const MifExport unknown = ExportMifLayer(source.layer, OnLayer(source.layer), path, Answer(u"LAMB9"), *installed);
    // LAMB9 is the beginning of LAMB93, so the name has to match a whole entry.
    EXPECT_EQ(unknown.message, u"Syst\u00E8me de coordonn\u00E9es 'LAMB9' inconnu");
    // Cancelled through its progress after the first object: the system chosen is not the layer's.
    std::vector<int> heard;
    const MifExport stopped = ExportMifLayer(source.layer, OnLayer(source.layer), path,
                                             Answer(u"L93CC49",
                                                    [&](int done, int total) {
                                                        heard.push_back(done);
                                                        // Goes on at 0 and stops at 1. A wrong total would
                                                        // answer false at once and leave only {0} in heard.
                                                        return done < 1 && total == int(OnLayer(source.layer).size());
                                                    }),
                                             *installed);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.message, u"");
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.mif")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.MID")));
    // rfind with position 0 tests for a beginning. L93CC49 was a valid choice, but it may be
    // stored on the layer only once the file is complete.
    EXPECT_EQ(systemOfLayer().rfind(u"SYS=LAMB93", 0), 0u);

    // Each system of the list is understood by the peer as its national projection; the undefined
    // one, or no table at all, as a plane in metres. The name chosen becomes the layer's.
    struct Case {
        std::u16string table;
        std::optional<std::u16string> answer;
        std::vector<const char*> expected;
    };
    // The cases share one layer and one path, each export replacing the last. In the final case
    // the table is empty and the answer would be a cancel, so its success shows that no question
    // is asked when there is nothing to choose from.
    const Case cases[] = {
        {*installed, u"L93CC49", {"ID[\"EPSG\",3949]"}},
        {*installed, u"LAMB93", {"ID[\"EPSG\",2154]"}},
        {*installed, u"LAMBE", {"Lambert Conic Conformal", "PRIMEM[\"Paris\"", "False northing\",2200000"}},
        {*installed,
         u"LAMB4c",
         {"Lambert Conic Conformal", "PRIMEM[\"Paris\"", "Northing at false origin\",4185861.369"}},
        {*installed, u"", {"ENGCRS", "LENGTHUNIT[\"Meter\",1]"}},
        {u"", std::nullopt, {"ENGCRS", "LENGTHUNIT[\"Meter\",1]"}},
    };
    for (const Case& c : cases) {
        const MifExport written = ExportMifLayer(source.layer, OnLayer(source.layer), path, Answer(c.answer), c.table);
        ASSERT_EQ(written.message, u"");
        const std::string report = PeerReport(folder.Path("out.mif"));
        for (const char* expected : c.expected)
            EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
        // The coordinates are the same under each system: choosing one names it in the header and
        // does not convert the numbers.
        EXPECT_NE(report.find("POINT (652000.125 6862000.5)"), std::string::npos) << report;
        // Without an answer no system was chosen, so there is nothing to compare the layer with.
        if (c.answer) {
            EXPECT_EQ(systemOfLayer().rfind(u"SYS=" + *c.answer, 0), 0u);
        }
    }
    // Storing the system rewrites the layer's description, and the column entry in it has to
    // survive that.
    EXPECT_EQ(cTable::AttachLayer(source.layer).GetXDataValue(u"COL"),
              u"000NOM\\S\\254\\NOM|001NUM\\I\\\\NUM|002ALT\\R\\\\ALT|");
}

TEST_F(MifLayerTest, ValuesHoldingAnEqualSignOrUFFTravelWholeThroughBothFormats)
{
    ScratchFolder folder;
    folder.Write("valeurs.mif", "Columns 1\n NOM Char(40)\nData\nPoint 1 1\nPoint 2 2\n");
    folder.Write("valeurs.mid", "\"a\"\n\"b\"\n");
    const Imported source = Import(folder.Path("valeurs.mif"));
    ASSERT_EQ(source.message, u"");
    const std::vector<KxHandle> points = OnLayer(source.layer);
    ASSERT_EQ(points.size(), 2u);
    // In the layer's text the equal sign splits a key from its value and the character FF ends an
    // entry. The same characters inside an entity's value must not be taken for either.
    const std::u16string values[] = {u"L'Ha\u00FF-les-Roses", u"https://carte.fr/?x=1&y=2"};
    for (size_t i = 0; i < 2; ++i)
        cEnt(points[i]).SetAttributeValue(0, values[i]);

    const GisUserDialog user{
        .askYesNo = [](const std::u16string&) { return true; },
        .inform = [](const std::u16string& text) { ADD_FAILURE() << platform::Utf16ToUtf8(text); }};
    ASSERT_EQ(ExportMifLayer(source.layer, points, folder.WidePath("mif.mif"), Answer(u"LAMB93"), kSystems).message,
              u"");
    // Both formats are written from the same entities before either is imported again, since an
    // import may change the drawing.
    ASSERT_EQ(ExportShapefile(source.layer, points, folder.Path("shp.shp"), user).files.size(), 1u);
    for (const char* file : {"mif.mif", "shp.shp"}) {
        const std::string report = PeerReport(folder.Path(file));
        for (const char* expected : {"NOM (String) = L'Ha\u00FF-les-Roses", "NOM (String) = https://carte.fr/?x=1&y=2"})
            EXPECT_NE(report.find(expected), std::string::npos) << file << ": " << expected << "\n" << report;
    }
    const Imported mif = Import(folder.Path("mif.mif"));
    ASSERT_EQ(mif.message, u"");
    const KxHandle shp = ImportShapefileAsLayer(drawing, folder.Path("shp.shp"), user);
    ASSERT_NE(shp, nullptr);
    // The values are compared per layer and by position, so the two points have to come back in
    // the order they were written.
    for (const KxHandle layer : {mif.layer, shp}) {
        const std::vector<KxHandle> back = OnLayer(layer);
        ASSERT_EQ(back.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(cEnt(back[i]).GetAttributeValue(0), values[i]);
    }
}

// An imported layer keeps its file's system: in a drawing saved and opened again, its exports write it
// back, until the user names another one; a layer of a drawing saved before has none of its own.
TEST_F(MifLayerTest, TheSystemOfTheImportedFileStaysWithTheSavedLayerUntilAnotherIsChosen)
{
    const std::optional<std::u16string> installed = ReadMifSystemTable(InstalledSystems());
    ASSERT_TRUE(installed);
    // This clause is not in the table under a name, so the layer can only offer it as the system
    // of its own file.
    const std::u16string utmClause = u"Earth Projection 8, 104, \"m\", 3, 0, 0.9996, 500000, 0";
    ASSERT_EQ(Import(Fixture("utm.mif"), *installed).message, u"");
    const GisUserDialog user{
        .askYesNo = [](const std::u16string&) { return true; },
        .inform = [](const std::u16string& text) { ADD_FAILURE() << platform::Utf16ToUtf8(text); }};
    const std::filesystem::path data(std::getenv("VELDRA_TEST_DATA"));
    ASSERT_NE(ImportShapefileAsLayer(drawing, data / "shapefiles" / "lonlat.shp", user, *installed), nullptr);
    ASSERT_NE(ImportShapefileAsLayer(drawing, data / "shapefiles" / "points.shp", user, *installed), nullptr);
    // A layer described before the file's system was kept.
    cTable old = cTable::AttachLayer(Import(Fixture("points.mif"), *installed).layer);
    // Only SIG and COL are given, each ended by the character FF. The layer then still names
    // LAMB93 but has no source system, which is what the two checks on MIF_points below expect.
    old.SetXDataText(u"SIG=SYS=LAMB93\u00FFCOL=000NOM\\S\\254\\NOM|\u00FF\u00FF");

    SaveAndReopen();
    // Looks in the reopened drawing by name, as the handles obtained before the save belong to the
    // first one.
    const auto layer = [&](const char16_t* name) { return FindNamedObject(reopened, name, cTable::kLayer); };
    // An item is the code padded to eight characters, then the label: ORIGINE takes one space,
    // LAMB93 two and WGS84 three. ORIGINE stands for the system of the imported file.
    EXPECT_EQ(MifSystemItem(layer(u"MIF_utm"), *installed),
              u"ORIGINE Syst\u00E8me du fichier import\u00E9 (" + utmClause + u")");
    EXPECT_EQ(MifSystemItem(layer(u"SHP_lonlat"), *installed), u"WGS84   Longitude / latitude (WGS84)");
    // The projection file is kept with the layer byte for byte, not only the name it was
    // recognised by.
    EXPECT_EQ(GetLayerSourceSystem(cTable::AttachLayer(layer(u"SHP_lonlat"))).prj,
              saved_file_fixture::ReadFile(data / "shapefiles" / "lonlat.prj"));
    // No known system gives an empty item and not a placeholder text.
    EXPECT_EQ(MifSystemItem(layer(u"SHP_points"), *installed), u"");
    EXPECT_TRUE(GetLayerSourceSystem(cTable::AttachLayer(layer(u"MIF_points"))).Empty());
    EXPECT_EQ(MifSystemItem(layer(u"MIF_points"), *installed), u"LAMB93  Lambert 93 (RGF93)");

    // Written back when chosen, and without a question; "Non défini" writes no system and keeps it;
    // another system named replaces it.
    ScratchFolder folder;
    const KxHandle utm = layer(u"MIF_utm");
    // One entity is enough: the first of the reopened drawing's first block. The assertion below
    // makes sure that it is the point of the UTM file.
    const std::vector<KxHandle> point(1, Entities(EngineApi::kxDrwGetFirstObject(reopened, kxRecordBlock)).front());
    ASSERT_EQ(cEnt(point[0]).GetLayer(), utm);
    // The order matters, as each export may change the layer. The file's clause is written by
    // choice, then without a table, then left out once by the empty answer; the fourth case shows
    // that it was still kept. The last case names another system, and the checks after the loop
    // find the file's own gone.
    const struct {
        std::u16string table;
        std::optional<std::u16string> answer;
        std::u16string clause;
    } cases[] = {
        {*installed, kSourceSystemCode, utmClause},
        {u"", std::nullopt, utmClause},
        {*installed, u"", u""},
        {*installed, kSourceSystemCode, utmClause},
        {*installed, u"L93CC49", Mif::ClauseOfSystemName(*installed, u"L93CC49")},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ExportMifLayer(utm, point, folder.WidePath("out.mif"), Answer(c.answer), c.table).message, u"");
        const std::string mif = saved_file_fixture::ReadFile(folder.Path("out.mif"));
        // A real clause is searched up to its line end, so a longer one would not pass; for
        // NonEarth only the beginning is compared.
        const std::string line =
            c.clause.empty() ? "CoordSys NonEarth" : "CoordSys " + platform::Utf16ToUtf8(c.clause) + "\r\n";
        EXPECT_NE(mif.find(line), std::string::npos) << line << "\n" << mif;
    }
    EXPECT_EQ(LayerSystemName(cTable::AttachLayer(utm)), u"L93CC49");
    EXPECT_TRUE(GetLayerSourceSystem(cTable::AttachLayer(utm)).Empty());

    // Converted, the coordinates are no longer where the file said.
    RecordConvertedSystem(reopened, {}, u"EPSG:2154", {});
    const cTable lonlat = cTable::AttachLayer(layer(u"SHP_lonlat"));
    // The stored projection and the name taken from it both have to go, or a later export would
    // place converted coordinates in the old system.
    EXPECT_TRUE(GetLayerSourceSystem(lonlat).Empty());
    EXPECT_NE(LayerSystemName(lonlat), u"WGS84");
}

// Rectangles written by other programs keep their rows, and the objects after them theirs.
TEST_F(MifLayerTest, RectanglesImportWithTheirRowsAndRoundedCornersAreTold)
{
    const Imported imported = Import(Fixture("rectangles.mif"));
    const std::u16string mif = Fixture("rectangles.mif").u16string();
    // Only the second rectangle has round corners. It is imported as a plain one, and the notice
    // gives the number of those changed.
    EXPECT_EQ(imported.message, mif + u" : 1 rectangle(s) arrondi(s) import\u00E9(s) \u00E0 angles droits");
    const std::vector<KxHandle> made = OnLayer(imported.layer);
    ASSERT_EQ(made.size(), 3u);
    const int types[] = {kxEntRect, kxEntRect, kxEntPoint};
    const char16_t* names[] = {u"first", u"second", u"third"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cEnt(made[i]).GetType(), types[i]) << i;
        EXPECT_EQ(PropInt(made[i], kxPropEntUserData), int(i) + 1) << i;
        EXPECT_EQ(cEnt(made[i]).GetAttributeValue(0), names[i]) << i;
    }
    double x = 0, y = 0, z = 0;
    // A rectangle answers its centre as insertion point: corners (20, 0) and (30, 10) give (25,
    // 5).
    ASSERT_TRUE(cEnt(made[1]).GetInsertion(x, y, z));
    EXPECT_DOUBLE_EQ(x, 25);
    EXPECT_DOUBLE_EQ(y, 5);
}

// A collection's parts, a multipoint's points, arcs and ellipses come in as what they are, each with
// the row and number of its object; the objects after them keep theirs, and nothing is told.
TEST_F(MifLayerTest, CollectionsMultipointsArcsAndEllipsesComeInWithTheirRows)
{
    const Imported collection = Import(Fixture("collection.mif"));
    EXPECT_EQ(collection.message, u"");
    const std::vector<KxHandle> parts = OnLayer(collection.layer);
    // One more than the objects read from the same file, because the multipoint of two points
    // becomes two point entities.
    ASSERT_EQ(parts.size(), 6u);
    // The key is the number of the object, so the four entities of the collection share key 1 and
    // its value. The key alone does not single out an entity.
    const struct {
        int type;
        int key;
        const char16_t* name;
    } expectedParts[] = {{kxEntPolyline, 1, u"collection"}, {kxEntPolyline, 1, u"collection"},
                         {kxEntPoint, 1, u"collection"},    {kxEntPoint, 1, u"collection"},
                         {kxEntPoint, 2, u"point"},         {kxEntPolyline, 3, u"ligne"}};
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(cEnt(parts[i]).GetType(), expectedParts[i].type) << i;
        EXPECT_EQ(PropInt(parts[i], kxPropEntUserData), expectedParts[i].key) << i;
        EXPECT_EQ(cEnt(parts[i]).GetAttributeValue(0), expectedParts[i].name) << i;
    }
    EXPECT_TRUE(cPline(parts[0]).IsClosed());

    const Imported curves = Import(Fixture("curves.mif"));
    EXPECT_EQ(curves.message, u"");
    const std::vector<KxHandle> made = OnLayer(curves.layer);
    // Three points of the multipoint and one entity for each of the other four objects.
    ASSERT_EQ(made.size(), 7u);
    // Both "arc" and "arcell" are arcs in the file. A square box gives an arc entity, a box with
    // unequal sides an ellipse entity that covers part of the turn.
    const int types[] = {kxEntPoint, kxEntPoint, kxEntPoint, kxEntArc, kxEntEllipse, kxEntEllipse, kxEntPoint};
    const char16_t* names[] = {u"multi", u"multi", u"multi", u"arc", u"arcell", u"ellipse", u"point"};
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(cEnt(made[i]).GetType(), types[i]) << i;
        EXPECT_EQ(cEnt(made[i]).GetAttributeValue(0), names[i]) << i;
    }
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(cEnt(made[2]).GetInsertion(x, y, z));
    EXPECT_DOUBLE_EQ(x, 3);
    // The quarter from 0 to 90 degrees, counter-clockwise: of the circle of centre (10, 10), then of
    // the ellipse of centre (20, 10) and half axes 20 and 10.
    const cArc arc(made[3]);
    // The angles in degrees have become end points: 0 degrees lies at (10 + 10, 10) and 90 degrees
    // at (10, 10 + 10).
    EXPECT_NEAR(arc.GetRadius(), 10, 1e-9);
    EXPECT_NEAR(arc.GetStartX(), 20, 1e-9);
    EXPECT_NEAR(arc.GetStartY(), 10, 1e-9);
    EXPECT_NEAR(arc.GetEndX(), 10, 1e-9);
    EXPECT_NEAR(arc.GetEndY(), 20, 1e-9);
    const cEllipse quarter(made[4]);
    // The same two angles on half axes 20 and 10 around (20, 10): the start is (20 + 20, 10) and
    // the end (20, 10 + 10).
    EXPECT_NEAR(quarter.GetStartX(), 40, 1e-9);
    EXPECT_NEAR(quarter.GetStartY(), 10, 1e-9);
    EXPECT_NEAR(quarter.GetEndX(), 20, 1e-9);
    EXPECT_NEAR(quarter.GetEndY(), 20, 1e-9);
    const cEllipse whole(made[5]);
    EXPECT_NEAR(whole.GetCenterX(), 120, 1e-9);
    EXPECT_NEAR(whole.GetCenterY(), 110, 1e-9);
    // The product 20 * 10 is compared, so the check does not depend on which half axis the entity
    // puts first.
    EXPECT_NEAR(whole.GetRadius1() * whole.GetRadius2(), 200, 1e-9);
    // The absolute value accepts a full turn in either direction.
    EXPECT_NEAR(std::abs(whole.GetArcAngle()), 2 * M_PI, 1e-9);
}

// A file as a peer writes it by default: its texts in UTF-8 under "Neutral", its Decimal(15,4)
// column and its own digits of Lambert II étendu. The layer is Lambert II; the shapefile keeps the
// column's width and decimals, and the value too wide for them is told and left empty, not cut.
TEST_F(MifLayerTest, APeersDefaultFileKeepsItsTextsItsDecimalsAndItsSystemInTheShapefile)
{
    const Imported imported = Import(Fixture("gdal_default.mif"), Installed());
    ASSERT_EQ(imported.message, u"");
    EXPECT_EQ(LayerSystemName(cTable::AttachLayer(imported.layer)), u"LAMB2C");
    EXPECT_NE(ShapefileProjection(Installed(), u"LAMB2C").find("Lambert"), std::string::npos);
    const std::vector<KxHandle> points = OnLayer(imported.layer);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(cEnt(points[0]).GetAttributeValue(0), u"\u00C9lodie \u00E0 Besan\u00E7on");

    ScratchFolder folder;
    std::vector<std::u16string> told;
    // No answer to a question is provided here; only notices are collected, so the test can show
    // that there were none.
    const GisUserDialog user{.inform = [&told](const std::u16string& text) { told.push_back(text); }};
    const ShapefileExport written = ExportShapefile(imported.layer, points, folder.WidePath("out.shp"), user);
    ASSERT_EQ(written.files.size(), 1u);
    EXPECT_TRUE(told.empty());
    // A value that does not fit is reported in the result, as a column name and a count. The
    // dialog stays silent, and ShapefileExportMessage puts the result into words.
    EXPECT_EQ(written.unfit, (std::vector<std::pair<std::u16string, int>>{{u"SURF", 1}}));
    EXPECT_NE(ShapefileExportMessage(written).find(
                  u" ; valeurs qui ne tiennent pas dans leur champ, laissées vides : SURF (1)"),
              std::u16string::npos);
    // The peer shows the field with the width 15 and the four decimals of the MIF column, and
    // (null) where the value was too wide.
    const std::string report = PeerReport(folder.Path("out.shp"));
    for (const char* line : {"SURF: Real (15.4)", "NOM (String) = \xC3\x89lodie \xC3\xA0 Besan\xC3\xA7on",
                             "SURF (Real) = 652000.1234", "SURF (Real) = 101.1250", "SURF (Real) = (null)"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

// A Lambert 93 file whose clause carries its Bounds is labelled Lambert 93, which the shapefile's
// projection file then says; the clause itself is still read without the table.
TEST_F(MifLayerTest, AClauseWithBoundsIsTheSystemItNames)
{
    const std::optional<std::u16string> installed = ReadMifSystemTable(InstalledSystems());
    ASSERT_TRUE(installed);
    const Imported imported = Import(Fixture("bounds.mif"), *installed);
    ASSERT_EQ(imported.message, u"");
    const cTable layer = cTable::AttachLayer(imported.layer);
    EXPECT_EQ(LayerSystemName(layer), u"LAMB93");
    EXPECT_EQ(MifSystemItem(imported.layer, *installed), u"LAMB93  Lambert 93 (RGF93)");
    EXPECT_NE(ShapefileProjection(*installed, LayerSystemName(layer)).find("Lambert_93"), std::string::npos);
    // The projection is built from the clause alone, so it has the general method but not the
    // national name. The Bounds part must not disturb that reading.
    const std::string ofClause = ShapefileProjectionOfClause(GetLayerSourceSystem(layer).coordSys);
    EXPECT_NE(ofClause.find("Lambert_Conformal_Conic"), std::string::npos) << ofClause;
}

// A whole number too wide for a MIF Integer (32 bits) is declared a Decimal without decimals.
TEST_F(MifLayerTest, IntegerColumnsPastNineDigitsAreDeclaredDecimalsThatHoldThem)
{
    const GisUserDialog user{
        .askYesNo = [](const std::u16string&) { return true; },
        .inform = [](const std::u16string& text) { ADD_FAILURE() << platform::Utf16ToUtf8(text); }};
    const std::filesystem::path data(std::getenv("VELDRA_TEST_DATA"));
    const KxHandle surveyed = ImportShapefileAsLayer(drawing, data / "shapefiles" / "releves.shp", user);
    ASSERT_NE(surveyed, nullptr);
    ScratchFolder folder;
    // With an empty table there is no system to choose, so this export is about the column types
    // only.
    ASSERT_EQ(ExportMifLayer(surveyed, OnLayer(surveyed), folder.WidePath("out.mif"), Answer(u""), u"").message, u"");
    const std::string mif = saved_file_fixture::ReadFile(folder.Path("out.mif"));
    // 12345678901234 is far above 2147483647, the largest 32-bit integer, so the column is
    // declared by its width with no decimals.
    EXPECT_NE(mif.find("   NUMERO   Decimal(18,0)\r\n"), std::string::npos) << mif;
    const std::string report = PeerReport(folder.Path("out.mif"));
    EXPECT_NE(report.find("NUMERO (Real) = 12345678901234"), std::string::npos) << report;

    // Nine digits still fit an Integer, ten do not.
    const Imported widths = Import(Fixture("points.mif"));
    // The description is overwritten to try widths no fixture has. 2147483647 has ten digits, so
    // nine digits fit whatever they are and ten may not: A with 9 stays an Integer, B with 10
    // becomes Decimal(10,0), and C without a width stays an Integer.
    cTable::AttachLayer(widths.layer)
        .SetXDataText(u"SIG=SYS=\u00FFCOL=000A\\I\\9\\A|001B\\N\\10.0\\B|002C\\I\\\\C|\u00FF\u00FF");
    ASSERT_EQ(
        ExportMifLayer(widths.layer, OnLayer(widths.layer), folder.WidePath("widths.mif"), Answer(u""), u"").message,
        u"");
    const std::string declared = saved_file_fixture::ReadFile(folder.Path("widths.mif"));
    for (const char* line : {"   A   Integer\r\n", "   B   Decimal(10,0)\r\n", "   C   Integer\r\n"})
        EXPECT_NE(declared.find(line), std::string::npos) << line << "\n" << declared;
}

// A shapefile's system the table does not list goes to MIF as its own clause where MIF has one, and
// is told where it has none.
TEST_F(MifLayerTest, AProjectionFileTheTableLacksIsWrittenAsItsClauseOrTold)
{
    const std::filesystem::path data(std::getenv("VELDRA_TEST_DATA"));
    ScratchFolder folder;
    // Copies one shapefile under a new name with the projection given, so the cases differ only in
    // their .prj; an empty text takes the .prj that belongs to it. copy_file refuses to overwrite,
    // so each name can be used once.
    const auto shapefileWithPrj = [&](const std::string& name, const std::string& prj) {
        for (const char* extension : {".shp", ".shx", ".dbf"})
            std::filesystem::copy_file(data / "shapefiles" / ("utm31" + std::string(extension)),
                                       folder.Path(name + extension));
        if (prj.empty())
            std::filesystem::copy_file(data / "shapefiles" / "utm31.prj", folder.Path(name + ".prj"));
        else
            folder.Write(name + ".prj", prj);
        return folder.Path(name + ".shp");
    };
    // The shared end of the geographic part: the last bracket closes the GEOGCS that each text
    // opens before it.
    const std::string greenwich = "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    // The l93 parallels come as 49 then 44, while the table's clause has 44 then 49. The numbers
    // are compared in their order, so the layer is not taken for LAMB93 and its own clause is
    // written. The ed50 case has no clause and expects to be told.
    const struct {
        std::string name;
        std::string prj;
        std::string clause; // empty: none in MIF
    } cases[] = {
        {"utm", "", "Earth Projection 8, 104, \"m\", 3, 0, 0.9996, 500000, 0"},
        {"l93",
         "PROJCS[\"RGF_1993_Lambert_93\",GEOGCS[\"GCS_RGF_1993\",DATUM[\"D_RGF_1993\",SPHEROID[\"GRS_1980\","
         "6378137.0,298.257222101]]," +
             greenwich +
             ",PROJECTION[\"Lambert_Conformal_Conic\"],PARAMETER[\"False_Easting\",700000.0],"
             "PARAMETER[\"False_Northing\",6600000.0],PARAMETER[\"Central_Meridian\",3.0],"
             "PARAMETER[\"Standard_Parallel_1\",49.0],PARAMETER[\"Standard_Parallel_2\",44.0],"
             "PARAMETER[\"Latitude_Of_Origin\",46.5],UNIT[\"Meter\",1.0]]",
         "Earth Projection 3, 33, \"m\", 3, 46.5, 49, 44, 700000, 6600000"},
        {"ed50",
         "PROJCS[\"ED_1950_UTM_Zone_31N\",GEOGCS[\"GCS_European_1950\",DATUM[\"D_European_1950\","
         "SPHEROID[\"International_1924\",6378388.0,297.0]]," +
             greenwich +
             ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
             "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",3.0],"
             "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]",
         ""},
    };
    const GisUserDialog quiet{
        .askYesNo = [](const std::u16string&) { return true; },
        .inform = [](const std::u16string& text) { ADD_FAILURE() << platform::Utf16ToUtf8(text); }};
    for (const auto& c : cases) {
        // Read with the one-line table, which holds none of the three as written, so each layer
        // depends on its projection file.
        const KxHandle layer = ImportShapefileAsLayer(drawing, shapefileWithPrj(c.name, c.prj), quiet, kSystems);
        ASSERT_NE(layer, nullptr) << c.name;
        const std::u16string clause = platform::Utf8ToUtf16(c.clause);
        EXPECT_EQ(MifSystemItem(layer, kSystems),
                  clause.empty() ? u"" : u"ORIGINE Syst\u00E8me du fichier import\u00E9 (" + clause + u")")
            << c.name;
        // Both rounds below write this same path, and each checks the file before the next one
        // replaces it.
        const std::u16string out = folder.WidePath(c.name + "_out.mif");
        // Chosen in the question, or written without one.
        for (const auto& [table, answer] :
             {std::pair{std::u16string(kSystems),
                        std::optional<std::u16string>(clause.empty() ? u"" : kSourceSystemCode)},
              std::pair{std::u16string(), std::optional<std::u16string>()}}) {
            const MifExport written = ExportMifLayer(layer, OnLayer(layer), out, Answer(answer), table);
            ASSERT_EQ(written.message, u"") << c.name;
            const std::string mif = saved_file_fixture::ReadFile(folder.Path(c.name + "_out.mif"));
            if (clause.empty()) {
                EXPECT_NE(mif.find("CoordSys NonEarth"), std::string::npos) << mif;
                // The export succeeds with an empty message; that the system has no MIF form is
                // told in the separate note, so the file is still usable by the caller.
                EXPECT_NE(written.note.find(u"sans \u00E9quivalent MIF"), std::u16string::npos)
                    << platform::Utf16ToUtf8(written.note);
            } else {
                EXPECT_NE(mif.find("CoordSys " + c.clause + "\r\n"), std::string::npos) << mif;
                EXPECT_EQ(written.note, u"");
            }
        }
    }
    // What is left on disk comes from the second round, without a table. The peer must still find
    // the projection, its central meridian and its scale in the clause.
    const std::string utm = PeerReport(folder.Path("utm_out.mif"));
    for (const char* expected :
         {"DATUM[\"World Geodetic System 1984\"", "METHOD[\"Transverse Mercator\"", "Longitude of natural origin\",3,",
          "Scale factor at natural origin\",0.9996,", "False easting\",500000,"})
        EXPECT_NE(utm.find(expected), std::string::npos) << expected << "\n" << utm;
    // Shows that the order 49, 44 of the parallels is accepted by the peer as the same kind of
    // projection, with its origin at 46.5 and 6600000.
    const std::string l93 = PeerReport(folder.Path("l93_out.mif"));
    for (const char* expected : {"METHOD[\"Lambert Conic Conformal (2SP)\"", "Latitude of false origin\",46.5,",
                                 "Northing at false origin\",6600000,"})
        EXPECT_NE(l93.find(expected), std::string::npos) << expected << "\n" << l93;
}

} // namespace mif_layer_test
