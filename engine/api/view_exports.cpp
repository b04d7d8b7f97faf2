// The view family: a view's window, limits, grid and paper, its regeneration, picks by point and by
// rectangle, its picture rendered into an image file or a memory image or printed, and marks drawn
// over it while the host answers a point request.
#include "database/block.h"
#include "database/entity.h"
#include "database/paper_size.h"
#include "database/view.h"
#include "database/view_state.h"
#include "display/view_drawing.h"
#include "display/view_print.h"
#include "display/view_raster.h"
#include "engine/api/export_frame.h"
#include "foundation/engine_context.h"
#include "foundation/error_state.h"
#include "foundation/ge_rect.h"
#include "platform/print/printer_context.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace kx;

namespace view_exports_detail {

// The last rectangle pick, read entity by entity.
struct RectanglePick {
    // The pointers are borrowed and stand in block order. They can outlive their entities, so a
    // reader must pass them through AsEntity before use.
    std::vector<KxDbEntity*> entities;
};

// One pick is shared by every view: kxViewGetEntsByRect fills it and kxViewGetEntity, which takes
// no view, reads it. A second rectangle pick replaces the first even when it is made in another
// view.
RectanglePick& LastPick()
{
    return EngineArea<RectanglePick>();
}

// The downcast rests on the type code handed to AsTableRecord, so the two must name the same kind
// of record.
KxDbView* AsView(KxHandle handle)
{
    return static_cast<KxDbView*>(AsTableRecord(handle, int(KxObjectType::View)));
}

// Four exact zeros stand for a rectangle that is not given or not set. An empty rectangle
// elsewhere, such as 5, 5, 5, 5, does not count as zero.
bool IsZero(const CGeRect& rect)
{
    return rect.x1 == 0 && rect.y1 == 0 && rect.x2 == 0 && rect.y2 == 0;
}

// Lets the host name any two opposite corners, in either order.
CGeRect Ordered(double x1, double y1, double x2, double y2)
{
    CGeRect rect;
    rect.Set(x1, y1, x2, y2);
    rect.Normalize();
    return rect;
}

// Runs act on the view through ApplyTo, which also supplies the answer for the host, so the
// callers do not test the handle themselves.
template <class Act>
int OnView(KxHandle handle, Act act)
{
    return ApplyTo(AsView(handle), act);
}

} // namespace view_exports_detail

extern "C" {

int kxViewSetRect(KxHandle view, double centreX, double centreY, double width, double height)
{
    return view_exports_detail::OnView(view, [&](KxDbView& v) {
        KxViewState& state = v.State();
        // Written as a negated test so that a NaN size also falls back to the current one. One bad
        // value replaces both: width 50 with height 0 takes the width and the height of the
        // current window, which keeps their proportion.
        if (!(width > 0 && height > 0)) {
            const CGeRect& current =
                view_exports_detail::IsZero(state.visibleWindow) ? state.requestedWindow : state.visibleWindow;
            width = current.Width();
            height = current.Height();
        }
        // MakePickRect takes the full width and height around a centre, not half sizes.
        state.SetWindowRect(MakePickRect(CGePoint(centreX, centreY), width, height));
    });
}

// Unlike kxViewSetRect, this has no fallback to the current size; an empty rectangle is passed on
// as it is.
int kxViewSetRect2(KxHandle view, double x1, double y1, double x2, double y2)
{
    return view_exports_detail::OnView(
        view, [&](KxDbView& v) { v.State().SetWindowRect(view_exports_detail::Ordered(x1, y1, x2, y2)); });
}

// The corners are passed on in the order given, without the ordering the other rectangle calls
// apply.
int kxViewSetLimits(KxHandle view, double x1, double y1, double x2, double y2)
{
    return view_exports_detail::OnView(view,
                                       [&](KxDbView& v) { v.State().SetLimits(CGePoint(x1, y1), CGePoint(x2, y2)); });
}

// Step and origin are both written on each call, so a host that changes one must repeat the other.
int kxViewSetGrid(KxHandle view, double stepX, double stepY, double originX, double originY)
{
    return view_exports_detail::OnView(view, [&](KxDbView& v) {
        v.State().SetGridStep(CGePoint(stepX, stepY));
        v.State().SetGridOrigin(CGePoint(originX, originY));
    });
}

int kxViewRegen(KxHandle view, KxHandle entity)
{
    KxDbEntity* one = AsEntity(entity);
    // A handle that is given but is no entity must stop here. Otherwise it would reach Regen as
    // null, just like a call that names no entity.
    if (entity && !one)
        return 0;
    return view_exports_detail::OnView(view, [&](KxDbView& v) { v.Regen(one); });
}

int kxViewSetPaperSize(KxHandle view, int sizeCode, int landscapeFlag, double width, double height)
{
    return view_exports_detail::OnView(view, [&](KxDbView& v) {
        KxPaperSize& paper = v.Layout().paper;
        // Code 0 takes the paper from width and height and leaves before the orientation is set,
        // so landscapeFlag has no effect there. A positive code looks the size up and ignores
        // width and height. A negative code keeps the size and changes only the orientation.
        if (sizeCode == 0) {
            SetPaperDims(width, height, paper);
            return;
        }
        if (sizeCode > 0)
            GetPaperSize(paper, sizeCode);
        // Set after the lookup, which is given the whole paper record, so that the host's flag has
        // the last word.
        paper.orientation = landscapeFlag ? kPaperLandscape : kPaperPortrait;
    });
}

KxHandle kxViewGetEntByPoint(KxHandle view, double x, double y, int halfSize, int /*flags*/)
{
    KxDbView* v = view_exports_detail::AsView(view);
    if (!v)
        return nullptr;
    // halfSize is in the same units as x and y and is not scaled from pixels: 3 gives a square of
    // 6 by 6 around the point.
    return ToHandle(v->State().PickEntity(MakePickRect(CGePoint(x, y), 2.0 * halfSize, 2.0 * halfSize), false));
}

int kxViewGetEntsByRect(KxHandle view, double x1, double y1, double x2, double y2, int crossingFlag, int maximumCount)
{
    using namespace view_exports_detail;
    std::vector<KxDbEntity*>& found = LastPick().entities;
    // Emptied before any test, so a call that fails or finds nothing leaves no earlier pick to be
    // read by index.
    found = {};
    KxDbView* v = AsView(view);
    KxDbBlock* block = v ? v->Block() : nullptr;
    if (maximumCount == 0 || !block)
        return 0;
    // A negative maximum means practically no limit. The number used still fits an int, so the
    // count returned at the end cannot overflow.
    const size_t most = maximumCount < 0 ? 2000000000u : size_t(maximumCount);
    // SelectInRect reports its finds through marks on the entities, so marks left from before
    // would be taken for picks.
    for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
        entity->SetMark(false);
    KxViewState& state = v->State();
    CGeRect rect = Ordered(x1, y1, x2, y2);
    // Four zeros ask for everything in the window the view shows, or in the requested one while no
    // visible window is set.
    if (IsZero(rect))
        rect = IsZero(state.visibleWindow) ? state.requestedWindow : state.visibleWindow;
    if (state.SelectInRect(rect, crossingFlag != 0, false) <= 0)
        return 0;
    for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity()) {
        // The loop runs on past the limit because each mark still has to be cleared. With five
        // entities marked and a maximum of 3, the first three in block order are kept and all five
        // lose their marks.
        if (entity->HasFlag(kEntFlagPickMark) && found.size() < most) {
            ToHandle(entity);
            found.push_back(entity);
        }
        entity->SetMark(false);
    }
    return int(found.size());
}

// Index -1 empties the pick and then fails the range test below, so it answers null. Valid indices
// run from 0 to one less than the count the pick returned.
KxHandle kxViewGetEntity(int index)
{
    std::vector<KxDbEntity*>& found = view_exports_detail::LastPick().entities;
    if (index == -1)
        found = {};
    if (index < 0 || size_t(index) >= found.size())
        return nullptr;
    // An entity deleted since the pick is no longer handed out.
    return AsEntity(found[size_t(index)]);
}

int kxViewRasterize(KxHandle view, const KxChar* fileName, double x1, double y1, double x2, double y2,
                    double pixelsPerUnit)
{
    KxDbView* v = view_exports_detail::AsView(view);
    if (!v || !fileName)
        return 0;
    return Rasterize(*v, view_exports_detail::Ordered(x1, y1, x2, y2), fileName, pixelsPerUnit) ? 1 : 0;
}

int kxViewRasterizeMem(KxHandle view, void* buffer, int bufferSize, double x1, double y1, double x2, double y2,
                       double pixelsPerUnit)
{
    KxDbView* v = view_exports_detail::AsView(view);
    if (!v) {
        SetErrorCode(kErrorWrongObjectType);
        return 0;
    }
    const CGeRect rect = view_exports_detail::Ordered(x1, y1, x2, y2);
    // With no buffer RasterizeMem only reports the bytes needed. A host calls once with a null
    // buffer to learn the size, then again with the same rectangle and scale and a buffer at least
    // that large.
    const uint32_t size = RasterizeMem(*v, rect, nullptr, pixelsPerUnit);
    if (!buffer || size == 0)
        return int(size);
    // The image is written only into a buffer the host says holds it.
    if (bufferSize < 0 || uint32_t(bufferSize) < size)
        return 0;
    return int(RasterizeMem(*v, rect, static_cast<uint8_t*>(buffer), pixelsPerUnit));
}

// The marks below go on the context the engine lends while the host answers a point request; at any
// other time there is none and nothing is drawn.
int kxViewDrawMarker(KxHandle handle, double x, double y)
{
    return view_exports_detail::OnView(handle, [&](KxDbView& v) { DrawViewMarker(v.State(), nullptr, x, y); });
}

int kxViewDrawLine(KxHandle handle, double x1, double y1, double x2, double y2)
{
    return view_exports_detail::OnView(handle, [&](KxDbView& v) { DrawViewLine(v.State(), nullptr, x1, y1, x2, y2); });
}

int kxViewDrawXline(KxHandle handle, double x, double y, double directionX, double directionY, int rayFlag)
{
    return view_exports_detail::OnView(handle, [&](KxDbView& v) {
        // The host gives a direction, the drawing call wants a second point: base 10, 20 with
        // direction 3, 4 becomes 13, 24.
        DrawViewXline(v.State(), nullptr, x, y, x + directionX, y + directionY, rayFlag != 0);
    });
}

int kxViewDrawRect(KxHandle handle, double x1, double y1, double x2, double y2)
{
    const CGeRect rect = view_exports_detail::Ordered(x1, y1, x2, y2);
    return view_exports_detail::OnView(
        handle, [&](KxDbView& v) { DrawViewRect(v.State(), nullptr, rect.x1, rect.y1, rect.x2, rect.y2); });
}

int kxViewPrint(KxHandle handle, KxHandle deviceContext, double x1, double y1, double x2, double y2, double scale,
                double offsetX, double offsetY)
{
    KxDbView* v = view_exports_detail::AsView(handle);
    // A printer's context comes as its canvas; anything else given in its place prints nothing.
    platform::PrinterContext* printer = deviceContext ? platform::PrinterContextOf(deviceContext) : nullptr;
    // A null device context is allowed and goes on to PrintView as a null printer. Only a context
    // that was given and not recognised is refused.
    if (!v || (deviceContext && !printer))
        return 0;
    // PrintView takes the offsets before the scale, the reverse of the exported order. All three
    // are doubles, so a swap would compile unnoticed.
    return PrintView(printer, view_exports_detail::Ordered(x1, y1, x2, y2), *v, offsetX, offsetY, scale) ? 1 : 0;
}

} // extern "C"
