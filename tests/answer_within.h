#pragma once
// A call that could wait for ever (a reader left waiting on a pipe), or that must meet a full disk,
// runs in a child process: an alarm ends it, so that such a fault fails its test instead of hanging
// the run, and the child's limits leave the test process's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

// The call's answer (0 to 255), given as the child's exit code; -1 when the alarm, or another
// signal, ended the child first.
inline int AnswerWithin(unsigned seconds, const std::function<int()>& call)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        _exit(call());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same on a disk that is full once a file reaches `bytes`: the child's file size limit fails the
// writes past it as a full disk would.
inline int AnswerOnAFullDisk(rlim_t bytes, const std::function<int()>& call)
{
    return AnswerWithin(60, [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        return call();
    });
}
