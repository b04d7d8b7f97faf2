#pragma once
// The preview panel of the drawing file dialogs: the picture a drawing file carries in its header,
// fitted into the panel.
#include "platform/gfx/geometry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class Canvas;
}

namespace kx {

// The picture's place in the box: scaled uniformly by the smaller of the two ratios, sizes rounded
// half up, centred along the other axis. Empty for a picture without pixels.
platform::Rect FitPreview(int pictureWidth, int pictureHeight, const platform::Rect& box);

// Holds the buffer the pictures are read into while a previewing dialog is open.
class DrawingPreview {
public:
    static constexpr size_t kBufferSize = 512000;

    DrawingPreview() : buffer_(kBufferSize) {}
    // Fills the box with the dialog face colour, then draws the file's picture fitted into it; a file
    // without a readable picture leaves the box empty.
    void Paint(platform::Canvas& canvas, const platform::Rect& box, std::u16string_view path);

private:
    std::vector<uint8_t> buffer_;
};

} // namespace kx
