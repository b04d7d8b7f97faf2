#pragma once
// The take-offs the program keeps (the take-off bar's and the last KML transfer's) hold entity
// handles of the current drawing. Before that drawing's content is replaced (a new drawing, a file
// read) they are dropped with their windows: a row's "Supprimer" would otherwise erase whatever
// entities of the next drawing take the old addresses.
#include "app/model/program_context.h"
#include "app/takeoff/takeoff.h"

#include <memory>

// A slot for a take-off of the current drawing, known to its program's DropKeptTakeoffs while it
// exists.
class KeptTakeoff {
public:
    explicit KeptTakeoff(ProgramContext& program);
    ~KeptTakeoff();
    KeptTakeoff(const KeptTakeoff&) = delete;
    KeptTakeoff& operator=(const KeptTakeoff&) = delete;

    std::unique_ptr<cMetre> takeoff;

private:
    ProgramContext& program_;
};

// Empties every slot of the program, the take-offs' windows going with them. Called while the old
// entities still exist, so that rows switched off give their entities back.
void DropKeptTakeoffs(ProgramContext& program);
