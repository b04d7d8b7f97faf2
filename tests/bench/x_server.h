#pragma once
// A private Xvfb server for the benchmarks that measure the program with its windows shown and its
// event handling live, the X11 back end connected to it; none when Xvfb is not installed.
#include "platform/display/display.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace bench {

class XServer {
public:
    XServer()
    {
        int number = 300 + getpid() % 300;
        while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
               std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            ++number;
        // GCC 12 at -O3 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        const std::string name = ":" + std::to_string(number);
#pragma GCC diagnostic pop
        const char* argv[] = {"Xvfb", name.c_str(), "-screen", "0", "1366x768x24", "-nolisten", "tcp", nullptr};
        if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            server_ = -1;
            return;
        }
        for (int i = 0; i < 100 && !platform::StartX11Display(name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~XServer()
    {
        platform::StopDisplay();
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return platform::IsDisplayRunning(); }
    // Running, or the benchmark skipped with the reason.
    bool RunningOrSkip(benchmark::State& state) const
    {
        if (!Running())
            state.SkipWithError("no X server (Xvfb) could be started");
        return Running();
    }

private:
    pid_t server_ = -1;
};

} // namespace bench
