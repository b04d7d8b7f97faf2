#include "platform/core/file_replace.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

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

// A link is not replaced by the new file: the file it leads to is, from beside that file, through any
// chain of links, relative or absolute; a link that leads nowhere yet names the file made.
TEST(ReplacingFileWrite, ALinkLeadsTheWriteToItsFile)
{
    namespace fs = std::filesystem;
    ScratchFolder folder;
    fs::create_directory(folder.Path("real"));
    folder.Write("real/plan.kxd", "old");
    fs::create_symlink("real/plan.kxd", folder.Path("relative.kxd"));
    fs::create_symlink(folder.Path("relative.kxd"), folder.Path("chain.kxd"));
    fs::create_symlink("real/new.kxd", folder.Path("dangling.kxd"));
    const struct {
        const char* link;
        const char* file;
    } cases[] = {{"relative.kxd", "real/plan.kxd"}, {"chain.kxd", "real/plan.kxd"}, {"dangling.kxd", "real/new.kxd"}};
    for (const auto& c : cases) {
        const std::string content = std::string("through ") + c.link;
        ReplacingFileWrite write(folder.WidePath(c.link));
        ASSERT_TRUE(write.Ready()) << c.link;
        EXPECT_EQ(write.Target(), folder.WidePath(c.file)) << c.link;
        EXPECT_EQ(fs::path(write.SidePath()).parent_path(), folder.Path("real")) << c.link;
        folder.Write(fs::relative(fs::path(write.SidePath()), folder.Root()).string(), content);
        ASSERT_TRUE(write.Commit()) << c.link;
        EXPECT_TRUE(fs::is_symlink(folder.Path(c.link))) << c.link;
        EXPECT_EQ(folder.Read(c.file), content) << c.link;
    }
}
