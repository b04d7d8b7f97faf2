#include "app/view/kept_takeoffs.h"

#include <algorithm>
#include <vector>

KeptTakeoff::KeptTakeoff(ProgramContext& program) : program_(program)
{
    program_.keptTakeoffs.push_back(this);
}

KeptTakeoff::~KeptTakeoff()
{
    std::vector<KeptTakeoff*>& slots = program_.keptTakeoffs;
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

void DropKeptTakeoffs(ProgramContext& program)
{
    for (KeptTakeoff* slot : program.keptTakeoffs)
        slot->takeoff.reset();
}
