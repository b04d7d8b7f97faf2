#include "foundation/backup_file.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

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

TEST(BackupFile, TheCopyTakesTheOlderBackupsPlaceOnlyWhenCommitted)
{
    ScratchFolder folder;
    folder.Write("plan.kxd", "new");
    folder.Write("plan.bak", "older backup");
    {
        PendingBackup abandoned(folder.WidePath("plan.kxd"));
    }
    EXPECT_EQ(folder.Read("plan.bak"), "older backup") << "a save that failed";
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".~plan.bak")));
    PendingBackup backup(folder.WidePath("plan.kxd"));
    EXPECT_EQ(folder.Read("plan.bak"), "older backup") << "kept until the save is done";
    EXPECT_TRUE(backup.Commit());
    EXPECT_EQ(folder.Read("plan.bak"), "new");
    EXPECT_EQ(folder.Read("plan.kxd"), "new");

    folder.Write("notes", "no dot");
    EXPECT_TRUE(PendingBackup(folder.WidePath("notes")).Commit());
    EXPECT_EQ(folder.Read("notes.bak"), "no dot");

    EXPECT_FALSE(PendingBackup(folder.WidePath("absent.kxd")).Commit());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("absent.bak")));
    // A folder is no file to back up.
    std::filesystem::create_directory(folder.Path("v1.2"));
    EXPECT_FALSE(PendingBackup(folder.WidePath("v1.2")).Commit());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("v1.bak")));
}

TEST(BackupFile, ACopyCutShortLeavesTheOlderBackup)
{
    ScratchFolder folder;
    folder.Write("plan.kxd", std::string(4096, 'x'));
    folder.Write("plan.bak", "older backup");
    // A disk that fills up: the process's file size limit fails the writes as a full disk would.
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const rlimit small{1000, unlimited.rlim_max};
    const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    bool committed = true;
    {
        PendingBackup backup(folder.WidePath("plan.kxd"));
        committed = backup.Commit();
    }
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(committed);
    EXPECT_EQ(folder.Read("plan.bak"), "older backup");
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".~plan.bak"))) << "the cut copy goes";
}
