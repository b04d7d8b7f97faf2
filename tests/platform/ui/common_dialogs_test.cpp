/*
 * Drives the modal dialogs of platform/ui with scripted input: message boxes, file and folder
 * dialogs, the colour chooser and property sheets. A script is queued for a dialog template first,
 * and the blocking call that opens the dialog comes after it. The steps run inside that call, so
 * checks within them read the live dialog, and the answer is checked once the call returns. A
 * script that ends while its dialog is still open makes the call throw NoInputError. The file
 * dialog tests share a small scratch folder and a scripted message box service that answers the
 * questions raised along the way.
 */
#include "ui_fixture.h"

#include "platform/core/scripted_message_boxes.h"
#include "platform/core/utf.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/property_sheet.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The member order matters: useBoxes takes a reference to boxes, so boxes is declared before it
// and destroyed after it. Expected row numbers and list counts in the tests are worked out from
// the exact contents of folder, so a file added in SetUp shifts them.
class CommonDialogsTest : public ui_test::UiTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before TopLevel, which makes a window.
        UiTest::SetUp();
        owner = TopLevel(0, 0, 800, 600);
        folder = scratch.Root();
        // One subfolder, two drawings whose extensions differ in case and one text file: with the
        // ".." row, a *.kxd filter lists four rows and *.* lists five.
        fs::create_directories(folder / "sub");
        // The unnamed stream is closed at the end of its statement, so the file is complete on
        // disk before a dialog lists the folder.
        for (const char* name : {"plan.kxd", "notes.txt", "autre.KXD"})
            std::ofstream(folder / name) << "x";
    }
    void TearDown() override { UiTest::TearDown(); }
    // The path as the scratch folder gives it, with no links resolved. Where a dialog answers with
    // a resolved path, the tests compare with weakly_canonical instead.
    std::u16string Folder() const { return Utf8ToUtf16(folder.string()); }

    Window* owner = nullptr;
    ScratchFolder scratch;
    fs::path folder;
    ScriptedMessageBoxes boxes;
    ScopedService<ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(CommonDialogsTest, MessageBoxDialogsAnswerWithTheButtonChosen)
{
    // Show is called on this object directly, not through the scripted service of the fixture, so
    // a real dialog opens and the script has something to drive.
    DialogMessageBoxes dialogs;
    ScriptDialog(kMessageBoxTemplate, {[](DialogDriver& d) {
                     EXPECT_EQ(GetWindowText(d.Item(kMessageBoxTextId)),
                               u"Fermer ?\nLes modifications seront perdues.");
                     d.Click(kIdNo);
                 }});
    EXPECT_EQ(dialogs.Show({owner, u"Fermer ?\nLes modifications seront perdues.", u"Veldra", MessageIcon::Question,
                            MessageButtons::YesNo}),
              MessageAnswer::No);
    // With a single Ok button, Escape gives the same answer as pressing it.
    ScriptDialog(kMessageBoxTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_EQ(dialogs.Show({owner, u"Fait.", u"Veldra", MessageIcon::Information, MessageButtons::Ok}),
              MessageAnswer::Ok);
    // The buttons carry the numeric value of their MessageAnswer as control id, which is why the
    // cast finds the button.
    ScriptDialog(kMessageBoxTemplate, {[](DialogDriver& d) { d.Click(static_cast<int>(MessageAnswer::YesToAll)); }});
    EXPECT_EQ(dialogs.Show({owner, u"Remplacer ?", u"Veldra", MessageIcon::Question, MessageButtons::YesNoToAll}),
              MessageAnswer::YesToAll);
    // Escape does not close a yes/no box: the script runs dry.
    ScriptDialog(kMessageBoxTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_THROW(dialogs.Show({owner, u"Sûr ?", u"Veldra", MessageIcon::Question, MessageButtons::YesNo}),
                 NoInputError);
}

// A long text is broken into lines that each fit the box, a path with no space cut where it must,
// and no character is lost.
TEST_F(CommonDialogsTest, AMessageBoxShowsALongTextWholeOnLinesThatFitIt)
{
    // Four lines as written: a short one, a path without spaces, an empty one and a long sentence.
    // The count of more than 5 expected below therefore needs at least two added breaks.
    const std::u16string text =
        u"Le dessin n'a pas pu être ouvert :\n/home/geometre/Documents/Chantiers/2026/Lotissement_des_Hauts_de_"
        u"Vaulx/plans_de_recolement/parcelle_12.dxf\n\nCe type de fichier ne se lit et ne s'écrit qu'avec un module "
        u"d'extension qui le prend en charge ; le format natif (.kxd) est toujours disponible.";
    DialogMessageBoxes dialogs;
    ScriptDialog(kMessageBoxTemplate, {[&](DialogDriver& d) {
                     Window* shown = d.Item(kMessageBoxTextId);
                     const std::u16string lines = GetWindowText(shown);
                     const Rect room = GetClientRect(shown);
                     Canvas c;
                     // Measured in the font of the control itself; in another font the widths
                     // would say nothing about what fits.
                     c.SelectFont(GetWindowFont(shown));
                     int count = 0;
                     // Walks the lines including the last, which has no line feed: find then gives
                     // npos, min turns it into the length, and start passes the length to end the
                     // loop. For "ab\ncd", start goes 0, 3, 6 and count ends at 2.
                     for (std::size_t start = 0; start <= lines.size(); ++count) {
                         const std::size_t end = std::min(lines.find(u'\n', start), lines.size());
                         const std::u16string line = lines.substr(start, end - start);
                         EXPECT_LE(c.TextExtent(line).width, room.Width()) << Utf16ToUtf8(line);
                         start = end + 1;
                     }
                     EXPECT_GT(count, 5) << "the long lines were broken";
                     // Breaking lines makes the text taller, so the box must have grown in height
                     // too.
                     EXPECT_LE(count * c.GetTextMetrics().height, room.Height());
                     // A break may take the place of a space or cut inside the path, so spaces and
                     // line feeds are dropped from both texts before they are compared. The
                     // characters left must agree in number and order.
                     const auto bare = [](std::u16string t) {
                         std::erase_if(t, [](char16_t ch) { return ch == u' ' || ch == u'\n'; });
                         return t;
                     };
                     EXPECT_EQ(bare(lines), bare(text));
                     d.Click(kIdOk);
                 }});
    EXPECT_EQ(dialogs.Show({owner, text, u"Veldra", MessageIcon::Information, MessageButtons::Ok}), MessageAnswer::Ok);
}

TEST_F(CommonDialogsTest, SaveAddsTheChosenTypesExtensionAndAsksBeforeOverwriting)
{
    FileDialogRequest request;
    request.owner = owner;
    // Labels and patterns alternate, split by bars, so this string holds two types. The default
    // extension below belongs to the first, so a result ending in .kxt can come only from the type
    // chosen.
    request.filter = u"Dessins (*.kxd)|*.kxd|Texte (*.kxt)|*.kxt";
    request.defaultExtension = u"kxd";
    request.folder = Folder();
    // One answer for one question: overwriting plan.kxd is refused. The name neuf.kxt does not
    // exist, so saving it asks nothing, and the count of boxes shown stays at 1.
    boxes.Answer(MessageAnswer::No);
    ScriptDialog(kSaveFileTemplate,
                 {
                     [](DialogDriver& d) {
                         EXPECT_EQ(ListGetCount(d.Item(file_dialog_id::Entries)),
                                   4); // "..", [sub], autre.KXD, plan.kxd
                         // Typed without its extension. The question later names plan.kxd, so the
                         // extension is added before the dialog looks whether the file exists.
                         d.Type(file_dialog_id::FileName, u"plan");
                     },
                     [](DialogDriver& d) { d.Press(key::Return); }, // exists: asked, answered No, stays open
                     [](DialogDriver& d) { d.Type(file_dialog_id::FileName, u"neuf"); },
                     [](DialogDriver& d) { d.Choose(file_dialog_id::Filter, 1); },
                     [](DialogDriver& d) { d.Press(key::Return); },
                 });
    const auto result = ShowSaveFileDialog(request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, Utf8ToUtf16((folder / "neuf.kxt").string())) << "the type chosen, not the default";
    // Choose counts the types from 0 while filterIndex counts from 1, hence 2 for the entry chosen
    // as 1.
    EXPECT_EQ(result->filterIndex, 2);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find(u"plan.kxd existe déjà"), std::u16string::npos);
}

TEST_F(CommonDialogsTest, ANameTypedKeepsItsExtensionAndOneWithoutGetsItsTypesInLowerCase)
{
    // One row of the table: the type offered, the name typed, the name expected. An extension
    // typed is kept even when it is not that of the type, as Table.TXT under *.CSV, and "plan.5"
    // counts as having one. None of the names exists in the folder, so no overwrite question comes
    // up.
    struct Case {
        const char16_t* filter;
        const char16_t* typed;
        const char16_t* saved;
    };
    // The default extension serves a type of several extensions, or of none.
    for (const Case& c : {Case{u"Dessin (*.KXD)|*.KXD", u"plan1.kxd", u"plan1.kxd"},
                          Case{u"Dessin (*.KXD)|*.KXD", u"plan2", u"plan2.kxd"},
                          Case{u"Table (*.CSV)|*.CSV", u"table.csv", u"table.csv"},
                          Case{u"Table (*.CSV)|*.CSV", u"Table.TXT", u"Table.TXT"},
                          Case{u"Dessins|*.KXD;*.DXF", u"plan3", u"plan3.dwg"},
                          Case{u"Tout|*.*", u"plan4", u"plan4.dwg"}, Case{u"Tout|*.*", u"plan.5", u"plan.5"}}) {
        FileDialogRequest request;
        request.owner = owner;
        request.filter = c.filter;
        // Given in capitals so that plan3.dwg and plan4.dwg show the default extension put in
        // lower case as well.
        request.defaultExtension = u"DWG";
        request.folder = Folder();
        // The steps hold c by reference, which is sound because they run inside
        // ShowSaveFileDialog, before the loop moves to the next case.
        ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, c.typed); },
                                         [](DialogDriver& d) { d.Press(key::Return); }});
        const auto result = ShowSaveFileDialog(request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->path, Folder() + u"/" + c.saved);
    }
    // The dot in the folder name is not taken for an extension, and the dot given with ".PDF" is
    // not doubled.
    EXPECT_EQ(WithAddedExtension(u"/a.b/plan", u".PDF"), u"/a.b/plan.pdf");
    // A name that starts with its only dot has no extension, so one is added after it; an empty
    // extension, two lines below, adds nothing, not even a dot.
    EXPECT_EQ(WithAddedExtension(u"/a/.cache", u"txt"), u"/a/.cache.txt");
    EXPECT_EQ(WithAddedExtension(u"/a/plan.Txt", u"CSV"), u"/a/plan.Txt");
    EXPECT_EQ(WithAddedExtension(u"/a/plan", u""), u"/a/plan");
    // The chosen entry's extension in place of another typed; the entry's own or one kept stays.
    EXPECT_EQ(WithEntryExtension(u"/a.b/plan", u".KXD"), u"/a.b/plan.kxd");
    EXPECT_EQ(WithEntryExtension(u"/a/plan.txt", u"kxd"), u"/a/plan.kxd");
    EXPECT_EQ(WithEntryExtension(u"/a/Plan.KXD", u"kxd"), u"/a/Plan.KXD");
    // The list names further extensions that may stay. Kxt is found in it whatever its case and is
    // left as typed, while dxf in the next check is not in it and becomes dwg.
    EXPECT_EQ(WithEntryExtension(u"/a/plan.Kxt", u"dwg", {u"kxd", u"kxt"}), u"/a/plan.Kxt");
    EXPECT_EQ(WithEntryExtension(u"/a/plan.dxf", u"dwg", {u"kxd", u"kxt"}), u"/a/plan.dwg");
    EXPECT_EQ(WithEntryExtension(u"/a/.cache", u"csv"), u"/a/.cache.csv");
    // Only the last suffix is replaced: .xlsx goes and .v2 stays as part of the name.
    EXPECT_EQ(WithEntryExtension(u"/a.b/plan.v2.xlsx", u"csv"), u"/a.b/plan.v2.csv");
}

TEST_F(CommonDialogsTest, ADialogStartsInTheDocumentsFolderThenWhereAFileOfItsFilterWasLastChosen)
{
    // The documents folder of a user without user-dirs.dirs is the home folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Copied into strings before the environment is changed, since setenv and unsetenv may
    // invalidate what getenv returned. Afterwards config serves only to tell whether the variable
    // was set.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "", configHome = config ? config : "";
    // HOME leads to the scratch folder, and without XDG_CONFIG_HOME the user's own configuration
    // folder is not consulted, so the result does not depend on the account running the test.
    setenv("HOME", folder.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // The folder of the request stays empty, which leaves the choice of the starting folder to the
    // dialog.
    FileDialogRequest request;
    request.owner = owner;
    request.filter = u"Plans|*.plan";
    std::vector<std::u16string> shown;
    // Notes the folder shown as the dialog opens, before the name is typed. The name is captured
    // by copy because the step is stored and run later, inside ShowOpenFileDialog.
    const auto open = [&](std::u16string typed) {
        ScriptDialog(kOpenFileTemplate, {[&shown, typed](DialogDriver& d) {
                                             shown.push_back(GetDialogItemText(d.Dialog(), file_dialog_id::Folder));
                                             d.Type(file_dialog_id::FileName, typed);
                                         },
                                         [](DialogDriver& d) { d.Press(key::Return); }});
        return ShowOpenFileDialog(request);
    };
    std::ofstream(folder / "sub" / "deep.plan") << "x";
    // Choosing a file through a relative path makes its folder the next starting point for this
    // filter, so the second call finds deep.plan by its bare name.
    EXPECT_TRUE(open(u"sub/deep.plan"));
    EXPECT_TRUE(open(u"deep.plan"));
    // Another filter has no last folder yet and starts in the documents folder again, even right
    // after a choice made in sub.
    request.filter = u"Autres|*.autre";
    ScriptDialog(kOpenFileTemplate, {[&](DialogDriver& d) {
                     shown.push_back(GetDialogItemText(d.Dialog(), file_dialog_id::Folder));
                     d.Press(key::Escape);
                 }});
    EXPECT_FALSE(ShowOpenFileDialog(request));
    // The checks above are EXPECTs, which do not leave the test when they fail, so the environment
    // is put back before the comparison in that case too.
    setenv("HOME", home.c_str(), 1);
    if (config)
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    const std::u16string root = Utf8ToUtf16(fs::weakly_canonical(folder).string());
    EXPECT_EQ(shown, (std::vector<std::u16string>{root, root + u"/sub", root}));
}

TEST_F(CommonDialogsTest, OpenWantsAnExistingFileAndEntersFolders)
{
    FileDialogRequest request;
    request.owner = owner;
    request.filter = u"Dessins|*.kxd|Tout|*.*";
    request.folder = Folder();
    boxes.Answer(MessageAnswer::Ok);
    ScriptDialog(kOpenFileTemplate,
                 {
                     [](DialogDriver& d) { d.Type(file_dialog_id::FileName, u"absent.kxd"); },
                     [](DialogDriver& d) { d.Press(key::Return); }, // refused with a message
                     [](DialogDriver& d) { d.Type(file_dialog_id::FileName, u"sub"); },
                     [](DialogDriver& d) { d.Press(key::Return); }, // a folder: entered
                     [](DialogDriver& d) {
                         EXPECT_EQ(ListGetText(d.Item(file_dialog_id::Entries), 0), u"..");
                         d.Press(key::Escape);
                     },
                 });
    EXPECT_FALSE(ShowOpenFileDialog(request));
    // The missing file raised the one message; typing the name of a folder raised none.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    ScriptDialog(kOpenFileTemplate,
                 {[](DialogDriver& d) { d.ChooseText(file_dialog_id::Entries, u"autre.KXD"); },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    const auto chosen = ShowOpenFileDialog(request);
    ASSERT_TRUE(chosen);
    // The file was listed under *.kxd in spite of its capitals, and its path keeps the spelling
    // found on disk.
    EXPECT_EQ(chosen->path, Utf8ToUtf16((folder / "autre.KXD").string()));
    EXPECT_TRUE(MatchesFilePattern(u"Plan.KXD", u"*.kxd"));
    EXPECT_TRUE(MatchesFilePattern(u"plan1.txt", u"plan?.*"));
    EXPECT_FALSE(MatchesFilePattern(u"plan.kxt", u"*.kxd"));
    EXPECT_TRUE(MatchesFilePattern(u"plan.shp", u" *.SHP")) << "a filter written \"*.MIF; *.SHP\"";
}

TEST_F(CommonDialogsTest, OpenTakesSeveralFilesByControlAndShiftClicksOrQuotedNamesWhenAllowed)
{
    std::ofstream(folder / "sub" / "deep.kxd") << "x";
    FileDialogRequest request;
    request.owner = owner;
    request.filter = u"Tout|*.*";
    request.folder = Folder();
    request.allowMultiple = true;
    boxes.Answer(MessageAnswer::Ok);
    // A click on the row of the list showing the text, the keys held.
    const auto click = [](DialogDriver& d, std::u16string_view text, std::vector<std::uint32_t> keys) {
        Window* list = d.Item(file_dialog_id::Entries);
        const int row = ListFindString(list, -1, text, true);
        ASSERT_GE(row, 0) << Utf16ToUtf8(text);
        const int height = ListGetItemHeight(list);
        // The middle of the row, counted from the first row shown: with rows 16 high, row 4 and
        // top row 1, y is 3 * 16 + 8 = 56.
        const Point p = ClientToScreen(list, {5, (row - ListGetTopIndex(list)) * height + height / 2});
        for (std::uint32_t k : keys)
            InjectKey(k, true);
        InjectMouseMove(p);
        InjectMouseButton(MouseButton::Left, true, p);
        InjectMouseButton(MouseButton::Left, false, p);
        for (std::uint32_t k : keys)
            InjectKey(k, false);
    };
    // The rows: "..", "[sub]", "autre.KXD", "notes.txt", "plan.kxd".
    struct Step {
        const char16_t* row;
        std::vector<std::uint32_t> keys;
        const char16_t* names;
        std::vector<int> selected;
    };
    // Control toggles a row and sets where the next Shift range starts; Shift replaces the
    // selection with that range. Thus Control on notes.txt (row 3) leaves {2, 4}, and Shift on
    // [sub] (row 1) then gives {1, 2, 3}. Names already in the field keep their place, so plan.kxd
    // stands before autre.KXD in the second step.
    const std::vector<Step> steps = {
        {u"plan.kxd", {}, u"plan.kxd", {4}},
        {u"autre.KXD", {key::Control}, u"\"plan.kxd\" \"autre.KXD\"", {2, 4}},
        {u"notes.txt", {key::Shift}, u"\"autre.KXD\" \"notes.txt\"", {2, 3}},
        {u"plan.kxd", {key::Control}, u"\"autre.KXD\" \"notes.txt\" \"plan.kxd\"", {2, 3, 4}},
        {u"notes.txt", {key::Control}, u"\"autre.KXD\" \"plan.kxd\"", {2, 4}},
        {u"[sub]", {key::Shift}, u"\"autre.KXD\" \"notes.txt\"", {1, 2, 3}}, // folders are not named
        {u"plan.kxd", {}, u"plan.kxd", {4}},
    };
    // Each click is handled once its step is over: the next step reads what it did.
    std::vector<std::u16string> typed;
    std::vector<std::vector<int>> selected;
    const auto record = [&](DialogDriver& d) {
        typed.push_back(GetDialogItemText(d.Dialog(), file_dialog_id::FileName));
        selected.push_back(ListGetSelItems(d.Item(file_dialog_id::Entries)));
    };
    std::vector<DialogScriptStep> script = {
        [](DialogDriver& d) { d.Type(file_dialog_id::FileName, u"\"plan.kxd\" \"absent.kxd\""); },
        [](DialogDriver& d) { d.Click(kIdOk); }, // a name of the list is missing: refused
    };
    // Step i first records the result of step i - 1; the result of the last step is recorded by
    // the step pushed after the loop. The index is captured by copy, as the loop variable is gone
    // when the script runs.
    for (std::size_t i = 0; i < steps.size(); ++i)
        script.push_back([&, i](DialogDriver& d) {
            if (i > 0)
                record(d);
            click(d, steps[i].row, steps[i].keys);
        });
    // A name typed by hand stays beside those chosen in the list.
    script.push_back([&](DialogDriver& d) {
        record(d);
        // Type replaces the field but leaves row plan.kxd selected in the list, so the next
        // Control click brings that name back after the typed one.
        d.Type(file_dialog_id::FileName, u"\"sub/deep.kxd\"");
    });
    script.push_back([&](DialogDriver& d) { click(d, u"autre.KXD", {key::Control}); });
    script.push_back([&](DialogDriver& d) {
        typed.push_back(GetDialogItemText(d.Dialog(), file_dialog_id::FileName));
        d.Click(kIdOk);
    });
    ScriptDialog(kOpenFileTemplate, script);
    const auto chosen = ShowOpenFileDialog(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // One record for each of the seven steps and one taken before Ok; checked first because the
    // loop below indexes by step.
    ASSERT_EQ(typed.size(), steps.size() + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(typed[i], steps[i].names) << "step " << i;
        EXPECT_EQ(selected[i], steps[i].selected) << "step " << i;
    }
    EXPECT_EQ(typed.back(), u"\"sub/deep.kxd\" \"autre.KXD\" \"plan.kxd\"");
    // The paths follow the order of the names in the field, and a name with a folder is taken
    // relative to the folder shown.
    EXPECT_EQ(chosen->paths,
              (std::vector<std::u16string>{Utf8ToUtf16((folder / "sub" / "deep.kxd").string()),
                                           Utf8ToUtf16((folder / "autre.KXD").string()),
                                           Utf8ToUtf16((folder / "plan.kxd").string())}));
    EXPECT_EQ(chosen->path, chosen->paths.front());

    // Without the permission the list selects one row, and a Control click chooses one file.
    request.allowMultiple = false;
    std::vector<int> one;
    ScriptDialog(kOpenFileTemplate,
                 {[&](DialogDriver& d) { click(d, u"plan.kxd", {}); },
                  [&](DialogDriver& d) { click(d, u"autre.KXD", {key::Control}); },
                  [&](DialogDriver& d) { click(d, u"notes.txt", {key::Shift}); },
                  [&](DialogDriver& d) {
                      one = ListGetSelItems(d.Item(file_dialog_id::Entries));
                      d.Click(kIdOk);
                  }});
    const auto single = ShowOpenFileDialog(request);
    ASSERT_TRUE(single);
    EXPECT_EQ(one, (std::vector<int>{3}));
    EXPECT_EQ(single->paths, (std::vector<std::u16string>{Utf8ToUtf16((folder / "notes.txt").string())}));
}

TEST_F(CommonDialogsTest, HookSeesInitAndIsToldOfFolderSelectionAndFilterChanges)
{
    FileDialogRequest request;
    request.owner = owner;
    request.filter = u"Dessins|*.kxd|Tout|*.*";
    request.folder = Folder();
    std::vector<std::string> told;
    // Turns what the hook hears into short strings and answers 0 throughout. The last argument is
    // a FileDialogNotify pointer only for Notify, so the kind is tested before the cast.
    request.hook = [&](Window* dialog, std::uint32_t kind, std::uintptr_t, std::intptr_t l) -> std::intptr_t {
        if (kind == Message::InitDialog)
            told.push_back("init " + std::to_string(ListGetCount(GetDialogItem(dialog, file_dialog_id::Entries))));
        if (kind != Message::Notify)
            return 0;
        const auto* change = reinterpret_cast<const FileDialogNotify*>(l);
        // Made relative to the resolved folder, so the expected strings hold wherever the scratch
        // folder lies.
        const std::string path = fs::path(change->path).lexically_relative(fs::canonical(folder)).string();
        if (change->header.code == file_dialog_notify::FolderChange)
            told.push_back("folder " + path);
        else if (change->header.code == file_dialog_notify::SelectionChange)
            told.push_back("file " + path);
        else if (change->header.code == file_dialog_notify::TypeChange)
            told.push_back("filter " + std::to_string(change->filterIndex));
        return 0;
    };
    ScriptDialog(kOpenFileTemplate,
                 {[](DialogDriver& d) {
                      // Selecting a file and changing the type are told at once, while a folder
                      // name typed tells nothing until Return enters it.
                      d.ChooseText(file_dialog_id::Entries, u"plan.kxd");
                      d.Choose(file_dialog_id::Filter, 1);
                      d.Type(file_dialog_id::FileName, u"sub");
                  },
                  [](DialogDriver& d) { d.Press(key::Return); }, [](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_FALSE(ShowOpenFileDialog(request));
    // Up, the folder and the two drawings are listed before the hook is first called.
    EXPECT_EQ(told, (std::vector<std::string>{"init 4", "file plan.kxd", "filter 2", "folder sub"}));
}

TEST_F(CommonDialogsTest, FolderBrowserReturnsTheFolderChosen)
{
    ScriptDialog(kBrowseFolderTemplate,
                 {[](DialogDriver& d) { d.Type(file_dialog_id::FileName, u"sub"); },
                  [](DialogDriver& d) { d.Press(key::Return); }});
    // The name typed is taken relative to the starting folder, and Return chooses that folder,
    // where the open dialog would enter it.
    const auto chosen = BrowseForFolder(owner, u"Dossier", Folder());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, Utf8ToUtf16(fs::weakly_canonical(folder / "sub").string()));
    ScriptDialog(kBrowseFolderTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_FALSE(BrowseForFolder(owner, u"Dossier", Folder()));
}

TEST_F(CommonDialogsTest, ColourChooserKeepsSixteenCustomColoursAndOpensWhereAsked)
{
    std::array<Color, 16> custom{};
    // The last slot is filled beforehand to show that adding a colour, which goes into slot 0,
    // leaves the others alone.
    custom[15] = Rgb(1, 2, 3);
    ScriptDialog(kColourTemplate,
                 {
                     [](DialogDriver& d) {
                         EXPECT_EQ(GetWindowRect(d.Dialog()).left, 40);
                         EXPECT_EQ(GetWindowText(d.Item(colour_dialog_id::Red)), u"200");
                         d.Type(colour_dialog_id::Red, u"10");
                     },
                     [](DialogDriver& d) { d.Type(colour_dialog_id::Green, u"20"); },
                     [](DialogDriver& d) { d.Type(colour_dialog_id::Blue, u"30"); },
                     [](DialogDriver& d) { d.Click(colour_dialog_id::AddCustom); },
                     [](DialogDriver& d) { d.Click(kIdOk); },
                 });
    // The red 200 and the point's x of 40 are what the first step reads back from the open dialog.
    const auto colour = ShowColourDialog({owner, Rgb(200, 0, 0), &custom, Point{40, 50}});
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour, Rgb(10, 20, 30));
    EXPECT_EQ(custom[0], Rgb(10, 20, 30));
    EXPECT_EQ(custom[15], Rgb(1, 2, 3));
    ScriptDialog(kColourTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_FALSE(ShowColourDialog({owner, 0, &custom, std::nullopt}));
}

TEST_F(CommonDialogsTest, PropertySheetPagesApplyAndMayRefuse)
{
    DialogTemplate page;
    page.width = 120;
    page.height = 60;
    page.controls = {{control_class::Edit, u"", 10, 4, 4, 60, 12, style::TabStop | style::Border}};
    RegisterDialogTemplate(u"PageA", page);
    RegisterDialogTemplate(u"PageB", page);
    // Static, so the page procedures reach them without a capture, and reset here because they
    // would keep their values if the test ran again in the same process.
    static std::vector<std::string> heard;
    static int refusals;
    heard.clear();
    refusals = 1;
    auto procedure = [](const char* name) {
        return [name](Window*, std::uint32_t kind, std::uintptr_t, std::intptr_t l) -> std::intptr_t {
            if (kind != Message::Notify)
                return 0;
            const std::uint32_t code = reinterpret_cast<const NotifyHeader*>(l)->code;
            heard.push_back(std::string(name) + ":" + std::to_string(code));
            // The counter goes down only when B hears Apply, since the tests before it cut the
            // expression short. The first Apply sees 1 and is refused; the second sees 0 and
            // passes.
            return code == property_sheet_notify::Apply && std::string(name) == "B" && refusals-- > 0 ? 1 : 0;
        };
    };
    ScriptDialog(kPropertySheetTemplate,
                 {
                     [](DialogDriver& d) { d.Choose(property_sheet_id::Tabs, 1); },
                     [](DialogDriver& d) { d.Press(key::Return); }, // B refuses its values once
                     [](DialogDriver& d) {
                         EXPECT_EQ(PropertySheetCurrentPage(d.Dialog()), 1);
                         d.Click(kIdOk);
                     },
                 });
    EXPECT_EQ(ShowPropertySheet(owner, u"Réglages",
                                {{u"PageA", u"Accrochage", procedure("A")}, {u"PageB", u"Polaire", procedure("B")}}, 0),
              kIdOk);
    // The run B:201, A:202, B:202 occurs twice: once for Return, which B refuses, and once for the
    // click on Ok. A hears it again the second time although it had accepted.
    const std::vector<std::string> expected = {"A:200", "A:201", "B:200", "B:201", "A:202",
                                               "B:202", "B:200", "B:201", "A:202", "B:202"};
    EXPECT_EQ(heard, expected);
}

} // namespace
