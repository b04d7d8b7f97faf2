/*
 * Turns a bar-separated filter into a NUL-separated list: "a|b" becomes a, NUL, b, NUL, NUL.
 */
#include "foundation/filter_list.h"

#include <algorithm>

namespace kx {

std::u16string FilterToMultiString(std::u16string_view filter)
{
    std::u16string list(filter.substr(0, kMaxFilterLength));
    std::replace(list.begin(), list.end(), u'|', u'\0');
    list.append(2, u'\0');
    return list;
}

} // namespace kx
