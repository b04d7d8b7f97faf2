#pragma once
// The open dialog for drawings: the formats of the open table (the native binary drawing and the
// import formats of the enabled plug-ins), the one used last first, with a preview panel beside the
// file list.
#include <string>

namespace platform {
class Window;
}

namespace kx {

// Control ids of the preview panel the dialog adds.
namespace drawing_open_id {
inline constexpr int PreviewFrame = 1120, Preview = 1121;
}

// Starts in the folder of the last file chosen. On confirm the name is the chosen file's full name,
// its folder becomes the folder of the next dialog and its filter comes first next time. False, with
// the name unchanged, when cancelled.
bool ChooseDrawingOpenFile(platform::Window* owner, std::u16string& fileName);

} // namespace kx
