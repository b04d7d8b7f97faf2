// Fuzz target for the entity records of every kind registered with the entity factory and of the
// custom entity, as the drawing reader hands them over: any bytes are read or refused, and an entity
// that was read writes a record that reads back. A kind whose class is not registered gives no entity.
// Input: byte 0 picks the file version (31 to 63), byte 1 bit 0 the file form; bytes 2 and 3 are the
// type code (little-endian); the rest is the record (common part first) in the binary form.
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/entity_factory.h"
#include "foundation/engine_context.h"
#include "foundation/vy_stream.h"

#include "record_round_trip.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kOldestVersion = 31;
constexpr int kVersions = 33;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const uint16_t code = uint16_t(data[2] | data[3] << 8);
    kx::ResetEngineContext();
    kx::KxDbDrawing drawing;
    drawing.InitDefaults();

    std::vector<uint8_t> record(data + 4, data + size);
    kx::CVyStream in;
    in.Init();
    in.OpenMemory(uint32_t(record.size()), record.data());
    in.SetFileVersion(kOldestVersion + data[0] % kVersions);
    in.SetFileForm((data[1] & 1) != 0);
    kx::KxDbEntity* entity = kx::CreateEntityForCode(*drawing.ModelSpace(), code);
    if (!entity || !entity->ReadCommon(in))
        return 0;

    RequireRoundTrip([&](kx::CVyStream& s) { return entity->WriteCommon(s); },
                     [&](kx::CVyStream& s) {
                         kx::KxDbEntity* copy =
                             kx::CreateEntityForCode(*drawing.ModelSpace(), entity->RecordTypeCode());
                         return copy && copy->ReadCommon(s);
                     });
    return 0;
}
