// Block records with their entities: any bytes, read as a block of a new drawing at a file version
// chosen by the first byte, then written back. A record the reader takes must write again.
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "foundation/vy_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int version = 31 + data[0] % 33; // the versions the reader takes, 31 to 63
    const bool fileForm = (data[0] & 0x80) != 0;
    std::vector<uint8_t> record(data + 1, data + size);

    kx::KxDbDrawing drawing;
    drawing.InitDefaults();
    auto* block = new kx::KxDbBlock(&drawing, kx::kBlockOrdinary);
    drawing.Blocks().Append(block);

    kx::CVyStream in;
    in.Init();
    in.OpenMemory(uint32_t(record.size()), record.data());
    in.SetFileVersion(version);
    in.SetFileForm(fileForm);
    const bool read = block->Read(in);
    in.Close();

    kx::CVyStream out;
    out.Init();
    out.OpenMemory(1, nullptr);
    const bool written = block->Write(out);
    out.Close();
    if (read && !written)
        std::abort();
    return 0;
}
