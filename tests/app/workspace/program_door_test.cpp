// The engine's callbacks find the program at the door: the context registered last while its door
// stands, and none once every door is gone.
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

} // namespace program_door_test
