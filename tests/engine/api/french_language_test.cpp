// The program's French language file over the engine's built-in tags: every tag the engine registers
// gets a French text that has the placeholders, line breaks and tabs of its English text, in order, so
// that the code filling a text in finds what it expects.
#include "engine/api/Kadrix.h"
#include "engine/api/language_walk.h"
#include "foundation/engine_context.h"
#include "foundation/error_state.h"
#include "foundation/lang_string.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace french_language_test {

// Non-ASCII units become '?': placeholders, line breaks and tabs are ASCII.
std::string Narrow(std::u16string_view text)
{
    std::string narrow;
    for (char16_t unit : text)
        narrow += unit < 0x80 ? char(unit) : '?';
    return narrow;
}

std::vector<std::string> Placeholders(std::u16string_view text)
{
    static const std::regex placeholder(R"(%[-+#0]*[0-9]*(\.[0-9]+)?[cdfgiosuxX]|\n|\t)");
    const std::string narrow = Narrow(text);
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(narrow.begin(), narrow.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

class FrenchLanguage : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        kxStrFileLoad(nullptr);
    }
    void TearDown() override { kx::ResetEngineContext(); }
};

TEST_F(FrenchLanguage, EveryBuiltinTagHasAFrenchTextWithTheEnglishPlaceholders)
{
    ASSERT_EQ(kxStrFileLoad(u"" FRENCH_LANGUAGE_FILE), 1);
    size_t walked = 0;
    for (int more = kxStrSet(u"", u"*F"); more; more = kxStrSet(u"", u"*N")) {
        const kx::CVyLangStr* english = kx::WalkDefaultEntry();
        const kx::CVyLangStr* french = kx::WalkCurrentEntry();
        ASSERT_NE(french, nullptr);
        const std::string key = Narrow(english->Key());
        ++walked;
        EXPECT_FALSE(french->Text().empty()) << key << " has no French text";
        EXPECT_EQ(Placeholders(french->Text()), Placeholders(english->Text())) << key;
    }
    EXPECT_GE(walked, 1800u);

    // What the user reads: the prompt, a menu item with its shortcut after a tab, a message filled in.
    EXPECT_EQ(std::u16string(kxStrGet(u"COMMAND")), u"Commande :");
    EXPECT_EQ(std::u16string(kxStrGet(u"LMI_ZOOMEXT")), u"Zoom étendu\tCtrl+E");
    EXPECT_EQ(std::u16string(kxStrGet(u"CMDNAME_AREA")), u"SURFACE") << "the measuring command's cursor prompt";
    EXPECT_EQ(std::u16string(kxStrGet(u"DG_LAY_NODEL2")), u"%d des %d calques choisis n'ont pas été supprimés.");
    // The engine's error text that the program shows after a failed open.
    kx::SetErrorCode(kx::kErrorLoad);
    EXPECT_EQ(std::u16string(kxGetErrorStr()), u"Erreur de chargement");
}

// Entries one menu shows side by side do different things, so they read differently: the polyline's
// and the road plan's (which share the polyline's keys) and a command's cancel entry beside them.
TEST_F(FrenchLanguage, TheEntriesOfOneMenuReadDifferently)
{
    ASSERT_EQ(kxStrFileLoad(u"" FRENCH_LANGUAGE_FILE), 1);
    const std::vector<std::vector<std::u16string>> menus = {
        {u"PLINE_MENU_ENTER", u"PLINE_MENU_CLOSE", u"PLINE_MENU_POLYGON", u"ENT_MENU_CANCEL", u"PLINE_MENU_ARC",
         u"PLINE_MENU_LINE", u"PLINE_MENU_UNDO", u"ENT_MENU_INPUT", u"SNAP_MENU_OVERRIDES"},
        {u"ENT_MENU_CANCEL", u"BOUND_MENU_UNDO", u"ENT_MENU_INPUT"},
    };
    for (const std::vector<std::u16string>& menu : menus) {
        std::map<std::u16string, std::u16string> keyOfText;
        for (const std::u16string& key : menu) {
            const std::u16string text = kxStrGet(key.c_str());
            const auto [seen, added] = keyOfText.emplace(text, key);
            EXPECT_TRUE(added) << Narrow(key) << " reads as " << Narrow(seen->second);
        }
    }
}

// The road plan's direction is shown in the drawing's angle unit from its base angle: a "Gisement"
// (grads clockwise from north) only in a drawing set so, which the caption cannot promise.
TEST_F(FrenchLanguage, TheRoadPlanDirectionIsNotCalledABearing)
{
    ASSERT_EQ(kxStrFileLoad(u"" FRENCH_LANGUAGE_FILE), 1);
    EXPECT_EQ(std::u16string(kxStrGet(u"PROP_RPLAN_DIRANG")).find(u"Gisement"), std::u16string::npos);
}

} // namespace french_language_test
