#pragma once
// The invariant of the record fuzz targets: what was read writes a current record that reads back.
#include "foundation/vy_stream.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// Writes through `write` into memory (measured first), then reads the bytes as a current record
// through `read`; aborts when either fails.
template <class Write, class Read>
void RequireRoundTrip(Write write, Read read)
{
    kx::CVyStream out;
    out.Init();
    out.OpenMemory(UINT32_MAX, nullptr);
    write(out);
    std::vector<uint8_t> written(out.Close() + 1);
    out.Init();
    out.OpenMemory(uint32_t(written.size()), written.data());
    if (!write(out))
        std::abort();
    out.Close();
    kx::CVyStream in;
    in.Init();
    in.OpenMemory(uint32_t(written.size()), written.data());
    in.SetFileVersion(63);
    if (!read(in))
        std::abort();
}
