/*
 * Checks how the engine's function table is filled and emptied: from the real shared library, from
 * a path that does not exist, and from a resolver written here. The table and library path are
 * static state, so the fixture unloads and restores the path after each test. Load or BindAll
 * fills the slots and the kx wrappers call through them.
 */
#include "app/model/engine_api.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class EngineBindingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EngineApi::Unload();
        EngineApi::SetLibraryFile(original);
    }
    // Read while the fixture is built, before the test body runs, so TearDown can put back a path
    // the test replaced.
    std::u16string original = EngineApi::LibraryFile();
};

TEST_F(EngineBindingTest, TheLibraryBesideTheProgramLoadsByItsFullPathAndBindsItsExports)
{
    EXPECT_EQ(EngineApi::LibraryFile().front(), u'/') << "never by bare name";
    ASSERT_TRUE(EngineApi::Load());
    EXPECT_TRUE(EngineApi::IsLoaded());
    EXPECT_NE(EngineApi::Table().kxStrFileLoad, nullptr);
    EXPECT_NE(EngineApi::Table().kxEventsEnable, nullptr);
    EXPECT_EQ(EngineApi::Table().kxIndicCreate, nullptr) << "the indicator family is never looked up";
    EngineApi::Unload();
    EXPECT_FALSE(EngineApi::IsLoaded());
    EXPECT_EQ(EngineApi::Table().kxStrFileLoad, nullptr) << "no slot outlives the library";
    EXPECT_EQ(EngineApi::kxGetErrorCode(), 0);
}

TEST_F(EngineBindingTest, WithoutTheLibraryEveryWrapperAnswersNothing)
{
    EngineApi::SetLibraryFile(u"/nonexistent/libkadrix.so");
    EXPECT_FALSE(EngineApi::Load());
    EXPECT_EQ(EngineApi::kxPropGetFloat(nullptr, kxPropGlobalVersion), 0.0);
    EXPECT_EQ(EngineApi::kxPropGetBool(nullptr, kxPropGlobalAddLoadedToRecent), 0);
    EXPECT_EQ(EngineApi::kxCreateDrawing(), nullptr);
    EXPECT_EQ(std::u16string(EngineApi::kxPropGetStr(nullptr, kxPropGlobalConfigFileNames)), u"")
        << "an empty text, never a null pointer";
    EngineApi::kxEventsEnable(1);
    EXPECT_EQ(EngineApi::kxOnEventPaint(nullptr), nullptr);
}

// Its signature must suit the slot it is cast into; 21 comes back as 42, which shows the argument
// got through.
int FakeGetInt(KxHandle, int identifier)
{
    return identifier * 2;
}

TEST_F(EngineBindingTest, ANameMissingFromTheLibraryLeavesOnlyItsWrapperSilent)
{
    std::set<std::string> asked;
    EngineApi::BindAll([&](const char* name) -> void* {
        asked.insert(name);
        return std::string(name) == "kxPropGetInt" ? reinterpret_cast<void*>(&FakeGetInt) : nullptr;
    });
    constexpr int kAnyIdentifier = 21; // the fake answers twice the identifier
    EXPECT_EQ(EngineApi::kxPropGetInt(nullptr, kAnyIdentifier), 2 * kAnyIdentifier);
    EXPECT_EQ(EngineApi::kxPropPutInt(nullptr, kAnyIdentifier, 5), 0);
    EXPECT_EQ(asked.count("kxIndicStep"), 0u);
    EXPECT_EQ(asked.count("kxOnEventFontReplace"), 1u);
    // A set holds a name once, so this counts distinct names; adding a bound export changes it.
    EXPECT_EQ(asked.size(), 399u);
}

} // namespace
