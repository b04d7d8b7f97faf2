/*
 * Borrows a device context for one highlight: construction saves its pen, brush, text colour and
 * font, and destruction selects them again. Every drawing call goes through one canvas pointer,
 * which stays null for a context that is not live, so those calls then do nothing.
 */
#include "app/model/highlight_canvas.h"

#include "app/model/engine_api.h"

HighlightCanvas::HighlightCanvas(KxHandle deviceContext, int colour, int penWidth, bool clearBrush)
{
    if (!platform::IsLiveCanvas(deviceContext))
        return;
    canvas = static_cast<platform::Canvas*>(deviceContext);
    // Selecting a pen answers the former one, while the brush and font are read separately because
    // construction may leave them unchanged.
    oldPen = canvas->SelectPen({platform::PenStyle::Solid, penWidth, static_cast<platform::Color>(colour)});
    oldBrush = canvas->CurrentBrush();
    if (clearBrush)
        canvas->SelectBrush({platform::BrushStyle::Null, 0, platform::HatchStyle::Horizontal});
    oldTextColor = canvas->SetTextColor(static_cast<platform::Color>(colour));
    oldFont = canvas->CurrentFont();
}

HighlightCanvas::~HighlightCanvas()
{
    if (!canvas)
        return;
    // These are the objects from before construction, so SetPen and SetFont can be called
    // repeatedly without saving anything.
    canvas->SelectPen(oldPen);
    canvas->SelectBrush(oldBrush);
    canvas->SetTextColor(oldTextColor);
    canvas->SelectFont(oldFont);
}

platform::Point HighlightCanvas::ToPixels(KxHandle window, double x, double y)
{
    int px = 0, py = 0;
    EngineApi::kxWndCoordFromDrw(window, x, y, &px, &py);
    return {px, py};
}

void HighlightCanvas::MoveTo(platform::Point p)
{
    if (canvas)
        canvas->MoveTo(p);
}

void HighlightCanvas::LineTo(platform::Point p)
{
    if (canvas)
        canvas->LineTo(p);
}

void HighlightCanvas::SetPen(int colour, int penWidth, platform::PenStyle style)
{
    if (canvas)
        canvas->SelectPen({style, penWidth, static_cast<platform::Color>(colour)});
}

void HighlightCanvas::SetFont(const platform::Font& font)
{
    if (canvas)
        canvas->SelectFont(font);
}

void HighlightCanvas::Ellipse(const platform::Rect& box)
{
    if (canvas)
        canvas->Ellipse(box);
}
