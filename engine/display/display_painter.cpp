// The painter: replays the display list into a device context, pass by pass.
#include "database/entity.h"
#include "display/disp_text.h"
#include "display/display_list.h"
#include "display/draw_settings.h"
#include "display/text_style.h"
#include "platform/core/clock.h"
#include "platform/core/input_probe.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/region.h"

#include <cstdint>
#include <optional>

namespace kx {

namespace display_painter_detail {

// The input check runs in stages: a counter first, then the clock, then the input queue. The clock
// is read on the 5001st object since the last reading, and the queue is asked only if 101 ms have
// passed by then.
constexpr int kObjectsBetweenChecks = 5000;
constexpr uint64_t kCheckIntervalMs = 101;

bool Inside(const CGeRect& box, const CGeRect& window)
{
    return box.x1 >= window.x1 && box.x2 <= window.x2 && box.y1 >= window.y1 && box.y2 <= window.y2;
}

bool Overlaps(double x1, double y1, double x2, double y2, const CGeRect& window)
{
    // Shared edges count as overlap, so a box that ends exactly on the window's border is still
    // drawn.
    return x1 <= window.x2 && x2 >= window.x1 && y1 <= window.y2 && y2 >= window.y1;
}

// The input that makes the paint pointless: panning and zooming keys, the wheel, and mouse moves
// while panning.
const platform::PendingInputQuery& RepaintingInput(bool pan)
{
    static const std::vector<uint16_t> keys = {
        0x25, 0x26, 0x27, 0x28,                              // arrows
        '2',  '4',  '6',  '8',  'A', 0x62, 0x64, 0x66, 0x68, // keypad 2, 4, 6, 8
        0x6B, 0x6D,                                          // keypad plus and minus
    };
    static const platform::PendingInputQuery panning{true, true, keys};
    static const platform::PendingInputQuery still{false, true, keys};
    return pan ? panning : still;
}

} // namespace display_painter_detail

// Sets up the view, clip and pens, runs one or two passes and puts the context back. False means
// an empty rectangle, a null context, or a first pass outside plain mode that gave way to input.
bool CDispList::Draw(const CDispDrawArgs& request)
{
    if (request.right <= 0 || request.bottom <= 0 || !request.dc) {
        // The flag holds for a single call, so even a rejected request clears it; otherwise the
        // next screen paint would run as a print.
        printing = false;
        return false;
    }
    platform::Canvas& dc = *request.dc;
    nested = request.nested;
    SetPixelRect(request.left, request.top, request.right, request.bottom);
    centerX = request.centerX;
    centerY = request.centerY;
    unitsPerPixel = request.unitsPerPixel;
    // A list drawn inside a layout viewport takes true-scale lineweights for that paint only.
    const bool paperBefore = paperMode;
    if (nested) {
        paperMode = true;
        lineweightUnitsPerPixel = request.lineweightUnitsPerPixel;
    } else {
        lineweightUnitsPerPixel = unitsPerPixel;
    }
    SetRotation(request.rotation);
    // DrawPass culls against visibleBox, so this has to follow the pixel rectangle, centre, scale
    // and rotation set above.
    UpdateVisibleBox();

    std::optional<platform::Region> outerClip;
    if (request.clip) {
        outerClip = dc.ClipRegion();
        // right and bottom name the last pixel inside, while the region's far edges lie outside
        // it: pixels 0 to 799 need a region from 0 to 800.
        clipRegion = std::make_unique<platform::Region>(
            platform::Rect{request.left, request.top, request.right + 1, request.bottom + 1});
        // Selecting a region replaces the context's clip, so the caller's own clip is intersected
        // in; a nested list would otherwise paint past its surroundings.
        if (outerClip)
            clipRegion->Intersect(*outerClip);
        dc.SelectClipRegion(*clipRegion);
    }

    bool result = true;
    // A plain paint skips Begin and End, which leaves the caller's pen and brush selected.
    // DrawPass then does no box culling and no selection filtering either.
    if (request.plain) {
        state.dc = &dc;
        state.active = true;
        state.pass = kPassPlain;
        state.pan = request.pan;
        DrawPass(dc, request.window, nullptr);
        state.active = false;
    } else {
        const KxDrawSettings& settings = DrawSettings();
        state.Begin(dc, true);
        // Begin resets pan to false, so the request's value has to be set after it.
        state.pan = request.pan;
        if (request.drag)
            state.SetDragPen();
        else if (background)
            dc.FillRect(platform::Rect{request.left, request.top, request.right + 1, request.bottom + 1},
                        platform::Brush::SolidColor(settings.background));
        CreateFonts(dc);
        int deferred = 0;
        result = DrawPass(dc, request.window, &deferred);
        if (result) {
            if (request.drag) {
                state.SetDragPen();
            } else if (deferred > 0) {
                // Selected groups counted by the first pass are painted now, over everything else.
                // Passing no counter keeps this pass from deferring them again.
                state.SetHighlight(true);
                DrawPass(dc, request.window, nullptr);
                state.SetHighlight(false);
            }
        }
        state.End();
        DeleteFonts(dc);
    }

    // The work bitmap has this paint's pixel size. Dropping it makes the next paint that blends
    // create one to its own size.
    workContext.reset();
    workBitmap.reset();
    if (request.clip) {
        dc.SelectClipRegion(outerClip);
        clipRegion.reset();
    }
    if (nested)
        paperMode = paperBefore;
    printing = false;
    nested = false;
    monochrome = false;
    return result;
}

// Walks the groups in list order, drops those the pass doesn't want or the view can't show, and
// hands the rest to DrawGroupObjects. It returns false only when that call reports waiting input.
bool CDispList::DrawPass(platform::Canvas& dc, platform::Window* window, int* deferred)
{
    using namespace display_painter_detail;
    const int pass = state.pass;
    // Prints and nested lists don't defer, so their selected entities are drawn in place with
    // their ordinary pens.
    const bool deferSelected = pass == kPassNormal && deferred && !printing && !nested;
    // Only the normal pass empties the drawn table; the highlight pass appends the selected groups
    // to it. Drag and plain passes leave it as it was, so queries still see the last normal paint.
    if (pass == kPassNormal)
        drawnCount = 0;
    paintWindow_ = window;
    objectsSinceCheck_ = 0;
    checkTick_ = platform::CurrentClock().TickCountMs();
    const KxDrawSettings& settings = DrawSettings();

    for (CDispGroup* group = FirstGroup(); group; group = group->NextGroup()) {
        CDispDbEnt* entity = group->owner;
        if (!entity || entity->IsErased() || entity->IsHidden())
            continue;
        if (printing && entity->IsNotPrintable())
            continue;
        const bool blockReference = entity->GetType() == kEntBlockRef;
        bool cull = false;
        if ((pass == kPassHighlight || pass == kPassDrag) && !entity->IsSelected())
            continue;
        if (pass == kPassNormal && deferSelected && entity->IsSelected()) {
            ++*deferred;
            continue;
        }
        if (pass == kPassNormal || pass == kPassHighlight) {
            const CGeRect box = group->Box();
            // A group wholly in view needs no tests per object. An infinite one goes the same way
            // because its box says nothing about its extent.
            if (Inside(box, visibleBox) || group->HoldsInfinite()) {
                const double pixels = group->Size() / unitsPerPixel;
                // A size of 3 units at 2 units per pixel is 1.5 pixels, so one dot stands for the
                // whole group, or nothing if pixelEntities is off. Size 0 is let through and drawn
                // normally. Groups reduced here never reach the drawn table.
                if (pixels > 0 && pixels < 2) {
                    if (settings.pixelEntities && group->FirstObject())
                        DrawAsPixel(dc, box.x1, box.y1, group->FirstObject()->penColor);
                    continue;
                }
            } else if (!Overlaps(box.x1, box.y1, box.x2, box.y2, visibleBox)) {
                continue;
            } else {
                // The group straddles the border, so its objects are tested one by one.
                cull = true;
            }
            // Once the table is full, further groups are still painted, but the searches over
            // drawn groups won't find them.
            if (drawnCount < kDrawnTableSize)
                drawn[drawnCount++] = KxDrawnGroup{entity, group};
        }
        if (!DrawGroupObjects(dc, *group, cull, blockReference))
            return false;
    }
    return true;
}

bool CDispList::DrawGroupObjects(platform::Canvas& dc, CDispGroup& group, bool cull, bool blockReference)
{
    using namespace display_painter_detail;
    const KxDrawSettings& settings = DrawSettings();
    for (CDispObj* object = group.FirstObject(); object; object = CDispGroup::NextObject(object)) {
        // Objects of a block reference can have owners other than the group's, so their visibility
        // is checked separately.
        if (blockReference && object->owner && object->owner->IsHidden())
            continue;
        if (state.pan && object->hatch && !settings.panHatch)
            continue;
        if (cull && !object->IsInfinite() && !Overlaps(object->x1, object->y1, object->x2, object->y2, visibleBox))
            continue;
        // The other passes keep the single pen and brush chosen for the whole pass.
        if (state.pass == kPassNormal) {
            if (!state.pan || settings.panFilling || (object->kind == kDispChar && settings.panFillChar)) {
                if (object->NeedsPen())
                    state.SelectPen(*object);
                if (object->NeedsBrush())
                    state.SelectBrush(*object);
            } else {
                // While panning without fills, every object gets a pen, even one that has only a
                // fill; SelectPen then uses the fill colour.
                state.SelectPen(*object);
            }
        }
        const double pixels = object->Size() / unitsPerPixel;
        // The group test misses small objects inside large or straddling groups, so the two-pixel
        // limit is applied again here.
        if (pixels > 0 && pixels < 2) {
            if (settings.pixelEntities)
                DrawAsPixel(dc, object->x1, object->y1, object->penColor);
        } else {
            if (object->kind == kDispText)
                SelectTextFontAndColor(dc, static_cast<const CDispText&>(*object));
            object->Draw(dc, *this);
            if (object->kind == kDispVport) {
                int active = 0;
                // An active viewport ends its group: the objects after it are skipped, but the
                // pass goes on with the next group.
                if (group.owner->IsHidden() || (group.owner->GetVportState(1, active) && active))
                    break;
            }
        }
        if (paintWindow_ && InputWaiting(paintWindow_))
            return false;
    }
    return true;
}

bool CDispList::InputWaiting(platform::Window* window)
{
    using namespace display_painter_detail;
    if (++objectsSinceCheck_ <= kObjectsBetweenChecks)
        return false;
    objectsSinceCheck_ = 0;
    const uint64_t now = platform::CurrentClock().TickCountMs();
    // checkTick_ stays put here, so time adds up over the rounds. If each round of 5001 objects
    // takes 40 ms, the first two stop here and the third, at 120 ms, asks the probe.
    if (now - checkTick_ < kCheckIntervalMs)
        return false;
    if (platform::CurrentInputProbe().IsInputWaiting(window, RepaintingInput(state.pan)))
        return true;
    checkTick_ = platform::CurrentClock().TickCountMs();
    return false;
}

void CDispList::SelectTextFontAndColor(platform::Canvas& dc, const CDispText& text)
{
    const KxDrawSettings& settings = DrawSettings();
    // Fonts are compared by address and selected only on a change; a text without a font keeps the
    // one already selected.
    if (text.style && text.style->font && currentFont != &*text.style->font) {
        dc.SelectFont(*text.style->font);
        currentFont = &*text.style->font;
    }
    uint32_t color = text.penColor;
    if (state.pass == kPassHighlight)
        color = settings.highlightColor;
    else if (monochrome || color == kForegroundMarker)
        color = settings.foreground;
    if (color != textColor) {
        dc.SetTextColor(color);
        textColor = color;
    }
}

void CDispList::DrawAsPixel(platform::Canvas& dc, double x, double y, uint32_t penColor)
{
    const KxDrawSettings& settings = DrawSettings();
    uint32_t color = state.pass == kPassHighlight ? settings.highlightColor : penColor;
    // This comes after the highlight choice, so a highlight colour equal to the marker is resolved
    // as well.
    if (color == kForegroundMarker)
        color = settings.foreground;
    dc.SetPixel(PointToPixel(CGePoint(x, y)), color);
}

// Fills the context's finished path with a translucent colour by clipping to the path and blending
// a one-colour bitmap over it, then redraws the outline if asked.
void CDispList::FillPathBlended(platform::Canvas& dc, uint32_t color, int alphaValue, bool outline)
{
    constexpr size_t kMaxSavedPoints = 2047;
    if (!workBitmap) {
        workBitmap = platform::Bitmap::CreateDib(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight), 32);
        if (!workBitmap)
            return;
        workContext = std::make_unique<platform::Canvas>(platform::CanvasKind::Memory, workBitmap);
    }
    platform::Path saved;
    // The copy is taken first because converting a path to a region discards it from a Windows
    // device context. A path of more than 2047 points is filled without its outline.
    if (outline && dc.CurrentPath().points.size() <= kMaxSavedPoints)
        saved = dc.CurrentPath();
    std::optional<platform::Region> pathRegion = dc.PathToRegion();
    if (!pathRegion)
        return;
    // The path region is about to replace the clip, so without this the fill could spill outside
    // the list's rectangle.
    if (dc.ClipRegion())
        pathRegion->Intersect(*dc.ClipRegion());
    const std::optional<platform::Region> listClip = dc.ClipRegion();

    if (color == kForegroundMarker)
        color = DrawSettings().foreground;
    // The bitmap is shared by all blended fills of a paint, so it is recoloured for each one.
    workContext->FillRect(platform::Rect{0, 0, workBitmap->Width(), workBitmap->Height()},
                          platform::Brush::SolidColor(color));
    // The work bitmap is one colour: blending it stretched over the path's own box covers the path
    // wherever the list's pixel rectangle lies (a viewport's list does not start at the origin).
    const platform::Rect pathBox = pathRegion->Bounds();
    if (pathBox.IsEmpty())
        return;
    dc.SelectClipRegion(*pathRegion);
    dc.AlphaBlend(pathBox, *workBitmap, platform::Rect{0, 0, workBitmap->Width(), workBitmap->Height()},
                  static_cast<uint8_t>(alphaValue < 0 ? 0 : (alphaValue > 255 ? 255 : alphaValue)), false);
    // The clip goes back before the outline is stroked, since a wide pen centred on the edge would
    // lose its outer half.
    dc.SelectClipRegion(listClip);

    if (!outline)
        return;
    std::vector<platform::Point> figure;
    auto flush = [&] {
        // Repeating the first point closes the figure: a triangle goes out as four points. Figures
        // with fewer than three points are dropped.
        if (figure.size() >= 3) {
            figure.push_back(figure.front());
            dc.Polyline(figure);
        }
        figure.clear();
    };
    for (size_t i = 0; i < saved.points.size(); ++i) {
        // The close flag is masked off before comparing. Each move starts a new figure, so the
        // previous one is flushed; the last has no move after it and needs the call below the
        // loop.
        if ((saved.types[i] & ~platform::kPathCloseFigure) == platform::kPathMoveTo)
            flush();
        figure.push_back(saved.points[i]);
    }
    flush();
}

} // namespace kx
