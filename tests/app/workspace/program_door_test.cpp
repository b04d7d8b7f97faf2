// The engine's callbacks find the program at the door: the context registered last while its door
// stands, with the parts registered beside it, and none once every door is gone.
#include "app/workspace/program_door.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace program_door_test {

TEST(ProgramDoor, FindsTheNewestStandingRegistrationAndNoneOtherwise)
{
    EXPECT_EQ(FindProgram(), nullptr);
    EXPECT_THROW(Program(), std::logic_error);

    ProgramContext first;
    ProgramContext second;
    auto firstDoor = std::make_unique<ProgramDoor>(first);
    EXPECT_EQ(FindProgram(), &first);
    Program().layerTreeEnabled = 0;
    EXPECT_EQ(first.layerTreeEnabled, 0);
    {
        // A test's own program over the workspace's, then the same context a second time: the inner
        // door going leaves the outer one's registration.
        ProgramDoor secondDoor(second);
        EXPECT_EQ(FindProgram(), &second);
        {
            ProgramDoor again(first);
            EXPECT_EQ(FindProgram(), &first);
        }
        EXPECT_EQ(FindProgram(), &second);
    }
    EXPECT_EQ(FindProgram(), &first);

    // Doors may go out of the order they came: the one left is found.
    auto secondDoor = std::make_unique<ProgramDoor>(second);
    firstDoor.reset();
    EXPECT_EQ(FindProgram(), &second);
    secondDoor.reset();
    EXPECT_EQ(FindProgram(), nullptr);
}

// The parts a workspace registers go with its door: an inner door's, even of the same context, are
// found while it stands, then the outer one's again.
TEST(ProgramDoor, FindsThePartsRegisteredWithTheNewestStandingDoor)
{
    EXPECT_EQ(FindWorkspaceParts(), nullptr);
    ProgramContext program;
    ProgramDoor outer(program);
    ASSERT_EQ(FindWorkspaceParts(), &outer.Parts());
    EXPECT_EQ(FindWorkspaceParts()->layerPanel, nullptr) << "a door opened for a context alone has no parts";
    {
        ProgramDoor inner(program);
        EXPECT_EQ(FindProgram(), &program);
        EXPECT_EQ(FindWorkspaceParts(), &inner.Parts());
    }
    EXPECT_EQ(FindWorkspaceParts(), &outer.Parts());
}

} // namespace program_door_test
