// What a French user reads in the engine's windows, on an X server (Xvfb): with the program's French
// language file loaded at start, the Layer, Text, Hatch, Print and Options dialogs opened from the
// program's actions show French titles and labels, and the command line prompts in French, before
// any command and once the line command has started. A screenshot of each goes to the screenshot
// folder (the README shows them).
#include "app/x11/drawing_session_x11_fixture.h"
#include "window_texts.h"

#include "platform/core/utf.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace french_dialogs_x11_test {

using namespace drawing_session_x11;

bool Holds(const std::vector<std::u16string>& texts, std::u16string_view wanted)
{
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

std::string Listed(const std::vector<std::u16string>& texts)
{
    std::string list;
    // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    for (const std::u16string& text : texts)
        list += "[" + Utf16ToUtf8(text) + "] ";
#pragma GCC diagnostic pop
    return list;
}

class FrenchDialogsX11Test : public DrawingSessionX11Test {
protected:
    void Screenshot(const char* picture) const
    {
        xvfb_test::XwdImage shot;
        ASSERT_TRUE(ReadScreen(shot)) << "xwd gave no 32-bit image";
        std::filesystem::create_directories(SCREENSHOT_DIR);
        EXPECT_TRUE(shot.SavePng(u"" SCREENSHOT_DIR "/" + Utf8ToUtf16(picture)));
    }

    static std::vector<std::u16string> CommandLineTexts()
    {
        return window_texts::WindowTexts(Workspace()->PanCmd.Handle());
    }
    // Whether the last line of the command line's history starts with the prompt.
    static bool HistoryEndsWith(std::u16string_view prompt)
    {
        const std::vector<std::u16string> texts = CommandLineTexts();
        return std::any_of(texts.begin(), texts.end(), [&](const std::u16string& text) {
            const size_t lastLine = text.rfind(u'\n');
            return text.compare(lastLine == std::u16string::npos ? 0 : lastLine + 1, prompt.size(), prompt) == 0;
        });
    }

    // Runs the action; once its dialog of that title is on the server, reads the dialog's texts, takes
    // the screenshot and cancels the dialog. The texts; none when no such dialog came.
    std::vector<std::u16string> OpenAndRead(std::u16string_view action, const std::u16string& title,
                                            const char* picture)
    {
        std::vector<std::u16string> texts;
        ReadDialogThenCancel(
            title,
            [&](Window* dialog) {
                texts = window_texts::WindowTexts(dialog);
                Screenshot(picture);
            },
            [&] { Workspace()->FindAction(action).Execute(); });
        return texts;
    }
};

TEST_F(FrenchDialogsX11Test, EngineDialogsAndTheCommandLinePromptSpeakFrench)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    // A circle in the middle of the view: something to print, and a boundary to hatch once chosen.
    const WorldPoint centre = World(FractionOf(drawingWindow, 0.5, 0.5));
    const KxHandle circle =
        EngineApi::kxBlockAddCircle(CurrentView()->GetFirstBlock(), centre.x, centre.y, 100 * UnitsPerPixel(), 0);
    ASSERT_NE(circle, nullptr);
    EngineApi::kxDrwRegenViews(CurrentView()->GetDrawing(), nullptr);

    const struct {
        const char16_t* action;
        std::u16string title;
        std::vector<std::u16string> labels;
        const char* picture;
        std::function<void()> before;
    } dialogs[] = {
        {u"fLayer", u"Gestionnaire des propriétés des calques", {u"Inverser le filtre"}, "calques_fr.png", {}},
        {u"dText", u"Nouveau texte", {u"Contenu du texte :", u"Annuler"}, "texte_fr.png", {}},
        {u"fImprime",
         u"Impression",
         {u"Zone d'impression", u"Nombre de copies :", u"Étendue"},
         "impression_fr.png",
         {}},
        {u"fGlobal",
         u"Paramètres généraux",
         {u"Fenêtre et curseur", u"Accrochage aux objets"},
         "parametres_fr.png",
         {}},
        {u"dHachure",
         u"Hachure",
         {u"Motif :", u"Échelle :", u"Aperçu"},
         "hachure_fr.png",
         [&] { EngineApi::kxBlockSelectEnt(CurrentView()->GetFirstBlock(), circle, 1); }},
    };
    for (const auto& dialog : dialogs) {
        if (dialog.before)
            dialog.before();
        const std::vector<std::u16string> texts = OpenAndRead(dialog.action, dialog.title, dialog.picture);
        ASSERT_FALSE(texts.empty()) << Utf16ToUtf8(dialog.title) << " did not come";
        for (const std::u16string& label : dialog.labels)
            EXPECT_TRUE(Holds(texts, label)) << Utf16ToUtf8(label) << " in " << Listed(texts);
    }
    // The command line's history ends with the idle prompt. The line command of the "Ligne" button
    // then asks for its first point (the screenshot shows it asking); the user's Escape ends it, which
    // moves its prompt into the history.
    EXPECT_TRUE(HistoryEndsWith(u"Commande :")) << Listed(CommandLineTexts());
    bool escaped = false;
    const ScopedIdleDriver endLine([&] {
        if (escaped)
            return false;
        Screenshot("ligne_fr.png");
        escaped = true;
        EXPECT_TRUE(
            SendLater(drawingWindow, MoveStep(drawingWindow, FractionOf(drawingWindow, 0.2, 0.2)) + " key Escape"));
        return true;
    });
    Workspace()->FindAction(u"dLigne").Execute();
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(HistoryEndsWith(u"Premier point :")) << Listed(CommandLineTexts());
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace french_dialogs_x11_test
