// Texts by tag: lookups, the host's own tags and translations, the walk over the tables and the
// language files.
#include "engine/api/Kadrix.h"
#include "engine/api/language_walk.h"
#include "foundation/engine_context.h"
#include "foundation/lang_string.h"
#include "foundation/lang_tables.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Exercises the texts by tag through the public calls and looks at the tables behind them.
// kxStrAdd enters a default text, kxStrSet a translation in the current table, and a lookup
// prefers the translation. The tables are shared by the whole process, so the fixture resets them
// before each test; loading a language file or the built-in texts replaces translations made
// earlier.
int addStrHeard = 0;
void OnAddStr()
{
    ++addStrHeard;
    // Adding the tag from inside the callback puts the host's text back at a load.
    kxStrAdd(u"HOST_TAG", u"Host text");
}

class LanguageStrings : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        kx::ResetLangTables();
        // The counter is global and would otherwise carry over from an earlier test.
        addStrHeard = 0;
    }
    void TearDown() override { kx::ResetEngineContext(); }
    static std::u16string Get(const char16_t* key) { return kxStrGet(key); }
};

TEST_F(LanguageStrings, LookupAddAndTranslate)
{
    // A tag without an entry answers itself, a null one an empty text.
    EXPECT_EQ(Get(u"NEVER_ADDED"), u"NEVER_ADDED");
    EXPECT_EQ(Get(nullptr), u"");
    EXPECT_EQ(kxStrAdd(u"MY_TAG", u"My text"), 1);
    EXPECT_EQ(Get(u"MY_TAG"), u"My text");
    EXPECT_EQ(kxStrSet(u"MY_TAG", u"Mon texte"), 1);
    EXPECT_EQ(Get(u"MY_TAG"), u"Mon texte");
    EXPECT_EQ(kxGetErrorCode(), 0);

    // Only a tag that already exists can be translated.
    EXPECT_EQ(kxStrSet(u"NO_SUCH_TAG", u"x"), 0);
    EXPECT_EQ(kxGetErrorCode(), 6);
    EXPECT_EQ(kxStrSet(u"MY_TAG", u"Encore"), 1);
    EXPECT_EQ(kxGetErrorCode(), 6) << "a success leaves the last error as it was";
}

TEST_F(LanguageStrings, WalkVisitsEveryEntryAndStopsAtTheEnd)
{
    kxStrAdd(u"A", u"a");
    kxStrAdd(u"B", u"b");
    kxStrSet(u"B", u"bb");
    EXPECT_EQ(kxStrSet(u"", u"*N"), 0) << "no walk before *F";
    EXPECT_EQ(kxStrSet(nullptr, u"*X"), 0);

    std::vector<std::u16string> seen;
    // With an empty tag the text is a command: *F goes to the first entry, *N to the next, and 0
    // ends the loop.
    for (int more = kxStrSet(u"", u"*F"); more; more = kxStrSet(u"", u"*N"))
        seen.push_back(kx::WalkDefaultEntry()->Key() + u"=" + kx::WalkDefaultEntry()->Text() + u"/" +
                       kx::WalkCurrentEntry()->Text());
    // A was never translated, so its current text is empty and a lookup would give the default.
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"A=a/", u"B=b/bb"}));
    // Past the end the cursors stay put instead of running off the table.
    EXPECT_EQ(kxStrSet(u"", u"*N"), 0);
    EXPECT_EQ(kxStrSet(u"", u"*N"), 0);
    EXPECT_EQ(kx::WalkDefaultEntry(), nullptr);
    EXPECT_EQ(kxStrSet(u"", u"*f"), 0) << "control texts match case";

    kx::ResetLangTables();
    EXPECT_EQ(kxStrSet(u"", u"*F"), 0) << "an empty table has nothing to walk";
}

TEST_F(LanguageStrings, LoadingNoFileRestoresTheBuiltInTextsAndAsksTheHost)
{
    kxOnEventAddStr(OnAddStr);
    EXPECT_EQ(kxStrFileLoad(nullptr), 1);
    EXPECT_EQ(addStrHeard, 1);
    EXPECT_EQ(Get(u"BLK_MODEL"), u"Model");
    EXPECT_EQ(Get(u"HOST_TAG"), u"Host text");

    kxStrSet(u"BLK_MODEL", u"Objet");
    // An empty path acts like a null one: the translation is dropped and the host asked again.
    EXPECT_EQ(kxStrFileLoad(u""), 1);
    EXPECT_EQ(addStrHeard, 2);
    EXPECT_EQ(Get(u"BLK_MODEL"), u"Model");
    kxOnEventAddStr(nullptr);
}

TEST_F(LanguageStrings, SavedLanguageFileTranslatesOnLoad)
{
    kxStrFileLoad(nullptr);
    kxStrSet(u"BLK_MODEL", u"Objet");
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch.Path("strings.lng");
    const std::u16string path = file.u16string();
    ASSERT_EQ(kxStrFileSave(path.c_str(), u"Francais", 0), 1);
    EXPECT_EQ(kx::CurrentLangTable().Name(), u"Francais");

    // Drops the translation from memory, so that Objet can afterwards come only from the file.
    kxStrFileLoad(nullptr);
    EXPECT_EQ(Get(u"BLK_MODEL"), u"Model");
    EXPECT_EQ(kxStrFileLoad(path.c_str()), 1);
    EXPECT_EQ(Get(u"BLK_MODEL"), u"Objet");
    std::filesystem::remove(file);
    // A path to a file that is gone fails, unlike no path at all.
    EXPECT_EQ(kxStrFileLoad(path.c_str()), 0);
}

} // namespace
