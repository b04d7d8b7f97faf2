/*
 * Checks the order in which a file is searched for when its given path does not exist: the current
 * folder, an extra folder, then the folders of PATH. The fixture builds a small folder tree and
 * points the process at it, and the test compares both the place reported and the full path
 * returned.
 */
#include "foundation/locate_file.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using kx::FileFoundAt;

// Runs the search with the current folder and PATH set for the occasion.
class LocateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current folder and PATH belong to the whole process, so both are kept here and put
        // back in TearDown for the tests that follow.
        previousFolder = std::filesystem::current_path();
        previousPath = std::getenv("PATH");
        for (const char* folder : {"here", "extra", "p1", "p2", "p3"})
            std::filesystem::create_directory(scratch.Path(folder));
        std::filesystem::current_path(scratch.Path("here"));
    }
    void TearDown() override
    {
        // This runs before the scratch member is destroyed, so the process no longer stands inside
        // that folder by then.
        std::filesystem::current_path(previousFolder);
        setenv("PATH", previousPath.c_str(), 1);
    }

    std::filesystem::path previousFolder;
    std::string previousPath;
    ScratchFolder scratch;
};

TEST_F(LocateFileTest, TheNameIsLookedForInTheFoldersInTheirOrder)
{
    setenv(
        "PATH",
        (scratch.Path("p1").string() + ":" + scratch.Path("p2").string() + ":" + scratch.Path("p3").string()).c_str(),
        1);
    scratch.Write("extra/photo.bmp", "");
    // The same name lies in two places: the copy in extra wins while that folder is passed, and
    // this one is found once it is left out.
    scratch.Write("p3/photo.bmp", "");
    scratch.Write("p3/scan.bmp", "");
    scratch.Write("here/local.bmp", "");
    struct Case {
        const char* path;
        FileFoundAt where;
        std::u16string found;
    };
    const Case cases[] = {
        {"/gone/local.bmp", FileFoundAt::CurrentFolder, std::filesystem::current_path().u16string() + u"/local.bmp"},
        {"C:\\plans\\photo.bmp", FileFoundAt::ExtraFolder, scratch.WidePath("extra/photo.bmp")},
        {"/gone/scan.bmp", FileFoundAt::SearchPath, scratch.WidePath("p3/scan.bmp")},
        {"/gone/none.bmp", FileFoundAt::Nowhere, u""},
    };
    for (const Case& c : cases) {
        // A preset text shows that a failed search empties the result.
        std::u16string found = u"left over";
        std::u16string path(c.path, c.path + std::char_traits<char>::length(c.path));
        EXPECT_EQ(kx::LocateFile(path, found, scratch.WidePath("extra")), c.where) << c.path;
        EXPECT_EQ(found, c.found) << c.path;
    }
    std::u16string found;
    EXPECT_EQ(kx::LocateFile(scratch.WidePath("p3/scan.bmp"), found), FileFoundAt::AsGiven);
    EXPECT_EQ(found, scratch.WidePath("p3/scan.bmp"));
    EXPECT_EQ(kx::LocateFile(u"/gone/photo.bmp", found), FileFoundAt::SearchPath) << "no extra folder given";
    EXPECT_EQ(kx::LocateFile(scratch.WidePath("p1"), found), FileFoundAt::Nowhere) << "a folder is no file";
}

} // namespace
