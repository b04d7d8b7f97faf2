#pragma once
// Reads what an X server shows on its screen through a connection of its own, a rectangle at a time:
// a few milliseconds where xwd starts a process and copies the whole screen, so that a test may look
// at the screen often while the program waits for it. Kept apart from the tests: the X headers'
// macros clash with our names.
#include <cstdint>
#include <string>
#include <vector>

namespace xvfb_test {

// Colours (0xRRGGBB) of a rectangle of the screen, row by row.
struct ScreenArea {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    // The colour at a point of the screen inside the rectangle.
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y - top) * width + (x - left)]; }
};

class ScreenPixels {
public:
    // Connects to the server named (":1"); every read answers nothing when it could not.
    explicit ScreenPixels(const std::string& display);
    ~ScreenPixels();
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    // The rectangle, cut to the screen; empty when the server gave nothing.
    ScreenArea Read(int left, int top, int width, int height) const;

private:
    void* display_; // the connection (Display*)
};

} // namespace xvfb_test
