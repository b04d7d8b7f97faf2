#pragma once
// Formatted writing and reading of dialog items' texts.
#include "foundation/printf_text.h"

#include <string>

namespace platform {
class Window;
}

namespace kx {

// The longest text a formatted item receives; the rest is cut.
inline constexpr size_t kMaxDialogItemText = 32032;

// Sets the item's text to the arguments formatted by FormatPrintf. True when the text is not empty.
bool SetDlgItemFormat(platform::Window* dialog, int item, std::u16string_view format,
                      std::initializer_list<FormatArgument> arguments);

// Read the item's first maxChars characters. A number is read as "%lf" or "%d" would scan it; when
// nothing scans the value is 0 and the answer false. Text is taken whole, as "%s" fields are.
bool GetDlgItemFormat(double& value, int maxChars, platform::Window* dialog, int item);
bool GetDlgItemFormat(int& value, int maxChars, platform::Window* dialog, int item);
bool GetDlgItemFormat(std::u16string& value, int maxChars, platform::Window* dialog, int item);

} // namespace kx
