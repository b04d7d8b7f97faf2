// dBASE attribute files from outside: any bytes opened read-only. Every field and value of every row
// reads without fault; kinds are text, integer or real, and a real's size names its decimals.
#include "app/gis/dbf_file.h"

#include "scratch_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder scratch;
    const auto path = scratch.Write("entree.dbf", std::string_view(reinterpret_cast<const char*>(data), size));
    cShpDbf dbf;
    if (!dbf.Open(path)) {
        if (dbf.GetFieldCount() != 0 || !dbf.ReadValueText(0, 0).empty())
            std::abort();
        return 0;
    }
    for (int field = 0; field < dbf.GetFieldCount(); ++field) {
        const int kind = dbf.GetFieldKind(field);
        if (kind != cShpDbf::kText && kind != cShpDbf::kInteger && kind != cShpDbf::kRealDecimals)
            std::abort();
        const bool decimalsShown = dbf.GetFieldSizeText(field).find(u'.') != std::u16string::npos;
        if (decimalsShown != (kind == cShpDbf::kRealDecimals))
            std::abort();
        dbf.GetFieldName(field);
        // A few rows are enough: a damaged count can claim millions.
        for (int row = 0; row < std::min(dbf.GetRecordCount(), 64); ++row)
            dbf.ReadValueText(row, field);
    }
    return 0;
}
