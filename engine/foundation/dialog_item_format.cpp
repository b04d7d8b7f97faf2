/*
 * Moves text between dialog items and values: writing formats the arguments and cuts the result,
 * while the three readers fetch the item's text through one shared helper and differ in how they
 * convert it. The number readers use the parser's count of consumed characters to tell a typed 0
 * from text that is no number.
 */
#include "foundation/dialog_item_format.h"

#include "platform/core/number_text.h"
#include "platform/ui/dialog.h"

#include <algorithm>
#include <climits>

namespace kx {

namespace dialog_item_format_detail {

std::u16string ItemText(int maxChars, platform::Window* dialog, int item)
{
    std::u16string text = platform::GetDialogItemText(dialog, item);
    // A negative maxChars counts as 0; cast straight to size_t it would become huge and cut
    // nothing.
    text.resize(std::min(text.size(), static_cast<size_t>(std::max(maxChars, 0))));
    return text;
}

} // namespace dialog_item_format_detail

bool SetDlgItemFormat(platform::Window* dialog, int item, std::u16string_view format,
                      std::initializer_list<FormatArgument> arguments)
{
    std::u16string text = FormatPrintf(format, arguments);
    text.resize(std::min(text.size(), kMaxDialogItemText));
    platform::SetDialogItemText(dialog, item, text);
    return !text.empty();
}

bool GetDlgItemFormat(double& value, int maxChars, platform::Window* dialog, int item)
{
    size_t consumed = 0;
    value = platform::ParseDouble(dialog_item_format_detail::ItemText(maxChars, dialog, item), &consumed);
    if (consumed == 0)
        value = 0;
    return consumed != 0;
}

bool GetDlgItemFormat(int& value, int maxChars, platform::Window* dialog, int item)
{
    size_t consumed = 0;
    const long long read =
        platform::ParseInteger(dialog_item_format_detail::ItemText(maxChars, dialog, item), &consumed, 10);
    // Clamped before narrowing, so 3000000000 gives 2147483647 instead of a wrapped negative
    // number.
    value = consumed == 0 ? 0 : static_cast<int>(std::clamp<long long>(read, INT_MIN, INT_MAX));
    return consumed != 0;
}

bool GetDlgItemFormat(std::u16string& value, int maxChars, platform::Window* dialog, int item)
{
    value = dialog_item_format_detail::ItemText(maxChars, dialog, item);
    return true;
}

} // namespace kx
