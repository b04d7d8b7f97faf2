// MIF/MID pairs from outside: the bytes up to the first NUL are the .MIF, the rest the .MID. A read
// either succeeds or leaves nothing behind with a message naming the file; what it read is written
// and must read back as the same number of objects, each with the same number of paths.
#include "app/gis/mif_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view mif = input.substr(0, split);
    const std::string_view mid = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    Mif::Contents contents;
    const std::u16string message = Mif::Read(mif, &mid, u"f.mif", contents);
    if (!message.empty()) {
        if (message.rfind(u"f.mif : ", 0) != 0 || !contents.objects.empty() || !contents.columns.empty())
            std::abort();
        return 0;
    }
    const Mif::Written written = Mif::Write(contents, true);
    const std::string_view writtenMid = written.mid;
    Mif::Contents reread;
    if (!Mif::Read(written.mif, &writtenMid, u"f.mif", reread).empty() ||
        reread.objects.size() != contents.objects.size())
        std::abort();
    for (size_t i = 0; i < reread.objects.size(); ++i)
        if (reread.objects[i].paths.size() != contents.objects[i].paths.size())
            std::abort();
    return 0;
}
