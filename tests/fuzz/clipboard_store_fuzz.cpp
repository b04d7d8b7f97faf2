// The clipboard's kept content as another process of the session left it: any bytes are read or
// refused, and what is read writes back to the same bytes.
#include "platform/ui/clipboard_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    const auto entries = platform::DecodeClipboardStore(bytes, size);
    if (!entries)
        return 0;
    const std::vector<std::byte> again = platform::EncodeClipboardStore(*entries);
    if (again.size() != size || (size > 0 && std::memcmp(again.data(), data, size) != 0))
        std::abort();
    return 0;
}
