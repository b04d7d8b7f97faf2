/*
 * Reports file work to the host: a start zeroes the shared count and announces the total, then
 * each step sends the next count. Starting another group restarts that same count.
 */
#include "database/file_progress.h"

#include "foundation/engine_context.h"
#include "foundation/host_events.h"

namespace kx {

namespace file_progress_detail {

struct ProgressCounter {
    int value = 0;
};

int& Counter()
{
    return EngineArea<ProgressCounter>().value;
}

} // namespace file_progress_detail

void FileProgressStart(void* handle, int count)
{
    file_progress_detail::Counter() = 0;
    FireHostEvent<HostEvent::FioProgress>(handle, 2, count, static_cast<const char16_t*>(nullptr));
}

bool FileProgressStep(void* handle)
{
    const int counter = ++file_progress_detail::Counter();
    // An answer of 0 means carry on; anything else returns false.
    return FireHostEvent<HostEvent::FioProgress>(handle, 3, counter, static_cast<const char16_t*>(nullptr)) == 0;
}

int FileProgressCounter()
{
    return file_progress_detail::Counter();
}

} // namespace kx
