// The program's context is the main form's: found through it, and missing without it.
#include "app/program_context_fixture.h"

#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace program_context_test {

using program_context_fixture::TestProgram;

TEST(ProgramContext, IsTheMainFormsWhileItLivesAndMissingOtherwise)
{
    platform::ResetWindowSystem();
    EXPECT_EQ(FindProgram(), nullptr);
    EXPECT_THROW(Program(), std::logic_error);

    auto program = std::make_unique<TestProgram>();
    EXPECT_EQ(FindProgram(), &program->context);
    Program().layerTreeEnabled = 0;
    EXPECT_EQ(program->context.layerTreeEnabled, 0);

    {
        // A form that is not the main form lends no context.
        platform::forms::Form other(u"Other", u"Autre", 100, 100);
        EXPECT_EQ(&Program(), &program->context);
    }
    program.reset();
    EXPECT_EQ(FindProgram(), nullptr);
    platform::ResetWindowSystem();
}

} // namespace program_context_test
