#include "display/view_paint.h"

#include "database/layout_settings.h"
#include "database/view_state.h"
#include "display/display_list.h"
#include "display/draw_settings.h"

#include <cmath>

namespace kx {

KxViewWindowScope::KxViewWindowScope(KxViewState& view, const CGeRect& window, int width, int height)
    : view_(view),
      requested_(view.requestedWindow),
      visible_(view.visibleWindow),
      unitsPerPixel_(view.unitsPerPixel),
      visibleLeft_(view.visibleLeft),
      visibleTop_(view.visibleTop),
      pixelLeft_(view.pixelLeft),
      pixelTop_(view.pixelTop),
      pixelWidth_(view.pixelWidth),
      pixelHeight_(view.pixelHeight),
      useLimits_(view.useLimits)
{
    view.useLimits = false;
    view.SetWindowRect(window);
    view.SetPixelRect(-1, -1, width, height);
}

KxViewWindowScope::~KxViewWindowScope()
{
    view_.requestedWindow = requested_;
    view_.visibleWindow = visible_;
    view_.unitsPerPixel = unitsPerPixel_;
    view_.visibleLeft = visibleLeft_;
    view_.visibleTop = visibleTop_;
    view_.pixelLeft = pixelLeft_;
    view_.pixelTop = pixelTop_;
    view_.pixelWidth = pixelWidth_;
    view_.pixelHeight = pixelHeight_;
    view_.useLimits = useLimits_;
}

bool PaintViewList(KxViewState& view, platform::Canvas& dc, const KxPrintSettings* print)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return false;
    KxDrawSettings& settings = DrawSettings();
    settings.background = view.GetColor(kViewBackground, false);
    settings.foreground = view.GetColor(kViewForeground, print != nullptr);
    list->SetPaperMode(false);
    const bool backgroundBefore = list->background;
    list->background = print == nullptr;
    if (print)
        list->SetPrintMode(print->scale, print->forceBlack, !print->scaleLineweights);
    const int right = view.pixelLeft + int(std::lround(view.pixelWidth)) - 1;
    const int bottom = view.pixelTop + int(std::lround(view.pixelHeight)) - 1;
    const CGeRect& window = view.visibleWindow;
    CDispDrawArgs request;
    request.Set(window.x1, window.y1, window.x2, window.y2, view.pixelLeft, view.pixelTop, right, bottom, &dc, nullptr,
                false);
    const bool painted = list->Draw(request);
    list->background = backgroundBefore;
    return painted;
}

} // namespace kx
