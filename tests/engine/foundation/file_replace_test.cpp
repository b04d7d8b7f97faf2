#include "foundation/file_replace.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kx;

// A side file taken away during the write is told as such, not as a missing folder; the target stays.
TEST(ReplacingFileWrite, ASideFileTakenAwayDuringTheWriteIsToldAsSuch)
{
    ScratchFolder folder;
    folder.Write("plan.kxd", "old");
    ReplacingFileWrite write(folder.WidePath("plan.kxd"));
    ASSERT_TRUE(write.Ready());
    folder.Write(".~plan.kxd", "new");
    std::filesystem::remove(folder.Path(".~plan.kxd"));
    EXPECT_FALSE(write.Commit());
    EXPECT_EQ(write.FailureReason(), u"le fichier provisoire « .~plan.kxd » a disparu pendant l'enregistrement");
    EXPECT_EQ(folder.Read("plan.kxd"), "old");
}

// The new file keeps the permissions of the one it replaces; a read-only file is not replaced.
TEST(ReplacingFileWrite, TheNewFileKeepsThePermissionsOfTheOldAndAReadOnlyOneStays)
{
    namespace fs = std::filesystem;
    ScratchFolder folder;
    folder.Write("plan.kxd", "old");
    fs::permissions(folder.Path("plan.kxd"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(WriteFileReplacing(folder.WidePath("plan.kxd"), "new"));
    EXPECT_EQ(folder.Read("plan.kxd"), "new");
    EXPECT_EQ(fs::status(folder.Path("plan.kxd")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    fs::permissions(folder.Path("plan.kxd"), fs::perms::owner_read);
    ReplacingFileWrite refused(folder.WidePath("plan.kxd"));
    EXPECT_FALSE(refused.Ready());
    EXPECT_EQ(refused.FailureReason(), u"fichier en lecture seule");
    EXPECT_FALSE(refused.Commit());
    EXPECT_FALSE(fs::exists(folder.Path(".~plan.kxd")));
    EXPECT_EQ(folder.Read("plan.kxd"), "new");
}
