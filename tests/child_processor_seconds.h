#pragma once
// The processor time, user and system, that the ended children of the process have used: what a
// helper program cost, read before and after it ran.
#include <sys/resource.h>

inline double ChildProcessorSeconds()
{
    rusage used{};
    getrusage(RUSAGE_CHILDREN, &used);
    return double(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
        double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}
