#pragma once
// The survey drawing the display benchmarks paint: short lines scattered over an area from the
// origin (1920x1080 unless asked, one drawing unit a pixel), from a fixed seed so that every run
// draws the same lines.
#include "database/block.h"
#include "entities/entity_creation.h"
#include "foundation/ge_line.h"
#include "foundation/host_events.h"

#include <random>
#include <vector>

namespace bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kLines = 1'000'000;

struct ScatterArea {
    double width = kWidth;
    double height = kHeight;
};

// count lines of up to 16 units each way from their start, added without events; their segments
// into segments when asked.
inline void AddScatteredLines(kx::KxDbBlock& block, int count, std::vector<kx::CGeLine>* segments = nullptr,
                              ScatterArea area = {})
{
    kx::ScopedEventsOff eventsOff;
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(0, area.width), y(0, area.height), d(-16, 16);
    for (int i = 0; i < count; ++i) {
        const kx::CGePoint start(x(random), y(random));
        const kx::CGePoint end(start.x + d(random), start.y + d(random));
        kx::AddLinePts(block, start, end);
        if (segments)
            segments->emplace_back(start, end);
    }
}

} // namespace bench
