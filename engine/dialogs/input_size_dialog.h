#pragma once
// The "Input Size" dialog: a width and a height, with the previous size for reference.
namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kInputSizeTemplate[] = u"1974";
namespace input_size_id {
inline constexpr int WidthLabel = 101, Width = 102, HeightLabel = 103, Height = 104, Previous = 105;
}

// True after OK with the two values read (unreadable text reads as 0); Cancel and the close box
// leave them unchanged. Centred on the screen each time.
bool InputSizeDialog(double& width, double& height, double previousWidth, double previousHeight,
                     platform::Window* parent);

} // namespace kx
