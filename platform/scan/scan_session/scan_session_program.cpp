// scan_session: lists the scanners' sources, or runs one source's session, as scan_stream.h lays it out.
#include "platform/scan/scan_session/sane_scanner.h"
#include "platform/scan/scan_stream.h"

#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace platform::scan_stream;

template <class T>
void Put(T value)
{
    std::fwrite(&value, sizeof value, 1, stdout);
}

void PutText(const std::string& text)
{
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), kMaxText));
    Put(length);
    std::fwrite(text.data(), 1, length, stdout);
}

void Sending()
{
    Put(kSending);
    std::fflush(stdout);
}

int List()
{
    platform::SaneScanner scanner;
    for (const platform::SaneSource& source : scanner.Sources()) {
        Put(kSource);
        PutText(source.name);
        PutText(source.label);
        PutText(source.feed);
    }
    Put(kEnd);
    return 0;
}

int Session(const char* device, const char* feed)
{
    platform::SaneScanner scanner;
    if (!scanner.Open(device, feed)) {
        Put(kRefused);
        PutText(scanner.Error());
        return 0;
    }
    Put(kOpened);
    Put(std::uint8_t(scanner.FeedsDocuments()));
    std::fflush(stdout);
    while (std::getchar() == kTake) {
        std::vector<std::uint8_t> packed;
        const platform::ScanOutcome outcome = scanner.Take(packed, Sending);
        Put(kTaken);
        Put(std::uint8_t(outcome));
        PutText(outcome == platform::ScanOutcome::Image ? std::string() : scanner.Error());
        Put(std::uint64_t(packed.size()));
        std::fwrite(packed.data(), 1, packed.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

// SANE's thread helper lets drivers cancel their reader threads at any instruction: a thread cancelled
// inside the memory allocator dies holding its lock, and the driver waits for it for ever (SANE's own
// test scanner, at the end of a scan now and then). Cancelled only where they wait, those threads end
// cleanly; one that never waits leaves the session silent, which its caller bounds.
extern "C" int pthread_setcanceltype(int, int* previous)
{
    using SetCancelType = int (*)(int, int*);
    static const auto set = reinterpret_cast<SetCancelType>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return set(PTHREAD_CANCEL_DEFERRED, previous);
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kList) == 0)
        return List();
    if (argc == 4 && std::strcmp(argv[1], kOpen) == 0)
        return Session(argv[2], argv[3]);
    return 2;
}
