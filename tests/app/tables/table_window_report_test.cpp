// The table window's actions on its rows' objects, in a real drawing window: the zoom on the current
// row's object, the colouring of every object of the table, and the inventory report of the current
// row with its picture's metadata, written from the installed template as valid HTML.
#include "app/commands/program_command_fixture.h"
#include "app/program_context_fixture.h"
#include "app/tables/table_layer_fixture.h"
#include "app/tables/table_window_services_fixture.h"
#include "command_output.h"

#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/tables/table_window.h"
#include "scratch_folder.h"

#include "platform/core/clock.h"
#include "platform/core/default_program.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/service_slot.h"
#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace table_window_report_test {

// Takes the place of the service that opens finished files, so a report run starts no viewer and
// the test can read back the paths asked for, in the order they were asked.
class RecordingOpener : public platform::FileOpener {
public:
    void Open(const std::u16string& file) override { opened.push_back(file); }
    std::vector<std::u16string> opened;
};

// Runs a checker over the file; its exit status and what it printed.
std::pair<int, std::string> Check(const std::string& command, const std::filesystem::path& file)
{
    // The single quotes carry names such as "Zone é&1.HTM" through the shell, where a bare "&" or
    // space would cut the command. A path holding a single quote would end the quoting early.
    // Errors are merged into the output, so an empty output means neither stream printed.
    const CommandResult result = RunCommand(command + " '" + file.string() + "' 2>&1");
    return {result.status, result.output};
}

// Overlapping matches count, because the search resumes one character after the last hit: "aa" is
// found twice in "aaa". An empty part matches at every position and at the end, giving 3 for "ab".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// How many "{NAME}" tags the page still holds.
long TagsLeft(const std::string& page)
{
    // Only letters, digits and underscores may stand between the braces, so "{METRE_NO}" counts
    // while a style rule such as "{ color: red }" does not.
    const std::regex tag("\\{[A-Za-z_0-9]+\\}");
    return std::distance(std::sregex_iterator(page.begin(), page.end(), tag), std::sregex_iterator());
}

// Opens a table over one layer that has five columns and three objects. The tests reach the
// objects by their index in the list, so the order in which they are made matters.
class TableWindowReportTest : public program_command_fixture::ProgramCommandTest {
protected:
    void SetUp() override
    {
        ProgramCommandTest::SetUp();
        // The base set-up comes first, since the lines below need its drawing and window. The
        // opener that was installed is kept, so that TearDown can put it back.
        previousOpener = platform::InstallService(&opener);
        // The tests' TypeValue calls number these columns one higher than here: NOM, 0 in this
        // list, is typed as column 1, PHOTO as 2 and COTE as 3.
        layer = table_layer_fixture::AddTableLayer(drawing, u"Regards",
                                                   {{0, u"NOM", u"T", u"80.0", u"NOM"},
                                                    {1, u"PHOTO", u"W", u"254.0", u"PHOTO"},
                                                    {2, u"COTE", u"R", u"10.2", u"COTE"},
                                                    {3, u"ETAT", u"T", u"20.0", u"ETAT"},
                                                    {4, u"VU", u"B", u"1.0", u"VU"}});
        const KxHandle dashed = EngineApi::kxDrwAddLinetype(drawing, u"TIRETS", u"A,1,-1");
        // Objects coloured by layer, in a colour of their own and drawn in a linetype of their own.
        objects = {EngineApi::kxBlockAddCircle(modelSpace, 500, 500, 5, 0),
                   EngineApi::kxBlockAddRect(modelSpace, 20, 20, 4, 2, 0, 0),
                   EngineApi::kxBlockAddCircle(modelSpace, 40, 40, 3, 0)};
        // The objects join the layer before the table is opened on it, so that FindRow can later
        // give the row of each.
        for (KxHandle object : objects)
            cEnt(object).SetLayer(layer);
        cEnt(objects[1]).SetColor(u"3");
        cEnt(objects[2]).SetLinetype(dashed);
        // The view draws them, as the program's does once they are made.
        EngineApi::kxWndExeCommand(window, kxCmdRegenerate, 0);
        // The table gets the address of the services, so a test can still set their folders after
        // this call and before it asks for a report.
        table = TFSig::Open(view, windows, &services, layer, kSourceOwnTable, std::make_unique<cSIG>());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the table goes while its view and drawing still
        // stand, and the recording opener is replaced before this fixture, which owns it, is
        // destroyed.
        table.reset();
        platform::InstallService(previousOpener);
        ProgramCommandTest::TearDown();
    }

    RecordingOpener opener;
    table_window_services_fixture::FakeTableWindowServices services;
    platform::FileOpener* previousOpener = nullptr;
    KxHandle layer = nullptr;
    std::vector<KxHandle> objects;
    // The windows the test opens, before them.
    TableWindowList windows;
    std::unique_ptr<TFSig> table;
    ScratchFolder scratch;
};

TEST_F(TableWindowReportTest, TheZoomShowsTheCurrentRowsObjectAndLeavesItUnselected)
{
    int px = 0, py = 0;
    // Turns the centre of the first circle into window pixels. The same point is converted again
    // after the zoom, so the difference comes from the view alone.
    EngineApi::kxWndCoordFromDrw(window, 500, 500, &px, &py);
    EXPECT_GT(px, 640) << "the object starts out of the view";
    table->TableView.SelectRow(table->FindRow(objects[0]));
    table->AdvGlowButton2Click();
    EngineApi::kxWndCoordFromDrw(window, 500, 500, &px, &py);
    // 320 is half of the 640 used as the right edge above: the zoom has to bring the object to the
    // middle, within 40 pixels, and not merely into sight.
    EXPECT_NEAR(px, 320, 40);
    EXPECT_NEAR(py, 200, 40);
    EXPECT_FALSE(cEnt(objects[0]).IsSelected());
}

TEST_F(TableWindowReportTest, TheColouringGivesEveryObjectTheSettingsAndKeepsThemForNextTime)
{
    // The script is set before the click because the dialog is answered while the click handler
    // runs. The first step changes the panel's controls directly, the second accepts the dialog.
    platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate,
                           {[&](platform::DialogDriver&) {
                                // The checks below show where each setting ends up: bColorTrait
                                // gives the object's colour, bColorFond the border colour,
                                // ckRempli the filling and the opacity the fill alpha.
                                table->panColor->bColorTrait.SetColour(platform::Rgb(200, 10, 30));
                                table->panColor->bColorFond.SelectCode(platform::Rgb(0, 0, 255));
                                table->panColor->ckRempli.SetChecked(false);
                                table->panColor->SetOpacity(120);
                            },
                            [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
    // One row is current, yet the loop below expects the settings on all three objects: the
    // colouring works on the table, not on the selected row.
    table->TableView.SelectRow(2);
    table->AdvGlowButton6Click();
    for (KxHandle object : objects) {
        EXPECT_EQ(cEnt(object).GetColor(), u"200, 10, 30");
        EXPECT_EQ(PropText(object, kxPropEntBorderColor), u"0, 0, 255");
        EXPECT_TRUE(PropBool(object, kxPropEntBorder));
        EXPECT_FALSE(PropBool(object, kxPropEntFilled));
        EXPECT_EQ(PropInt(object, kxPropEntFillAlpha), 120);
    }
    EXPECT_NE(cEnt(objects[2]).GetLinetype(), nullptr) << "the linetype stays";

    // "Plus de couleurs ..." adds the colour chosen in the colour dialog; a cancelled colouring
    // changes nothing, and the panel keeps what the user left.
    ColourSelector& fill = table->panColor->bColorFond;
    platform::ScriptDialog(platform::kColourTemplate, {[](platform::DialogDriver& d) {
                               d.Type(platform::colour_dialog_id::Red, u"1");
                               d.Type(platform::colour_dialog_id::Green, u"2");
                               d.Type(platform::colour_dialog_id::Blue, u"3");
                               d.Click(platform::kIdOk);
                           }});
    // The entry that opens the colour dialog is the last of the list. The test calls OnChange
    // itself after moving the index, as the user's choice would.
    fill.SetItemIndex(fill.Count() - 1);
    fill.OnChange();
    EXPECT_EQ(fill.Colour(), platform::Rgb(1, 2, 3));
    platform::ScriptDialog(platform::kColourTemplate, {[](platform::DialogDriver& d) { d.Close(); }});
    // The count is read again because the colour added by the first choice has moved the last
    // entry.
    fill.SetItemIndex(fill.Count() - 1);
    fill.OnChange();
    EXPECT_EQ(fill.Colour(), platform::Rgb(1, 2, 3)) << "a cancelled colour dialog keeps the colour shown";
    platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate, {[](platform::DialogDriver& d) { d.Close(); }});
    table->AdvGlowButton6Click();
    // The panel now shows 1, 2, 3, but the colouring was cancelled, so the object still has the 0,
    // 0, 255 applied by the first one.
    EXPECT_EQ(PropText(objects[0], kxPropEntBorderColor), u"0, 0, 255");
    EXPECT_EQ(table->panColor->Opacity(), 120);
    EXPECT_FALSE(table->panColor->ckRempli.Checked());
}

TEST_F(TableWindowReportTest, TheInventoryReportFillsEverySectionWithTheRowAndItsPicture)
{
    const std::filesystem::path program = scratch.Path("program");
    std::filesystem::create_directory(program);
    // The installed template is copied, not a made-up one, so a change to the real page that loses
    // a section or a tag fails here.
    std::filesystem::copy_file(std::filesystem::path(platform::ProgramFolder()) / "Inventaire.html",
                               program / "Inventaire.html");
    // The logo the program installs beside itself.
    std::filesystem::copy_file(std::filesystem::path(platform::ProgramFolder()) / "Sorvalo.jpg",
                               program / "Sorvalo.jpg");
    const std::filesystem::path photo = scratch.Path("photos");
    std::filesystem::create_directory(photo);
    // VELDRA_TEST_DATA must be set, as a path cannot be built from a null pointer. The "&" in the
    // copy's name makes the report escape it in the picture's source.
    std::filesystem::copy_file(std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "reports/photo.jpg",
                               photo / "vue-1&nord.jpg");
    services.templateFolder = program.u16string() + u"/";
    services.temporaryFolder = scratch.WidePath("temp");
    // The report takes its name from this one: the folder is dropped and the extension replaced,
    // so "/plans/Zone é&1.kxd" gives "Zone é&1.HTM" in the temporary folder.
    EngineApi::kxPropPutStr(drawing, kxPropDrawingFileName, u"/plans/Zone é&1.kxd");

    const int row = table->FindRow(objects[1]);
    // Each awkward piece has its expected form below: the angle brackets and "&" become entities,
    // the line break becomes <BR>, the apostrophe &#39;, and "{METRE_NO}" stays as typed instead
    // of being filled like a tag.
    ASSERT_TRUE(table->TypeValue(1, row, u"Regard <R1> & {METRE_NO}\r\nrue de l'Église"));
    ASSERT_TRUE(table->TypeValue(2, row, (photo / "vue-1&nord.jpg").u16string()));
    // Typed with a decimal comma, the value is expected in the report with a point, as 12.5.
    ASSERT_TRUE(table->TypeValue(3, row, u"12,5"));
    table->TableView.SelectRow(row);
    platform::ManualClock clock;
    // A fixed day makes the expected "17/05/2024" hold whenever the test runs. Noon leaves the
    // date unchanged for a local time up to eleven hours either side.
    clock.SetNow(std::chrono::sys_days{std::chrono::year{2024} / 5 / 17} + std::chrono::hours{12});
    platform::ScopedService<platform::ManualClock> today(clock);
    table->bImprimeClick();

    const std::u16string reportPath = scratch.WidePath("temp") + u"/Zone é&1.HTM";
    // Comparing the whole list, not just its last entry, also proves that nothing else was said
    // during the run.
    EXPECT_EQ(view.messages, std::vector<std::u16string>{u"Fichier : " + reportPath + u" créé"});
    EXPECT_EQ(opener.opened, std::vector<std::u16string>{reportPath});
    EXPECT_EQ(view.statusTexts[3], u" ");
    const std::string report = scratch.Read("temp/Zone é&1.HTM");
    const std::string id = std::to_string(cEnt(objects[1]).GetId());
    // "Nom du plan" shows the file name alone and "Libelle" the full path. ETAT was never typed,
    // and its row must still appear with an empty cell.
    for (const std::string& part :
         std::vector<std::string>{"<title>RECENCE</title>",
                                  "<h1>RECENCE</h1>",
                                  "src=\"Sorvalo.jpg\"",
                                  "<th>Nom du plan</th><td>Zone &eacute;&amp;1.kxd</td>",
                                  "<td>" + id + "</td>",
                                  "<th>Date</th><td>17/05/2024</td>",
                                  "<th>Libelle</th><td>/plans/Zone &eacute;&amp;1.kxd</td>",
                                  "Memo",
                                  "src=\"vue-1&amp;nord.jpg\"",
                                  "<td>2024:05:17 10:42:00</td>",
                                  "<td>Optik &lt;&amp;&gt; Nord</td>",
                                  "<td>TX-12</td>",
                                  "<th>Focale</th><td>3.5 mm</td>",
                                  "<th>Focale équivalente 35 mm</th><td>28 mm</td>",
                                  "<th>Latitude</th><td>48:51:30.00</td>",
                                  "<th>Longitude</th><td>2:21:5.00</td>",
                                  "<th>Largeur (pixels)</th><td>8</td>",
                                  "<th>Hauteur (pixels)</th><td>6</td>",
                                  "<th>N&deg; de série</th><td></td>",
                                  "<td>NOM</td><td>Regard &lt;R1&gt; &amp; {METRE_NO}<BR>rue de l&#39;Église</td>",
                                  "<td>PHOTO</td>",
                                  "<td>COTE</td><td>12.5</td>",
                                  "<td>ETAT</td><td></td>",
                                  "<td>VU</td>",
                                  "Visa",
                                  "<p class=\"pied\">Pied de Page</p>"})
        EXPECT_NE(report.find(part), std::string::npos) << part;
    EXPECT_EQ(Occurrences(report, "<tr><td>"), 5u) << "one attribute row per column";
    // The one left is the "{METRE_NO}" typed into NOM.
    EXPECT_EQ(TagsLeft(report), 1) << "every tag filled, the one typed in a value kept";
    EXPECT_EQ(scratch.Read("temp/vue-1&nord.jpg").size(), std::filesystem::file_size(photo / "vue-1&nord.jpg"))
        << "the picture goes beside the report";
    // The empty output matters as much as the status: the parser must not print even a warning.
    EXPECT_EQ(Check("xmllint --html --noout", scratch.Path("temp/Zone é&1.HTM")), (std::pair<int, std::string>{0, ""}));
    // tidy exits with 1 for warnings and 2 for errors, so 0 means it found neither.
    EXPECT_EQ(Check("tidy -q -e", scratch.Path("temp/Zone é&1.HTM")).first, 0);
    EXPECT_EQ(CommandOutput("file -b '" + scratch.Path("temp/Sorvalo.jpg").string() + "'").substr(0, 15),
              "JPEG image data")
        << "the logo the report shows is a picture";

    // The title row describes no object: the user is asked for a row, and nothing is written.
    table->TableView.SelectRow(0);
    table->bImprimeClick();
    EXPECT_EQ(view.messages.back(), u"Choisissez d'abord la ligne de l'objet à décrire");
    // The text read before the refused request serves as the reference: the file must be
    // unchanged, not merely present.
    EXPECT_EQ(scratch.Read("temp/Zone é&1.HTM"), report);
    EXPECT_EQ(opener.opened.size(), 1u);

    // A second report replaces the first; the logo copied by the first stays.
    scratch.Write("temp/Sorvalo.jpg", "the user's own logo");
    // No picture was typed for this object, so this run takes the path where the picture tags have
    // nothing to show.
    table->TableView.SelectRow(table->FindRow(objects[0]));
    table->bImprimeClick();
    const std::string second = scratch.Read("temp/Zone é&1.HTM");
    EXPECT_NE(second.find("<td>" + std::to_string(cEnt(objects[0]).GetId()) + "</td>"), std::string::npos);
    EXPECT_EQ(TagsLeft(second), 0) << "no picture leaves no tag in the page";
    EXPECT_EQ(Check("tidy -q -e", scratch.Path("temp/Zone é&1.HTM")).first, 0) << "nor a picture without a source";
    // Without a picture the size is written as 0, whereas the latitude checked at the end is left
    // empty.
    EXPECT_NE(second.find("<th>Largeur (pixels)</th><td>0</td>"), std::string::npos);
    EXPECT_EQ(scratch.Read("temp/Sorvalo.jpg"), "the user's own logo");

    // A drawing without a name gives a report of a name the user sees, not a hidden ".HTM".
    EngineApi::kxPropPutStr(drawing, kxPropDrawingFileName, u"");
    // The row of the first object is still current, so only the drawing's name differs from the
    // run before.
    table->bImprimeClick();
    const std::u16string unnamedPath = scratch.WidePath("temp") + u"/Sans Nom.HTM";
    EXPECT_EQ(view.messages.back(), u"Fichier : " + unnamedPath + u" créé");
    EXPECT_EQ(opener.opened.back(), unnamedPath);
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("temp/.HTM")));
    EXPECT_NE(scratch.Read("temp/Sans Nom.HTM").find("RECENCE"), std::string::npos);
    // The name is put back because the last report is expected at the first path again.
    EngineApi::kxPropPutStr(drawing, kxPropDrawingFileName, u"/plans/Zone é&1.kxd");

    // A photo that crashes the image library is said and its tags left empty; the report is written.
    std::filesystem::copy_file(std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "pictures" /
                                   "damaged_exif_thumbnail.jpg",
                               photo / "abimee.jpg");
    // Replaces the good picture of the same row, whose first report gave a width of 8 and a
    // latitude, so the values expected below cannot come from that earlier picture.
    ASSERT_TRUE(table->TypeValue(2, row, (photo / "abimee.jpg").u16string()));
    table->TableView.SelectRow(row);
    // Emptied so that the messages of this run can be counted and their order checked: the warning
    // about the picture first, then the file created.
    view.messages.clear();
    table->bImprimeClick();
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0],
              u"L'image « " + (photo / "abimee.jpg").u16string() +
                  u" » ne peut pas être lue (fichier endommagé ou format inconnu) : elle est ignorée.");
    EXPECT_EQ(view.messages[1], u"Fichier : " + reportPath + u" créé");
    const std::string third = scratch.Read("temp/Zone é&1.HTM");
    EXPECT_NE(third.find("<th>Largeur (pixels)</th><td>0</td>"), std::string::npos);
    EXPECT_NE(third.find("<th>Latitude</th><td></td>"), std::string::npos);
}

} // namespace table_window_report_test
