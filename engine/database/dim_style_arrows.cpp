/*
 * Translates arrowhead codes to names and back through one array whose index is the code, so the
 * order of its entries must match the codes that dimension styles write to drawings.
 */
#include "database/dim_style_arrows.h"

#include "platform/core/ascii_case.h"

#include <array>
#include <string>

namespace kx {

namespace dim_style_arrows_detail {

constexpr std::array<std::u16string_view, kDimArrowCount> kArrowNames = {
    u"",          u"_CLOSEDBLANK", u"_CLOSED",     u"_DOT",         u"_ARCHTICK", u"_OBLIQUE",  u"_OPEN",
    u"_ORIGIN",   u"_ORIGIN2",     u"_OPEN90",     u"_OPEN30",      u"_DOTSMALL", u"_DOTBLANK", u"_SMALL",
    u"_BOXBLANK", u"_BOXFILLED",   u"_DATUMBLANK", u"_DATUMFILLED", u"_INTEGRAL", u"_NONE",
};

} // namespace dim_style_arrows_detail

bool DimArrowName(int64_t code, std::u16string& name)
{
    if (code < 0 || code >= kDimArrowCount)
        return false;
    name = dim_style_arrows_detail::kArrowNames[static_cast<size_t>(code)];
    return true;
}

bool DimArrowCode(std::u16string_view name, int64_t& code)
{
    using namespace dim_style_arrows_detail;
    if (name.empty()) {
        code = 0;
        return true;
    }
    // The empty name was settled above as code 0, so the search starts at 1; "_dot" matches index
    // 3 and gives code 3.
    for (int i = 1; i < kDimArrowCount; ++i)
        if (platform::EqualsIgnoringAsciiCase(name, kArrowNames[size_t(i)])) {
            code = i;
            return true;
        }
    return false;
}

} // namespace kx
