#pragma once
// Programs of ours that stand beside libplatform.so and read bytes from outside (workbooks, pictures)
// through libraries that a damaged or hostile file can crash, overrun or send round in circles, or
// drive devices through drivers that can hang (scanners): each runs in a process of its own, under
// limits it sets itself before it reads, and hands its result back on its standard output, which the
// caller checks as any outside data.
#include <sys/resource.h>
#include <sys/types.h>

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

// A helper program that stays beside its caller through several exchanges: the caller writes to its
// standard input and reads its output as it comes. Each wait for it is bounded by a silence: a program
// that writes nothing for that long (stuck in a library it calls) is killed, so its caller never is.
class HelperProcess {
public:
    HelperProcess(std::string_view name, const std::vector<std::string>& arguments);
    ~HelperProcess() { End(0); }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    enum class Reading { Whole, Ended, Silent };
    // The next `size` bytes it writes, into `into`; Ended when it ended (or could not be started)
    // before, Silent when it wrote nothing for silenceSeconds (it is killed then).
    Reading Read(void* into, std::size_t size, int silenceSeconds);
    // False when it no longer takes input.
    bool Write(std::string_view bytes);
    // Closes its input and gives it graceSeconds to end on its own before it is killed.
    void End(int graceSeconds);

private:
    pid_t child_ = -1;
    int input_ = -1;
    int output_ = -1;
};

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
