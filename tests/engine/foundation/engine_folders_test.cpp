/*
 * Checks how the engine takes its folders at start-up, how a single folder is replaced later, and
 * how the configuration file names are built from the application name. Each folder test works in
 * a temporary tree that SetUp creates and TearDown removes. InitEngineFolders comes before
 * SetEngineFolder, because relative paths are resolved against the engine folder. All of this
 * state belongs to the engine context, so a reset clears the folders and restores the default
 * names.
 */
#include "foundation/app_name.h"
#include "foundation/engine_folders.h"

#include "foundation/engine_context.h"
#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// An engine folder with Fonts, Languages and Config below it, but no Templates.
class EngineFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        std::string pattern = (fs::temp_directory_path() / "kadrix_folders_XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real folder name only after
        // this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // "other" is a spare folder that the tests assign to the different kinds.
        for (const char* below : {"Fonts", "Languages", "Config", "other"})
            fs::create_directory(root / below);
        std::ofstream(root / "plain.txt") << "not a folder";
    }
    void TearDown() override
    {
        // Gives back the rights the read-only test took away before the tree is removed.
        fs::permissions(root / "other", fs::perms::owner_all);
        fs::remove_all(root);
    }

    std::u16string U16(const fs::path& path) const { return platform::Utf8ToUtf16(path.string()); }

    fs::path root;
};

TEST_F(EngineFoldersTest, StartUpTakesTheFoldersThatExistBelowTheEngineFolder)
{
    kx::InitEngineFolders(U16(root));
    const kx::EngineFolders& folders = kx::GetEngineFolders();
    EXPECT_EQ(folders.engine, U16(root));
    // Plug-ins have no subfolder of their own here: their folder is the engine folder itself.
    EXPECT_EQ(folders.plugins, U16(root));
    EXPECT_EQ(folders.fonts, U16(root / "Fonts"));
    EXPECT_EQ(folders.languages, U16(root / "Languages"));
    EXPECT_EQ(folders.config, U16(root / "Config"));
    EXPECT_EQ(folders.templates, u"") << "no Templates folder: left empty";
}

TEST_F(EngineFoldersTest, SetEngineFolderAcceptsOnlyExistingFoldersOfTheFourKinds)
{
    const std::u16string other = U16(root / "other");
    struct Case {
        const char* name;
        std::u16string path;
        int kind;
        bool accepted;
        std::u16string stored; // the fonts or templates folder afterwards
    };
    // A refused call must leave the start-up value standing: Fonts for the fonts folder, and empty
    // for the templates folder, which the tree lacks.
    const Case cases[] = {
        {"relative with a backslash", u".\\other", kx::kTemplatesFolder, true, other},
        {"absolute", other, kx::kFontsFolder, true, other},
        {"backslashes become slashes", U16(root) + u"\\other", kx::kTemplatesFolder, true, other},
        {"missing folder", U16(root / "missing"), kx::kFontsFolder, false, U16(root / "Fonts")},
        {"a file", U16(root / "plain.txt"), kx::kFontsFolder, false, U16(root / "Fonts")},
        {"empty text", u"", kx::kTemplatesFolder, false, u""},
        {"kind 15", other, 15, false, U16(root / "Fonts")},
        {"engine folder kind", other, 11, false, U16(root / "Fonts")},
        {"relative name of 60 characters", u"./" + std::u16string(60, u'a'), kx::kTemplatesFolder, false, u""},
        {"absolute name of 254 characters", u"/" + std::u16string(253, u'a'), kx::kFontsFolder, false,
         U16(root / "Fonts")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh; otherwise a folder accepted in one case would still be stored
        // in the next, and a refusal could not be told from it.
        kx::ResetEngineContext();
        kx::InitEngineFolders(U16(root));
        EXPECT_EQ(kx::SetEngineFolder(c.path, c.kind), c.accepted);
        const kx::EngineFolders& folders = kx::GetEngineFolders();
        // The unknown kinds 15 and 11 are checked against the fonts folder, which must not have
        // moved.
        EXPECT_EQ(c.kind == kx::kTemplatesFolder ? folders.templates : folders.fonts, c.stored);
    }
}

TEST_F(EngineFoldersTest, ReadOnlyFolderIsRefusedOnlyAsTheConfigurationFolder)
{
    kx::InitEngineFolders(U16(root));
    // The folder can still be listed and entered, but nothing can be written in it.
    fs::permissions(root / "other", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(kx::SetEngineFolder(u"./other", kx::kConfigFolder));
    EXPECT_EQ(kx::GetEngineFolders().config, U16(root / "Config"));
    // The same folder passes for another kind, so the refusal above is about writing and not about
    // the path.
    EXPECT_TRUE(kx::SetEngineFolder(u"./other", kx::kLanguagesFolder));
}

TEST_F(EngineFoldersTest, ResetForgetsTheFolders)
{
    kx::InitEngineFolders(U16(root));
    kx::ResetEngineContext();
    EXPECT_EQ(kx::GetEngineFolders().engine, u"");
    EXPECT_EQ(kx::GetEngineFolders().fonts, u"");
}

TEST(AppNames, ConfigurationFileNamesFollowTheFirst26CharactersOfTheName)
{
    kx::ResetEngineContext();
    EXPECT_EQ(kx::GetAppNames().appName, u"Kadrix");
    EXPECT_EQ(kx::GetAppNames().recentFilesFile, u"Kadrix.mru");

    kx::SetConfigFileNames(u"Surveyor");
    // This reference is read again after the second SetConfigFileNames, which therefore has to
    // update the same object.
    const kx::AppNames& names = kx::GetAppNames();
    EXPECT_EQ(names.configFile, u"Surveyor.cfg");
    EXPECT_EQ(names.recentFilesFile, u"Surveyor.mru");
    EXPECT_EQ(names.fontReplacementFile, u"Surveyor.fmp");
    EXPECT_EQ(names.pluginListFile, u"Surveyor.plc");

    // Of these 30 characters the last four, "0123", are dropped before the extension is added.
    kx::SetConfigFileNames(u"abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(names.appName, u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(names.configFile, u"abcdefghijklmnopqrstuvwxyz.cfg");

    kx::ResetEngineContext();
    EXPECT_EQ(kx::GetAppNames().configFile, u"Kadrix.cfg");
}

} // namespace
