/*
 * Checks the splitting and joining of file paths as plain text, without touching the disk.
 * Backslashes and slashes both count as separators, even mixed in one path, so drawings' paths of
 * either style give the same parts.
 */
#include "foundation/path_text.h"

#include <gtest/gtest.h>

using namespace kx;

TEST(PathText, ExtensionIsTheLowerCasedTailOfTheFileName)
{
    struct Case {
        std::u16string path, ext;
    };
    // An extension is cut to five characters, so "backup7" gives "backu".
    const Case cases[] = {
        {u"C:\\data\\Plan.KXD", u"kxd"},
        {u"a.b", u"b"},
        {u"ab", u""},
        {u"archive.backup7", u"backu"},
        {u"/home/u/plan.kxt", u"kxt"},
        {u"noext", u""},
        {u"trailing.", u""},
        // A dot in a folder name is not the file's extension.
        {u"C:\\v1.2\\readme", u""},
        {u"/home/u/.config/kadrix/recent", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileExt(c.path), c.ext) << std::string(c.path.begin(), c.path.end());
}

TEST(PathText, FolderEndsAtTheLastSeparatorOfEitherKind)
{
    EXPECT_EQ(GetFileDir(u"C:\\dir\\sub/plan.kxd", true), u"C:\\dir\\sub/");
    EXPECT_EQ(GetFileDir(u"C:\\dir\\sub/plan.kxd", false), u"C:\\dir\\sub");
    // With the separator dropped, a file in the root gives the same empty text as a bare name.
    EXPECT_EQ(GetFileDir(u"/plan.kxd", false), u"");
    EXPECT_EQ(GetFileDir(u"plan.kxd", true), u"") << "a bare name has no folder";
}

TEST(PathText, TitleDropsFolderAndExtension)
{
    struct Case {
        std::u16string path;
        bool keepExt;
        std::u16string title;
    };
    // Just the last dot splits a title, so "plan.v2.kxd" keeps its "v2". For bare names length
    // matters: "back" has four characters and is removed, "backup" has six and stays.
    const Case cases[] = {
        {u"C:\\dir\\plan.v2.kxd", false, u"plan.v2"},
        {u"C:\\dir\\plan.v2.kxd", true, u"plan.v2.kxd"},
        {u"/srv/maps/plan.kxd", false, u"plan"},
        {u"C:\\dir\\readme", false, u"readme"},
        {u"readme", false, u"readme"},
        {u"plan.kxd", false, u"plan"},
        {u"a.b", false, u"a"},
        // A bare name keeps an extension of more than four characters.
        {u"plan.backup", false, u"plan.backup"},
        {u"plan.back", false, u"plan"},
        {u"C:\\dir\\", false, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileTitle(c.path, c.keepExt), c.title) << std::string(c.path.begin(), c.path.end());
}

TEST(PathText, JoinKeepsNamesThatAreAlreadyPaths)
{
    // A separator is put between the two parts, unless the name begins at a root or a drive, in
    // which case the folder is ignored.
    EXPECT_EQ(JoinFolderAndName(u"/opt/kadrix/Languages", u"french.lng"), u"/opt/kadrix/Languages/french.lng");
    EXPECT_EQ(JoinFolderAndName(u"/opt/kadrix/Languages", u"/tmp/x.lng"), u"/tmp/x.lng");
    EXPECT_EQ(JoinFolderAndName(u"/opt", u"C:\\x.lng"), u"C:\\x.lng");
}
