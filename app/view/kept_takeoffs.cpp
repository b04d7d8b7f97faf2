#include "app/view/kept_takeoffs.h"

#include <algorithm>
#include <vector>

namespace kept_takeoffs_detail {

std::vector<KeptTakeoff*>& Slots()
{
    static std::vector<KeptTakeoff*> slots;
    return slots;
}

} // namespace kept_takeoffs_detail

KeptTakeoff::KeptTakeoff()
{
    kept_takeoffs_detail::Slots().push_back(this);
}

KeptTakeoff::~KeptTakeoff()
{
    std::vector<KeptTakeoff*>& slots = kept_takeoffs_detail::Slots();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

void DropKeptTakeoffs()
{
    for (KeptTakeoff* slot : kept_takeoffs_detail::Slots())
        slot->takeoff.reset();
}
