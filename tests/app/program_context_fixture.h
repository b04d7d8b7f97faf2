#pragma once
// A stand-in main form that owns a program context and registers it at the engine's event door as
// the workspace does, for tests of parts that read the context without building the whole program.
#include "app/main_window/main_form.h"
#include "app/model/program_context.h"
#include "app/workspace/program_door.h"

#include "platform/forms/control.h"

namespace program_context_fixture {

class TestProgram : public platform::forms::Form {
public:
    TestProgram() : Form(u"TestProgram", u"Test", 200, 100) { SetMainForm(true); }
    ProgramContext& Context() { return context; }
    // What the engine's callbacks find of the workspace beside the context.
    WorkspaceParts& Parts() { return door_.Parts(); }

    ProgramContext context;

private:
    ProgramDoor door_{context};
};

} // namespace program_context_fixture

// The running program's workspace, for the tests that drive it as the user would: that of the main
// window in front; none when no program's main window stands.
inline TFormG* Workspace()
{
    auto* program = dynamic_cast<TMainForm*>(platform::forms::Control::FromHandle(platform::forms::MainFormWindow()));
    return program ? program->Workspace() : nullptr;
}
