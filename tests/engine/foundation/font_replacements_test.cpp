/*
 * Checks the table that maps a missing font's name to a replacement, from its text file into the
 * list and back. Loading replaces the list and remembers the path, adding appends a pair, and
 * saving writes to the remembered path, so a load must come before a save. The list and path live
 * in the engine context, which the fixture resets before each test.
 */
#include "foundation/font_replacements.h"

#include "foundation/engine_context.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

Pairs ListedPairs()
{
    Pairs pairs;
    for (const CVyObject* member = FontReplacements().Head(); member; member = member->Next()) {
        const auto& pair = *static_cast<const KxRepFont*>(member);
        pairs.emplace_back(pair.name, pair.replacement);
    }
    return pairs;
}

class FontReplacementsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }

    // Writes the text and loads it at once. Several calls may follow each other in one test, since
    // each load drops the pairs of the one before.
    Pairs LoadFrom(std::string_view content)
    {
        folder.Write("Kadrix.fmp", content);
        LoadFontReplacements(folder.WidePath("Kadrix.fmp"));
        return ListedPairs();
    }

    ScratchFolder folder;
};

TEST_F(FontReplacementsTest, LinesBecomePairsUntilTheFirstEmptyLine)
{
    // Longer than one read: the first 249 of the 300 letters carry no semicolon and are dropped,
    // and the remaining 51 with ";b" are read as a line of their own.
    const std::string longName(300, 'x');
    struct Case {
        const char* what;
        std::string content;
        Pairs pairs;
    } cases[] = {
        {"empty line ends", "Romans;simplex\n\nTxt;monotxt\n", {{u"Romans", u"simplex"}}},
        {"no replacement", "Romans;\nTxt;monotxt", {{u"Txt", u"monotxt"}}},
        {"no name, no semicolon", ";simplex\nRomans\nA;b\n", {{u"A", u"b"}}},
        {"further semicolons dropped", "Ro;sim;plex;\n", {{u"Ro", u"simplex"}}},
        {"Windows line ends",
         "Romans;simplex\r\nTxt;monotxt\r\n\r\nA;b\r\n",
         {{u"Romans", u"simplex"}, {u"Txt", u"monotxt"}}},
        {"ANSI text", "Caf\xe9;simplex\n", {{u"Caf\u00e9", u"simplex"}}},
        {"long line read in pieces", longName + ";b\nA;b\n", {{std::u16string(51, u'x'), u"b"}, {u"A", u"b"}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadFrom(c.content), c.pairs) << c.what;
}

TEST_F(FontReplacementsTest, MissingFileLeavesTheListEmptyAndSavingCreatesIt)
{
    // Puts a pair in the list so that the failed load below has something to clear.
    LoadFrom("Old;pair\n");
    LoadFontReplacements(folder.Path("").u16string()); // a folder
    EXPECT_TRUE(ListedPairs().empty());
    // The load finds no file but keeps the path, which is where the save below creates one.
    LoadFontReplacements(folder.WidePath("absent.fmp"));
    EXPECT_TRUE(ListedPairs().empty());
    EXPECT_FALSE(AddFontReplacement(u"", u"simplex"));
    EXPECT_FALSE(AddFontReplacement(u"Romans", u""));
    ASSERT_TRUE(AddFontReplacement(u"Romans", u"simplex"));
    ASSERT_TRUE(AddFontReplacement(u"Caf\u00e9", u"monotxt"));
    ASSERT_TRUE(SaveFontReplacements());
    EXPECT_EQ(folder.Read("absent.fmp"), "Romans;simplex\r\nCaf\xe9;monotxt\r\n");
}

TEST_F(FontReplacementsTest, SavedPairsReadBackWhole)
{
    const std::u16string longName(400, u'n');
    // Saved with a Windows line end, this pair takes five characters, so the cut line starts at
    // position 5.
    LoadFrom("A;b\n");
    ASSERT_TRUE(AddFontReplacement(longName, u"simplex"));
    ASSERT_TRUE(AddFontReplacement(u"Last", u"pair"));
    ASSERT_TRUE(SaveFontReplacements());
    LoadFontReplacements(folder.WidePath("Kadrix.fmp"));
    // The over-long line is cut to fit one line with its end (losing its replacement), so the pair
    // after it is still read.
    // GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    EXPECT_EQ(folder.Read("Kadrix.fmp").find(std::string(248, 'n') + "\r\nLast;pair\r\n"), 5u);
#pragma GCC diagnostic pop
    // The cut line has no semicolon left and gives no pair.
    EXPECT_EQ(ListedPairs(), (Pairs{{u"A", u"b"}, {u"Last", u"pair"}}));

    // Clearing also forgets the path.
    ClearFontReplacements();
    EXPECT_FALSE(SaveFontReplacements()); // no file to write to
}

} // namespace
} // namespace kx
