// The ECW library's description of an open file, as the engine takes it over: any bytes give the
// record's numbers and its datum and projection texts. The names keep to their length.
#include "foundation/ecw_library_interface.h"
#include "foundation/ecw_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The numbers as the library lays them out, then the two texts, each ended by a zero.
    constexpr size_t kNumbers = offsetof(kx::EcwLibraryFileInfo, datum);
    kx::EcwLibraryFileInfo record{};
    std::memcpy(&record, data, std::min(kNumbers, size));
    const size_t numbers = std::min(kNumbers, size);
    const std::string texts(reinterpret_cast<const char*>(data) + numbers, size - numbers);
    const size_t end = texts.find('\0');
    record.datum = texts.c_str();
    record.projection = end == std::string::npos ? nullptr : texts.c_str() + end + 1;

    const kx::EcwImageInfo info = kx::EcwInfoFromLibrary(record);
    if (info.datum.size() > kx::EcwImageInfo::kMaxNameLength ||
        info.projection.size() > kx::EcwImageInfo::kMaxNameLength)
        std::abort();
    if (info.rows != record.rows || info.columns != record.columns || info.bands != record.bands)
        std::abort();
    return 0;
}
