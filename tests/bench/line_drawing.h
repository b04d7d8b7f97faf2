#pragma once
// The benchmarks' survey drawing: short lines (up to 16 units each way) scattered at random, always
// the same, over a width × height area from the origin.
#include "database/drawing.h"
#include "entities/entity_creation.h"
#include "foundation/host_events.h"

#include <random>

namespace bench {

inline void AddScatteredLines(kx::KxDbDrawing& drawing, int count, double width, double height)
{
    kx::ScopedEventsOff eventsOff;
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(0, width), y(0, height), d(-16, 16);
    for (int i = 0; i < count; ++i) {
        const kx::CGePoint start(x(random), y(random));
        kx::AddLinePts(*drawing.ModelSpace(), start, {start.x + d(random), start.y + d(random)});
    }
}

} // namespace bench
