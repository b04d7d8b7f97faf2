#pragma once
// The resident memory of this process as the system counts it, for the benchmarks that measure what
// a job holds.
#include <fstream>
#include <string>

namespace bench {

// Resident and peak resident memory of this process, in bytes.
struct Resident {
    double now = 0, peak = 0;
};

inline Resident ReadResident()
{
    std::ifstream status("/proc/self/status");
    Resident r;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            r.now = std::stod(line.substr(6)) * 1024;
        else if (line.rfind("VmHWM:", 0) == 0)
            r.peak = std::stod(line.substr(6)) * 1024;
    }
    return r;
}

// The peak starts again from the memory resident now.
inline void ResetResidentPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace bench
