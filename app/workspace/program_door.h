#pragma once
// The engine's event callbacks carry no pointer of ours: they find the running program at this door,
// where the workspace registers the program's context while it stands. Nothing else looks the
// program up; every other part is handed what it uses when it is built.
#include "app/model/program_context.h"

// Holds the context registered at the door from its construction to its destruction. The newest
// registration is the one found; registering the same context twice is harmless.
class ProgramDoor {
public:
    explicit ProgramDoor(ProgramContext& program);
    ~ProgramDoor();
    ProgramDoor(const ProgramDoor&) = delete;
    ProgramDoor& operator=(const ProgramDoor&) = delete;

private:
    ProgramContext& program_;
};

// The context registered last and still registered; none when no workspace stands.
ProgramContext* FindProgram();
// The same; throws std::logic_error when no context is registered.
ProgramContext& Program();
