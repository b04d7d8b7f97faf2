/*
 * Redirects a settings store to a scratch folder through XDG_CONFIG_HOME and runs one scenario
 * whose steps build on each other. Defaults are read before anything exists, one store object
 * writes, and a second one reads the values back. The last part runs with neither XDG_CONFIG_HOME
 * nor HOME set.
 */
#include "platform/core/settings_store.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(SettingsStore, KeepsValuesByKeyPathInTheUsersConfigurationFolder)
{
    const ScratchFolder scratch;
    const fs::path config = scratch.Path("config");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    platform::SettingsStore store(u"Veldra");
    EXPECT_EQ(store.FileName(), (config / "Veldra" / "settings.ini").u16string());
    EXPECT_EQ(store.ReadString(u"Software\\Veldra\\Options", u"Langue", u"french"), u"french");
    EXPECT_FALSE(fs::exists(config)); // reading creates nothing

    ASSERT_TRUE(store.WriteString(u"Software\\Veldra\\Options", u"Langue", u"english"));
    ASSERT_TRUE(store.WriteInteger(u"Software\\Veldra\\Window", u"Left", -8));
    // A new object has to find the values in what the first one saved; the changed case shows that
    // section and key lookup ignores it.
    platform::SettingsStore again(u"Veldra");
    EXPECT_EQ(again.ReadString(u"software\\veldra\\options", u"LANGUE", u""), u"english");
    EXPECT_EQ(again.ReadInteger(u"Software\\Veldra\\Window", u"Left", 0), -8);
    EXPECT_EQ(again.ReadInteger(u"Software\\Veldra\\Window", u"Top", 3), 3);
    EXPECT_FALSE(again.WriteString(u"Software\\Veldra\\Options", u"Langue", u"two\nlines"));

    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    platform::SettingsStore homeless(u"Veldra");
    // Without a folder the file name is empty, reads give the default and writes report failure.
    EXPECT_EQ(homeless.FileName(), u"");
    EXPECT_EQ(homeless.ReadInteger(u"Software\\Veldra\\Window", u"Left", 4), 4);
    EXPECT_FALSE(homeless.WriteInteger(u"Software\\Veldra\\Window", u"Left", 5));
}
