// The drawing files of the program driven as a user drives them on an X server (Xvfb): Save As with
// every type of its list, opening files the engine cannot read, the recent files, adding a drawing,
// printing to a PDF file and the picture of RASTERIZE, each checked in the files written (read back by
// the engine, pdfinfo and file) and in what the user is told.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "platform/core/utf.h"
#include "platform/print/print_setup_dialog.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "scratch_folder.h"
#include "command_output.h"
#include "engine/display/pdf_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace drawing_files_x11_test {

using namespace drawing_session_x11;
namespace fs = std::filesystem;

constexpr char16_t kRecentFilesTemplate[] = u"27902", kPrintTemplate[] = u"1952", kRasterTemplate[] = u"1905";
constexpr int kRecentFullName = 135, kRasterFile = 102, kRasterResolution = 125;
constexpr int kPrintChange = 112, kPrintPaperLength = 143, kPrintDrawingLength = 144, kPrintFit = 145, kPrintCentre = 152;

std::size_t EntityCount(KxHandle drawing)
{
    const KxHandle model = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
    std::size_t count = 0;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(model); e; e = EngineApi::kxBlockGetNextEnt(model, e))
        ++count;
    return count;
}

// The entities a drawing file holds, read by the engine into a drawing of its own; -1 when it does not
// load.
int EntitiesInFile(const std::u16string& file)
{
    const KxHandle drawing = EngineApi::kxCreateDrawing();
    const int count = EngineApi::kxDrwLoad(drawing, file.c_str(), nullptr, nullptr) ? int(EntityCount(drawing)) : -1;
    EngineApi::kxDeleteDrawing(drawing);
    return count;
}

// The box of the page's ink (any channel below half), pixels right and bottom excluded; empty on a
// blank page.
Rect InkBox(const display_test::PageImage& page)
{
    Rect box{page.width, page.height, 0, 0};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (const uint8_t* rgb = &page.rgb[3 * (size_t(y) * page.width + x)]; rgb[0] < 128 || rgb[1] < 128 || rgb[2] < 128)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    return box.left < box.right ? box : Rect{};
}

class DrawingFilesX11Test : public DrawingSessionX11Test {
protected:
    void SetUp() override
    {
        // The user's documents folder is the home folder of a user without user-dirs.dirs.
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* value = std::getenv(variable))
                saved.emplace_back(variable, value);
        setenv("HOME", home.Root().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        DrawingSessionX11Test::SetUp();
    }
    void TearDown() override
    {
        form.reset();
        DrawingSessionX11Test::TearDown();
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& [variable, value] : saved)
            setenv(variable.c_str(), value.c_str(), 1);
    }
    // The program with a new drawing holding two lines; skips the test when it cannot be shown.
    bool StartWithTwoLines()
    {
        form = std::make_unique<TMainForm>();
        if (!ShowNewDrawing(*form))
            return false;
        EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 40, 20);
        EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 20, 40, 0);
        return true;
    }
    // Save As with the type (0-based; -1: as the dialog opens) and the name typed; the type the dialog
    // opened with.
    int SaveAsTyped(int type, const std::u16string& typed)
    {
        int shown = -1;
        ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) {
                                             shown = ComboGetCurSel(d.Item(file_dialog_id::Filter));
                                             if (type >= 0)
                                                 d.Choose(file_dialog_id::Filter, type);
                                             d.Type(file_dialog_id::FileName, typed);
                                         },
                                         [](DialogDriver& d) { d.Click(kIdOk); }});
        Workspace()->FindAction(u"fSaveAs").Execute();
        EXPECT_EQ(PendingDialogScripts(), 0);
        return shown;
    }
    // The recent-files dialog, once it opens, chooses the first file of its list, whose full name it
    // leaves in listed.
    static void ChooseFirstRecentFile(std::u16string& listed)
    {
        ScriptDialog(kRecentFilesTemplate, {[&listed](DialogDriver& d) {
                         listed = GetDialogItemText(d.Dialog(), kRecentFullName);
                         d.Click(kIdOk);
                     }});
    }
    // The file bar's button of the action, clicked on screen as a user does; the loop runs until done.
    bool ClickFileBarButton(std::u16string_view action, const std::function<bool()>& done)
    {
        Window* button = ButtonOf(Workspace()->tbFichier, action);
        if (!button) {
            ADD_FAILURE() << "no button for " << Utf16ToUtf8(std::u16string(action));
            return false;
        }
        return ClickLater(button, {FractionOf(button, 0.5, 0.5)}) && RunUntil(done);
    }
    std::u16string Title() const { return form->Caption(); }
    static std::u16string TitleOf(const std::u16string& name) { return u"   " + name + u"  "; }

    ScratchFolder home, scratch;
    std::vector<std::pair<std::string, std::string>> saved;
    std::unique_ptr<TMainForm> form;
};

TEST_F(DrawingFilesX11Test, SaveAsWritesEachTypeItCanUnderTheChosenTypesExtensionAndSaysWhyNotForTheOthers)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    struct Case {
        int type;
        std::u16string typed, written;
        bool saved;
    };
    // No plug-in writes DWG or DXF here: those are refused with the engine's reason.
    const std::u16string folder = scratch.WidePath("");
    // A typed extension the engine writes stays; any other gives way to the chosen type's.
    for (const Case& c : {Case{0, u"plan0", u"plan0.dwg", false}, Case{1, u"plan0.DWG", u"plan0.dxf", false},
                          Case{-1, u"plan0.dwg", u"plan0.kxd", true}, Case{-1, u"plan1.kxd", u"plan1.kxd", true},
                          Case{-1, u"plan2", u"plan2.kxd", true}, Case{2, u"Plan3.Kxd", u"Plan3.Kxd", true},
                          Case{0, u"plan4.kxt", u"plan4.kxt", true}, Case{2, u"plan5.txt", u"plan5.kxd", true},
                          Case{3, u"plan6", u"plan6.kxt", true}}) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 1, 1); // modified again
        ASSERT_TRUE(CurrentView()->IsModified());
        const std::u16string before = Title();
        const std::size_t shownBefore = boxes.Shown().size();
        if (!c.saved)
            boxes.Answer(MessageAnswer::Ok);
        EXPECT_EQ(SaveAsTyped(c.type, folder + c.typed), 2) << "the program's own type is offered first";
        const std::u16string path = folder + c.written;
        if (c.saved) {
            EXPECT_EQ(boxes.Shown().size(), shownBefore) << "nothing to tell";
            EXPECT_EQ(EntitiesInFile(path), int(EntityCount(CurrentView()->GetDrawing())));
            EXPECT_EQ(CurrentView()->GetDrawingName(), path);
            EXPECT_EQ(Title(), TitleOf(path));
            EXPECT_FALSE(CurrentView()->IsModified());
        } else {
            EXPECT_FALSE(fs::exists(fs::path(path)));
            ASSERT_EQ(boxes.Shown().size(), shownBefore + 1);
            const std::u16string told = boxes.Shown().back().text;
            EXPECT_NE(told.find(u"n'a pas été enregistré"), std::u16string::npos) << Utf16ToUtf8(told);
            EXPECT_NE(told.find(path), std::u16string::npos) << Utf16ToUtf8(told);
            EXPECT_NE(told.find(u"Erreur 5"), std::u16string::npos) << Utf16ToUtf8(told);
            EXPECT_NE(told.find(u"module d'extension"), std::u16string::npos) << Utf16ToUtf8(told);
            EXPECT_TRUE(CurrentView()->IsModified()) << "the drawing still waits to be saved";
            EXPECT_EQ(Title(), before);
        }
    }
    // Every name was written as said: nothing in another case beside them.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch.Root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Plan3.Kxd", "plan0.kxd", "plan1.kxd", "plan2.kxd", "plan4.kxt",
                                                "plan5.kxd", "plan6.kxt"}));

    // "Ouvrir Dessin" lists the text drawings too, and among all the drawings it opens.
    std::vector<std::u16string> types;
    ScriptDialog(kOpenFileTemplate, {[&](DialogDriver& d) {
                     Window* list = d.Item(file_dialog_id::Filter);
                     for (int i = 0; i < ComboGetCount(list); ++i)
                         types.push_back(ComboGetText(list, i));
                     types.push_back(ComboGetText(list, ComboGetCurSel(list)));
                     d.Click(kIdCancel);
                 }});
    Workspace()->FindAction(u"fOuvrir").Execute();
    EXPECT_EQ(PendingDialogScripts(), 0);
    ASSERT_GE(types.size(), 2u);
    EXPECT_NE(std::find(types.begin(), types.end() - 1, u"Dessin texte KXT (*.KXT)"), types.end() - 1);
    EXPECT_NE(types.back().find(u"KXT"), std::u16string::npos) << "the type the dialog opens with";
}

TEST_F(DrawingFilesX11Test, TheTitleAndTheRecentFilesFollowEverySaveAndFichiersRecentsOpensTheDrawingAgain)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    EXPECT_EQ(Title(), TitleOf(u"Sans Nom"));
    const std::u16string path = scratch.WidePath("parcelle.kxd");
    SaveAsTyped(-1, path);
    EXPECT_EQ(Title(), TitleOf(path));
    // The file bar's button saves through the same road, the title and all.
    const std::u16string other = scratch.WidePath("parcelle-bis.kxd");
    ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, other); },
                                     [](DialogDriver& d) { d.Click(kIdOk); }});
    ASSERT_TRUE(ClickFileBarButton(u"fSaveAs", [&] { return PendingDialogScripts() == 0 && fs::exists(fs::path(other)); }));
    EXPECT_EQ(Title(), TitleOf(other));
    EXPECT_EQ(CurrentView()->GetDrawingName(), other);
    Workspace()->FindAction(u"fNew").Execute();
    EXPECT_EQ(Title(), TitleOf(u"Sans Nom"));
    EXPECT_EQ(EntityCount(CurrentView()->GetDrawing()), 0u);

    std::u16string listed;
    ChooseFirstRecentFile(listed);
    Workspace()->FindAction(u"fRecent").Execute();
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(listed, other) << "the drawing saved under a new name heads the recent files";
    EXPECT_EQ(EntityCount(CurrentView()->GetDrawing()), 2u);
    EXPECT_EQ(CurrentView()->GetDrawingName(), other);

    // Ctrl+S in the drawing window of a drawing without a name: the drawing window's own save asks
    // for the name, and the title follows it as well.
    Workspace()->FindAction(u"fNew").Execute();
    ASSERT_EQ(Title(), TitleOf(u"Sans Nom"));
    // The recent files' box has only just gone from the server: until the window manager has handed
    // the keyboard back to the main window, keys typed go nowhere, as a user's would.
    RunUntilFocusedOnServer(Utf16ToUtf8(TitleOf(u"Sans Nom")));
    const std::u16string keyed = scratch.WidePath("au-clavier.kxd");
    ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, keyed); },
                                     [](DialogDriver& d) { d.Click(kIdOk); }});
    ASSERT_TRUE(SendLater(shell_test::EngineDrawingWindow(), " key ctrl+s"));
    ASSERT_TRUE(RunUntil([&] { return PendingDialogScripts() == 0 && fs::exists(fs::path(keyed)); }))
        << "Ctrl+S saved nothing";
    EXPECT_EQ(Title(), TitleOf(keyed));
}

// A recent file deleted since: choosing it is told, and the drawing on screen stays, name and all.
TEST_F(DrawingFilesX11Test, ARecentFileDeletedSinceIsToldAndLeavesTheDrawingOnScreen)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    const std::u16string path = scratch.WidePath("disparu.kxd");
    SaveAsTyped(-1, path);
    ASSERT_TRUE(fs::remove(fs::path(path)));
    const std::size_t shownBefore = boxes.Shown().size();
    boxes.Answer(MessageAnswer::Ok);
    std::u16string listed;
    ChooseFirstRecentFile(listed);
    ASSERT_TRUE(ClickFileBarButton(u"fRecent", [&] { return boxes.Shown().size() > shownBefore; }))
        << "the failure is told";
    EXPECT_EQ(PendingDialogScripts(), 0);
    ASSERT_EQ(listed, path);
    ASSERT_EQ(boxes.Shown().size(), shownBefore + 1) << "one message";
    const std::u16string told = boxes.Shown().back().text;
    EXPECT_NE(told.find(u"n'a pas pu être ouvert"), std::u16string::npos) << Utf16ToUtf8(told);
    EXPECT_NE(told.find(u"Erreur 4"), std::u16string::npos) << Utf16ToUtf8(told);
    EXPECT_EQ(EntityCount(CurrentView()->GetDrawing()), 2u);
    EXPECT_EQ(CurrentView()->GetDrawingName(), path);
    EXPECT_EQ(Title(), TitleOf(path));
}

TEST_F(DrawingFilesX11Test, ADamagedDrawingOrADxfWithoutReaderIsToldAndThePanelAndTitleFollowTheDrawingKept)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    ASSERT_NE(EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), u"Bornes", u"1", nullptr, 0), nullptr);
    const std::u16string whole = scratch.WidePath("entier.kxd");
    SaveAsTyped(-1, whole);
    ASSERT_TRUE(fs::exists(fs::path(whole)));
    const std::string bytes = scratch.Read("entier.kxd");
    ASSERT_GT(bytes.size(), 1000u);
    const std::u16string damaged = scratch.Write("abime.kxd", bytes.substr(0, 1000)).u16string();
    const std::u16string dxf =
        scratch.Write("echange.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n")
            .u16string();
    for (const std::u16string& file : {damaged, dxf}) {
        SCOPED_TRACE(Utf16ToUtf8(file));
        const std::size_t shownBefore = boxes.Shown().size();
        boxes.Answer(MessageAnswer::Ok);
        // Chosen in the open dialog, as a user does.
        ScriptDialog(kOpenFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, file); },
                                         [](DialogDriver& d) { d.Click(kIdOk); }});
        Workspace()->FindAction(u"fOuvrir").Execute();
        EXPECT_EQ(PendingDialogScripts(), 0);
        ASSERT_EQ(boxes.Shown().size(), shownBefore + 1);
        const std::u16string told = boxes.Shown().back().text;
        EXPECT_NE(told.find(u"n'a pas pu être ouvert"), std::u16string::npos) << Utf16ToUtf8(told);
        EXPECT_NE(told.find(file), std::u16string::npos) << Utf16ToUtf8(told);
        EXPECT_NE(told.find(u"Erreur 4"), std::u16string::npos) << Utf16ToUtf8(told);
        // The engine kept the drawing that was open: the title and the layer panel show it.
        EXPECT_EQ(CurrentView()->GetDrawingName(), whole);
        EXPECT_EQ(Title(), TitleOf(whole));
        EXPECT_EQ(EntityCount(CurrentView()->GetDrawing()), 2u);
        EXPECT_NE(LayerNode(u"Bornes (0)"), nullptr);
        EXPECT_NE(LayerNode(u"0 (2)"), nullptr) << "the two lines";
    }
}

// A file cut short and one whose signature the engine refuses, chosen to open, to add ("Ajoute
// dessin") and to attach as a reference: each failure is told in one box (the engine's own for the
// refused signature), and the drawing, its layers and its current layer stay as they were.
TEST_F(DrawingFilesX11Test, AFileThatCannotBeReadIsToldOnceAndLeavesTheDrawingAndItsLayersAsTheyWere)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    const std::u16string whole = scratch.WidePath("entier.kxd");
    SaveAsTyped(-1, whole);
    const std::string bytes = scratch.Read("entier.kxd");
    ASSERT_GT(bytes.size(), 1000u);
    const std::u16string cut = scratch.Write("coupe.kxd", bytes.substr(0, 1000)).u16string();
    const std::u16string foreign = scratch.Write("etranger.kxd", "Ceci n'est pas un dessin.\n").u16string();
    const KxHandle drawing = CurrentView()->GetDrawing();
    const KxHandle currentLayer = EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer);
    struct Case {
        const char16_t* action;
        const char16_t* told; // the program's words for a file cut short
    };
    for (const Case& c : {Case{u"fOuvrir", u"n'a pas pu être ouvert"}, Case{u"fAddDrw", u"n'a pas pu être ajouté :"},
                          Case{u"fFileBlocAdd", u"n'a pas pu être ajouté en référence"}})
        for (const std::u16string& file : {cut, foreign}) {
            SCOPED_TRACE(Utf16ToUtf8(std::u16string(c.action) + u" " + file));
            const std::size_t shownBefore = boxes.Shown().size();
            boxes.Answer(MessageAnswer::Ok);
            ScriptDialog(kOpenFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, file); },
                                             [](DialogDriver& d) { d.Click(kIdOk); }});
            Workspace()->FindAction(c.action).Execute();
            EXPECT_EQ(PendingDialogScripts(), 0);
            ASSERT_EQ(boxes.Shown().size(), shownBefore + 1) << "one message";
            const MessageBoxRequest& told = boxes.Shown().back();
            if (file == cut) {
                EXPECT_NE(told.text.find(c.told), std::u16string::npos) << Utf16ToUtf8(told.text);
                EXPECT_NE(told.text.find(file), std::u16string::npos) << Utf16ToUtf8(told.text);
            } else {
                EXPECT_EQ(told.icon, MessageIcon::Error) << "the engine's own box: " << Utf16ToUtf8(told.text);
            }
            EXPECT_EQ(CurrentView()->GetDrawingName(), whole);
            EXPECT_EQ(EntityCount(CurrentView()->GetDrawing()), 2u);
            for (const char16_t* leftOver : {u"coupe", u"etranger"}) {
                EXPECT_EQ(FindNamedObject(CurrentView()->GetDrawing(), leftOver, cTable::kLayer), nullptr)
                    << "no layer left behind";
                EXPECT_EQ(FindNamedObject(CurrentView()->GetDrawing(), leftOver, cTable::kBlock), nullptr);
            }
            EXPECT_EQ(EngineApi::kxPropGetHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer), currentLayer);
        }
    EXPECT_EQ(CurrentView()->GetDrawing(), drawing);
}

TEST_F(DrawingFilesX11Test, AjouteDessinBringsTheEntitiesOfTheFileChosenIntoTheCurrentDrawing)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    const std::u16string other = scratch.WidePath("voisin.kxd");
    SaveAsTyped(-1, other);
    Workspace()->FindAction(u"fNew").Execute();
    EngineApi::kxBlockAddCircle(CurrentView()->GetFirstBlock(), 10, 10, 3, 0);
    ScriptDialog(kOpenFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, other); },
                                     [](DialogDriver& d) { d.Click(kIdOk); }});
    Workspace()->FindAction(u"fAddDrw").Execute();
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(EntityCount(CurrentView()->GetDrawing()), 3u) << "the circle and the two lines of the file";
    EXPECT_TRUE(CurrentView()->GetDrawingName() != other) << "the file was added, not opened";
}

TEST_F(DrawingFilesX11Test, PrintingAsksForThePdfNameBesideTheDrawingAndSaysWhereItWent)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    const std::u16string drawing = scratch.WidePath("plan.kxd");
    SaveAsTyped(-1, drawing);
    std::u16string proposedName, proposedFolder;
    ScriptDialog(kPrintTemplate, {[](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) {
                     proposedName = GetDialogItemText(d.Dialog(), file_dialog_id::FileName);
                     proposedFolder = GetDialogItemText(d.Dialog(), file_dialog_id::Folder);
                     d.Click(kIdOk);
                 }});
    boxes.Answer(MessageAnswer::Ok);
    Workspace()->FindAction(u"fImprime").Execute();
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(proposedName, u"plan.pdf");
    EXPECT_EQ(proposedFolder, fs::weakly_canonical(scratch.Root()).u16string());
    const fs::path pdf = fs::weakly_canonical(scratch.Root()) / "plan.pdf";
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().text, u"Le dessin a été imprimé dans le fichier :\n" + pdf.u16string());
    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "' 2>&1");
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;

    // Cancelled: nothing written, nothing said.
    const std::size_t shownBefore = boxes.Shown().size();
    ScriptDialog(kPrintTemplate, {[](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) { d.Click(kIdCancel); }});
    Workspace()->FindAction(u"fImprime").Execute();
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(boxes.Shown().size(), shownBefore);
    EXPECT_FALSE(fs::exists(fs::current_path() / "SansNom.pdf"));

    // A name no file can take (longer than the file system allows): told, and no success claimed.
    const std::u16string tooLong = scratch.WidePath(std::string(300, 'x') + ".pdf");
    ScriptDialog(kPrintTemplate, {[](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, tooLong); },
                                     [](DialogDriver& d) { d.Click(kIdOk); }});
    boxes.Answer(MessageAnswer::Ok);
    Workspace()->FindAction(u"fImprime").Execute();
    EXPECT_EQ(PendingDialogScripts(), 0);
    ASSERT_EQ(boxes.Shown().size(), shownBefore + 1);
    EXPECT_EQ(boxes.Shown().back().text, u"Le dessin n'a pas pu être imprimé dans le fichier :\n" + tooLong);
}

// "Ajuster au papier" and "Centrer" ticked: a line 50 units long is printed as long as the scale the
// dialog shows makes it, in the middle of the sheet (the PDF read back through pdftoppm); a line lying
// flat or upright, whose extents have no height or no width, too. The file dialog of the print gives
// the drawing window the focus back before the page is drawn.
TEST_F(DrawingFilesX11Test, AFittedAndCentredPrintHasTheScaleTheDialogShowsInTheMiddleOfTheSheet)
{
    form = std::make_unique<TMainForm>();
    if (!ShowNewDrawing(*form))
        GTEST_SKIP() << "the drawing window is not shown";
    struct Case {
        double x1, y1, x2, y2;
    };
    for (const Case& c : {Case{10, 30, 60, 40}, Case{10, 30, 60, 30}, Case{30, 10, 30, 60}}) {
        SCOPED_TRACE(std::to_string(c.x1) + ", " + std::to_string(c.y1) + " - " + std::to_string(c.x2) + ", " +
                     std::to_string(c.y2));
        const KxHandle line = EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), c.x1, c.y1, c.x2, c.y2);
        EngineApi::kxWndExeCommand(CurrentView()->GetWindow(), kxCmdRegenerate, 0);
        double paperLength = 0, drawingLength = 0;
        ScriptDialog(kPrintTemplate, {[&](DialogDriver& d) {
                                          for (int box : {kPrintFit, kPrintCentre})
                                              if (!IsDialogButtonChecked(d.Dialog(), box))
                                                  d.Click(box);
                                      },
                                      [&](DialogDriver& d) {
                                          paperLength =
                                              std::stod(Utf16ToUtf8(GetDialogItemText(d.Dialog(), kPrintPaperLength)));
                                          drawingLength =
                                              std::stod(Utf16ToUtf8(GetDialogItemText(d.Dialog(), kPrintDrawingLength)));
                                          d.Click(kIdOk);
                                      }});
        const fs::path pdf = scratch.Path("ligne.pdf");
        fs::remove(pdf);
        ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, pdf.u16string()); },
                                         [](DialogDriver& d) { d.Click(kIdOk); }});
        boxes.Answer(MessageAnswer::Ok);
        Workspace()->FindAction(u"fImprime").Execute();
        EXPECT_EQ(PendingDialogScripts(), 0);
        ASSERT_TRUE(fs::exists(pdf));
        ASSERT_GT(drawingLength, 0);
        const double mmPerUnit = paperLength / drawingLength;
        EXPECT_GT(50 * mmPerUnit, 150) << "the line fills the sheet";

        const int dotsPerInch = 100;
        const double dotsPerMm = dotsPerInch / 25.4;
        const display_test::PageImage page = display_test::RenderFirstPage(pdf, dotsPerInch);
        const Rect ink = InkBox(page);
        ASSERT_FALSE(ink.IsEmpty()) << "something is printed";
        EXPECT_NEAR(ink.Width() / dotsPerMm, std::max(0.5, std::abs(c.x2 - c.x1) * mmPerUnit), 2)
            << "the width the dialog's scale gives";
        EXPECT_NEAR(ink.Height() / dotsPerMm, std::max(0.5, std::abs(c.y2 - c.y1) * mmPerUnit), 2)
            << "the height the dialog's scale gives";
        EXPECT_NEAR((ink.left + ink.right) / 2.0, page.width / 2.0, 3 * dotsPerMm) << "centred across";
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, page.height / 2.0, 3 * dotsPerMm) << "centred up and down";
        EngineApi::kxEntErase(line, 1);
    }
}

// A layout printed as a user prints it: "Nouvelle présentation" from its tab's menu, then "Imprimer"
// with "Modifier..." > "Paysage", "Ajuster au papier" and "Centrer". The layout's sheet turns with the
// paper, on the screen too, and a line 100 units long in the middle of the turned sheet is printed as
// long as the dialog's scale makes it, in the middle of the page (read back through pdftoppm).
TEST_F(DrawingFilesX11Test, ALayoutPrintedInLandscapeTurnsItsSheetAndHasTheShownScaleInTheMiddle)
{
    form = std::make_unique<TMainForm>();
    Window* drawingWindow = ShowNewDrawing(*form);
    if (!drawingWindow)
        GTEST_SKIP() << "the drawing window is not shown";
    Window* strip = FindDescendant(form->Handle(), [](Window* w) { return GetClassName(w) == u"CVyTabsClass"; });
    ASSERT_NE(strip, nullptr) << "no layout tabs";
    const auto shownView = [] { return PropHandle(CurrentView()->GetWindow(), kxPropWindowView); };
    bool clicked = false;
    {
        const ScopedIdleDriver chooseNewLayout([&] {
            const Rect row = TrackedMenuItemRect(0);
            if (clicked || row.IsEmpty())
                return false;
            clicked = ClickScreenLater({(row.left + row.right) / 2, (row.top + row.bottom) / 2});
            return true;
        });
        ASSERT_TRUE(SendLater(strip, ClickSteps(strip, {{30, GetClientRect(strip).Height() / 2}}, 3)));
        ASSERT_TRUE(RunUntil([&] { return clicked && !TrackedMenuWindow() && PropBool(shownView(), kxPropViewIsPaper); },
                             "a new layout from the model tab's menu"));
    }
    const KxHandle layout = shownView();
    ASSERT_EQ(PropInt(layout, kxPropViewPaperOrientation), 0) << "a new layout is portrait";
    EngineApi::kxBlockAddLine(PropHandle(layout, kxPropViewBlock), 98.5, 105, 198.5, 105);
    EngineApi::kxWndExeCommand(CurrentView()->GetWindow(), kxCmdRegenerate, 0);

    double paperLength = 0, drawingLength = 0;
    ScriptDialog(kPrintSetupTemplate, {[](DialogDriver& d) {
                     if (!IsDialogButtonChecked(d.Dialog(), print_setup_id::Landscape))
                         d.Click(print_setup_id::Landscape);
                     d.Click(kIdOk);
                 }});
    ScriptDialog(kPrintTemplate, {[&](DialogDriver& d) {
                                      for (int box : {kPrintFit, kPrintCentre})
                                          if (!IsDialogButtonChecked(d.Dialog(), box))
                                              d.Click(box);
                                      d.Click(kPrintChange);
                                  },
                                  [&](DialogDriver& d) {
                                      paperLength = std::stod(Utf16ToUtf8(GetDialogItemText(d.Dialog(), kPrintPaperLength)));
                                      drawingLength =
                                          std::stod(Utf16ToUtf8(GetDialogItemText(d.Dialog(), kPrintDrawingLength)));
                                      d.Click(kIdOk);
                                  }});
    const fs::path pdf = scratch.Path("presentation.pdf");
    ScriptDialog(kSaveFileTemplate, {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, pdf.u16string()); },
                                     [](DialogDriver& d) { d.Click(kIdOk); }});
    boxes.Answer(MessageAnswer::Ok);
    Workspace()->FindAction(u"fImprime").Execute();
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(PropInt(layout, kxPropViewPaperOrientation), 1) << "the layout's sheet turned with the paper";

    // On the screen, the sheet is the landscape one: white right of the portrait sheet, grey below the
    // landscape one.
    const WorldPoint origin = World({0, 0});
    const double unitsPerPixel = UnitsPerPixel();
    const auto colourAt = [&](const xvfb_test::XwdImage& screen, double x, double y) {
        const Point at = ClientToScreen(drawingWindow, {int(std::lround((x - origin.x) / unitsPerPixel)),
                                                        int(std::lround((origin.y - y) / unitsPerPixel))});
        return screen.Rgb(at.x, at.y);
    };
    constexpr std::array<int, 3> kWhite{255, 255, 255};
    const bool turnedOnScreen = RunUntil([&] {
        xvfb_test::XwdImage screen;
        return ReadScreen(screen) && colourAt(screen, 280, 50) == kWhite && colourAt(screen, 50, 260) != kWhite;
    });
    EXPECT_TRUE(turnedOnScreen) << "the layout's tab shows a landscape sheet";

    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_GT(drawingLength, 0);
    const double mmPerUnit = paperLength / drawingLength;
    EXPECT_NEAR(mmPerUnit, 1, 0.01) << "the turned sheet fits the landscape paper at about 1:1";
    const int dotsPerInch = 100;
    const double dotsPerMm = dotsPerInch / 25.4;
    const display_test::PageImage page = display_test::RenderFirstPage(pdf, dotsPerInch);
    EXPECT_GT(page.width, page.height) << "a landscape page";
    const Rect ink = InkBox(page);
    ASSERT_FALSE(ink.IsEmpty()) << "something is printed";
    EXPECT_NEAR(ink.Width() / dotsPerMm, 100 * mmPerUnit, 2) << "the length the dialog's scale gives";
    EXPECT_NEAR((ink.left + ink.right) / 2.0, page.width / 2.0, 3 * dotsPerMm) << "centred across";
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, page.height / 2.0, 3 * dotsPerMm) << "centred up and down";
}

TEST_F(DrawingFilesX11Test, RasterizeProposesAPictureBesideTheDrawingAtPrintResolutionAndWritesIt)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    SaveAsTyped(-1, scratch.WidePath("plan.kxd"));
    std::u16string file, dpi;
    ScriptDialog(kRasterTemplate, {[&](DialogDriver& d) {
                     file = GetDialogItemText(d.Dialog(), kRasterFile);
                     dpi = GetDialogItemText(d.Dialog(), kRasterResolution);
                     d.Click(kIdOk);
                 }});
    boxes.Answer(MessageAnswer::Ok);
    RunTool(u"fRaterize");
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(file, scratch.WidePath("Image001.png"));
    EXPECT_EQ(dpi, u"300.0");
    const fs::path picture = scratch.Path("Image001.png");
    ASSERT_TRUE(fs::exists(picture));
    const std::string kind = CommandOutput("file -b '" + picture.string() + "'");
    EXPECT_EQ(kind.rfind("PNG image data", 0), 0u) << kind;
}

// The picture RASTERIZE wrote, as the peer reader decodes it: the pixels that differ from the
// background (the colour of the top-left corner) beside another that does, which leaves out the
// grid's lone dots.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> pixels;
    bool At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Ink InkOf(const fs::path& picture)
{
    const std::string ppm = CommandOutput("convert '" + picture.string() + "' -strip -depth 8 ppm:-");
    Ink ink;
    int maximum = 0, read = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &ink.width, &ink.height, &maximum, &read) != 3 || maximum != 255 ||
        ppm.size() < std::size_t(read) + 1 + std::size_t(ink.width) * ink.height * 3)
        return {};
    const unsigned char* rgb = reinterpret_cast<const unsigned char*>(ppm.data()) + read + 1;
    const auto inked = [&](int x, int y) {
        const unsigned char* pixel = rgb + 3 * (std::size_t(y) * ink.width + x);
        return x >= 0 && y >= 0 && x < ink.width && y < ink.height && !std::equal(pixel, pixel + 3, rgb);
    };
    ink.pixels.resize(std::size_t(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            bool joined = false;
            for (int dy = -1; dy <= 1 && !joined; ++dy)
                for (int dx = -1; dx <= 1 && !joined; ++dx)
                    joined = (dx || dy) && inked(x + dx, y + dy);
            ink.pixels[std::size_t(y) * ink.width + x] = joined && inked(x, y);
        }
    return ink;
}

TEST_F(DrawingFilesX11Test, RasterizeDrawsTextsAsTheirGlyphsAtTheChosenResolution)
{
    form = std::make_unique<TMainForm>();
    if (!ShowNewDrawing(*form))
        GTEST_SKIP() << "the drawing window is not shown";
    SaveAsTyped(-1, scratch.WidePath("textes.kxd"));
    // "HHH" 1.2 units high, in the engine's vector font and in a system font, alone in a view where
    // it stands some 4 pixels high, which the screen shows as a box; at 300 dpi it is 14 pixels high.
    constexpr double kHeight = 1.2, kDpi = 300, kPixelsPerUnit = kDpi / 25.4;
    const KxHandle face = EngineApi::kxDrwAddTextStyle(CurrentView()->GetDrawing(), u"Face", u"DejaVu Sans");
    ASSERT_NE(face, nullptr);
    KxHandle text = nullptr;
    for (const bool systemFont : {false, true}) {
        const std::string kind = systemFont ? "system font" : "vector font";
        SCOPED_TRACE(kind);
        if (text)
            EngineApi::kxEntErase(text, 1);
        text = systemFont
            ? EngineApi::kxBlockAddTextWin2(CurrentView()->GetFirstBlock(), u"HHH", 10, 10, 0, kHeight, 1, 0, 0)
            : EngineApi::kxBlockAddText2(CurrentView()->GetFirstBlock(), u"HHH", 10, 10, 0, kHeight, 1, 0, 0);
        ASSERT_NE(text, nullptr);
        if (systemFont) {
            ASSERT_NE(EngineApi::kxPropPutHandle(text, kxPropWinTextStyle, face), 0);
        }
        EngineApi::kxDrwRegenViews(CurrentView()->GetDrawing(), nullptr);
        EngineApi::kxWndZoomRect(CurrentView()->GetWindow(), 0, 0, 300, 150);
        const fs::path picture = scratch.Path("texte " + kind + ".png");
        ScriptDialog(kRasterTemplate, {[&](DialogDriver& d) {
                         d.Type(kRasterFile, picture.u16string());
                         d.Type(kRasterResolution, u"300");
                         d.Click(kIdOk);
                     }});
        boxes.Answer(MessageAnswer::Ok);
        RunTool(u"fRaterize");
        EXPECT_EQ(PendingDialogScripts(), 0);
        const Ink ink = InkOf(picture);
        ASSERT_GT(ink.width, 0) << "the picture is read back";
        // The ink's extent: the text's capitals stand kHeight units high at 300 dpi.
        int left = ink.width, right = -1, top = ink.height, bottom = -1;
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x)
                if (ink.At(x, y)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, 0) << "the text left ink";
        const double capPixels = kHeight * kPixelsPerUnit;
        EXPECT_NEAR(bottom - top + 1, capPixels, capPixels * 0.15);
        // An H has two stems the height of the capitals: six stems cross every row of the text away
        // from its top and bottom, where a box drawn in a text's place crosses it twice.
        const int margin = 3;
        int rowInk = 0;
        for (int y = top + margin; y <= bottom - margin; ++y)
            for (int x = left; x <= right; ++x)
                rowInk += ink.At(x, y);
        EXPECT_GE(rowInk, 6 * (bottom - top + 1 - 2 * margin)) << "texts are drawn as their glyphs";
    }
}

TEST_F(DrawingFilesX11Test, RasterizeProposesThePictureOfADrawingNotSavedInTheDocumentsFolder)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    std::u16string file;
    ScriptDialog(kRasterTemplate, {[&](DialogDriver& d) {
                     file = GetDialogItemText(d.Dialog(), kRasterFile);
                     d.Click(kIdCancel);
                 }});
    RunTool(u"fRaterize");
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(file, home.WidePath("Image001.png"));
}

TEST_F(DrawingFilesX11Test, FileDialogsStartInTheDocumentsFolderThenWhereTheLastFileOfTheirKindWasChosen)
{
    if (!StartWithTwoLines())
        GTEST_SKIP() << "the drawing window is not shown";
    fs::create_directories(scratch.Path("projets"));
    const std::u16string path = scratch.WidePath("projets/plan.kxd");
    std::u16string shown;
    const auto saveAs = [&](std::u16string typed) {
        ScriptDialog(kSaveFileTemplate, {[&shown, typed](DialogDriver& d) {
                                             shown = GetDialogItemText(d.Dialog(), file_dialog_id::Folder);
                                             d.Type(file_dialog_id::FileName, typed);
                                         },
                                         [](DialogDriver& d) { d.Click(kIdOk); }});
        Workspace()->FindAction(u"fSaveAs").Execute();
    };
    saveAs(path);
    EXPECT_EQ(shown, fs::weakly_canonical(home.Root()).u16string()) << "never the program's folder";
    Workspace()->FindAction(u"fNew").Execute();
    saveAs(u"copie");
    EXPECT_EQ(shown, fs::weakly_canonical(scratch.Path("projets")).u16string());
    EXPECT_TRUE(fs::exists(scratch.Path("projets/copie.kxd")));
    EXPECT_EQ(PendingDialogScripts(), 0);
}

} // namespace drawing_files_x11_test
