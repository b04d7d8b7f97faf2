#include "foundation/backup_file.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

using namespace kx;

TEST(BackupFile, BakReplacesTheExtensionOfTheFileNameOnly)
{
    EXPECT_EQ(BackupPathOf(u"/data/plan.kxd"), u"/data/plan.bak");
    EXPECT_EQ(BackupPathOf(u"/data/plan"), u"/data/plan.bak");
    EXPECT_EQ(BackupPathOf(u"C:\\v1.2\\readme"), u"C:\\v1.2\\readme.bak") << "stays in the file's folder";
    EXPECT_EQ(BackupPathOf(u"/home/u/.config/app/settings"), u"/home/u/.config/app/settings.bak");
    EXPECT_EQ(BackupPathOf(u"/a/x.d/plan.kxd"), u"/a/x.d/plan.bak");
    EXPECT_EQ(BackupPathOf(u"plan."), u"plan.bak");
}

TEST(BackupFile, CopiesOverAnOlderBackupAndFailsForAMissingFile)
{
    ScratchFolder folder;
    folder.Write("plan.kxd", "new");
    folder.Write("plan.bak", "older backup");
    EXPECT_TRUE(MakeBackupFile(folder.WidePath("plan.kxd")));
    EXPECT_EQ(folder.Read("plan.bak"), "new");
    EXPECT_EQ(folder.Read("plan.kxd"), "new");

    folder.Write("notes", "no dot");
    EXPECT_TRUE(MakeBackupFile(folder.WidePath("notes")));
    EXPECT_EQ(folder.Read("notes.bak"), "no dot");

    EXPECT_FALSE(MakeBackupFile(folder.WidePath("absent.kxd")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("absent.bak")));
    // A folder is no file to back up.
    std::filesystem::create_directory(folder.Path("v1.2"));
    EXPECT_FALSE(MakeBackupFile(folder.WidePath("v1.2")));
}
