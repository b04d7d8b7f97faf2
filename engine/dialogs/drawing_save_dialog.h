#pragma once
// The save dialog for drawings: the formats of the save table (the native formats and the export
// formats of the enabled plug-ins), the filter of the proposed name's format first.
#include <string>

namespace platform {
class Window;
}

namespace kx {

// The name in is the proposed one; its extension picks the filter shown first and is taken off.
// On confirm the name out keeps an extension of the table as typed, any other name gets the chosen
// filter's extension. False, with the name unchanged, when cancelled.
bool ChooseDrawingSaveFile(std::u16string& name, platform::Window* owner);

} // namespace kx
