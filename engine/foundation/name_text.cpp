/*
 * Trims names and compares them position by position; equal runs that start at different offsets
 * are not aligned.
 */
#include "foundation/name_text.h"

#include "platform/core/ascii_case.h"

#include <algorithm>

namespace kx {

namespace name_text_detail {
constexpr size_t kComparedLength = 31;
constexpr int kMatchingRun = 3;
} // namespace name_text_detail

void TrimTrailingSpaces(std::u16string& text)
{
    size_t last = text.find_last_not_of(u' ');
    text.resize(last == std::u16string::npos ? 0 : last + 1);
}

bool NamesMatchLoosely(std::u16string_view a, std::u16string_view b)
{
    size_t length = std::min({a.size(), b.size(), name_text_detail::kComparedLength});
    int run = 0;
    for (size_t i = 0; i < length; ++i) {
        if (platform::AsciiLower(a[i]) == platform::AsciiLower(b[i])) {
            ++run;
        } else {
            // A run that ends here counts if it was already long enough: "Times" and "Timor" match
            // on "tim" when the fourth characters differ.
            if (run >= name_text_detail::kMatchingRun)
                return true;
            run = 0;
        }
    }
    // Judges a run still open when the compared length ends.
    return run >= name_text_detail::kMatchingRun;
}

} // namespace kx
