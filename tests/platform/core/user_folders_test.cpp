/*
 * Checks how DocumentsFolder finds the user's documents folder from the environment and a
 * user-dirs.dirs file. The fixture gives each test its own home and configuration folder, and the
 * tests vary the file's content or take HOME away.
 */
#include "platform/core/user_folders.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Points HOME and XDG_CONFIG_HOME at a scratch folder for the test, and back afterwards.
class DocumentsFolderTest : public ::testing::Test {
protected:
    // The old values must be saved before the variables are overwritten, as TearDown puts them
    // back from these copies.
    void SetUp() override
    {
        root_ = scratch_.Root();
        fs::create_directories(root_ / "config");
        Save("HOME", savedHome_);
        Save("XDG_CONFIG_HOME", savedConfig_);
        ::setenv("HOME", root_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    void TearDown() override
    {
        Restore("HOME", savedHome_);
        Restore("XDG_CONFIG_HOME", savedConfig_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it; each call replaces the former content.
    void WriteUserDirs(const std::string& text) { std::ofstream(root_ / "config" / "user-dirs.dirs") << text; }
    // The rest is appended as text because joining paths with / would drop the root when the rest
    // starts with a slash.
    std::u16string Home(const std::string& rest = "") const { return fs::path(root_.string() + rest).u16string(); }

    ScratchFolder scratch_;
    fs::path root_;

private:
    // An unset variable leaves the optional empty, which lets Restore unset it again instead of
    // setting it to an empty string.
    static void Save(const char* name, std::optional<std::string>& saved)
    {
        if (const char* v = std::getenv(name))
            saved = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& saved)
    {
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> savedHome_, savedConfig_;
};

TEST_F(DocumentsFolderTest, ReadsTheXdgDocumentsEntry)
{
    struct Case {
        std::string userDirs;
        std::u16string expected;
    };
    // Entries that are not accepted fall back to the home folder: spaces around the equals sign, a
    // longer variable name, a relative path, a missing closing quote.
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",
         Home("/Documents")},
        {"XDG_DOCUMENTS_DIR=\"/srv/Documents partagés/\"\n", u"/srv/Documents partagés"},
        {"  XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"", Home("/Mes documents")},
        {"XDG_DOCUMENTS_DIR = \"$HOME/Not a shell assignment\"", Home()},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", Home()},
        {"XDG_DOCUMENTS_DIRECTORY=\"$HOME/Wrong\"\n", Home()},
        {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", Home()},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", Home()},
        {"", Home()},
    };
    for (const auto& c : cases) {
        WriteUserDirs(c.userDirs);
        EXPECT_EQ(platform::DocumentsFolder(), c.expected) << c.userDirs;
    }
}

TEST_F(DocumentsFolderTest, WithoutAHomeThereIsNoDocumentsFolder)
{
    fs::remove(root_ / "config" / "user-dirs.dirs");
    EXPECT_EQ(platform::DocumentsFolder(), Home());
    ::unsetenv("HOME");
    EXPECT_EQ(platform::DocumentsFolder(), u"");
}

} // namespace
