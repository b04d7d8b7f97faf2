// What a French user reads in the engine's windows, on an X server (Xvfb): with the program's French
// language file loaded at start, the Layer and Text dialogs opened from the
// program's actions show French titles and labels, and the command line prompts in French. A
// screenshot of each dialog goes to the screenshot folder (the README shows them).
#include "drawing_session_x11_fixture.h"

#include "platform/core/utf.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace french_dialogs_x11_test {

using namespace drawing_session_x11;

// Every text of the window and of the windows inside it.
void CollectTexts(Window* window, std::vector<std::u16string>& texts)
{
    texts.push_back(GetWindowText(window));
    for (Window* child : GetChildren(window))
        CollectTexts(child, texts);
}

bool Holds(const std::vector<std::u16string>& texts, std::u16string_view wanted)
{
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

std::string Listed(const std::vector<std::u16string>& texts)
{
    std::string list;
    for (const std::u16string& text : texts)
        list += "[" + Utf16ToUtf8(text) + "] ";
    return list;
}

class FrenchDialogsX11Test : public DrawingSessionX11Test {
protected:
    // The title's start up to its first non-ASCII character, as a pattern the server's window list
    // is searched with.
    static std::string AsciiStart(const std::u16string& title)
    {
        std::string start;
        for (char16_t c : title) {
            if (c >= 0x80)
                break;
            start += char(c);
        }
        return start;
    }
    bool ShownOnServer(const std::u16string& title) const
    {
        return XvfbTest::ShownOnServer(AsciiStart(title) + ".*") == true;
    }
    void Screenshot(const char* picture) const
    {
        xvfb_test::XwdImage shot;
        ASSERT_TRUE(shot.Read("xwd -root -silent -display " + name)) << "xwd gave no 32-bit image";
        std::filesystem::create_directories(SCREENSHOT_DIR);
        EXPECT_TRUE(shot.SavePng(u"" SCREENSHOT_DIR "/" + Utf8ToUtf16(picture)));
    }

    // Runs the action; once its dialog of that title is on the server, reads the dialog's texts, takes
    // the screenshot and closes the dialog. The texts; none when no such dialog came.
    std::vector<std::u16string> OpenAndRead(std::u16string_view action, const std::u16string& title,
                                            const char* picture)
    {
        std::vector<std::u16string> texts;
        bool done = false;
        // Asked while a modal loop is idle: busy until the server shows the dialog.
        const ScopedIdleDriver readDialog([&] {
            if (done)
                return false;
            for (Window* top : GetTopLevelWindows())
                if (IsVisible(top) && GetWindowText(top) == title) {
                    if (!ShownOnServer(title))
                        return true;
                    CollectTexts(top, texts);
                    Screenshot(picture);
                    EndDialog(top, kIdCancel);
                    done = true;
                    return true;
                }
            return false;
        });
        G->FindAction(action).Execute();
        RunUntil(done);
        return texts;
    }
};

TEST_F(FrenchDialogsX11Test, EngineDialogsAndTheCommandLinePromptSpeakFrench)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";

    const struct {
        const char16_t* action;
        std::u16string title;
        std::vector<std::u16string> labels;
        const char* picture;
    } dialogs[] = {
        {u"fLayer", u"Gestionnaire des propriétés des calques", {u"Inverser le filtre"}, "calques_fr.png"},
        {u"dText", u"Nouveau texte", {u"Contenu du texte :", u"Annuler"}, "texte_fr.png"},
    };
    for (const auto& dialog : dialogs) {
        const std::vector<std::u16string> texts = OpenAndRead(dialog.action, dialog.title, dialog.picture);
        ASSERT_FALSE(texts.empty()) << Utf16ToUtf8(dialog.title) << " did not come";
        for (const std::u16string& label : dialog.labels)
            EXPECT_TRUE(Holds(texts, label)) << Utf16ToUtf8(label) << " in " << Listed(texts);
    }

    // The command line's own prompt, in French before any command.
    std::vector<std::u16string> commandLine;
    CollectTexts(G->PanCmd.Handle(), commandLine);
    const bool prompts = std::any_of(commandLine.begin(), commandLine.end(), [](const std::u16string& text) {
        return text.rfind(u"Commande :", 0) == 0;
    });
    EXPECT_TRUE(prompts) << Listed(commandLine);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace french_dialogs_x11_test
