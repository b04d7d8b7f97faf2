/*
 * Checks wildcard matching, folder listing, existence queries, folder creation and file copying
 * against a real folder on disk. The fixture makes files directly through the standard library, so
 * the platform functions are judged against a state they did not produce themselves. Paths are
 * given with both slashes and backslashes, and both must reach the same entries. The failing cases
 * also check what is left on disk, since a refused operation must not alter or create anything.
 */
#include "platform/core/file_system.h"
#include "platform/core/native_path.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using platform::FileEntry;

namespace {

// A scratch folder of its own per test, removed afterwards.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = scratch_.Root(); }
    // Runs before the fixture's members are destroyed, and gives the owner full rights on "locked"
    // again so that the folder can be cleared away. In tests that never make this folder the error
    // is simply dropped.
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(root_ / "locked", fs::perms::owner_all, ignored);
    }
    std::u16string Path(const std::string& relative) const { return platform::PathText(root_ / relative); }
    void Write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) const
    {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Keeps the order in which FindFiles returned the entries, so comparing with a list checks the
    // sorting as well as the names.
    std::vector<std::u16string> Names(std::u16string_view folderAndPattern) const
    {
        std::vector<std::u16string> names;
        for (const auto& entry : platform::FindFiles(folderAndPattern))
            names.push_back(entry.name);
        return names;
    }

    ScratchFolder scratch_;
    fs::path root_;
};

TEST(Wildcard, MatchesAsWindowsFileSearchDoes)
{
    struct Case {
        std::u16string_view name, pattern;
        bool matches;
    };
    // "*.*" also matches a name without a dot, as on Windows, and so does "read*.*". A "?" stands
    // for exactly one character, so "a?c" refuses "ac". For "a*b*c" on "aXbXc" each star takes one
    // X, while "aXbX" has no c left to match. An empty pattern does not match "x", but "*" matches
    // even an empty name.
    const Case cases[] = {
        {u"romans.kxf", u"*.kxf", true},
        {u"ROMANS.KXF", u"*.kxf", true},
        {u"romans.kxf.bak", u"*.kxf", false},
        {u"KML.Kni", u"*.KNI", true},
        {u"readme", u"*.*", true},
        {u"readme", u"read*.*", true},
        {u"a.b.c", u"*.c", true},
        {u"abc", u"a?c", true},
        {u"ac", u"a?c", false},
        {u"aXbXc", u"a*b*c", true},
        {u"aXbX", u"a*b*c", false},
        {u"star*name", u"star*", true},
        {u"", u"*", true},
        {u"x", u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::MatchesWildcard(c.name, c.pattern), c.matches)
            << std::string(c.name.begin(), c.name.end()) << " ~ " << std::string(c.pattern.begin(), c.pattern.end());
}

TEST_F(FileSystemTest, ListsMatchingEntriesWithAttributesSizesAndTimes)
{
    Write("b.kxf", "12345");
    Write("A.KXF", "");
    Write(".hidden.kxf", "x");
    Write("locked.kxf", "xy");
    Write("other.txt", "");
    fs::create_directory(root_ / "sub.kxf");
    fs::permissions(root_ / "locked.kxf", fs::perms::owner_read);

    auto entries = platform::FindFiles(Path("") + u"\\*.kxf");
    // Four files and the folder "sub.kxf" match, and "other.txt" does not. The checks below index
    // into this list, so they rely on the order .hidden, A, b, locked, sub.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(Names(Path("") + u"/*.KXF"),
              (std::vector<std::u16string>{u".hidden.kxf", u"A.KXF", u"b.kxf", u"locked.kxf", u"sub.kxf"}));
    EXPECT_EQ(entries[0].attributes, platform::kAttributeArchive | platform::kAttributeHidden);
    EXPECT_EQ(entries[1].attributes, platform::kAttributeArchive);
    EXPECT_EQ(entries[2].size, 5u);
    EXPECT_EQ(entries[3].attributes, platform::kAttributeArchive | platform::kAttributeReadOnly);
    EXPECT_EQ(entries[4].attributes, platform::kAttributeDirectory);
    // The absolute difference is taken because the file's time may lie slightly on either side of
    // the clock read here. Five minutes is ample slack, yet still catches a wrong epoch or time
    // zone.
    auto age = std::chrono::system_clock::now() - entries[2].lastWriteTime;
    EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(5));

    // A name without wildcards finds the file whatever its case, spelt as it is on disk.
    EXPECT_EQ(Names(Path("a.kxf")), std::vector<std::u16string>{u"A.KXF"});
    EXPECT_TRUE(Names(Path("missing") + u"/*.*").empty());
}

TEST_F(FileSystemTest, ExistenceOfFilesAndFolders)
{
    Write("file.ini", "[CLOUD]");
    EXPECT_TRUE(platform::FileExists(Path("file.ini")));
    EXPECT_FALSE(platform::FolderExists(Path("file.ini")));
    EXPECT_TRUE(platform::FolderExists(Path("")));
    // The folder exists, but it does not count as a file; the two queries exclude each other.
    EXPECT_FALSE(platform::FileExists(Path("")));
    EXPECT_FALSE(platform::FileExists(Path("nothing.ini")));
    auto info = platform::FileInfo(Path("file.ini"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, u"file.ini");
    EXPECT_EQ(info->size, 7u);
    EXPECT_FALSE(platform::FileInfo(Path("nothing.ini")));
}

TEST_F(FileSystemTest, FoldersAreCreatedOneLevelAtATime)
{
    // The parent "Veldra" does not exist yet, and missing parents are not made along the way. The
    // same path succeeds below once the parent is there.
    EXPECT_FALSE(platform::CreateFolder(Path("Veldra/general")));
    EXPECT_TRUE(platform::CreateFolder(Path("Veldra")));
    EXPECT_TRUE(platform::CreateFolder(Path("Veldra\\general")));
    EXPECT_TRUE(platform::FolderExists(Path("Veldra/general")));
    EXPECT_FALSE(platform::CreateFolder(Path("Veldra"))); // already there

    fs::create_directory(root_ / "locked");
    fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Root is not bound by permission bits and could create the folder, so the check only makes
    // sense for an ordinary user.
    if (::geteuid() != 0) {
        EXPECT_FALSE(platform::CreateFolder(Path("locked/Veldra")));
    }
}

TEST_F(FileSystemTest, CopyKeepsOrReplacesAnExistingTarget)
{
    Write("source.pat", "new");
    Write("target.pat", "old and longer");
    // With false as the last argument an existing target makes the copy fail and keeps its
    // contents; with true it is replaced.
    EXPECT_FALSE(platform::CopyFile(Path("source.pat"), Path("target.pat"), false));
    EXPECT_EQ(Read("target.pat"), "old and longer");
    EXPECT_TRUE(platform::CopyFile(Path("source.pat"), Path("target.pat"), true));
    // The old text has 14 bytes and the new one 3, so a copy that overwrote without truncating
    // would leave a tail behind.
    EXPECT_EQ(Read("target.pat"), "new");
    EXPECT_TRUE(platform::CopyFile(Path("source.pat"), Path("fresh.pat"), false));
    EXPECT_EQ(Read("fresh.pat"), "new");

    EXPECT_FALSE(platform::CopyFile(Path("missing.pat"), Path("other.pat"), true));
    EXPECT_FALSE(platform::FileExists(Path("other.pat")));
    // Copying a file onto itself must be refused before the target is opened for writing, or
    // truncating it would empty the source too.
    EXPECT_FALSE(platform::CopyFile(Path("source.pat"), Path("source.pat"), true));
    EXPECT_EQ(Read("source.pat"), "new");
    EXPECT_FALSE(platform::CopyFile(Path("source.pat"), Path(""), true));
}

} // namespace
