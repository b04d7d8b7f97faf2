// The built-in English texts: every tag the engine shows is registered once, in a fixed order that
// saved language files follow, with a text of its own.
#include "engine/api/Kadrix.h"
#include "engine/api/language_walk.h"
#include "foundation/engine_context.h"
#include "foundation/lang_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Cuts each UTF-16 unit to one char, which is exact for ASCII tags and good enough for failure
// messages; an accented letter would not survive.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// The built-in tags in registration order, one a line.
std::vector<std::u16string> ExpectedTags()
{
    // VELDRA_TEST_DATA must be set. A file that cannot be opened yields an empty list, which the
    // size check in the walk test reports.
    std::ifstream in(std::string(std::getenv("VELDRA_TEST_DATA")) + "/strings/builtin_tags.txt");
    std::vector<std::u16string> tags;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            tags.emplace_back(line.begin(), line.end());
    return tags;
}

// The language table belongs to the whole process, so each test starts from a reset context with
// the built-in texts loaded and leaves a reset one behind.
class BuiltinStrings : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        kxStrFileLoad(nullptr);
    }
    void TearDown() override { kx::ResetEngineContext(); }
};

TEST_F(BuiltinStrings, WalkFindsEveryTagOnceInRegistrationOrderWithItsOwnText)
{
    const std::vector<std::u16string> expected = ExpectedTags();
    // The 1,801 tags of the fixed list, then the engine's own messages (the scanner's and the
    // commands' names among them).
    ASSERT_EQ(expected.size(), 1919u);

    std::vector<std::u16string> walked;
    std::set<std::u16string> seen;
    // The walk's position is kept by the engine: *F goes to the first entry, *N to the next, and 0
    // ends it. Both Walk...Entry calls read the entry at that position, so they belong after each
    // step.
    for (int more = kxStrSet(u"", u"*F"); more; more = kxStrSet(u"", u"*N")) {
        const kx::CVyLangStr* english = kx::WalkDefaultEntry();
        const kx::CVyLangStr* current = kx::WalkCurrentEntry();
        const std::u16string key = english->Key();
        walked.push_back(key);
        EXPECT_TRUE(seen.insert(key).second) << Narrow(key) << " is registered twice";
        EXPECT_FALSE(english->Text().empty()) << Narrow(key);
        EXPECT_NE(english->Text(), key) << Narrow(key) << " would show as its bare tag";
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->Key(), key);
        EXPECT_TRUE(current->Text().empty()) << "no language loaded yet: " << Narrow(key);
    }

    // Tags may follow the listed ones, so appending a tag keeps this test passing. Inserting one
    // earlier shifts all later places and fails. The check also keeps the index below within
    // walked.
    ASSERT_GE(walked.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(Narrow(walked[i]), Narrow(expected[i])) << "at place " << i + 1;
}

TEST_F(BuiltinStrings, TagsShowTheirEnglishTexts)
{
    const struct {
        const char16_t* tag;
        const char16_t* english;
    } cases[] = {
        {u"COLOR_RED", u"Red"},
        {u"PROP_PLINE_AREA", u"Area"},
        {u"DG_LAY_F_ALL", u"All"},
        {u"UNKNOWN_COMMAND", u"Unknown command %c%s%c.  Press F1 for help."},
        {u"DG_LAY_NODEL2", u"%d of the %d selected layers was not deleted."},
        {u"DG_LO_NODEL3",
         u"\n\nThe following layouts cannot be deleted:\n\tModel\n\tThe current layout\n"
         u"\tLayouts contained objects"},
        {u"APP_FILE_LOADKXD", u"Opening Kadrix format file ( %s )."},
        {u"DIMS_ARR_19", u"None"},
        // Texts the subsystems keep beside the code that shows them.
        {u"LMI_ZOOMEXT", u"Zoom Extents\tCtrl+E"},
        {u"PAPER_A4", u"A4,  210 x 297 (8.3 x 11.7 in.)"},
        {u"PROP_LEFT", u"Left"},
        {u"DG_RPVER_POSITION", u"Vertex Position"},
        {u"NEVER_REGISTERED", u"NEVER_REGISTERED"},
    };
    // The last case shows that an unknown tag comes back as its own text, which is why the walk
    // rejects a text equal to its key.
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(kxStrGet(c.tag)), c.english) << Narrow(c.tag);
}

TEST_F(BuiltinStrings, AnEmptyTranslationFallsBackToEnglish)
{
    ASSERT_EQ(kxStrSet(u"SELECT_EMPTY", u"La sélection est vide"), 1);
    EXPECT_EQ(std::u16string(kxStrGet(u"SELECT_EMPTY")), u"La sélection est vide");
    // The empty text is accepted with answer 1, yet it replaces the French one, so the lookup goes
    // to the English default.
    ASSERT_EQ(kxStrSet(u"SELECT_EMPTY", u""), 1);
    EXPECT_EQ(std::u16string(kxStrGet(u"SELECT_EMPTY")), u"Selection is empty");
}

} // namespace
