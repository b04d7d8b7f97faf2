#pragma once
// The engine's error, warning and information messages: a box with the icon, captioned with the
// application name.
#include <string>

namespace kx {

void ShowErrorBox(std::u16string text);
void ShowWarningBox(std::u16string text);
void ShowInfoBox(std::u16string text);

} // namespace kx
