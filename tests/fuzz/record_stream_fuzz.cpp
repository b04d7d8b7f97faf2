// Fuzz target for the record stream's readers (binary file, annotated text file, memory block).
// Input layout: byte 0 picks the form; the next 8 bytes are a recipe of field reads (kind =
// byte % 9, parameter = byte / 9), repeated until the stream fails; the rest is the stream's content.
#include "foundation/vy_stream.h"

#include "platform/core/utf.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr size_t kRecipeLength = 8;

// The file forms read an anonymous in-memory file through its /proc path: no disk, no clean-up.
struct ScratchFile {
    int fd = memfd_create("record_stream_fuzz", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    bool Fill(const uint8_t* data, size_t size) const
    {
        return fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
    }
};

void ReadField(kx::CVyStream& stream, uint8_t step)
{
    unsigned parameter = step / 9;
    switch (step % 9) {
    case 0:
        stream.ReadInt1();
        break;
    case 1:
        stream.ReadInt2();
        break;
    case 2:
        stream.ReadInt4();
        break;
    case 3:
        stream.ReadInt8();
        break;
    case 4:
        stream.ReadFloat4();
        break;
    case 5:
        stream.ReadFloat8();
        break;
    case 6: {
        // Exact-size buffers, so that the sanitizer sees any write past the capacity.
        size_t capacity = parameter * 8;
        auto text = std::make_unique<char16_t[]>(capacity + 1);
        stream.ReadText(text.get(), capacity);
        break;
    }
    case 7: {
        size_t length = parameter * 4;
        auto bytes = std::make_unique<unsigned char[]>(length + 1);
        stream.ReadData(bytes.get(), length);
        break;
    }
    default: {
        auto bytes = std::make_unique<unsigned char[]>(parameter + 1);
        stream.ReadBytes(bytes.get(), parameter);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 + kRecipeLength)
        return 0;
    uint8_t form = data[0] % 3;
    const uint8_t* recipe = data + 1;
    const uint8_t* content = recipe + kRecipeLength;
    size_t contentSize = size - 1 - kRecipeLength;

    kx::CVyStream stream;
    stream.Init();
    // A copy of exactly the content's size: a memory read past it is caught by the sanitizer.
    auto block = std::make_unique<unsigned char[]>(contentSize);
    std::copy_n(content, contentSize, block.get());
    if (form == 2) {
        stream.OpenMemory(static_cast<uint32_t>(contentSize), block.get());
    } else {
        static const ScratchFile scratch;
        if (!scratch.Fill(content, contentSize))
            return 0;
        stream.SetTextMode(form == 1);
        stream.Open(platform::Utf8ToUtf16(scratch.path), false);
    }
    // Every read consumes input or fails, except empty ones: the bound keeps those from looping.
    for (size_t round = 0; round <= contentSize && !stream.Failed(); ++round)
        for (size_t i = 0; i < kRecipeLength; ++i)
            ReadField(stream, recipe[i]);
    stream.Close();
    stream.Free();
    return 0;
}
