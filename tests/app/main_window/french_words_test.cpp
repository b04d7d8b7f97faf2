// What a French user reads in the main window on the real engine with its French texts: no English
// word that the program or the engine once showed there, in the windows' titles and lists (the
// property window's kinds of the objects selected among them) and the reference panel's menu.
#include "app/shell_fixture.h"
#include "window_texts.h"

#include "app/references/reference_panel.h"
#include "app/workspace/workspace_form.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <string>
#include <vector>

namespace french_words_test {

// Whether the word stands in the text on its own (not inside a longer word: "Texte" holds no "Text").
bool HoldsWord(std::u16string_view text, std::u16string_view word)
{
    const auto isWordUnit = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c >= 0xC0;
    };
    for (size_t at = text.find(word); at != std::u16string_view::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !isWordUnit(text[at - 1])) && (end == text.size() || !isWordUnit(text[end])))
            return true;
    }
    return false;
}

class FrenchWordsTest : public shell_test::MainFormTest {};

TEST_F(FrenchWordsTest, TheMainWindowShowsNoEnglishWordOnceObjectsAreSelected)
{
    const KxHandle drawing = CurrentView()->GetDrawing();
    const KxHandle model = CurrentView()->GetFirstBlock();
    const KxHandle block = EngineApi::kxDrwAddBlock(drawing, u"Arbre", 0, 0);
    EngineApi::kxBlockAddLine(block, 0, 0, 1, 1);
    for (KxHandle entity : {EngineApi::kxBlockAddLine(model, 0, 0, 10, 0), EngineApi::kxBlockAddText(model, u"A", 5, 5),
                            EngineApi::kxBlockAddDimAli(model, 0, 0, 10, 10, 5, 8, nullptr),
                            EngineApi::kxBlockAddBlockRef(model, block, 20, 20, 1, 0)}) {
        ASSERT_NE(entity, nullptr);
        EngineApi::kxBlockSelectEnt(model, entity, 1);
    }
    EngineApi::kxPropwinUpdate(Workspace()->PropertyPane().handle, 1);

    std::vector<std::u16string> texts = window_texts::WindowTexts(form->Handle());
    TReferencePanel& references = Workspace()->panRef;
    for (const platform::forms::Action* item :
         {&references.Ajouter1, &references.Charger1, &references.Decharger1, &references.Griser1, &references.Visible1,
          &references.Lock1, &references.Recharge1, &references.Slectionnable1})
        texts.push_back(item->Caption());

    for (std::u16string_view english :
         {u"Cancel", u"Lock", u"Text", u"Line", u"Aligned Dimension", u"Block Reference", u"Left", u"Right"})
        for (const std::u16string& text : texts)
            EXPECT_FALSE(HoldsWord(text, english)) << platform::Utf16ToUtf8(text);
    // The kinds are there, in French.
    const auto shown = [&](std::u16string_view wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    EXPECT_TRUE(shown(u"Ligne (1)"));
    EXPECT_TRUE(shown(u"Référence de bloc (1)"));
}

} // namespace french_words_test
