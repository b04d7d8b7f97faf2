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

TEST(BackupFile, TheCopyReplacesTheOlderBackupWholeAndSaysWhyItCannot)
{
    ScratchFolder folder;
    folder.Write("plan.kxd", "new");
    folder.Write("plan.bak", "older backup");
    std::u16string failure = u"unset";
    EXPECT_TRUE(MakeBackupFile(folder.WidePath("plan.kxd"), &failure));
    EXPECT_EQ(failure, u"");
    EXPECT_EQ(folder.Read("plan.bak"), "new");
    EXPECT_EQ(folder.Read("plan.kxd"), "new");
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".~plan.bak")));

    folder.Write("notes", "no dot");
    EXPECT_TRUE(MakeBackupFile(folder.WidePath("notes")));
    EXPECT_EQ(folder.Read("notes.bak"), "no dot");

    // No file to back up is no failure to tell.
    EXPECT_FALSE(MakeBackupFile(folder.WidePath("absent.kxd"), &failure));
    EXPECT_EQ(failure, u"");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("absent.bak")));
    std::filesystem::create_directory(folder.Path("v1.2"));
    EXPECT_FALSE(MakeBackupFile(folder.WidePath("v1.2"), &failure));
    EXPECT_EQ(failure, u"");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("v1.bak")));

    // A backup the user made read-only stays, and the caller learns why.
    std::filesystem::permissions(folder.Path("plan.bak"), std::filesystem::perms::owner_read);
    folder.Write("plan.kxd", "newer");
    EXPECT_FALSE(MakeBackupFile(folder.WidePath("plan.kxd"), &failure));
    EXPECT_EQ(failure, u"fichier en lecture seule");
    EXPECT_EQ(folder.Read("plan.bak"), "new");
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
    std::u16string failure;
    const bool made = MakeBackupFile(folder.WidePath("plan.kxd"), &failure);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(made);
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(folder.Read("plan.bak"), "older backup");
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".~plan.bak"))) << "the cut copy goes";
}

// A link planted at the backup's name, leading to another folder's file or nowhere, is not followed:
// the backup takes its name beside the drawing, and the file it led to stays as it was, or absent.
TEST(BackupFile, ALinkAtTheBackupsNameIsReplacedNeverFollowed)
{
    namespace fs = std::filesystem;
    ScratchFolder folder, elsewhere;
    folder.Write("plan.kxd", "drawing");
    elsewhere.Write("precious.txt", "someone's file");
    for (const fs::path& led : {elsewhere.Path("precious.txt"), elsewhere.Path("made.txt")}) {
        fs::remove(folder.Path("plan.bak"));
        fs::create_symlink(led, folder.Path("plan.bak"));
        std::u16string failure = u"unset";
        EXPECT_TRUE(MakeBackupFile(folder.WidePath("plan.kxd"), &failure)) << led;
        EXPECT_EQ(failure, u"");
        EXPECT_FALSE(fs::is_symlink(folder.Path("plan.bak"))) << led;
        EXPECT_EQ(folder.Read("plan.bak"), "drawing") << led;
        EXPECT_EQ(elsewhere.Read("precious.txt"), "someone's file") << led;
        EXPECT_FALSE(fs::exists(elsewhere.Path("made.txt"))) << led;
    }
}
