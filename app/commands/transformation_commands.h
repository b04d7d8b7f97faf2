#pragma once
// HELMERT and HOMOGRAPHIE: offered and runnable, but every step does nothing, so the drawing and the
// screen stay as they are until the engine ends the command (Escape or another command).
#include "app/commands/program_command.h"

class ccEmptyTransformation : public ccCmd {
public:
    ccEmptyTransformation(int commandId, std::u16string commandName) : ccCmd(commandId, std::move(commandName), false)
    {
    }

    int Start(int) override { return 0; }
    void Finish() override {}
    void MouseDown(int, int, int, int, double, double) override {}
    void MouseMove(KxHandle, int, int, int, double, double) override {}
    void String(const std::u16string&) override {}
};
