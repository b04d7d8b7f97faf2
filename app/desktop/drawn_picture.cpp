/*
 * Paints small pictures in memory: DrawnPicture makes a white square bitmap, wraps its canvas in a
 * PictureInk and hands that to the caller's function. The strokes select their own pen and brush
 * before drawing and leave them selected.
 */
#include "app/desktop/drawn_picture.h"

#include "platform/gfx/font.h"

#include <vector>

using platform::Brush;

void PictureInk::Line(std::initializer_list<platform::Point> points, platform::Color colour, int width)
{
    canvas_.SelectPen({platform::PenStyle::Solid, width, colour});
    const std::vector<platform::Point> line(points);
    // The list must hold at least one point, as front() on an empty vector is undefined; a single
    // point only moves the pen.
    canvas_.MoveTo(line.front());
    for (std::size_t i = 1; i < line.size(); ++i)
        canvas_.LineTo(line[i]);
}

void PictureInk::Shape(std::initializer_list<platform::Point> points, platform::Color outline,
                       std::optional<platform::Color> fill)
{
    canvas_.SelectPen({platform::PenStyle::Solid, 1, outline});
    // The empty brush leaves what was painted earlier visible inside the outline.
    canvas_.SelectBrush(fill ? Brush::SolidColor(*fill) : Brush::None());
    const std::vector<platform::Point> shape(points);
    canvas_.Polygon(shape);
}

void PictureInk::Box(const platform::Rect& box, platform::Color outline, std::optional<platform::Color> fill)
{
    canvas_.SelectPen({platform::PenStyle::Solid, 1, outline});
    canvas_.SelectBrush(fill ? Brush::SolidColor(*fill) : Brush::None());
    canvas_.Rectangle(box);
}

void PictureInk::Round(const platform::Rect& box, platform::Color outline, std::optional<platform::Color> fill,
                       int width)
{
    canvas_.SelectPen({platform::PenStyle::Solid, width, outline});
    canvas_.SelectBrush(fill ? Brush::SolidColor(*fill) : Brush::None());
    canvas_.Ellipse(box);
}

void PictureInk::Letters(std::u16string_view text, platform::Point at, int height, platform::Color colour)
{
    platform::FontSpec bold;
    bold.height = -height;
    bold.weight = 700;
    // The earlier font is kept and put back at the end, so the bold one does not outlast this
    // call.
    const platform::Font previous = canvas_.SelectFont(platform::Font(bold));
    canvas_.SetTextColor(colour);
    // Only the strokes of the letters are painted, not a box behind them.
    canvas_.SetBackgroundMode(platform::BackgroundMode::Transparent);
    canvas_.TextOut(at, text);
    canvas_.SelectFont(previous);
}

std::shared_ptr<platform::Bitmap> DrawnPicture(int side, const std::function<void(PictureInk&)>& draw)
{
    auto bitmap = platform::Bitmap::CreateDib(side, side, 32);
    platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);
    canvas.FillRect({0, 0, side, side}, Brush::SolidColor(platform::Rgb(255, 255, 255)));
    // The ink refers to this local canvas, so draw must not keep it after returning.
    PictureInk ink(canvas);
    draw(ink);
    return bitmap;
}
