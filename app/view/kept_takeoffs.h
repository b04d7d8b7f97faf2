#pragma once
// The take-offs the program keeps (the take-off bar's and the last KML transfer's) hold entity
// handles of the current drawing. Before that drawing's content is replaced (a new drawing, a file
// read) they are dropped with their windows: a row's "Supprimer" would otherwise erase whatever
// entities of the next drawing take the old addresses.
#include "app/takeoff/takeoff.h"

#include <memory>
#include <vector>

class KeptTakeoff;

// The slots of the take-offs kept for the current drawing; it outlives them.
class KeptTakeoffs {
public:
    KeptTakeoffs() = default;
    KeptTakeoffs(const KeptTakeoffs&) = delete;
    KeptTakeoffs& operator=(const KeptTakeoffs&) = delete;

    // Empties every slot, the take-offs' windows going with them. Called while the old entities
    // still exist, so that rows switched off give their entities back.
    void Drop();

private:
    friend class KeptTakeoff;
    std::vector<KeptTakeoff*> slots_;
};

// A slot for a take-off of the current drawing, among the kept ones while it exists.
class KeptTakeoff {
public:
    explicit KeptTakeoff(KeptTakeoffs& kept);
    ~KeptTakeoff();
    KeptTakeoff(const KeptTakeoff&) = delete;
    KeptTakeoff& operator=(const KeptTakeoff&) = delete;

    std::unique_ptr<cMetre> takeoff;

private:
    KeptTakeoffs& kept_;
};
