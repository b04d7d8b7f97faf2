// Fuzz target for view records as the drawing reader hands them over: any bytes are read or refused,
// and a view that was read writes a record that reads back. The drawing holds model space
// (identifier 1), whose model view is identifier 2, and a paper space with identifier 3.
// Input: byte 0 picks the file version (31 to 63), byte 1 bit 0 the file form; the rest is the view
// record in the binary form.
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/engine_context.h"
#include "foundation/vy_stream.h"

#include "record_round_trip.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    kx::ResetEngineContext();
    kx::KxDbDrawing drawing;
    drawing.InitDefaults();
    drawing.Blocks().Join(std::make_unique<kx::KxDbBlock>(&drawing, kx::kBlockPaperSpace), false);

    std::vector<uint8_t> record(data + 2, data + size);
    kx::CVyStream in;
    in.Init();
    in.OpenMemory(uint32_t(record.size()), record.data());
    in.SetFileVersion(31 + data[0] % 33);
    in.SetFileForm((data[1] & 1) != 0);
    kx::KxDbView* view = drawing.Views().AppendForRead();
    if (!view->Read(in))
        return 0;

    RequireRoundTrip([&](kx::CVyStream& s) { return view->Write(s); },
                     [&](kx::CVyStream& s) { return drawing.Views().AppendForRead()->Read(s); });
    return 0;
}
