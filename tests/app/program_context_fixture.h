#pragma once
// A stand-in main form that owns a program context, for tests of parts that read the context
// without building the whole program.
#include "app/model/program_context.h"

#include "platform/forms/control.h"

namespace program_context_fixture {

class TestProgram : public platform::forms::Form, public ProgramContextOwner {
public:
    TestProgram() : Form(u"TestProgram", u"Test", 200, 100) { SetMainForm(true); }
    ProgramContext& Context() override { return context; }

    ProgramContext context;
};

} // namespace program_context_fixture

// The running program's workspace, for the tests that drive it as the user would.
inline TFormG* Workspace()
{
    return Program().workspace;
}
