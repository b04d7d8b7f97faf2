#pragma once
// This benchmark executable started again in a fresh process, for a measure that must not find the
// memory of earlier work: the child learns its part from variables added to its environment (it
// registers only that part when it sees them) and its output is dropped.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// The page faults of this process so far.
inline long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A timed piece of work and the page faults it took; a negative time when it failed. A child writes
// them to the file its parent named, which reads them back.
struct TimedWork {
    double ms = -1;
    long faults = 0;

    static TimedWork Slowest() { return {1e300, 0}; }
    void KeepFaster(const TimedWork& other)
    {
        if (other.ms < ms)
            *this = other;
    }
};

// Keeps the faster round of a side and of its baseline; false, with the failure told to the
// benchmark, when either round failed.
inline bool KeepFasterRounds(benchmark::State& state, TimedWork& work, const TimedWork& round, TimedWork& base,
                             const TimedWork& baseRound, const char* failure)
{
    if (round.ms < 0 || baseRound.ms < 0) {
        state.SkipWithError(failure);
        return false;
    }
    work.KeepFaster(round);
    base.KeepFaster(baseRound);
    state.SetIterationTime(round.ms / 1000);
    return true;
}

// The best round of a side and of its baseline, their faults and the ratio of their times among the
// benchmark's counters: `side`_ms, `side`_page_faults, the same for the baseline, `side`_over_`baseline`.
inline void CountSideBySide(benchmark::State& state, const std::string& side, const TimedWork& work,
                            const std::string& baseline, const TimedWork& base)
{
    state.counters[side + "_ms"] = work.ms;
    state.counters[side + "_page_faults"] = double(work.faults);
    state.counters[baseline + "_ms"] = base.ms;
    state.counters[baseline + "_page_faults"] = double(base.faults);
    state.counters[side + "_over_" + baseline] = work.ms / base.ms;
}

// Every round of a side, for a measure whose slow rounds matter as much as its fast ones: a process's
// first open meets the system's memory as it is then (huge pages at hand or not), and the fastest of
// a few fresh processes hid what most of them paid.
struct TimedRounds {
    std::vector<TimedWork> rounds;

    TimedWork Sorted(size_t index) const
    {
        std::vector<TimedWork> sorted = rounds;
        std::sort(sorted.begin(), sorted.end(), [](const TimedWork& a, const TimedWork& b) { return a.ms < b.ms; });
        return sorted.empty() ? TimedWork{} : sorted[std::min(index, sorted.size() - 1)];
    }
    TimedWork Median() const { return Sorted(rounds.size() / 2); }
    TimedWork Slowest() const { return Sorted(rounds.size()); }
};

// The median round of a side and of its baseline, and the slowest of each, among the benchmark's
// counters: `side`_ms and `side`_page_faults of the median, `side`_slowest_ms, the same for the
// baseline, `side`_over_`baseline` of the medians and `side`_slowest_over_`baseline`.
inline void CountRoundsSideBySide(benchmark::State& state, const std::string& side, const TimedRounds& work,
                                  const std::string& baseline, const TimedRounds& base)
{
    CountSideBySide(state, side, work.Median(), baseline, base.Median());
    state.counters[side + "_slowest_ms"] = work.Slowest().ms;
    state.counters[baseline + "_slowest_ms"] = base.Slowest().ms;
    state.counters[side + "_slowest_over_" + baseline] = work.Slowest().ms / base.Median().ms;
}

inline void WriteTimedWork(const std::filesystem::path& path, const TimedWork& work)
{
    std::ofstream(path) << work.ms << ' ' << work.faults << '\n';
}

inline TimedWork ReadTimedWork(const std::filesystem::path& path)
{
    TimedWork work;
    if (!(std::ifstream(path) >> work.ms >> work.faults))
        work.ms = -1;
    return work;
}

// True when the child ran and exited with 0. Its arguments may name the part it runs.
inline bool RunThisProgramAgain(const std::vector<std::string>& addedVariables, std::vector<std::string> arguments = {})
{
    std::vector<std::string> environment = addedVariables;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv{self.data()};
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench
