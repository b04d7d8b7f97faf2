#pragma once
// Programs of ours that stand beside libplatform.so and read bytes from outside (workbooks, pictures)
// through libraries that a damaged or hostile file can crash, overrun or send round in circles: each
// runs in a process of its own, under limits it sets itself before it reads, and hands its result back
// on its standard output, which the caller checks as any outside data.
#include <sys/resource.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HelperRun {
    // The program ran to its end and exited normally with this status; -1 when it could not be run,
    // was killed (by its limits or for writing too much) or crashed.
    int exitStatus = -1;
    // Everything it wrote, whole only when it ended normally.
    std::string output;
};

// Runs the named program of the library's folder with these arguments; its standard input holds
// `input` (nothing when empty), its errors go nowhere. A program that writes more than maxOutput bytes,
// or has not ended after wallSeconds (blocked where its processor limit cannot end it: waiting on a
// pipe it was given as a file), is killed. wholeOutput, when given, tells from the output's first
// bytes how long all of it will be (0 while it cannot tell): the output is then held in one block
// of that size (within maxOutput) instead of being copied as it grows.
HelperRun RunHelperProgram(std::string_view name, const std::vector<std::string>& arguments, std::string_view input,
                           std::size_t maxOutput, int wallSeconds,
                           std::size_t (*wholeOutput)(std::string_view begun) = nullptr);

// In the helper program, before it reads anything: at most this much processor time and address
// space. Failure to set them is no reason not to read.
inline void LimitHelperProcess(rlim_t cpuSeconds, rlim_t addressBytes)
{
    const rlimit cpu{cpuSeconds, cpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit memory{addressBytes, addressBytes};
    setrlimit(RLIMIT_AS, &memory);
}

} // namespace platform
