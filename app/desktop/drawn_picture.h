#pragma once
// Small pictures of our own drawing for trees, grids and tool-bar buttons: a white square that a
// drawing function paints on, with a few strokes that the pictures share.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

class PictureInk {
public:
    explicit PictureInk(platform::Canvas& canvas) : canvas_(canvas) {}
    platform::Canvas& Canvas() { return canvas_; }
    // An open line through the points.
    void Line(std::initializer_list<platform::Point> points, platform::Color colour, int width = 1);
    // A closed outline, filled unless the fill is none.
    void Shape(std::initializer_list<platform::Point> points, platform::Color outline,
               std::optional<platform::Color> fill);
    void Box(const platform::Rect& box, platform::Color outline, std::optional<platform::Color> fill);
    void Round(const platform::Rect& box, platform::Color outline, std::optional<platform::Color> fill,
               int width = 1);
    // Text in a bold face of that pixel height, its top left at the point.
    void Letters(std::u16string_view text, platform::Point at, int height, platform::Color colour);

private:
    platform::Canvas& canvas_;
};

// A side by side picture, white, painted by draw.
std::shared_ptr<platform::Bitmap> DrawnPicture(int side, const std::function<void(PictureInk&)>& draw);
