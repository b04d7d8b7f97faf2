// The program's HTML help document opened through the program with the real engine: from the "Aide"
// menu, from the engine's help command ("Aide" action, F1 in the drawing window), and named in a
// message when it is missing. The desktop's opener is replaced by one that records the files.
#include "app/engine_drawing_window.h"
#include "app/shell_fixture.h"
#include "scratch_folder.h"

#include "app/desktop/help.h"
#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"
#include "app/main_window/main_form.h"

#include "platform/core/default_program.h"
#include "platform/forms/menus.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace help_test {

using namespace platform;
namespace fs = std::filesystem;

class RecordingOpener : public FileOpener {
public:
    void Open(const std::u16string& file) override { opened.push_back(file); }
    std::vector<std::u16string> opened;
};

class HelpTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        previousOpener = InstallService(&opener);
    }
    void TearDown() override
    {
        form.reset();
        InstallService(previousOpener);
        ShellTest::TearDown();
    }
    static void Pump()
    {
        Message m;
        while (PeekMessage(m))
            DispatchMessage(m);
    }

    ScratchFolder scratch;
    RecordingOpener opener;
    FileOpener* previousOpener = nullptr;
    std::unique_ptr<TMainForm> form;
};

TEST_F(HelpTest, MenuActionAndF1OpenTheHelpFileAndAMissingOneIsNamed)
{
    form = std::make_unique<TMainForm>();
    // The help document the program ships beside itself.
    form->Context().helpFile = HelpFilePath(u"Veldra.html");
    ASSERT_TRUE(EngineApi::IsLoaded());
    const std::u16string path = form->Context().helpFile;
    ASSERT_TRUE(fs::exists(fs::path(path))) << "the help document ships beside the program";
    std::ifstream document{fs::path(path)};
    const std::string html{std::istreambuf_iterator<char>(document), {}};
    EXPECT_NE(html.find("<html lang=\"fr\">"), std::string::npos);
    EXPECT_NE(html.find("<title>Aide de VELDRA_PRO</title>"), std::string::npos);

    int help = 0;
    while (help < form->MainMenu1.MenuCount() && form->MainMenu1.Title(help) != u"Aide")
        ++help;
    ASSERT_LT(help, form->MainMenu1.MenuCount()) << "the main menu has its Aide title";
    ScriptMenuChoice(forms::MenuEntryId(0));
    form->MainMenu1.Open(help); // Aide > Aide
    EXPECT_EQ(opener.opened, std::vector<std::u16string>{path});

    // The engine's help command asks the program through its help event.
    Workspace()->FindAction(u"DivAide").Execute();
    EXPECT_EQ(opener.opened.size(), 2u) << "the Aide action opens the help file";
    Window* drawingWindow = shell_test::EngineDrawingWindow();
    ASSERT_NE(drawingWindow, nullptr);
    PressKeyInto(drawingWindow, key::F1);
    Pump();
    EXPECT_EQ(opener.opened, std::vector<std::u16string>(3, path)) << "F1 in the drawing opens it too";
    EXPECT_TRUE(boxes.Shown().empty());

    // A help document that is not there is named instead.
    const std::u16string missing = (fs::path(scratch.Root()) / "Veldra.html").u16string();
    form->Context().helpFile = missing;
    boxes.Answer(MessageAnswer::Ok);
    Workspace()->FindAction(u"DivAide").Execute();
    EXPECT_EQ(opener.opened.size(), 3u) << "a missing file is not handed to the opener";
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Le fichier d'aide '" + missing + u"' est inconnu !"});
}

} // namespace help_test
