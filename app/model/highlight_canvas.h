#pragma once
// The pen (and clear brush and text colour) a highlight draws with on a drawing window's device
// context; the context's own objects come back when the highlight is done.
#include "engine/api/Kadrix.h"

#include "platform/gfx/canvas.h"

class HighlightCanvas {
public:
    // A device context that is not a live canvas draws nothing.
    HighlightCanvas(KxHandle deviceContext, int colour, int penWidth, bool clearBrush);
    ~HighlightCanvas();
    HighlightCanvas(const HighlightCanvas&) = delete;
    HighlightCanvas& operator=(const HighlightCanvas&) = delete;

    explicit operator bool() const { return canvas != nullptr; }
    // The drawing point in the window's pixels.
    static platform::Point ToPixels(KxHandle window, double x, double y);
    void MoveTo(platform::Point p);
    void LineTo(platform::Point p);
    void SetPen(int colour, int penWidth, platform::PenStyle style = platform::PenStyle::Solid);
    void Ellipse(const platform::Rect& box);
    // The font of the texts written on the context until the end of the drawing.
    void SetFont(const platform::Font& font);

private:
    platform::Canvas* canvas = nullptr;
    platform::Pen oldPen;
    platform::Brush oldBrush;
    platform::Color oldTextColor = 0;
    platform::Font oldFont;
};
