#pragma once
// The engine's error message: a box with the error icon, captioned with the application name.
#include <string>

namespace kx {

void ShowErrorBox(std::u16string text);

} // namespace kx
