// The main of every benchmark: the run works in a folder of its own, made under the system's temporary
// folder and named as its temporary folder (TMPDIR) to everything the run starts, and removed when
// the run ends, however it ends. The benchmarks run in a child process; this process only waits for
// it and removes the folder, so that an interrupted run (Ctrl+C, a kill, a crash) leaves nothing
// behind either. A benchmark started again in a fresh process inherits the folder.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace run_folder_main {

constexpr const char* kRunFolder = "VELDRA_BENCH_RUN_FOLDER";

pid_t benchmarks = 0;

// A stop asked of this process goes to the benchmarks, whose end removes the folder.
void PassOnStop(int signal)
{
    if (benchmarks > 0)
        kill(benchmarks, signal);
}

int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Waits for the benchmarks' process, and answers its exit code, or 128 and the signal that ended it.
int AwaitBenchmarks()
{
    int status = 0;
    while (waitpid(benchmarks, &status, 0) < 0)
        if (errno != EINTR)
            return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace run_folder_main

int main(int argc, char** argv)
{
    using namespace run_folder_main;
    if (getenv(kRunFolder))
        return RunBenchmarks(argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "veldra-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("veldra-bench: no folder for the run");
        return 1;
    }
    setenv(kRunFolder, pattern.c_str(), 1);
    setenv("TMPDIR", pattern.c_str(), 1);
    // Ctrl+C reaches the benchmarks as well (one process group): this process outlives them.
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    signal(SIGTERM, &PassOnStop);
    signal(SIGHUP, &PassOnStop);
    benchmarks = fork();
    if (benchmarks == 0) {
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        return RunBenchmarks(argc, argv);
    }
    const int code = benchmarks > 0 ? AwaitBenchmarks() : 1;
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return code;
}
