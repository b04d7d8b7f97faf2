// Fuzz target for TIN records as the files and drawing readers hand them over: any bytes are read or
// refused, the model's walks take whatever was read, and a record that was read writes one that
// reads back.
// Input: byte 0 picks the drawing-file version the stream carries (none, 39, 45, 63 or 70), byte 1
// bit 0 the file form; the rest is the record in the binary form.
#include "foundation/engine_context.h"
#include "foundation/vy_stream.h"
#include "terrain/tin_model.h"

#include "record_round_trip.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    kx::ResetEngineContext();
    constexpr int kFileVersions[] = {0, 39, 45, 63, 70};
    std::vector<uint8_t> record(data + 2, data + size);
    kx::CVyStream in;
    in.Init();
    in.OpenMemory(uint32_t(record.size()), record.data());
    in.SetFileVersion(kFileVersions[data[0] % 5]);
    in.SetFileForm((data[1] & 1) != 0);
    kx::CVyTIN tin;
    const bool read = tin.Read(in);

    tin.UpdateExtents();
    tin.Normalize();
    tin.InterLine(tin.extents.x1, tin.extents.y1, tin.extents.x2, tin.extents.y2);
    tin.GetZ(tin.extents.GetCenter().x, tin.extents.GetCenter().y, nullptr);
    kx::CTinPoint* p1 = nullptr;
    kx::CTinPoint* p2 = nullptr;
    kx::CTinTrian* t1 = nullptr;
    kx::CTinTrian* t2 = nullptr;
    if (tin.FindEdgeTrians(tin.extents, &p1, &p2, &t1, &t2) && t2)
        tin.SwapDiagonal(t1, t2);
    if (!read)
        return 0;

    kx::CVyTIN copy;
    RequireRoundTrip([&](kx::CVyStream& s) { return tin.Write(s); }, [&](kx::CVyStream& s) { return copy.Read(s); });
    return 0;
}
