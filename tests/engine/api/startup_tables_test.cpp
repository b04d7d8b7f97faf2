// What start-up puts in the tables the drawing windows consult: the keyboard shortcuts and the
// command aliases.
#include "commands/command_state.h"
#include "commands/shortcut_table.h"
#include "engine/api/Kadrix.h"
#include "foundation/engine_context.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs two full start-ups and shut-downs, then reads the shortcut and alias tables by count, by
// lookup and at both ends. The lookups come after the last shut-down, so the entries must outlive
// it. The fixture resets the engine context on both sides of a test, because the tables are
// reached through free functions and not through an object of the test.
class StartupTables : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
    void TearDown() override { kx::ResetEngineContext(); }

    static std::u16string AliasCommand(std::u16string_view alias)
    {
        for (const kx::KxCmdAlias& entry : kx::CommandState().aliases)
            if (entry.alias == alias)
                return entry.command;
        // An unknown alias gives an empty text, which equals none of the expected commands.
        return u"";
    }
};

TEST_F(StartupTables, EachStartUpFillsTheDefaultsOnce)
{
    EXPECT_EQ(kx::Shortcuts().count, 0) << "empty until start-up";
    // Were start-up to append without clearing, the second pass would count 18 shortcuts and 52
    // aliases.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(kxInitialize(), 1);
        EXPECT_EQ(kx::Shortcuts().count, 9) << run;
        EXPECT_EQ(kx::CommandState().aliases.size(), 26u) << run;
        ASSERT_EQ(kxUninitialize(0), 1);
    }
    const auto controlE = kx::FindShortcut(kx::kShortcutCharacter, 'E', kx::kShortcutCtrl);
    ASSERT_TRUE(controlE);
    EXPECT_EQ(controlE->id, 403);
    EXPECT_FALSE(kx::FindShortcut(kx::kShortcutCharacter, 'E', 0)) << "E alone is typed";
    const auto f9 = kx::FindShortcut(kx::kShortcutVirtualKey, 120, 0);
    ASSERT_TRUE(f9);
    EXPECT_EQ(f9->id, 1012);

    EXPECT_EQ(AliasCommand(u"Z"), u"ZOOM");
    EXPECT_EQ(AliasCommand(u"CO"), u"COPY");
    EXPECT_EQ(AliasCommand(u"PLU"), u"PLUGIN");
    EXPECT_EQ(AliasCommand(u"3DF"), u"3DFACE");
    EXPECT_EQ(kx::CommandState().aliases.front().alias, u"Z");
    EXPECT_EQ(kx::CommandState().aliases.back().alias, u"3DF");
}

} // namespace
