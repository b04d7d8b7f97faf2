/*
 * Slots enrol when built and leave when destroyed; Drop frees their take-offs but keeps them
 * enrolled for reuse.
 */
#include "app/view/kept_takeoffs.h"

#include <algorithm>

void KeptTakeoffs::Drop()
{
    for (KeptTakeoff* slot : slots_)
        slot->takeoff.reset();
}

KeptTakeoff::KeptTakeoff(KeptTakeoffs& kept) : kept_(kept)
{
    kept_.slots_.push_back(this);
}

KeptTakeoff::~KeptTakeoff()
{
    std::vector<KeptTakeoff*>& slots = kept_.slots_;
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}
