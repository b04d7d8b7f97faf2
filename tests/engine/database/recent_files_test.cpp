/*
 * Exercises the list of recently used files: loading it from a file, adding names, moving a cursor
 * through it, and saving it. The list is shared state behind free functions, so the fixture resets
 * the engine context before each test. Loading fills the list and also fixes the file that a later
 * save writes to, so a save needs a load before it. The newest entry is at index 0, and adding
 * puts the cursor back there.
 */
#include "database/recent_files.h"

#include "foundation/engine_context.h"
#include "foundation/vy_stream.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kx;

class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }

    // Creates an empty drawing file in the scratch folder and answers its path.
    std::u16string Drawing(const std::string& name) const
    {
        scratch.Write(name, "");
        return scratch.WidePath(name);
    }

    // A list file holding these names, as the engine writes it.
    std::u16string ListFile(const std::vector<std::u16string>& names, int count = -1) const
    {
        std::u16string path = scratch.WidePath("Kadrix.mru");
        CVyStream stream;
        stream.Init();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(stream.Open(path, true));
        // A negative count stands for the real number of names. Any other value is written as it
        // is, so the header can promise more names than follow.
        stream.WriteInt2(static_cast<int16_t>(count < 0 ? int(names.size()) : count));
        for (const std::u16string& name : names)
            stream.WriteText(name);
        stream.Close();
        return path;
    }

    // Copies the list from front to back, so one comparison checks content, order and length.
    std::vector<std::u16string> Entries() const
    {
        std::vector<std::u16string> entries;
        for (size_t i = 0; i < RecentFileCount(); ++i)
            entries.push_back(RecentFileAt(i));
        return entries;
    }

    ScratchFolder scratch;
};

TEST_F(RecentFilesTest, LoadingKeepsTheFirstHundredExistingNamesOnceEach)
{
    std::vector<std::u16string> names;
    std::vector<std::u16string> expected;
    names.push_back(scratch.WidePath("gone.kxd")); // no such file: dropped
    for (int i = 0; i < 120; ++i) {
        std::u16string path = Drawing("plan" + std::to_string(i) + ".kxd");
        names.push_back(path);
        // Neither the missing name nor the second spelling of plan3 uses up a place, so the
        // expected list is plan0 to plan99.
        if (expected.size() < kMaxRecentFiles)
            expected.push_back(path);
        if (i == 3) {
            // The same file in other letter cases is listed once (the file exists under this name too).
            std::u16string upper = Drawing("PLAN3.kxd");
            names.push_back(upper);
        }
    }
    ASSERT_TRUE(LoadRecentFiles(ListFile(names)));
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(RecentFileCursor(), 0u);
}

TEST_F(RecentFilesTest, ABareNameIsTakenInTheCurrentFolder)
{
    Drawing("site.kxd");
    // The current folder belongs to the whole process. It is restored before the first assertion,
    // since a failing ASSERT leaves the test at once.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.Path(""));
    const bool loaded = LoadRecentFiles(ListFile({u"site.kxd", u"elsewhere.kxd"}));
    std::filesystem::current_path(previous);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(RecentFileCount(), 1u);
    // The expected path is canonical because the scratch folder may be reached through a symbolic
    // link, which the system resolves when it reports the current folder.
    EXPECT_EQ(std::filesystem::path(RecentFileAt(0)), std::filesystem::canonical(scratch.Path("site.kxd")));
}

TEST_F(RecentFilesTest, AMissingOrDamagedListGivesWhatCouldBeRead)
{
    // Gives the list something to lose, so that the count of 0 after the failed load means it was
    // emptied.
    AddRecentFile(u"/old/entry.kxd");
    EXPECT_FALSE(LoadRecentFiles(scratch.WidePath("none.mru")));
    EXPECT_EQ(RecentFileCount(), 0u) << "the list is emptied before the file is opened";

    // The count promises three names, the file holds two.
    std::u16string a = Drawing("a.kxd");
    std::u16string b = Drawing("b.kxd");
    EXPECT_FALSE(LoadRecentFiles(ListFile({a, b}, 3)));
    EXPECT_EQ(Entries(), (std::vector<std::u16string>{a, b}));

    // A name longer than a slot holds ends the reading.
    EXPECT_FALSE(LoadRecentFiles(ListFile({a, std::u16string(300, u'x'), b})));
    // The file b exists, so its absence shows that reading stopped at the long name instead of
    // skipping it.
    EXPECT_EQ(Entries(), (std::vector<std::u16string>{a}));
}

TEST_F(RecentFilesTest, AddingMovesAListedNameToTheFrontAndDropsTheOldestOfAFullList)
{
    for (int i = 0; i < 8; ++i)
        AddRecentFile(u"/plans/p" + std::u16string(1, char16_t(u'0' + i)) + u".kxd");
    // Now p7 ... p0; entry 5 is p2.
    SetRecentFileCursor(4);
    // Matches p2 without regard to case. The entry moves from index 5 to the front and takes the
    // new spelling, so the list still has eight entries.
    AddRecentFile(u"/PLANS/P2.KXD");
    EXPECT_EQ(Entries(),
              (std::vector<std::u16string>{u"/PLANS/P2.KXD", u"/plans/p7.kxd", u"/plans/p6.kxd", u"/plans/p5.kxd",
                                           u"/plans/p4.kxd", u"/plans/p3.kxd", u"/plans/p1.kxd", u"/plans/p0.kxd"}));
    EXPECT_EQ(RecentFileCursor(), 0u);

    // 8 + 92 fills the list to 100. The last characters run from U+0400 to U+045B, which includes
    // Cyrillic capitals together with their small letters, so the full count also needs these
    // pairs to be kept as different names.
    for (int i = 0; i < 92; ++i)
        AddRecentFile(u"/more/" + std::u16string(1, char16_t(0x400 + i)));
    ASSERT_EQ(RecentFileCount(), kMaxRecentFiles);
    EXPECT_EQ(RecentFileAt(kMaxRecentFiles - 1), u"/plans/p0.kxd");
    AddRecentFile(u"/one/more.kxd");
    EXPECT_EQ(RecentFileCount(), kMaxRecentFiles);
    EXPECT_EQ(RecentFileAt(0), u"/one/more.kxd");
    EXPECT_EQ(RecentFileAt(kMaxRecentFiles - 1), u"/plans/p1.kxd") << "the oldest dropped out";

    // An overlong name is cut to the limit when added, whereas in a list file it ends the loading.
    AddRecentFile(std::u16string(400, u'n'));
    EXPECT_EQ(RecentFileAt(0).size(), kMaxRecentFileName);
}

TEST_F(RecentFilesTest, TheCursorEntryAndItsTitle)
{
    // Starts with text in it, to show that a failed call empties the string.
    std::u16string text = u"left";
    EXPECT_FALSE(GetRecentFile(text));
    EXPECT_EQ(text, u"");
    EXPECT_FALSE(GetRecentFileTitle(text));

    // Later additions go in front, so the cursor values are 0 for the road plan, 1 for the site
    // and 2 for the bare name.
    AddRecentFile(u"bare.kxd");
    AddRecentFile(u"C:\\plans\\site.kxd");
    AddRecentFile(u"/home/me/road plan.kxt");
    SetRecentFileCursor(1);
    ASSERT_TRUE(GetRecentFile(text));
    EXPECT_EQ(text, u"C:\\plans\\site.kxd");
    ASSERT_TRUE(GetRecentFileTitle(text));
    // The title is what follows the last separator, and both the backslash here and the slash in
    // the next entry count as one.
    EXPECT_EQ(text, u"site.kxd");
    SetRecentFileCursor(0);
    ASSERT_TRUE(GetRecentFileTitle(text));
    EXPECT_EQ(text, u"road plan.kxt");
    SetRecentFileCursor(2);
    EXPECT_FALSE(GetRecentFileTitle(text)) << "no folder in the entry";
    SetRecentFileCursor(3);
    EXPECT_EQ(RecentFileCursor(), 2u) << "beyond the list: ignored";
}

TEST_F(RecentFilesTest, SavedListReadsBackAndAFailedSaveKeepsThePreviousFile)
{
    std::u16string a = Drawing("a.kxd");
    std::u16string b = Drawing("b.kxd");
    std::u16string list = ListFile({a});
    ASSERT_TRUE(LoadRecentFiles(list));
    AddRecentFile(b);
    ASSERT_TRUE(SaveRecentFiles());

    // Int2 count, then each name as a counted UTF-16 text.
    std::string bytes = scratch.Read("Kadrix.mru");
    // Both paths have the same length because the file names differ in one letter. With 20
    // characters each, the size would be 2 + 2 * (2 + 40) = 86 bytes.
    ASSERT_EQ(bytes.size(), 2 + 2 * (2 + 2 * a.size()));
    // Both numbers are stored low byte first. The length of b comes first since b was added last,
    // and the zero high byte holds while the path is shorter than 256 characters.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00", 2) + char(b.size()) + '\0');

    // Forgets the list in memory, so the entries compared next can only come from the file.
    ResetEngineContext();
    ASSERT_TRUE(LoadRecentFiles(list));
    EXPECT_EQ(Entries(), (std::vector<std::u16string>{b, a}));

    // The list file's place cannot take a file (it is now a folder that is not empty).
    std::filesystem::remove(scratch.Path("Kadrix.mru"));
    std::filesystem::create_directories(scratch.Path("Kadrix.mru") / "inside");
    EXPECT_FALSE(SaveRecentFiles());
    EXPECT_TRUE(std::filesystem::is_directory(scratch.Path("Kadrix.mru") / "inside"));
    EXPECT_FALSE(std::filesystem::exists(scratch.Path(".~Kadrix.mru"))) << "no side file left behind";

    ResetEngineContext();
    EXPECT_FALSE(SaveRecentFiles()) << "no list file was named";
}

} // namespace
