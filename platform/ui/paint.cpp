/*
 * Keeps for each window one box of client area that needs painting, and one bitmap holding its
 * client pixels. Invalidating grows the box; the queue or UpdateWindow then has Paint sent, and
 * opening a paint session clips a canvas to the box and empties it. Drawing goes into the window's
 * bitmap, and ComposeWindow later stacks frame, scroll bars, client pixels and children into one
 * image. The count of paints begun links the session to SendPaint, which uses it to tell whether
 * the window's procedure answered.
 */
#include "platform/ui/paint.h"

#include "platform/ui/control_drawing.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/window_state.h"

namespace platform {

using namespace ui_detail;

// Posts no message: the region is just recorded, and FindWindowToPaint finds it later. A rectangle
// wholly outside the client area changes nothing, not even the erase flag.
void InvalidateRect(Window* window, const Rect* rect, bool erase)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return;
    const Rect client = GetClientRect(window);
    const Rect area = rect ? Intersection(*rect, client) : client;
    if (area.IsEmpty())
        return;
    // Two far corners merge into one box: squares from 0 to 10 and from 50 to 60 on both axes
    // leave 0 to 60 waiting, including the untouched part between.
    w->invalid = UnionRect(w->invalid, area);
    // Once asked for, erasing stays asked for until the region is validated, even if later calls
    // pass false.
    w->erase = w->erase || erase;
}

void ValidateRect(Window* window, const Rect* rect)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return;
    // The update region is kept as one box: validating part of it keeps the box.
    if (!rect ||
        (rect->left <= w->invalid.left && rect->top <= w->invalid.top && rect->right >= w->invalid.right &&
         rect->bottom >= w->invalid.bottom)) {
        w->invalid = {};
        // Cleared along with the box, so the next invalidation decides afresh about erasing.
        w->erase = false;
    }
}

bool GetUpdateRect(Window* window, Rect& out)
{
    const WindowObject* w = FindWindow(window);
    out = w ? w->invalid : Rect{};
    return !out.IsEmpty();
}

// Bypasses the queue and paints before returning. A window not shown keeps its region for later.
void UpdateWindow(Window* window)
{
    Rect r;
    if (IsShownOnScreen(window) && GetUpdateRect(window, r))
        ui_detail::SendPaint(window);
}

PaintSession::PaintSession(Window* window) : window_(window), canvas_(GetWindowCanvas(window))
{
    WindowObject* w = FindWindow(window);
    // Lets SendPaint see that a session was opened.
    if (w)
        ++w->paintsBegun;
    // Must be read before ValidateRect below clears it.
    const bool erase = w && w->erase;
    if (!w || !GetUpdateRect(window, area_))
        area_ = GetClientRect(window);
    canvas_->IntersectClipRect(area_);
    // A negative background means the window has no colour of its own, so nothing is filled.
    if (erase && w->background >= 0)
        canvas_->FillRect(area_, Brush::SolidColor(static_cast<Color>(w->background)));
    // Validating before the caller draws, not after, keeps whatever is invalidated during the
    // painting for the next Paint.
    ValidateRect(window, nullptr);
}

PaintSession::~PaintSession()
{
    // GetWindowCanvas noted a change before anything was drawn; this note follows the drawing.
    NoteChanged(window_);
}

namespace paint_detail {

// What a window's client shows before anything is drawn on it.
Color BackgroundOf(const WindowObject& w)
{
    return w.background >= 0 ? static_cast<Color>(w.background) : kWindowFace;
}

bool SurfaceFits(const WindowObject& w, const Rect& client)
{
    return w.surface && w.surface->Width() == client.Width() && w.surface->Height() == client.Height();
}

} // namespace paint_detail

std::shared_ptr<Bitmap> GetWindowSurface(Window* window)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return nullptr;
    const Rect client = GetClientRect(window);
    if (client.IsEmpty())
        return nullptr;
    // A resized client area gets a new bitmap filled with the background, and the old pixels are
    // not carried over. Someone still holding the old bitmap no longer draws on the window.
    if (!paint_detail::SurfaceFits(*w, client)) {
        w->surface = Bitmap::CreateCompatible(client.Width(), client.Height());
        if (w->surface) {
            Canvas fill(CanvasKind::Memory, w->surface);
            fill.FillRect(client, Brush::SolidColor(paint_detail::BackgroundOf(*w)));
        }
    }
    return w->surface;
}

std::unique_ptr<Canvas> GetWindowCanvas(Window* window)
{
    auto canvas = std::make_unique<Canvas>(CanvasKind::Window, GetWindowSurface(window));
    if (WindowObject* w = FindWindow(window))
        canvas->SelectFont(w->font);
    NoteChanged(window);
    return canvas;
}

void SetWindowFont(Window* window, const Font& font)
{
    if (WindowObject* w = FindWindow(window)) {
        w->font = font;
        // The whole client area is erased, so text in the old font doesn't remain under the new.
        InvalidateRect(window, nullptr, true);
    }
}

Font GetWindowFont(Window* window)
{
    const WindowObject* w = FindWindow(window);
    return w ? w->font : Font::DefaultGui();
}

namespace paint_detail {

// Each edge is drawn inside the previous one: a border and a client edge together take 1 + 2 = 3
// pixels per side. The border fills the whole rectangle with black, so the caller must draw the
// client area afterwards.
void DrawFrame(Canvas& c, const WindowObject& w)
{
    const Rect all{0, 0, w.rect.Width(), w.rect.Height()};
    Rect edge = all;
    if (w.style & style::Border) {
        c.FillRect(edge, Brush::SolidColor(Rgb(0, 0, 0)));
        edge = Inset(edge, 1);
    }
    if (w.exStyle & ex_style::ClientEdge) {
        DrawSunkenEdge(c, edge);
        edge = Inset(edge, 2);
    }
    if (w.exStyle & ex_style::StaticEdge) {
        c.FillRect(edge, Brush::SolidColor(kShadow));
        c.FillRect(Inset(edge, 1), Brush::SolidColor(kWindowFace));
    }
}

void DrawWindowBar(Canvas& c, Window* window, ScrollBarKind bar)
{
    const ScrollBarGeometry g = GetScrollBarGeometry(window, bar);
    if (!g.bar.IsEmpty())
        DrawScrollBar(c, g, bar == ScrollBarKind::Vertical);
}

// Depth first, a window before its children. A hidden window ends the search of its branch, so
// visible children below it aren't found.
Window* FindInTree(Window* window)
{
    const WindowObject* w = FindWindow(window);
    if (!w || !(w->style & style::Visible))
        return nullptr;
    if (!w->invalid.IsEmpty())
        return window;
    for (Window* child : w->children)
        if (Window* found = FindInTree(child))
            return found;
    return nullptr;
}

} // namespace paint_detail

std::shared_ptr<Bitmap> ComposeWindow(Window* window)
{
    WindowObject* w = FindWindow(window);
    if (!w || w->rect.IsEmpty())
        return nullptr;
    auto image = Bitmap::CreateCompatible(w->rect.Width(), w->rect.Height());
    if (!image)
        return nullptr;
    Canvas c(CanvasKind::Memory, image);
    c.FillRect({0, 0, w->rect.Width(), w->rect.Height()}, Brush::SolidColor(kWindowFace));
    paint_detail::DrawFrame(c, *w);
    paint_detail::DrawWindowBar(c, window, ScrollBarKind::Vertical);
    paint_detail::DrawWindowBar(c, window, ScrollBarKind::Horizontal);
    const Rect client = ClientAreaInWindow(*w);
    // Pixels of another size are left out and the plain background is shown. No surface is made
    // here, so composing costs a window that never drew no bitmap of its own.
    if (paint_detail::SurfaceFits(*w, GetClientRect(window)))
        c.Blit({client.left, client.top}, *w->surface, {0, 0, w->surface->Width(), w->surface->Height()});
    else
        c.FillRect(client, Brush::SolidColor(paint_detail::BackgroundOf(*w)));
    // Set after the frame and bars are drawn, so children reaching past the client area can't
    // cover them.
    c.IntersectClipRect(client);
    for (Window* child : std::vector<Window*>(w->children)) {
        const WindowObject* cw = FindWindow(child);
        if (!cw || !(cw->style & style::Visible))
            continue;
        if (auto part = ComposeWindow(child))
            c.Blit({client.left + cw->rect.left, client.top + cw->rect.top}, *part,
                   {0, 0, part->Width(), part->Height()});
    }
    return image;
}

namespace ui_detail {

// A given window is tested alone, without its children. The region is left as it is, so the same
// window is found again until it is validated.
Window* FindWindowToPaint(Window* within)
{
    if (within) {
        Rect r;
        return IsShownOnScreen(within) && GetUpdateRect(within, r) ? within : nullptr;
    }
    for (Window* top : Ui().topLevels)
        if (Window* found = paint_detail::FindInTree(top))
            return found;
    return nullptr;
}

void PaintBackgroundOnly(Window* window)
{
    // A window that shows nothing but its background gets no pixels of its own until something draws
    // on it (GetWindowSurface makes them then, of that colour): the composition fills its client with
    // its background instead. The main window's frames are such windows, and making and filling their
    // surfaces was a third of the program's start.
    WindowObject* w = FindWindow(window);
    if (w && !paint_detail::SurfaceFits(*w, GetClientRect(window))) {
        w->surface = nullptr;
        // Counted like a session, so SendPaint treats the Paint as answered.
        ++w->paintsBegun;
        ValidateRect(window, nullptr);
        NoteChanged(window);
        return;
    }
    PaintSession paint(window);
}

std::intptr_t SendPaint(Window* window)
{
    const WindowObject* w = FindWindow(window);
    const std::uint32_t before = w ? w->paintsBegun : 0;
    const std::intptr_t result = SendMessage(window, Message::Paint);
    // Looked up again because the procedure may have destroyed the window while answering.
    w = FindWindow(window);
    // The count is compared because a region still waiting could also be one invalidated during
    // the paint. From 4 to 5 the region is kept; still 4, it is dropped.
    if (w && w->paintsBegun == before)
        ValidateRect(window, nullptr);
    return result;
}

} // namespace ui_detail
} // namespace platform
