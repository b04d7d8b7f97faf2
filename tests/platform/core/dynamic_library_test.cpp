/*
 * Checks loading shared libraries by name, looking up their symbols, and finding the folder that a
 * code address was loaded from. The libraries tried are ones this program already runs with, so
 * what a loaded library answers can be compared with a direct call or address. A failed,
 * moved-from or freed library must answer null to a lookup.
 */
#include "platform/core/dynamic_library.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

using platform::DynamicLibrary;

TEST(DynamicLibrary, ABareNameIsLookedForBesideTheProgramFirstThenOnTheSystemPath)
{
    // The platform library is built beside the test programs: by bare name the copy in the
    // program's folder loads, the very one this program runs with.
    DynamicLibrary beside(u"libplatform.so");
    ASSERT_TRUE(beside.IsLoaded()) << beside.Error();
    // This is the mangled name of platform::ProgramFolder with its cxx11 ABI tag, so renaming or
    // moving that function means changing the text here. Equal addresses show that no second copy
    // was loaded.
    EXPECT_EQ(beside.Symbol("_ZN8platform13ProgramFolderB5cxx11Ev"), reinterpret_cast<void*>(&platform::ProgramFolder));

    DynamicLibrary system(u"libz.so.1");
    ASSERT_TRUE(system.IsLoaded()) << system.Error();
    auto version = system.Bind<const char* (*)()>("zlibVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), zlibVersion());
    EXPECT_EQ(system.Symbol("NoSuchFunction"), nullptr);

    DynamicLibrary moved = std::move(system);
    EXPECT_FALSE(system.IsLoaded());
    EXPECT_NE(moved.Symbol("zlibVersion"), nullptr);
    moved.Free();
    EXPECT_EQ(moved.Symbol("zlibVersion"), nullptr);
}

TEST(DynamicLibrary, AMissingLibrarySaysWhyAndBindsNothing)
{
    for (auto name : {u"no_such_library.so", u"/no/such/folder/libx.so", u"", u"..\\nothing\\here.so"}) {
        DynamicLibrary library(name);
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_FALSE(library.Error().empty());
        EXPECT_EQ(library.Symbol("zlibVersion"), nullptr);
    }
}

TEST(DynamicLibrary, ModuleFolderOfACodeAddressIsTheFolderOfItsLibrary)
{
    auto programFolder = platform::ProgramFolder();
    ASSERT_FALSE(programFolder.empty());
    EXPECT_TRUE(programFolder.ends_with(u"/bin"));
    EXPECT_EQ(platform::ModuleFolder(reinterpret_cast<const void*>(&platform::ModuleFolder)), programFolder);
    // zlib comes from a system folder, so its address must not lead to the program's own folder.
    EXPECT_NE(platform::ModuleFolder(reinterpret_cast<const void*>(&zlibVersion)), programFolder);
    EXPECT_EQ(platform::ModuleFolder(nullptr), u"");
}
