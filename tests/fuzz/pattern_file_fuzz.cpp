// Hatch pattern files from outside: any bytes listed for their headers and looked up for a few names,
// and every definition found parsed into a hatch and filled inside a square, which must stay within
// what a hatch holds and end.
#include "entities/hatch.h"
#include "entities/hatch_pattern_file.h"

#include "foundation/ge_point.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::u16string& header : kx::ReadPatternHeaders(text))
        if (header.size() >= kx::kPatternFileLineLimit)
            std::abort();
    for (std::u16string_view name : {u"GRID", u"DASHED", u"", u"x"}) {
        std::u16string definition;
        if (!kx::ReadPatternDefinition(text, name, definition))
            continue;
        if (definition.size() > kx::kMaxPatternDefinition)
            std::abort();
        kx::KxDbHatch hatch(nullptr);
        hatch.BoundaryStart();
        for (const kx::CGePoint& corner :
             {kx::CGePoint(0, 0), kx::CGePoint(10, 0), kx::CGePoint(10, 10), kx::CGePoint(0, 10)})
            hatch.BoundaryPoint(corner);
        hatch.BoundaryEndLoop();
        hatch.BoundaryEnd();
        hatch.ParsePattern(definition);
        if (hatch.PatternLines().size() > size_t(kx::KxDbHatch::kMaxTextFamilies))
            std::abort();
        for (const kx::KxPatternLine& family : hatch.PatternLines())
            if (family.dashCount > kx::KxDbHatch::kMaxTextDashes)
                std::abort();
        hatch.UpdateFill();
    }
    return 0;
}
