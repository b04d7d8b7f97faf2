#pragma once
// What a shell command prints on its standard output, and how it ended: the peer readers and
// checkers the tests run on the files we write.
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct CommandResult {
    // The exit status, -1 when the command could not run or did not exit.
    int status = -1;
    std::string output;
};

inline CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int code = pclose(pipe);
    result.status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    return result;
}

inline std::string CommandOutput(const std::string& command)
{
    return RunCommand(command).output;
}
