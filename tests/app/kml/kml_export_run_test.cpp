// The KML export run over the real engine: a take-off of a drawing answers for the settings window,
// the run's dialogs are scripted, and what it writes is read back by xmllint, GDAL's two KML drivers,
// cs2cs and unzip.
#include "app/kml/kml_export_run.h"

#include "app/commands/program_command_fixture.h"
#include "app/desktop/long_work_fixture.h"
#include "app/gis/coordinate_converter.h"
#include "app/gis/export_losses.h"
#include "app/kml/icon_picker.h"
#include "app/kml/kml_drawing.h"
#include "app/kml/kml_export_dialogs.h"
#include "app/kml/kml_placemark_texts.h"
#include "app/kml/kml_style_file.h"
#include "app/kml/kml_takeoff_styles.h"
#include "app/model/line_entities.h"
#include "app/model/selection_set.h"
#include "app/model/symbol_entities.h"
#include "app/model/table_cursor.h"
#include "app/model/text_entities.h"
#include "app/peer_converter.h"
#include "app/peer_reader.h"
#include "app/program_context_fixture.h"
#include "app/tables/attribute_table.h"
#include "app/takeoff/takeoff.h"
#include "platform/core/default_program.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/number_text.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace kml_export_run_test {

using platform::DialogDriver;
namespace ids = kml_export_dialog;

// Brings the engine's UTF-16 texts to the encoding of the written files and of the peers' reports,
// and makes them printable in failure messages.
std::string Utf8(const std::u16string& text)
{
    return platform::Utf16ToUtf8(text);
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    // The search restarts one character after each match, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The settings window as the run sees it: the rows of a take-off, every one checked, with the test's
// view, converter and cloud folder, and its long work unseen unless the test lends works.
class TestSource : public KmlExportSource {
public:
    platform::Window* OwnerWindow() const override { return nullptr; }
    std::u16string SourceSystemText() const override { return system; }
    // The count is zero until a take-off is lent, which keeps a caller from reaching
    // StyleRowTakeoff, where the pointer is used unchecked.
    int StyleRowCount() const override { return takeoff ? takeoff->GetRowCount() : 0; }
    // The export numbers its rows from 1 and the take-off from 0, so row 3 here is GetRow(2)
    // there.
    cUnMetre* StyleRowTakeoff(int row) const override { return takeoff->GetRow(row - 1); }
    // The set holds the export's numbers, counted from 1; fill it through RowNumberOf, not with a
    // take-off index.
    bool StyleRowChecked(int row) const override { return !unchecked.contains(row); }
    std::u16string StyleRowIconCell(int row) const override { return StyleRowTakeoff(row)->icon; }
    cSelect& ShownSelection() override { return shown; }
    void ShowProgress(bool shownNow, int position, int maximum) override
    {
        // The largest maximum is kept, so a last call that hides the progress with a smaller one
        // does not wipe out the figure a test reads afterwards.
        progressShown = shownNow;
        progressMaximum = std::max(progressMaximum, maximum);
        (void)position;
    }
    void ShowStatus(std::u16string_view text) override { statuses.emplace_back(text); }
    void SetCurrentFile(const std::u16string& file) override { currentFiles.push_back(file); }
    CommandView& View() override { return *view; }
    GeoConversion::CConversion& Converter() override { return converter; }
    std::u16string CloudFolder() const override { return cloud; }
    // Without a picker there is no reference folder and the answer is an empty text.
    std::u16string IconReferenceFolder() const override { return picker ? picker->IconReferenceFolder() : u""; }
    std::u16string ChooseCloudFolder() override
    {
        // Plays the user who picks chosenCloud; storing it in cloud makes later publications of
        // the same run use it.
        cloud = chosenCloud;
        return cloud;
    }
    std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption) override
    {
        // The starter is a member a test may hook before the run, as the cancelling case does, to
        // watch or stop the work.
        return BeginLongWork(longWorks, caption);
    }

    // The system's code comes first, then " _ " and a readable name; some tests give the code
    // alone.
    std::u16string system = u"LAMB93 _ Lambert 93";
    // Borrowed from the fixture, which owns the take-off: it must be set again each time the
    // fixture replaces its own.
    cMetre* takeoff = nullptr;
    const TFWImage* picker = nullptr;
    std::set<int> unchecked;
    // The selection as the window saw it on opening, kept apart from what is selected in the
    // drawing at the time of the run.
    cSelect shown;
    bool progressShown = false;
    int progressMaximum = 0;
    std::vector<std::u16string> statuses;
    std::vector<std::u16string> currentFiles;
    // Has to be set before a run, since View dereferences it; the fixture's SetUp does so.
    CommandView* view = nullptr;
    GeoConversion::CConversion converter;
    std::u16string cloud, chosenCloud;
    LongWorkStarter longWorks;
};

// A control of the panel the run lends its dialog, found by id below the dialog.
platform::Window* PanelItem(platform::Window* parent, int id)
{
    // Searches depth first, each child before its own children, because the lent panel's controls
    // are not direct children of the dialog. Gives null when the id is not found.
    for (platform::Window* child : platform::GetChildren(parent)) {
        if (platform::GetControlId(child) == id)
            return child;
        if (platform::Window* found = PanelItem(child, id))
            return found;
    }
    return nullptr;
}

// Takes the place of the service that opens a file in its default program, so that the view button
// starts nothing and the test can see which file was asked for.
class RecordingOpener : public platform::FileOpener {
public:
    void Open(const std::u16string& file) override { opened.push_back(file); }
    std::vector<std::u16string> opened;
};

class KmlExportRunTest : public program_command_fixture::ProgramCommandTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the drawing, its model space and the view used below come
        // from it.
        ProgramCommandTest::SetUp();
        // InstallService hands back the service it replaces; it is kept so that TearDown can put
        // it back.
        previousBoxes = platform::InstallService(&boxes);
        // Information boxes need no answer; the questions' answers are scripted.
        boxes.OnFailure([this](const std::string& why) {
            // A box without a scripted answer is tolerated, as tests read its text through
            // Messages. Any other complaint of the scripted boxes fails the test.
            if (why.find("unscripted") == std::string::npos)
                ADD_FAILURE() << why;
        });
        previousOpener = platform::InstallService(&opener);
        // The runs look coordinate systems up by code, so the table is loaded first. A wrong count
        // is fatal, and the test body is then not run.
        ASSERT_EQ(source.converter.LoadSystemsFile(platform::ProgramFolder() + u"/france.txt"), 18);
        source.view = &view;
    }
    void TearDown() override
    {
        // A script still waiting means that a dialog the test expected did not open. The reset
        // that follows keeps it from answering a dialog of the next test.
        EXPECT_EQ(platform::PendingDialogScripts(), 0);
        platform::ResetDialogScripts();
        // The take-off is released before the base fixture tears down, and the services are put
        // back in the reverse order of their installation.
        takeoff.reset();
        platform::InstallService(previousOpener);
        platform::InstallService(previousBoxes);
        ProgramCommandTest::TearDown();
    }

    KxHandle Layer(const std::u16string& name)
    {
        return EngineApi::kxDrwAddLayer(drawing, name.c_str(), u"1", nullptr, 0);
    }
    KxHandle Polyline(KxHandle layer, bool closed, const std::vector<std::vector<std::array<double, 2>>>& paths)
    {
        // The tests draw in the plane, so each point gets z = 0 here. In a closed polyline the
        // first path is the outline and the later ones are holes.
        std::vector<std::vector<std::array<double, 3>>> flat;
        for (const auto& path : paths) {
            flat.emplace_back();
            for (const auto& [x, y] : path)
                flat.back().push_back({x, y, 0});
        }
        return DrawPolyline(modelSpace, layer, closed, flat);
    }
    KxHandle Point(KxHandle layer, double x, double y) { return DrawPoint(modelSpace, layer, x, y); }
    KxHandle Reference(KxHandle layer, KxHandle block, double x, double y)
    {
        cBlockRef reference;
        reference.Create(modelSpace, block, x, y, 0, 1, 0);
        reference.SetLayer(layer);
        return reference.GetHandle();
    }
    // A block with one attribute definition.
    KxHandle Symbol(const std::u16string& name, const std::u16string& tag, const std::u16string& value)
    {
        // The references created from this block are given no value of their own, and the tests
        // still read the definition's value through them, as in NUM : 12.
        const KxHandle block = EngineApi::kxDrwAddBlock(drawing, name.c_str(), 0, 0);
        EngineApi::kxBlockAddCircle(block, 0, 0, 1, 0);
        EngineApi::kxBlockAddAttDef(block, 0, tag.c_str(), tag.c_str(), value.c_str(), 0, 0, 0, 1, 1, 0, 0);
        return block;
    }
    // The take-off by layer and block, every row transferred into a folder named after its layer.
    void Compute()
    {
        // A new take-off replaces the old one, so references obtained from RowOf before this call
        // are dead after it.
        takeoff = std::make_unique<cMetre>(modelSpace);
        // The cast assigns the grouping part alone and leaves the rest of the take-off as
        // constructed; it must precede the computation that uses it.
        static_cast<TakeoffGrouping&>(*takeoff) = TakeoffGrouping{1, 0, 0, 1, 0};
        takeoff->Compute(modelSpace, nullptr);
        // The tests transfer everything by default; one that wants a row left out changes it after
        // this call.
        for (int i = 0; i < takeoff->GetRowCount(); ++i) {
            takeoff->GetRow(i)->transfer = true;
            takeoff->GetRow(i)->folderName = takeoff->GetRow(i)->GetLayerName();
        }
        source.takeoff = takeoff.get();
    }
    cUnMetre& RowOf(const std::u16string& layer, int geometryClass)
    {
        // Returns the first match. Points and block references are both class 3, so when they
        // share a layer the block name has to be looked at too.
        for (int i = 0; i < takeoff->GetRowCount(); ++i)
            if (takeoff->GetRow(i)->GetLayerName() == layer && takeoff->GetRow(i)->GetGeomClass() == geometryClass)
                return *takeoff->GetRow(i);
        // A miss is recorded as a failure, and the first row is returned because the function must
        // give a reference.
        ADD_FAILURE() << "no row " << Utf8(layer);
        return *takeoff->GetRow(0);
    }
    // The export's own number, counted from 1, which also begins the style identifiers in the
    // file: row 3 of layer A gives L3A.
    int RowNumberOf(const cUnMetre& row) const { return takeoff->IndexOfRow(&row) + 1; }

    static void ScriptTitle(const std::u16string& title, const std::u16string& info)
    {
        // Filling and accepting are two steps of one opening. The texts are captured by value
        // because the script runs later, after this function has returned.
        platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate,
                               {[=](DialogDriver& d) {
                                    platform::SetWindowText(PanelItem(d.Dialog(), ids::kTitleEdit), title);
                                    platform::SetWindowText(PanelItem(d.Dialog(), ids::kInfoEdit), info);
                                },
                                [](DialogDriver& d) { d.Click(platform::kIdOk); }});
    }
    // Filter 1 KML, 2 KMZ.
    static void ScriptSave(const std::filesystem::path& file, int filter)
    {
        platform::ScriptDialog(platform::kSaveFileTemplate,
                               {[=](DialogDriver& d) {
                                    platform::Window* filters = d.Item(platform::file_dialog_id::Filter);
                                    EXPECT_EQ(platform::ComboGetText(filters, 1), u"Fichier compressé (*.KMZ)");
                                    // List positions start at 0 while the filters are numbered
                                    // from 1, so filter 2 is position 1.
                                    d.Choose(platform::file_dialog_id::Filter, filter - 1);
                                    d.Type(platform::file_dialog_id::FileName, file.u16string());
                                },
                                [](DialogDriver& d) { d.Click(platform::kIdOk); }});
    }
    // One opening of the end-of-transfer dialog, its buttons pressed in order.
    static void ScriptEnd(std::vector<platform::DialogScriptStep> steps)
    {
        // Each call scripts one opening, and openings are played in the order they were queued; a
        // run that shows this dialog twice needs two calls.
        platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate, std::move(steps));
    }
    static platform::DialogScriptStep Press(int result)
    {
        // The task buttons have consecutive ids in the order of the results, starting with kView,
        // so a result becomes a button by its distance from kView.
        return [=](DialogDriver& d) { d.Click(platform::forms::kTaskButtonFirstId + result - ids::kView); };
    }
    // A KML export into the folder, closed at its end.
    bool ExportKml(const ScratchFolder& folder, bool selectionOnly = false)
    {
        // The three scripts follow the order in which a run asks: title, file, end of transfer.
        ScriptTitle(u"T", u"");
        ScriptSave(folder.Path("plan.kml"), 1);
        ScriptEnd({Press(ids::kClose)});
        return RunKmlExport(source, selectionOnly);
    }
    std::vector<std::u16string> Messages() const
    {
        std::vector<std::u16string> texts;
        // Covers every box since the start of the test; one that makes several runs takes the
        // count before, or looks at the last.
        for (const platform::MessageBoxRequest& box : boxes.Shown())
            texts.push_back(box.text);
        return texts;
    }

    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    RecordingOpener opener;
    platform::FileOpener* previousOpener = nullptr;
    std::unique_ptr<cMetre> takeoff;
    TestSource source;
};

// Polygons with a hole, a road, points, block references and texts drawn in Lambert 93, named with
// markup characters and accents, go to a KMZ that both GDAL drivers read with the rows' folders and
// the placemarks' names, every point where cs2cs puts it; the archive holds the one KML file,
// deflated, and the KML file stays beside it. The drawing is left as it was.
TEST_F(KmlExportRunTest, ADrawingBecomesAKmzThatPeersReadAsDrawn)
{
    // An origin in the Paris area, well within the ground covered by Lambert 93; the shapes below
    // are offsets in metres from it.
    const double x0 = 652000, y0 = 6862000;
    const auto at = [&](double dx, double dy) { return std::array<double, 2>{x0 + dx, y0 + dy}; };
    // The ampersand, the angle brackets and the accent go into the folder name and into the style
    // identifier, so both places must escape them.
    const KxHandle buildings = Layer(u"B\u00E2ti & <co>");
    // Field 0 of the table is NOM: SetValue fills it below, and labelAttribute asks for it by
    // name.
    cSIG::WriteTableDescription(buildings, u"", u"000NOM\\S\\40\\NOM|");
    // Outline and hole are both drawn counter-clockwise, which matters for the order of the points
    // expected further down.
    const KxHandle park =
        Polyline(buildings, true,
                 {{at(0, 0), at(100, 0), at(100, 100), at(0, 100)}, {at(20, 20), at(40, 20), at(40, 40), at(20, 40)}});
    cSIG::SetValue(park, 0, u"Parc & <Nord> \u00E9");
    const KxHandle triangle = Polyline(buildings, true, {{at(200, 0), at(250, 0), at(250, 50)}});
    cSIG::SetValue(triangle, 0, u"Triangle");
    const KxHandle roads = Layer(u"Routes");
    Polyline(roads, false, {{at(0, 200), at(50, 250), at(120, 260)}});
    const KxHandle marks = Layer(u"Bornes");
    Point(marks, x0 + 10, y0 + 300);
    Reference(marks, Symbol(u"BORNE", u"NUM", u"B&1 <\u00E9>"), x0 + 30, y0 + 300);
    const KxHandle texts = Layer(u"Textes");
    cText text;
    text.Create(modelSpace, u"\u00C9glise & <Nord>", x0 + 60, y0 + 300);
    text.SetLayer(texts);
    Compute();
    // Polygons, road, points, block references and texts: the layer Bornes gives two rows, since
    // the references are grouped by block.
    ASSERT_EQ(takeoff->GetRowCount(), 5);
    cUnMetre& polygons = RowOf(u"B\u00E2ti & <co>", 1);
    polygons.labelAttribute = u"NOM";
    polygons.attributeList = u"NOM|#Surface|";
    polygons.lineColour = 255;
    polygons.fillOpacity = 50;
    cUnMetre& road = RowOf(u"Routes", 2);
    road.fixedLabel = u"Rue <Haute>";
    road.attributeList = u"#Longueur|";
    // The points are named by a fixed label alone, the block references by their attribute.
    for (int i = 0; i < takeoff->GetRowCount(); ++i) {
        cUnMetre& row = *takeoff->GetRow(i);
        // Both rows of Bornes are class 3, so the block name is what tells them apart: it is empty
        // for plain points.
        if (row.GetGeomClass() == 3 && row.GetBlockName().empty())
            row.fixedLabel = u"Rep\u00E8re";
        else if (row.GetGeomClass() == 3)
            row.labelAttribute = u"NUM";
    }
    // Taken before the run and compared after it, to show that exporting adds nothing to the model
    // space.
    const int objects = EngineApi::kxPropGetInt(modelSpace, kxPropBlockEntityCount);

    ScratchFolder folder;
    ScriptTitle(u"Plan & <essai>", u"Lev\u00E9 <b>2026</b>");
    ScriptSave(folder.Path("plan.kmz"), 2);
    // Viewing does not end the dialog for good: it opens again afterwards, hence a second script
    // to close it.
    ScriptEnd({Press(ids::kView)});
    ScriptEnd({Press(ids::kClose)});
    ASSERT_TRUE(RunKmlExport(source, false));
    // The text after << is evaluated on failure alone, that is when there is a message and front()
    // is valid.
    EXPECT_TRUE(Messages().empty()) << Utf8(Messages().front());
    const std::u16string kmz = folder.WidePath("plan.kmz");
    // The KML file becomes the current file first and the archive second, so the archive is what
    // the view button opens.
    EXPECT_EQ(source.currentFiles, (std::vector<std::u16string>{folder.WidePath("plan.kml"), kmz}));
    EXPECT_EQ(opener.opened, std::vector<std::u16string>{kmz});
    EXPECT_FALSE(source.progressShown);
    EXPECT_EQ(source.statuses.back(), u"Compression  du fichier  : " + folder.WidePath("plan.kml") + u" en KMZ");
    EXPECT_EQ(cPline(triangle).GetVertexCount(), 3);
    EXPECT_EQ(EngineApi::kxPropGetInt(modelSpace, kxPropBlockEntityCount), objects) << "no object added or replaced";

    const std::string kml = folder.Read("plan.kml");
    // The title is escaped as XML text, while the description goes into a CDATA section and keeps
    // its <b> as written.
    EXPECT_NE(
        kml.find("<name>Plan &amp; &lt;essai&gt;</name>\r\n  <description>\r\n     <![CDATA[Lev\u00E9 <b>2026</b>]]>"),
        std::string::npos);
    // xmllint leaves with 0 when the file is well formed, which an unescaped & or < in a name
    // would prevent.
    EXPECT_EQ(std::system(("xmllint --noout '" + folder.Path("plan.kml").string() + "'").c_str()), 0);
    EXPECT_NE(kml.find("<styleUrl>#L" + std::to_string(RowNumberOf(polygons)) + Utf8(u"B\u00E2ti &amp; &lt;co&gt;")),
              std::string::npos);
    // The road has two stretches, each the root of 5000: 50 by 50, then 70 by 10. Twice 70.711
    // makes 141.421.
    EXPECT_NE(kml.find("Longueur : 141.421\n"), std::string::npos);
    EXPECT_NE(kml.find("NOM : Parc &amp; &lt;Nord&gt; \u00E9\nSurface : "), std::string::npos) << kml;
    EXPECT_EQ(std::system(("unzip -tq '" + folder.Path("plan.kmz").string() + "' >/dev/null").c_str()), 0);
    const std::string listing = CommandOutput("unzip -v '" + folder.Path("plan.kmz").string() + "'");
    // The verbose listing shows "Defl:" once per deflated entry, so one occurrence means one
    // compressed file.
    EXPECT_EQ(Occurrences(listing, "Defl:"), 1u) << listing;
    EXPECT_NE(listing.find(" plan.kml\n"), std::string::npos) << listing;

    // Rows in take-off order: points and blocks, texts, then lines and surfaces as their kinds sort.
    std::vector<std::vector<double>> expected;
    std::vector<std::string> names;
    for (int i = 0; i < takeoff->GetRowCount(); ++i) {
        const cUnMetre& row = *takeoff->GetRow(i);
        for (int j = 0; j < row.Entities().Count(); ++j) {
            // The expected numbers are built from the drawing itself, entity by entity, in the
            // order the placemarks are read back.
            const KxHandle entity = row.Entities().Get(j);
            std::vector<double> points;
            cPline polyline(entity);
            if (EntityTypeOf(entity) == kxEntPolyline) {
                // The park is the one shape whose outline is expected in the opposite order to its
                // drawing; its hole keeps the drawn order, so the two rings turn opposite ways.
                const bool outerReversed = entity == park;
                const int count = polyline.GetVertexCount();
                std::vector<std::array<double, 2>> ring;
                for (int k = 0; k < count; ++k) {
                    ring.push_back({polyline.GetVertexX(k), polyline.GetVertexY(k)});
                    // A path ends at its flagged vertex and the last one at the final vertex,
                    // which is tested on its own so that an unflagged polyline still closes its
                    // single ring.
                    const bool ends = k + 1 == count || (entity == park && polyline.IsPathEnd(k));
                    if (!ends)
                        continue;
                    // No number has been stored yet when the first ring ends, so the outline is
                    // reversed and the hole is not.
                    if (outerReversed && points.empty())
                        std::reverse(ring.begin(), ring.end());
                    // The first point is repeated to close the ring, as the file has it. This must
                    // come after the reversal, or the wrong point would be repeated.
                    if (polyline.IsClosed())
                        ring.push_back(ring.front());
                    for (const auto& [x, y] : ring)
                        points.insert(points.end(), {x, y});
                    ring.clear();
                }
            } else {
                double x = 0, y = 0, z = 0;
                // Points, block references and texts are all placed by their insertion point, two
                // numbers each.
                cEnt(entity).GetInsertion(x, y, z);
                points = {x, y};
            }
            // cs2cs converts the list in place, which gives positions that owe nothing to the
            // program's own converter.
            ASSERT_TRUE(ConvertAllWithCs2cs("LAMB93", "WGS84", points));
            expected.push_back(points);
        }
    }
    // The KML driver reads the document, the LIBKML driver the archive.
    for (const auto& [skipped, file] : {std::pair{"LIBKML", "plan.kml"}, {"KML", "plan.kmz"}}) {
        SCOPED_TRACE(file);
        // Both drivers can claim these files, so skipping one makes sure that the other does the
        // reading.
        const std::string report = PeerReport(folder.Path(file), std::string("--config GDAL_SKIP ") + skipped);
        // The drivers undo the escaping, so the names must come back exactly as they were drawn or
        // typed.
        for (const char16_t* name :
             {u"Layer name: B\u00E2ti & <co>", u"Layer name: Routes", u"Layer name: Bornes", u"Layer name: Textes",
              u"Name (String) = NOM : Parc & <Nord> \u00E9", u"Name (String) = NOM : Triangle",
              u"Name (String) = Rue <Haute>", u"Name (String) = Rep\u00E8re", u"Name (String) = NUM : B&1 <\u00E9>",
              u"Name (String) = \u00C9glise & <Nord>"})
            EXPECT_NE(report.find(Utf8(name)), std::string::npos) << Utf8(name) << "\n" << report;
        const auto read = PeerGeometryNumbers(report);
        ASSERT_EQ(read.size(), expected.size()) << report;
        for (size_t g = 0; g < read.size(); ++g) {
            // Sizes are compared first, and fatally, because the loop below indexes both lists
            // with the same k.
            ASSERT_EQ(read[g].size(), expected[g].size()) << "geometry " << g << "\n" << report;
            // The tolerance is in degrees: 1e-7 of latitude is about one centimetre on the ground.
            for (size_t k = 0; k < read[g].size(); ++k)
                EXPECT_NEAR(read[g][k], expected[g][k], 1e-7) << "geometry " << g << " number " << k;
        }
    }
}

// A drawing of every kind the export takes, its rows left as a new style table leaves them (no label,
// no attribute asked, no icon), goes to a KML file in which GDAL reads every object of every kind:
// lines, arcs, circles, ellipses and rectangles as paths and polygons, a multi-part line as several
// paths, a polygon with its hole; no placemark named or described but a text by its own text, and every
// style a placemark refers to defined. The drawing is left as it was.
TEST_F(KmlExportRunTest, EveryKindReachesTheFileStyled)
{
    const double x0 = 652000, y0 = 6862000;
    const auto at = [&](double dx, double dy) { return std::array<double, 2>{x0 + dx, y0 + dy}; };
    Polyline(Layer(u"Polylignes"), false, {{at(0, 0), at(50, 20), at(90, 0)}});
    // Open with two paths, hence a multi-part line; the closed shape below has two paths too, but
    // there the second is a hole.
    Polyline(Layer(u"Multi"), false, {{at(0, 100), at(40, 100)}, {at(60, 100), at(90, 120)}});
    Polyline(Layer(u"Trou"), true,
             {{at(0, 200), at(100, 200), at(100, 300), at(0, 300)}, {at(20, 220), at(40, 220), at(40, 240)}});
    // Made straight through the engine, so they land on whatever layer it gives them; the loop
    // below moves each to a layer of its own, and with it to a folder of its own.
    const std::vector<std::pair<const char16_t*, KxHandle>> drawn = {
        {u"Lignes", EngineApi::kxBlockAddLine(modelSpace, x0 + 200, y0, x0 + 260, y0 + 40)},
        {u"Arcs", EngineApi::kxBlockAddArc(modelSpace, x0 + 300, y0, 30, 0, M_PI / 2)},
        {u"Cercles", EngineApi::kxBlockAddCircle(modelSpace, x0 + 400, y0, 25, 0)},
        {u"Ellipses", EngineApi::kxBlockAddEllipse(modelSpace, x0 + 500, y0, 40, 20, 0.3, 0, 2 * M_PI)},
        {u"Rectangles", EngineApi::kxBlockAddRect(modelSpace, x0 + 600, y0, 50, 30, 0.5, 0)},
        {u"Points", EngineApi::kxBlockAddPoint(modelSpace, x0 + 700, y0)},
        {u"Textes", EngineApi::kxBlockAddText(modelSpace, u"Borne 7", x0 + 800, y0)},
    };
    for (const auto& [layer, entity] : drawn)
        cEnt(entity).SetLayer(Layer(layer));
    const KxHandle symbol = EngineApi::kxDrwAddBlock(drawing, u"REPERE", 0, 0);
    EngineApi::kxBlockAddCircle(symbol, 0, 0, 1, 0);
    Reference(Layer(u"Blocs"), symbol, x0 + 900, y0);
    Compute();
    // Three polylines, the seven objects of the table and the block reference, one row each.
    ASSERT_EQ(takeoff->GetRowCount(), 11);
    const int objects = EngineApi::kxPropGetInt(modelSpace, kxPropBlockEntityCount);

    ScratchFolder folder;
    ASSERT_TRUE(ExportKml(folder));
    // Three shapes are turned into chords, but the note concerns the file as a whole, hence a
    // single message.
    EXPECT_EQ(Messages(),
              std::vector<std::u16string>{u"Fichier " + folder.WidePath("plan.kml") + u" : " + kArcsAsChordsNote})
        << "said once for the arc, the circle and the ellipse";
    EXPECT_EQ(EngineApi::kxPropGetInt(modelSpace, kxPropBlockEntityCount), objects) << "no object added or replaced";
    for (const auto& [layer, entity] : drawn)
        EXPECT_FALSE(cEnt(entity).IsErased()) << Utf8(layer);
    const std::filesystem::path kml = folder.Path("plan.kml");
    EXPECT_EQ(std::system(("xmllint --noout '" + kml.string() + "'").c_str()), 0);

    // Each folder's placemark, as the KML driver reads it: its geometry and how many rings it has.
    const std::string report = PeerReport(kml, "--config GDAL_SKIP LIBKML");
    // The last column counts the parts of the geometry: paths for a line, rings for a polygon, the
    // outline included.
    const struct {
        const char* layer;
        const char* geometry;
        size_t parts;
    } kinds[] = {
        {"Polylignes", "LINESTRING (", 1}, {"Multi", "MULTILINESTRING (", 2}, {"Trou", "POLYGON (", 2},
        {"Lignes", "LINESTRING (", 1},     {"Arcs", "LINESTRING (", 1},       {"Cercles", "POLYGON (", 1},
        {"Ellipses", "POLYGON (", 1},      {"Rectangles", "POLYGON (", 1},    {"Points", "POINT (", 1},
        {"Textes", "POINT (", 1},          {"Blocs", "POINT (", 1},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.layer);
        // The line end is part of the text sought, so that a layer whose name merely begins the
        // same way does not match.
        const size_t start = report.find(std::string("Layer name: ") + kind.layer + "\n");
        ASSERT_NE(start, std::string::npos) << report;
        // The section stops at the next layer. For the last layer the search gives npos, the
        // length becomes larger than what remains, and substr runs to the end.
        const std::string section = report.substr(start, report.find("Layer name: ", start + 1) - start);
        EXPECT_EQ(Occurrences(section, "OGRFeature("), 1u) << section;
        // The line end and the two spaces tie the match to the start of a line; without them
        // LINESTRING would also be found inside MULTILINESTRING.
        const size_t geometry = section.find("\n  " + std::string(kind.geometry));
        ASSERT_NE(geometry, std::string::npos) << section;
        // The offset of 3 skips the line end and the two spaces that were part of the search.
        const std::string line = section.substr(geometry + 3, section.find('\n', geometry + 1) - geometry - 3);
        // Parts are separated by "),(", so one separator means two parts and a simple geometry has
        // none.
        EXPECT_EQ(Occurrences(line, "),(") + 1, kind.parts) << line;
        for (const std::string field : {"  Name (String) = ", "  Description (String) = "}) {
            // A field missing from the report is taken as empty, which is what is expected of
            // every kind but the text.
            const size_t found = section.find(field);
            const std::string value = found == std::string::npos
                ? ""
                : section.substr(found + field.size(), section.find('\n', found) - found - field.size());
            // The field begins with two spaces, so its third character tells Name from
            // Description.
            const bool named = field[2] == 'N' && std::string(kind.layer) == "Textes";
            EXPECT_EQ(value, named ? "Borne 7" : "") << field << section;
        }
    }

    // Every style referred to is defined, the points' too, though no icon was chosen for them.
    const std::string ids = CommandOutput("xmllint --xpath \"//*[local-name()='Style']/@id\" '" + kml.string() + "'");
    // local-name() matches whatever namespace the document declares; a bare element name would
    // find nothing in a KML file.
    const std::string urls = CommandOutput("xmllint --xpath \"//*[local-name()='styleUrl']\" '" + kml.string() + "'");
    std::set<std::string> defined, used;
    const std::regex id(R"re(id="([^"]*)")re"), url(R"(<styleUrl>#([^<]*)</styleUrl>)");
    for (auto m = std::sregex_iterator(ids.begin(), ids.end(), id); m != std::sregex_iterator(); ++m)
        defined.insert((*m)[1]);
    for (auto m = std::sregex_iterator(urls.begin(), urls.end(), url); m != std::sregex_iterator(); ++m)
        used.insert((*m)[1]);
    // Eleven rows each use one style; sets drop repeats, so this also shows that no two rows share
    // an identifier.
    EXPECT_EQ(used.size(), 11u) << urls;
    for (const std::string& style : used)
        EXPECT_TRUE(defined.contains(style)) << style << " is referred to and not defined";
}

// The chosen entry's extension, in lower case, replaces the one typed or comes after a name without
// one; a KMZ leaves its KML file beside it.
TEST_F(KmlExportRunTest, TheFilesTakeTheChosenEntrysExtension)
{
    Point(Layer(u"P"), 652000, 6862000);
    Compute();
    struct Case {
        int filter;
        const char* typed;
        std::vector<std::string> written;
        const char* current; // the file asked for
    };
    // The typed extension counts for nothing against the chosen filter: carte.xml under filter 1
    // becomes carte.kml. The stem keeps its case, so Carte.KMZ gives Carte.kmz.
    const Case cases[] = {
        {1, "carte", {"carte.kml"}, "carte.kml"},
        {2, "carte", {"carte.kml", "carte.kmz"}, "carte.kmz"},
        {2, "Carte.KMZ", {"Carte.kml", "Carte.kmz"}, "Carte.kmz"},
        {2, "carte.kml", {"carte.kml", "carte.kmz"}, "carte.kmz"},
        {1, "carte.xml", {"carte.kml"}, "carte.kml"},
        {1, "carte.kmz", {"carte.kml"}, "carte.kml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case has a new folder, so the listing holds that case's files and no earlier file
        // brings up the question about replacing.
        ScratchFolder folder;
        ScriptTitle(u"T", u"");
        ScriptSave(folder.Path(c.typed), c.filter);
        ScriptEnd({Press(ids::kClose)});
        ASSERT_TRUE(RunKmlExport(source, false));
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(folder.Root()))
            names.push_back(file.path().filename().string());
        // Directory iteration has no set order, so the names are sorted before they are compared
        // with the sorted lists of the cases.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.written);
        ASSERT_FALSE(source.currentFiles.empty());
        EXPECT_EQ(source.currentFiles.back(), folder.WidePath(c.current));
    }

    // The question before replacing is about the file that would be written, not the name typed.
    ScratchFolder folder;
    folder.Write("carte.kml", "mine");
    ScriptTitle(u"T", u"");
    // Queued before the run, because the question comes up while the save dialog is still open.
    boxes.Answer(platform::MessageAnswer::No);
    // Answering No brings the user back to the save dialog, so a third step is needed to cancel it
    // and end the run.
    platform::ScriptDialog(platform::kSaveFileTemplate,
                           {[&](DialogDriver& d) {
                                d.Choose(platform::file_dialog_id::Filter, 0);
                                d.Type(platform::file_dialog_id::FileName, folder.WidePath("carte.xml"));
                            },
                            [](DialogDriver& d) { d.Click(platform::kIdOk); },
                            [](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    const size_t before = boxes.Shown().size();
    EXPECT_FALSE(RunKmlExport(source, false));
    ASSERT_EQ(boxes.Shown().size(), before + 1);
    // carte.xml was typed and does not exist; the question names carte.kml, the file that would
    // really be lost.
    EXPECT_EQ(boxes.Shown().back().text, folder.WidePath("carte.kml") + u" existe déjà.\nVoulez-vous le remplacer ?");
    EXPECT_EQ(folder.Read("carte.kml"), "mine");
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
}

// Nothing is written when no row is ticked, when the plan has no system, when "Transfert sélection"
// finds no selection, or when the user cancels the title, the save dialog or the transfer's progress;
// only the first three say why, the status bar the last.
TEST_F(KmlExportRunTest, RefusalsAndCancelsWriteNothing)
{
    Point(Layer(u"P"), 652000, 6862000);
    Compute();
    ScratchFolder folder;
    struct Case {
        const char* what;
        std::u16string system;
        bool selectionOnly;
        std::function<void()> script;
        std::vector<std::u16string> messages;
    };
    // Declared outside the cases because the captions it records are read after the loop, and
    // created in the last case so that the earlier ones run normally.
    std::optional<long_work_fixture::CancellingWorks> cancelling; // the last case cancels the transfer
    const auto tick = [&](bool ticked) {
        for (int i = 0; i < takeoff->GetRowCount(); ++i)
            takeoff->GetRow(i)->transfer = ticked;
    };
    // The order matters: the first case clears every tick, the second sets them again, and the
    // later ones rely on the rows being ticked.
    const Case cases[] = {
        {"no row ticked", source.system, false, [&] { tick(false); }, {u"Aucune ligne n'est cochée pour le transfert"}},
        {"no system", u"", false, [&] { tick(true); }, {u"Sélectionnez le système de coordonnées du plan"}},
        {"no selection", source.system, true, [] {}, {u"Aucune sélection"}},
        {"title cancelled",
         source.system,
         false,
         [] {
             platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate,
                                    {[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
         },
         {}},
        {"save cancelled",
         source.system,
         false,
         [] {
             ScriptTitle(u"T", u"");
             platform::ScriptDialog(platform::kSaveFileTemplate,
                                    {[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
         },
         {}},
        {"cancelled through its progress",
         source.system,
         false,
         [&] {
             ScriptTitle(u"T", u"");
             ScriptSave(folder.Path("plan.kml"), 1);
             // Hooks the source's starter just before the run; both dialogs have been accepted, so
             // the cancel strikes the transfer itself.
             cancelling.emplace(0, source.longWorks);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.system = c.system;
        c.script();
        // The boxes pile up over the cases, so the messages before the run are skipped and the new
        // ones alone are compared.
        const size_t before = boxes.Shown().size();
        EXPECT_FALSE(RunKmlExport(source, c.selectionOnly));
        const std::vector<std::u16string> all = Messages();
        EXPECT_EQ(std::vector<std::u16string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  c.messages);
        // One folder serves all the cases and must still be empty after each, so a file left by
        // any of them fails here.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
        EXPECT_TRUE(source.currentFiles.empty());
    }
    // The value is dereferenced next, which is valid only once the last case has created it.
    ASSERT_TRUE(cancelling);
    EXPECT_EQ(cancelling->captions, std::vector<std::u16string>{u"Transfert KML"});
    EXPECT_EQ(source.statuses.back(), u"Transfert annulé");
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
}

// A point that does not convert stops the run with a message before any file is written; a KML file
// that cannot be written makes no archive; an archive that cannot be written leaves the KML file as
// the current file. None of them reaches the end of the transfer.
TEST_F(KmlExportRunTest, FailuresStopTheRunAndSayWhy)
{
    const KxHandle layer = Layer(u"Loin");
    Point(layer, 652000, 6862000);
    // Far outside anything Lambert 93 can describe; the point before it converts, so the run fails
    // on its second object.
    const KxHandle far = Point(layer, 1e12, 1e12);
    Compute();
    ScratchFolder folder;
    ScriptTitle(u"T", u"");
    ScriptSave(folder.Path("plan.kmz"), 2);
    EXPECT_FALSE(RunKmlExport(source, false));
    ASSERT_EQ(Messages().size(), 1u);
    // The message has to lead the user to the object, so it carries the identifier and the layer
    // of the far point, and the system too.
    EXPECT_NE(Messages()[0].find(u"objet " + platform::FormatInteger(cEnt(far).GetId()) + u" (Loin)"),
              std::u16string::npos)
        << Utf8(Messages()[0]);
    EXPECT_NE(Messages()[0].find(u"LAMB93"), std::u16string::npos);
    // Although the first point converted, there is no half-written file: conversion comes before
    // writing.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
    EXPECT_FALSE(source.progressShown);

    // The take-off still lists the erased point, so it is computed again before the next run.
    cEnt(far).Erase(true);
    Compute();
    // A folder bearing the file's name makes the write fail, whatever rights the test runs with.
    std::filesystem::create_directory(folder.Path("plan.kml"));
    ScriptTitle(u"T", u"");
    ScriptSave(folder.Path("plan.kmz"), 2);
    EXPECT_FALSE(RunKmlExport(source, false));
    EXPECT_EQ(Messages().back(), u"Le fichier " + folder.WidePath("plan.kml") + u" ne peut pas être écrit");
    // The archive is made from the KML file, so it is not attempted when that file could not be
    // written.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("plan.kmz")));
    std::filesystem::remove(folder.Path("plan.kml"));

    // The name typed without its extension, which the dialog adds, and asks about what stands there.
    std::filesystem::create_directories(folder.Path("plan.kmz/inside"));
    ScriptTitle(u"T", u"");
    // The dialog completes the name to plan.kmz and finds the folder standing there; Yes lets the
    // run go on to the failure under test.
    boxes.Answer(platform::MessageAnswer::Yes);
    ScriptSave(folder.Path("plan"), 2);
    EXPECT_FALSE(RunKmlExport(source, false));
    EXPECT_EQ(Messages().back(), u"Archive '" + folder.WidePath("plan.kmz") + u"' non écrite");
    // One entry for three runs: the first two stopped before they had a file, and the third has
    // its KML file but no archive.
    EXPECT_EQ(source.currentFiles, std::vector<std::u16string>{folder.WidePath("plan.kml")});
    // The end of the document is there, so the failed archive left a complete KML file.
    EXPECT_TRUE(folder.Read("plan.kml").ends_with("</kml>\r\n"));
}

// Styles go to the checked rows of shown layers, folders to the transferred rows of shown layers;
// a selection-only run keeps every folder but only the objects selected when the window was shown,
// and selects them again in the drawing.
TEST_F(KmlExportRunTest, RowsGiveStylesAndFoldersAsTheyAreSetAndShown)
{
    const KxHandle a = Layer(u"A"), b = Layer(u"B"), hidden = Layer(u"C"), marks = Layer(u"D");
    const KxHandle kept = Polyline(a, false, {{{0, 0}, {1, 1}}});
    const KxHandle other = Polyline(a, false, {{{0, 1}, {1, 2}}});
    Polyline(b, false, {{{0, 2}, {1, 3}}});
    Polyline(hidden, false, {{{0, 3}, {1, 4}}});
    Point(marks, 5, 5);
    cTable::AttachLayer(hidden).SetVisible(false);
    // In this system the drawing's numbers are longitudes and latitudes themselves, so small
    // coordinates such as 5, 5 are valid positions.
    source.system = u"WGS84 _ Longitude Latitude";
    Compute();
    cUnMetre& rowA = RowOf(u"A", 2);
    // Each value of NATURE gets a style of its own beside the row's plain one, so layer A is to
    // give three.
    rowA.colouring =
        MakeColouringText(u"NATURE", {{u"bois", 255, u"3", 0, u"0", u""}, {u"pr\u00E9", 1, u"2", 0, u"0", u""}});
    // Unticks the style of B and not its transfer, so that the two settings can be told apart in
    // the file.
    source.unchecked.insert(RowNumberOf(RowOf(u"B", 2)));
    cUnMetre& points = RowOf(u"D", 3);
    points.colouring = MakeColouringText(u"NATURE", {{u"arbre", 0, u"", 0, u"", u"arbre.png"}});
    IconPickerServices services;
    services.iconFolder = [] { return std::u16string(u"http://icons.test/images/KML/"); };
    TFWImage picker(services);
    // The picker is a local that dies before the fixture's source, which is why the pointer is
    // cleared right after the run.
    source.picker = &picker;

    ScratchFolder folder;
    // The two selections disagree on purpose: the window's holds `kept`, the drawing's holds
    // `other`. The run must follow the first and restore it in the drawing.
    source.shown.Append(kept);
    EngineApi::kxBlockSelectEnt(modelSpace, other, 1);
    ASSERT_TRUE(ExportKml(folder, true));
    source.picker = nullptr;
    EXPECT_TRUE(cEnt(kept).IsSelected());
    EXPECT_FALSE(cEnt(other).IsSelected());
    const std::string kml = folder.Read("plan.kml");
    // An identifier is the row's number and its layer; a coloured value adds the field and the
    // value, as in NATUREbois.
    const std::string idA = std::to_string(RowNumberOf(rowA)) + "A";
    for (const std::string& style : {idA, idA + "NATUREbois", idA + Utf8(u"NATUREpr\u00E9")})
        EXPECT_EQ(Occurrences(kml, "<Style id=\"L" + style + "\">"), 1u) << style;
    EXPECT_EQ(Occurrences(kml, "<Style id=\"L"), 4u)
        << "the unchecked row's placemarks still go, and name their style; none for the hidden layer";
    const std::string idD = std::to_string(RowNumberOf(points)) + "D";
    EXPECT_NE(kml.find("<Style id=\"I" + idD + "\">\r\n\t <IconStyle>\r\n\t </IconStyle>"), std::string::npos)
        << "an empty icon cell leaves the viewer's own mark";
    // The file name from the colouring is joined to the picker's folder, which gives the full
    // address a viewer needs.
    EXPECT_NE(kml.find("<Style id=\"I" + idD +
                       "NATUREarbre\">\r\n\t <IconStyle>\r\n\t\t<Icon>\r\n"
                       "\t\t<href>http://icons.test/images/KML/arbre.png</href>"),
              std::string::npos)
        << kml;
    for (const char* folderName : {"<name>A</name>", "<name>B</name>", "<name>D</name>"})
        EXPECT_EQ(Occurrences(kml, folderName), 1u) << folderName;
    EXPECT_EQ(Occurrences(kml, "<name>C</name>"), 0u);
    // Folders B and D are still written but empty, since nothing of theirs was selected.
    EXPECT_EQ(Occurrences(kml, "<Placemark>"), 1u) << "only the object shown selected";
    EXPECT_EQ(source.progressMaximum, 2);
}

// "Publier" copies into the cloud folder current at that moment, asking before it replaces a file and
// saying when there is no folder or the copy fails; "..." chooses the folder; each answer brings the
// dialog back until "Fermer".
TEST_F(KmlExportRunTest, PublishingCopiesIntoTheCloudFolderAndSaysWhenItCannot)
{
    Point(Layer(u"P"), 2, 48);
    source.system = u"WGS84";
    Compute();
    ScratchFolder folder;
    const std::filesystem::path cloud = folder.Path("cloud");
    std::filesystem::create_directory(cloud);
    // The source's cloud folder stays empty until the \"...\" button is pressed, so the first
    // publication has nowhere to go.
    source.chosenCloud = cloud.u16string();
    const std::filesystem::path published = cloud / "plan.kml";
    std::u16string folderShown;
    ScriptTitle(u"T", u"");
    ScriptSave(folder.Path("plan.kml"), 1);
    // The first opening publishes with no folder chosen and gets the first message.
    ScriptEnd({Press(ids::kPublish)});
    // The second opening chooses the folder, reads the path back from the field, then publishes;
    // the folder is empty, so no question is asked.
    ScriptEnd({[](DialogDriver& d) { platform::ClickButton(PanelItem(d.Dialog(), ids::kFolderButton)); },
               [&](DialogDriver& d) {
                   folderShown = platform::GetWindowText(PanelItem(d.Dialog(), ids::kFolderEdit));
                   d.Click(platform::forms::kTaskButtonFirstId + 1);
               }});
    // The published copy is overwritten with \"old\" before publishing again, so that a refusal
    // can be told from a replacement. The temporary stream is closed by the end of its statement.
    ScriptEnd({[&](DialogDriver& d) {
        std::ofstream(published, std::ios::binary) << "old";
        d.Click(platform::forms::kTaskButtonFirstId + 1);
    }});
    std::string keptOnNo;
    // Runs after the No, so the file is read here, before the next press is answered Yes and
    // replaces it.
    ScriptEnd({[&](DialogDriver& d) {
        std::ifstream in(published, std::ios::binary);
        keptOnNo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        d.Click(platform::forms::kTaskButtonFirstId + 1);
    }});
    // The folder is changed while the dialog is open, which shows that the path is read when the
    // button is pressed; this one does not exist, so the copy fails.
    ScriptEnd({[&](DialogDriver&) { source.cloud = folder.WidePath("missing"); }, Press(ids::kPublish)});
    // Closing the window ends the run like the close button, and the run still counts as done.
    ScriptEnd({[](DialogDriver& d) { d.Close(); }});
    boxes.Answer(platform::MessageAnswer::Ok);  // no folder
    boxes.Answer(platform::MessageAnswer::No);  // replace? no
    boxes.Answer(platform::MessageAnswer::Yes); // replace? yes
    boxes.Answer(platform::MessageAnswer::Ok);  // the copy failed
    ASSERT_TRUE(RunKmlExport(source, false));

    EXPECT_EQ(folderShown, cloud.u16string());
    EXPECT_EQ(keptOnNo, "old");
    const std::u16string destination = cloud.u16string() + u"/plan.kml";
    const std::u16string missing = folder.WidePath("missing") + u"/plan.kml";
    // Four boxes for five presses: the first copy into the empty folder went through without a
    // word.
    EXPECT_EQ(Messages(),
              (std::vector<std::u16string>{
                  u"Aucun répertoire partagé n'est choisi",
                  u"Le fichier " + destination + u" existe déjà, On Remplace ?",
                  u"Le fichier " + destination + u" existe déjà, On Remplace ?",
                  u"Le fichier " + folder.WidePath("plan.kml") + u" n'a pas pu être copié dans " + missing,
              }));
    std::ifstream in(published, std::ios::binary);
    const std::string copy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(copy, folder.Read("plan.kml")) << "replaced on the second asking";
}

// Names and descriptions come from the layer's attribute table, else from the attributes of the
// entity's own block reference or of the reference of a named block nearest a polyline; a fixed label
// names what no attribute names. Measures follow in the form "0.000".
TEST_F(KmlExportRunTest, PlacemarkTextsComeFromTablesBlockAttributesAndMeasures)
{
    const KxHandle parcels = Layer(u"Parcelles");
    cSIG::WriteTableDescription(parcels, u"", u"000NUM\\N\\5\\NUM|001NATURE\\S\\20\\NATURE|");
    const KxHandle square = Polyline(parcels, true, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    cSIG::SetValue(square, 0, u"7");
    cSIG::SetValue(square, 1, u"bois");
    const KxHandle roads = Layer(u"Routes");
    const KxHandle road = Polyline(roads, false, {{{0, 50}, {100, 50}}});
    const KxHandle lonely = Polyline(roads, false, {{{0, 90}, {10, 90}}});
    const KxHandle borne = Symbol(u"BORNE", u"NUM", u"12");
    // An attribute with an empty value: the description lists it as \"ALT : \", while a label
    // passes over it for the next name.
    EngineApi::kxBlockAddAttDef(borne, 0, u"ALT", u"ALT", u"", 0, 0, 0, 1, 1, 0, 0);
    // Two units from the road and more than forty from the other line, so just one of the two
    // polylines has a block near it.
    const KxHandle marker = Reference(roads, borne, 30, 52);
    // Another block name within the same drawing: a search for BORNE must not settle for this one.
    const KxHandle tree = Reference(roads, Symbol(u"ARBRE", u"ESSENCE", u"chêne"), 60, 20);
    // The views are regenerated before the view record is handed to the label and description
    // functions, which look for blocks near a polyline.
    EngineApi::kxDrwRegenViews(drawing, nullptr);
    const KxHandle viewRecord = EngineApi::kxPropGetHandle(window, kxPropWindowView);

    struct Case {
        const char* what;
        KxHandle entity;
        KmlRowStyle row;
        std::u16string label, description;
    };
    // Builds a row from its defaults and applies the given changes, so that each case shows just
    // the settings it is about.
    const auto row = [](auto set) {
        KmlRowStyle style;
        set(style);
        return style;
    };
    const Case cases[] = {
        {"table column in the label attribute", square, row([](KmlRowStyle& r) {
             r.labelAttribute = u"Code NATURE";
             // The measures come in their own order whatever the list says: surface is asked first
             // here and the perimeter is written first. The square of side 10 gives 40.000 and
             // 100.000.
             r.attributeList = u"NATURE|#Surface|#Perimetre|";
         }),
         u"Code NATURE : bois\n", u"NATURE : bois\nPerimetre : 40.000\nSurface : 100.000\n"},
        {"nearby block of a polyline", road, row([](KmlRowStyle& r) {
             // A polyline has no attributes of its own and this layer has no table, so the value
             // has to come from the nearest BORNE.
             r.labelAttribute = u"NUM";
             r.nearbyLabel = r.nearbyAttributes = true;
             r.labelBlock = r.attributeBlock = u"BORNE";
             r.attributeList = u"NUM|#Longueur|";
         }),
         u"NUM : 12", u"NUM : 12\nLongueur : 100.000\n"},
        {"no block near", lonely, row([](KmlRowStyle& r) {
             // With no block near, the attribute is left out altogether rather than shown with an
             // empty value.
             r.labelAttribute = u"NUM";
             r.nearbyLabel = r.nearbyAttributes = true;
             r.labelBlock = r.attributeBlock = u"BORNE";
             r.attributeList = u"NUM|";
         }),
         u"", u""},
        {"the reference's own attributes and place", marker, row([](KmlRowStyle& r) {
             // ALT comes first but is empty, so the label falls to NUM; the description keeps
             // both, in the order asked, followed by the place.
             r.labelAttribute = u"ALT NUM";
             r.attributeList = u"NUM|ALT|#X|#Y|#Z|";
         }),
         u"NUM : 12", u"NUM : 12\nALT : \nX : 30.000\nY : 52.000\nZ : 0.000\n"},
        {"a reference without the label attribute", tree, row([](KmlRowStyle& r) {
             // ARBRE carries ESSENCE and no NUM, so the fixed label takes over.
             r.labelAttribute = u"NUM";
             r.fixedLabel = u"Arbre";
         }),
         u"Arbre", u""},
        {"a fixed label alone", tree, row([](KmlRowStyle& r) { r.fixedLabel = u"Arbre"; }), u"Arbre", u""},
        // A row that names and asks for nothing leaves its placemarks unnamed and undescribed.
        {"nothing asked of a table's object", square, KmlRowStyle{}, u"", u""},
        {"nothing asked of a reference", marker, KmlRowStyle{}, u"", u""},
        {"nothing asked of a line", road, KmlRowStyle{}, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides go through Utf8 so that a failure prints readable text instead of character
        // codes.
        EXPECT_EQ(Utf8(BuildLabel(c.row, c.entity, viewRecord)), Utf8(c.label));
        EXPECT_EQ(Utf8(BuildDescription(c.row, c.entity, viewRecord)), Utf8(c.description));
    }
}

// A style file keeps the rows' settings: saved, then read back into a take-off recomputed with the
// file's grouping, they give the same export. A missing file gives every row its defaults.
TEST_F(KmlExportRunTest, SettingsSavedInAStyleFileGiveTheSameExport)
{
    // The brackets and the accent are there to strain the style file, whose section headings are
    // themselves written between brackets.
    const KxHandle a = Layer(u"Bâti [A]");
    // One of the two lines gets a width, so a grouping by width puts them in separate rows: two
    // lines, one polygon and one point make four.
    PutFloat(Polyline(a, false, {{{0, 0}, {1, 1}}}), kxPropPlineConstWidth, 0.5);
    Polyline(a, false, {{{0, 1}, {1, 2}}});
    Polyline(a, true, {{{2, 2}, {3, 2}, {3, 3}}});
    Point(Layer(u"Bornes"), 5, 5);
    ScratchFolder folder;
    source.system = u"WGS84";
    const KmlGrouping byWidth{true, true, false};
    KmlStyleFile missing(folder.WidePath("absent.KNI"));
    takeoff = std::make_unique<cMetre>();
    ASSERT_EQ(RecomputeKmlTakeoff(*takeoff, modelSpace, byWidth, missing), 4) << "the two widths split the lines";
    // These tests set the source by hand because the take-off comes from RecomputeKmlTakeoff and
    // not from the fixture's Compute.
    source.takeoff = takeoff.get();
    for (int i = 0; i < takeoff->GetRowCount(); ++i) {
        const cUnMetre& row = *takeoff->GetRow(i);
        // The row is compared through its style part alone; the one default that depends on the
        // row is the folder, named after the layer.
        KmlRowStyle defaults;
        defaults.folderName = row.GetLayerName();
        EXPECT_EQ(static_cast<const KmlRowStyle&>(row), defaults) << Utf8(row.GetKindCode(*takeoff));
    }
    for (int i = 0; i < takeoff->GetRowCount(); ++i) {
        cUnMetre& row = *takeoff->GetRow(i);
        row.transfer = true;
        // Colour, width, label and folder change with the row's number, so settings read back into
        // the wrong row would alter the exported file.
        row.lineColour = 0x0000FF + i;
        row.lineWidth = 2 + i;
        row.fillColour = 0x00FF00;
        row.fillOpacity = 40;
        row.fixedLabel = u"Fixe\n" + platform::FormatInteger(i);
        row.attributeList = u"#X|#Longueur|";
        row.mode3D = true;
        row.relativeHeight = 2.5;
        // A closing bracket inside a value must not be taken for the end of a heading when the
        // file is read back.
        row.folderName = u"Dossier ]" + platform::FormatInteger(i);
        row.icon = u"borne.png";
        row.colouring = MakeColouringText(u"NATURE", {{u"bois", 255, u"3", 0, u"10", u"arbre.png"}});
    }
    ScratchFolder first;
    // Exported before anything is saved, to give the text that the reloaded settings must
    // reproduce.
    ASSERT_TRUE(ExportKml(first));

    KmlStyleFile saved(folder.WidePath("KML.KNI"));
    ASSERT_TRUE(saved.WriteGrouping(byWidth));
    // Each section is found again by kind code and layer, so both must come out the same from the
    // recomputed take-off.
    for (int i = 0; i < takeoff->GetRowCount(); ++i)
        ASSERT_TRUE(saved.WriteRowStyle(takeoff->GetRow(i)->GetKindCode(*takeoff), takeoff->GetRow(i)->GetLayerName(),
                                        *takeoff->GetRow(i)));
    // The heading ends with the width, 0.5, which keeps the two lines of this layer in separate
    // sections; the â is stored as the single byte E2.
    EXPECT_NE(folder.Read("KML.KNI").find("[LB\xE2ti [A]ByLayer|0.5]\r\n"), std::string::npos) << "by the width";

    auto reloaded = std::make_unique<cMetre>();
    // A new object on the same path, so the settings come from the disk and not from what the
    // first one holds.
    const KmlStyleFile reopenedStyles(folder.WidePath("KML.KNI"));
    ASSERT_EQ(RecomputeKmlTakeoff(*reloaded, modelSpace, reopenedStyles.ReadGrouping(), reopenedStyles), 4);
    // The move destroys the take-off the source still points to, so the pointer is renewed at
    // once, before the second export.
    takeoff = std::move(reloaded);
    source.takeoff = takeoff.get();
    ScratchFolder second;
    ASSERT_TRUE(ExportKml(second));
    // The title and the file name are the same in both folders, so the two texts can be compared
    // whole.
    EXPECT_EQ(second.Read("plan.kml"), first.Read("plan.kml"));
    // Two exports made with defaults would be equal as well; finding the fourth row's folder name
    // proves that the settings were in the file.
    EXPECT_NE(first.Read("plan.kml").find("<name>Dossier ]3</name>"), std::string::npos);

    // A block without objects gives no rows, even with a style file that holds settings.
    const KxHandle emptyBlock = EngineApi::kxDrwAddBlock(drawing, u"VIDE", 0, 0);
    EXPECT_EQ(RecomputeKmlTakeoff(*takeoff, emptyBlock, byWidth, reopenedStyles), 0);
}

} // namespace kml_export_run_test
