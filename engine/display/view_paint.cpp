/*
 * Paints a view onto a canvas at one of three depths: the full picture, the display list in plain
 * preview colours, or its selected part for dragging. Each path fetches the view's display list,
 * builds one request that maps the visible window onto the view's pixel rectangle, and hands it to
 * the list's Draw. Colours and pens travel beside the request in the shared record behind
 * DrawSettings(), so what a path needs there must be written before Draw. KxViewWindowScope lends
 * the view another window and pixel size while a print or raster caller runs Paint.
 */
#include "display/view_paint.h"

#include "database/drawing.h"
#include "database/layout_settings.h"
#include "database/view_state.h"
#include "display/display_list.h"
#include "display/draw_settings.h"
#include "display/pixel_markers.h"
#include "display/view_grid.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kx {

namespace view_paint_detail {

constexpr double kShadowShare = 125; // of the sheet's larger side
constexpr int kBasePointCross = 10;  // half-size in pixels
constexpr int kBasePointSquare = 3;  // half-size in pixels
constexpr platform::Color kSheetEdge = platform::Rgb(96, 96, 96);
constexpr platform::Color kBasePointRed = platform::Rgb(255, 0, 0);

// COLORBACKP (round the sheet) or COLORPAPER2 (its shadow) of the view's display settings.
uint32_t SheetColor(const KxViewState& view, bool shadow)
{
    // The view's own display settings win; the current options serve only a view without any.
    // LoadDrawSettings picks the point mode and size the same way.
    if (const KxDbDrawing* settings = view.DisplaySettings())
        return settings->viewColors[shadow ? kColorPaperShadow : kColorBackPaper];
    const EngineOptions& options = CurrentOptions();
    return shadow ? options.colorPaperShadow : options.colorBackPaper;
}

// The pixels the view covers, inclusive.
platform::Rect PixelBounds(const KxViewState& view)
{
    // The size is rounded before one is taken off: from left 0, a width of 799.6 becomes 800
    // pixels, so right is 799.
    return {view.pixelLeft, view.pixelTop, view.pixelLeft + int(std::lround(view.pixelWidth)) - 1,
            view.pixelTop + int(std::lround(view.pixelHeight)) - 1};
}

// The visible window onto the pixel rectangle.
CDispDrawArgs DrawRequest(const KxViewState& view, platform::Canvas& dc, platform::Window* systemWindow)
{
    const platform::Rect pixels = PixelBounds(view);
    const CGeRect& window = view.visibleWindow;
    CDispDrawArgs request;
    request.Set(window.x1, window.y1, window.x2, window.y2, pixels.left, pixels.top, pixels.right, pixels.bottom, &dc,
                systemWindow, false);
    return request;
}

// What the painter and the display objects read of the view and the options during the paint.
void LoadDrawSettings(const KxViewState& view, uint32_t foreground, uint32_t background)
{
    const EngineOptions& options = CurrentOptions();
    // The record is shared and outlives the paint, and PaintPreview changes its colours and
    // lineweight switch, so a full paint writes them again each time.
    KxDrawSettings& settings = DrawSettings();
    settings.foreground = foreground;
    settings.background = background;
    settings.displayLineweights = view.showLineweights;
    const KxDbDrawing* display = view.DisplaySettings();
    settings.pointMode = display ? display->units.pointMode : options.units.pointMode;
    settings.pointSize = display ? display->units.pointSize : options.units.pointSize;
    settings.highlightPenStyle = options.selectPenStyle;
    settings.highlightPenWidth = options.selectPenSize;
    settings.highlightColor = options.selectPenColor;
    settings.dragPenStyle = options.dragPenStyle;
    settings.dragPenWidth = options.dragPenSize;
    settings.dragColor = options.dragPenColor;
    settings.pixelEntities = options.pixelEntities;
    settings.charBoxSize = options.charBoxSize;
    settings.charFillSize = options.charFillSize;
    settings.panLowRes = options.panLowResolution;
    settings.panFilling = options.panFilling;
    settings.panHatch = options.panHatch;
    settings.panPlineWidth = options.panPolylineWidth;
    settings.panLineweight = options.panLineweight;
    settings.panLinetype = options.panLinetype;
    settings.panFillChar = options.panFillChar;
    settings.panRectChar = options.panRectChar;
}

// The closed four corners of the world rectangle, filled with the brush and outlined with the pen.
void FillWorldRect(const KxViewState& view, platform::Canvas& dc, const CGeRect& rect, platform::Color fill,
                   platform::Color edge)
{
    // The corners go round the rectangle in order; swapping two neighbours would make the outline
    // cross itself.
    const std::array<platform::Point, 4> corners = {
        view.WorldXYToPixel(rect.x1, rect.y1), view.WorldXYToPixel(rect.x2, rect.y1),
        view.WorldXYToPixel(rect.x2, rect.y2), view.WorldXYToPixel(rect.x1, rect.y2)};
    const platform::Pen oldPen = dc.SelectPen({platform::PenStyle::Solid, 1, edge});
    const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::SolidColor(fill));
    dc.Polygon(corners);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

// A red cross over a square and a dot in the foreground colour.
void DrawBlockBasePoint(const KxViewState& view, platform::Canvas& dc, uint32_t foreground)
{
    const platform::Point at = view.WorldToPixel(view.blockBasePoint);
    // Only this first call returns the caller's pen. The second selection below returns the red
    // one, which is dropped, so the restore at the end must use this value.
    const platform::Pen oldPen = dc.SelectPen({platform::PenStyle::Solid, 1, kBasePointRed});
    DrawPlusMark(dc, at, kBasePointCross);
    dc.SelectPen({platform::PenStyle::Solid, 1, foreground});
    DrawSquareMark(dc, at, kBasePointSquare, false);
    DrawSquareMark(dc, at, 0, false);
    dc.SelectPen(oldPen);
}

} // namespace view_paint_detail

KxViewWindowScope::KxViewWindowScope(KxViewState& view, const CGeRect& window, int width, int height)
    : view_(view),
      useLimits_(view.useLimits)
{
    // The state is pushed before the window and pixel size change, so that the pop brings back the
    // earlier transform. The limits switch is kept apart, already copied by the initialiser before
    // it is cleared here.
    view.PushState();
    view.useLimits = false;
    view.SetWindowRect(window);
    view.SetPixelSize(width, height);
}

KxViewWindowScope::~KxViewWindowScope()
{
    // Scopes unwind innermost first, so each pop meets its own push; a push made inside a scope
    // must be popped before it ends. The switch is written after the pop, so the saved value
    // stands.
    view_.PopState();
    view_.useLimits = useLimits_;
}

void KxPaintArgs::Set(platform::Canvas* context, KxWindow* drawingWindow, KxDbView* paintedView,
                      platform::Window* system, const KxPrintSettings* printSettings)
{
    // The pointers are only borrowed and must stay valid until Paint returns.
    dc = context;
    window = drawingWindow;
    view = paintedView;
    systemWindow = system;
    print = printSettings;
}

void DrawPaperSheet(const KxViewState& view, platform::Canvas& dc)
{
    using namespace view_paint_detail;
    if (!view.Layout())
        return;
    const CGeRect paper = view.Layout()->GetPaperRect();
    // For a sheet of 420 by 297 units the offset is 420 / 125 = 3.36, added in x and taken off in
    // y because world y grows upwards.
    const double offset = std::max(paper.Width(), paper.Height()) / kShadowShare;
    CGeRect shadow;
    shadow.Set(paper.x1 + offset, paper.y1 - offset, paper.x2 + offset, paper.y2 - offset);
    const uint32_t shadowColor = SheetColor(view, true);
    // The shadow goes first, so that the sheet covers all of it but a strip along the right and
    // bottom edges.
    FillWorldRect(view, dc, shadow, shadowColor, shadowColor);
    FillWorldRect(view, dc, paper, view.GetColor(kViewBackground, true), kSheetEdge);
}

bool Paint(KxViewState& view, const KxPaintArgs& args)
{
    using namespace view_paint_detail;
    CDispList* list = DisplayListOf(view);
    if (!list || !args.dc)
        return false;
    platform::Canvas& dc = *args.dc;
    uint32_t background = view.GetColor(kViewBackground, false);
    uint32_t foreground = view.GetColor(kViewForeground, false);
    const platform::Rect pixels = PixelBounds(view);
    // Paper mode is on only for a paper layout painted without print settings; printing the same
    // layout leaves it off.
    list->SetPaperMode(false);
    if (args.print) {
        foreground = view.GetColor(kViewForeground, true);
        list->SetPrintMode(args.print->scale, args.print->forceBlack, !args.print->scaleLineweights);
    } else {
        // The inclusive bounds gain one at right and bottom: 0 to 799 becomes 0 to 800, so that
        // the last column and row are filled too.
        const platform::Rect fill{pixels.left, pixels.top, pixels.right + 1, pixels.bottom + 1};
        if (view.IsPaperLayout()) {
            dc.FillRect(fill, platform::Brush::SolidColor(SheetColor(view, false)));
            DrawPaperSheet(view, dc);
            list->SetPaperMode(true);
        } else {
            dc.FillRect(fill, platform::Brush::SolidColor(background));
        }
    }
    // Phase 0 comes after the background and before the list, so what the host draws now lies
    // between them. Prints that name a view fire it as well.
    if (args.view)
        FireHostEvent<HostEvent::Paint>(static_cast<void*>(args.window), static_cast<void*>(args.view), 0,
                                        static_cast<void*>(&dc), pixels.left, pixels.top, pixels.right, pixels.bottom);
    // Loaded after the host's handler has run, so that a paint it starts cannot leave its own
    // values for this one.
    LoadDrawSettings(view, foreground, background);
    CDispDrawArgs request = DrawRequest(view, dc, args.systemWindow);
    request.pan = args.pan;
    // An abandoned paint leaves here, so a host that heard phase 0 may never hear phase 1.
    if (!list->Draw(request))
        return false;
    // The grid and base point are screen aids and stay off prints. The grid must follow the list,
    // because DrawGrid combines its pixels with those already on the canvas.
    if (!args.print) {
        if (view.gridOn)
            DrawGrid(view, dc);
        if (view.showBlockBasePoint)
            DrawBlockBasePoint(view, dc, foreground);
    }
    if (args.view)
        FireHostEvent<HostEvent::Paint>(static_cast<void*>(args.window), static_cast<void*>(args.view), 1,
                                        static_cast<void*>(&dc), pixels.left, pixels.top, pixels.right, pixels.bottom);
    return true;
}

bool PaintPreview(KxViewState& view, platform::Canvas& dc)
{
    using namespace view_paint_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return false;
    const bool paper = view.IsPaperLayout();
    // Only these three settings are replaced; the rest keep what was last loaded. They are not put
    // back afterwards.
    KxDrawSettings& settings = DrawSettings();
    settings.foreground = view.GetColor(kViewForeground, paper);
    settings.background = paper ? SheetColor(view, false) : view.GetColor(kViewBackground, false);
    settings.displayLineweights = false;
    CDispDrawArgs request = DrawRequest(view, dc, nullptr);
    request.clip = view.pixelOriginGiven;
    request.plain = true;
    return list->Draw(request);
}

bool PaintDisplayList(KxViewState& view, platform::Canvas& dc)
{
    using namespace view_paint_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return false;
    // No settings are loaded here, so the drag pen is the one already in the shared record, where
    // Paint puts it.
    CDispDrawArgs request = DrawRequest(view, dc, nullptr);
    request.drag = true;
    return list->Draw(request);
}

} // namespace kx
