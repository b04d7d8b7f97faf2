#pragma once
// The engine's event callbacks carry no pointer of ours: they find the running program at this door,
// where the workspace registers the program's context, and beside it the parts of its own that the
// callbacks reach, while it stands. Nothing else looks the program up; every other part is handed
// what it uses when it is built.
#include "app/model/program_context.h"
#include "app/view/bulk_work.h"

class cLV;
class cLCmd;
class cXRef;
class KeptTakeoffs;
class TTFLayer;

// What the callbacks reach of the workspace: each part from when the workspace made it to when it
// goes, none in a door opened for a context alone.
struct WorkspaceParts {
    // The open views, by which an event finds the view it concerns.
    cLV* views = nullptr;
    TTFLayer* layerPanel = nullptr;
    cXRef* references = nullptr;
    cLCmd* commands = nullptr;
    // The take-offs kept for the current drawing, dropped before a read replaces its content.
    KeptTakeoffs* keptTakeoffs = nullptr;
    // The bulk work that runs, which the file-progress and regeneration callbacks move and ask for
    // a cancel.
    RunningBulkWork runningWork;
};

// Holds the context and the parts registered at the door from its construction to its
// destruction. The newest registration is the one found; registering the same context twice is
// harmless.
class ProgramDoor {
public:
    explicit ProgramDoor(ProgramContext& program);
    ~ProgramDoor();
    ProgramDoor(const ProgramDoor&) = delete;
    ProgramDoor& operator=(const ProgramDoor&) = delete;

    ProgramContext& Context() const { return program_; }
    WorkspaceParts& Parts() { return parts_; }

private:
    ProgramContext& program_;
    WorkspaceParts parts_;
};

// The context registered last and still registered; none when no workspace stands.
ProgramContext* FindProgram();
// The same; throws std::logic_error when no context is registered.
ProgramContext& Program();
// The parts registered with that context; none when no workspace stands.
WorkspaceParts* FindWorkspaceParts();
