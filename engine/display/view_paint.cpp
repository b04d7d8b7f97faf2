#include "display/view_paint.h"

#include "database/layout_settings.h"
#include "database/view_state.h"
#include "display/display_list.h"
#include "display/draw_settings.h"

#include <cmath>

namespace kx {

KxViewWindowScope::KxViewWindowScope(KxViewState& view, const CGeRect& window, int width, int height)
    : view_(view),
      useLimits_(view.useLimits)
{
    view.PushState();
    view.useLimits = false;
    view.SetWindowRect(window);
    view.SetPixelSize(width, height);
}

KxViewWindowScope::~KxViewWindowScope()
{
    view_.PopState();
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
