#pragma once
// The engine's error and warning messages: a box with the error or warning icon, captioned with the
// application name.
#include <string>

namespace kx {

void ShowErrorBox(std::u16string text);
void ShowWarningBox(std::u16string text);

} // namespace kx
